// How the equipment windows move items: drags from the lists into grids,
// between grids and back, armour add-ons fitted and taken off, automatic
// placement, swaps that leave the other item on the cursor and reloads by
// dropping ammunition on a weapon, with the rules that decide whether an
// item may go somewhere.
//
// Every holder of an item id holds one use of it: a cell, the store, the
// ground, the cursor. A move adds the use at the new place before the old
// one is released, and an item whose move fails goes back where it came
// from; when even that is refused it stays on the cursor, so that no item
// is ever lost or doubled.
#include <cstring>

#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/BasicEquipmentWnd.h"
#include "VyxLib/windows/EquipmentParts.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Source kinds of a move.
enum ESource : int { kFromGrid = 0, kFromStore = 1, kFromGround = 2 };

// Drops one use of the item; an id that is not registered, or a missing manager, changes nothing.
void Release(int itemId)
{
    if (CItemManager* items = GetItemManager(); items && items->GetItem(itemId)) items->ReleaseItem(itemId);
}

// A null node or one that is no window fails the cast and answers false, so callers may pass
// unchecked parents.
bool Named(const CGUIHierarchyObject* node, const char* name)
{
    const auto* window = dynamic_cast<const CGUIWnd*>(node);
    return window && window->GetName().Equals(name);
}

bool IsStoreSlot(const CGUIHierarchyObject* node)
{
    return Named(node, "ControlItemSlot") || Named(node, "ControlAddonSlot");
}

bool IsGroundSlot(const CGUIHierarchyObject* node)
{
    return Named(node, "ControlGroundItemSlot") || Named(node, "ControlGroundAddonSlot");
}

CGUIHierarchyObject* ParentOf(const CGUIHierarchyObject* node) { return node ? node->GetParent() : nullptr; }

// The cell's place: its value is column + 256 * row.
void PlaceOf(const CGUIControl& cell, int& column, int& row)
{
    // A value of 515 gives column 3 (515 & 255) and row 2 (515 >> 8).
    const int value = GetListRowValue(cell);
    column = value & 255;
    row = value >> 8;
}

bool HasNoModes(const CItem& weapon) { return weapon.weapon.availableModes.empty(); }

}  // namespace

// How many pieces of an item one placement takes from the store: the count of the robot hand slot,
// or 1 for an inventory without that slot.
int CBasicEquipmentWnd::MountCount(const Inventory* inventory) const
{
    const InventorySlot* hand = inventory ? inventory->GetRobotHandSlot() : nullptr;
    return hand ? hand->GetCount() : 1;
}

// ---- dragging --------------------------------------------------------------------------

void CBasicEquipmentWnd::OnDragBegan(CGUICmdTarget* control)
{
    // Only item controls are centred on the mouse; other controls keep the grip the user took.
    const bool ours =
        Named(control, "ControlItemPic") || Named(control, "ControlAddonPic") || Named(control, kItemControl);
    if (auto* drawable = ours ? dynamic_cast<CGUIDrawable*>(control) : nullptr) drawable->CenterOnMouse();
}

// Ends the drag and puts the control back at its origin. A held item's control is deleted here, so
// callers read the item id and find the target cell before calling, and do not touch the control
// afterwards.
void CBasicEquipmentWnd::EndDrag(bool discard)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    if (!dragged) return;
    dragged->Deactivate(false);
    auto* source = dynamic_cast<CGUIDrawable*>(GetDragSourceParent());
    DropDraggedControl(true);
    dragged->SetPos(0, 0);
    // Taking the control out of its place and out of the window again took
    // its overflow count off both chains of ancestors; adding gives nothing.
    if (source && source != this && dragged->GetOverflowCount() > 0) {
        source->ChangeOverflowCount(true);
        ChangeOverflowCount(true);
    }
    // A control that sits in a list row or a cell has returned there and is done. Only a held
    // item's control has the window itself as its parent.
    if (dragged->GetParent() != this) return;
    // A held item had no place of its own: its control goes, its item goes
    // where the window discards items, or back on the cursor.
    const int itemId = GetListRowValue(*dragged);
    // With `discard` false nothing here settles the item: the caller then owns its use and must
    // place it, discard it or set heldItemId.
    if (discard && Named(dragged, kItemControl) && !DiscardItem(itemId)) heldItemId = itemId;
    RemoveChild(dragged);
    delete dragged;
}

// ---- dropping --------------------------------------------------------------------------

// The engine ends a drag both on a release and on a move without a button;
// only the release lets a held item go.
int CBasicEquipmentWnd::DispatchInput(int kind, int x, int y, int flags)
{
    // A drop of a held item is kept back for one event. If that event is the left button's
    // release, the drop is delivered first and the release after it; another event, such as a
    // move, cancels the drop and the item stays on the cursor.
    const bool holding = GetDraggedControl() && GetDragSourceParent() == this;
    if (kind == geDrop && holding) {
        heldDropPending = true;
        return 1;
    }
    if (heldDropPending) {
        heldDropPending = false;
        if (kind == geLeftUp && holding) CBasicGeosphereWnd::DispatchInput(geDrop, x, y, flags);
    }
    return CBasicGeosphereWnd::DispatchInput(kind, x, y, flags);
}

// Sorts out what is dragged, where from and onto what, then runs at most one kind of move. A
// target that fits no branch leaves the drag as it is.
void CBasicEquipmentWnd::OnItemDrop(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    if (!dragged || !target) return;
    CGUIHierarchyObject* sourceParent = GetDragSourceParent();
    // Null for a held item, which is dragged from the window itself. The moves below take a null
    // source to mean that no cell has to be emptied.
    auto* source = sourceParent == this ? nullptr : dynamic_cast<CGUIControl*>(sourceParent);
    const int itemId = GetListRowValue(*dragged);
    auto* on = dynamic_cast<CGUIWnd*>(target);
    // The drop can hit the container instead of one of its cells; the cell is then looked up from
    // the item's position. With none there the drag goes on.
    if (on && on == normalSlotsContainer) {
        on = CellUnderItem(dragged, normalSlotsContainer);
        if (!on) return;
    }
    const CItem* item = RegisteredItem(itemId);
    const bool fromList = Named(dragged, "ControlItemPic") || Named(dragged, "ControlAddonPic");
    const bool fromGrid = Named(dragged, kItemControl);
    const bool isAddon = (fromList || fromGrid) && item && item->IsAddon();
    const bool fromAddonCell = source && (source == upgradeSlot1 || source == upgradeSlot2);
    // A cell's parent is its grid and the grid's parent is the side that holds it. Besides the
    // unit's grids, only the hold's grid in a vehicle panel counts as a target.
    auto* grid = on ? dynamic_cast<CGUIWnd*>(on->GetParent()) : nullptr;
    const CGUIHierarchyObject* holder = ParentOf(grid);
    const bool toGrid =
        grid && (holder == normalSlotsContainer ||
                 (holder && (holder == vehiclePanel1 || holder == vehiclePanel2) && Named(grid, kVehicleGrid)));
    const bool toAddonCell = on && (on == upgradeSlot1 || on == upgradeSlot2);
    const bool toStoreList = Named(on, "ControlItems");
    const bool toGroundList = Named(on, "ControlGroundItems");
    if (fromList && !isAddon && toGrid) {
        DropFromList(*dragged, source, grid, itemId);
    } else if (fromList && isAddon && toAddonCell) {
        EndDrag(false);
        FitAddonFromStore(static_cast<CGUIControl*>(on), itemId);
    } else if (isAddon && fromAddonCell && toStoreList) {
        EndDrag(false);
        TakeAddonOff(itemId);
    } else if (fromGrid && !isAddon && toGrid) {
        DropFromGrid(*dragged, source, grid, itemId);
    } else if (fromGrid && !isAddon && (toStoreList || toGroundList)) {
        // A held item is settled by EndDrag itself, which discards it; with a null source
        // PutBackFromGrid then only asks for the refresh.
        EndDrag(!source);
        PutBackFromGrid(source, toGroundList, itemId);
    } else if (target == this) {
        DropOnWindow(*dragged, fromList);
    }
}

// The moved sides: what a drop from `source` into `grid` asks to rebuild.
void CBasicEquipmentWnd::MarkMoved(const CGUIControl* source, const CGUIWnd* grid)
{
    // The source is a cell, two levels below its side, while `grid` is one level below. Either may
    // be null and then marks nothing.
    const CGUIHierarchyObject* from = ParentOf(ParentOf(source));
    const CGUIHierarchyObject* to = ParentOf(grid);
    for (const CGUIHierarchyObject* side : {from, to}) {
        if (!side) continue;
        if (side == normalSlotsContainer) refreshUnitInventory = true;
        if (side == vehiclePanel1) refreshVehiclePanel1 = true;
        if (side == vehiclePanel2) refreshVehiclePanel2 = true;
    }
}

void CBasicEquipmentWnd::DropFromList(CGUIControl& dragged, CGUIControl* source, CGUIWnd* grid, int itemId)
{
    // Looked up before EndDrag, which moves the control back to 0, 0.
    CGUIControl* cell = CellForItem(&dragged, grid);
    EndDrag(false);
    if (!cell) return;
    const int kind = IsGroundSlot(source) ? kFromGround : kFromStore;
    // Tested before anything is taken, so a refusal leaves the store or the ground untouched.
    if (!CanDropItem(itemId, cell, kind)) {
        itemUseError = true;
        return;
    }
    if (!MoveItem(itemId, cell, kind, &heldItemId)) return;
    refreshItemLists = true;
    MarkMoved(nullptr, grid);
}

// Fits an add-on from the store into the place of the cell it was dropped on. CanFitAddon is asked
// first, so a refusal takes nothing from the store.
void CBasicEquipmentWnd::FitAddonFromStore(CGUIControl* target, int itemId)
{
    Inventory* inventory = GetUnitInventory();
    if (!inventory) return;
    const int position = target == upgradeSlot1 ? 0 : 1;
    if (!inventory->CanFitAddon(itemId, position)) {
        itemUseError = true;
        return;
    }
    CItem* taken = TakeFromStore(itemId, 1);
    if (!taken) return;
    // From here on the id of the taken item counts, not the one read from the list row.
    const int added = taken->id;
    const int displaced = inventory->FitAddon(added, position);
    // FitAddon answers with the added id itself when it did not take the add-on, which then goes
    // back to the store.
    if (displaced == added) {
        GiveBack(added, kFromStore, 1);
        return;
    }
    CVYXUnit* unit = GetUnit();
    if (displaced >= 0) {
        // The old add-on's effect comes off the unit before the new one's is applied.
        if (unit) Inventory::RemoveAddonEffect(displaced, unit);
        ReturnToStore(displaced, 1);
    }
    if (unit) Inventory::ApplyAddonEffect(added, unit);
    // The weapon or armour place now holds its own use, so the one that came with the taking is
    // released.
    Release(added);
    refreshItemLists = refreshUnitInventory = true;
}

void CBasicEquipmentWnd::TakeAddonOff(int itemId)
{
    Inventory* inventory = GetUnitInventory();
    // Answers -1 when the add-on was not removed; the effect and the store then stay as they are.
    if (!inventory || inventory->RemoveAddon(itemId, -1) == -1) return;
    if (CVYXUnit* unit = GetUnit()) Inventory::RemoveAddonEffect(itemId, unit);
    GiveBack(itemId, kFromStore, 1);
    refreshItemLists = refreshUnitInventory = true;
}

// Moves an item out of a cell or from the cursor into a grid. The item is taken out of its old
// slot before the rules are asked, so its own old cells do not block it: one that covers columns 3
// and 4 can shift to 4 and 5.
void CBasicEquipmentWnd::DropFromGrid(CGUIControl& dragged, CGUIControl* source, CGUIWnd* grid, int itemId)
{
    CGUIControl* cell = CellForItem(&dragged, grid);
    // A held item dropped where no cell takes it is discarded at once. One lifted from a cell has
    // not left its slot yet and simply stays there.
    EndDrag(!cell && !source);
    if (!cell) return;
    CGUIControl* oldCell = nullptr;
    // An item that cannot be taken out of its slot stays where it is.
    if (source && RemoveItem(itemId, source, &oldCell) < 0) return;
    bool placed = false;
    if (!CanDropItem(itemId, cell, kFromGrid))
        itemUseError = true;
    else
        placed = MoveItem(itemId, cell, kFromGrid, &heldItemId);
    if (placed) {
        MarkMoved(source, grid);
        // The new slot holds a use of its own; this releases the one left over from the old cell
        // or the cursor.
        Release(itemId);
        return;
    }
    // A refused held item has no old cell to return to.
    if (!source) {
        if (!DiscardItem(itemId)) heldItemId = itemId;
        return;
    }
    // Back to the cell it was lifted from, which its removal left free.
    if (oldCell && MoveItem(itemId, oldCell, kFromGrid, nullptr))
        Release(itemId);
    else if (!DiscardItem(itemId))
        heldItemId = itemId;
    // Only the source side needs rebuilding, since nothing came to rest in the target grid.
    MarkMoved(source, nullptr);
}

// Puts an item from a cell back to the ground or the store. If that is refused it returns to its
// old cell, and failing that goes to the cursor.
void CBasicEquipmentWnd::PutBackFromGrid(CGUIControl* source, bool toGround, int itemId)
{
    if (source) {
        Inventory* inventory = InventoryOfCell(source);
        CGUIControl* oldCell = nullptr;
        if (!inventory || RemoveItem(itemId, source, &oldCell) < 0) return;
        // The store gets back as many pieces as placing the item from the store takes: with a
        // mount count of 2, two.
        const bool given = toGround ? DropToGround(itemId) : ReturnToStore(itemId, MountCount(inventory));
        // The comma expression releases the spare use once the item is back in its old cell and
        // yields true, so that the item does not end up on the cursor as well.
        if (!given && !(oldCell && MoveItem(itemId, oldCell, kFromGrid, nullptr) && (Release(itemId), true)))
            heldItemId = itemId;
    }
    refreshItemLists = true;
    MarkMoved(source, nullptr);
}

void CBasicEquipmentWnd::DropOnWindow(CGUIControl& dragged, bool fromList)
{
    // An item from a list was never taken from the store or the ground, so ending the drag is
    // enough.
    if (fromList) {
        EndDrag(false);
        return;
    }
    if (!Named(&dragged, kItemControl)) return;
    // EndDrag discards only a held item here; one lifted from a cell goes back to it. A control
    // that is no longer moving is centred on the mouse again.
    if (dragged.IsMoving() || dragged.IsDragging()) {
        EndDrag(true);
        refreshItemLists = true;
        return;
    }
    dragged.CenterOnMouse();
}

// Returns an item to where it was taken from. A kind other than store or ground, such as -1, sends
// it straight to the cursor, as does a refusal; `mounts` matters only for the store.
void CBasicEquipmentWnd::GiveBack(int itemId, int sourceKind, int mounts)
{
    bool given = false;
    if (sourceKind == kFromStore) given = ReturnToStore(itemId, mounts);
    if (sourceKind == kFromGround) given = DropToGround(itemId);
    if (!given) heldItemId = itemId;
}

// ---- the rules -------------------------------------------------------------------------

bool CBasicEquipmentWnd::CanDropItem(int itemId, CGUIControl* cell, int sourceKind)
{
    // Only reads, in contrast to MoveItem, so callers can refuse a drop before anything changes
    // hands.
    Inventory* inventory = cell ? InventoryOfCell(cell) : nullptr;
    const auto* grid = cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
    if (!inventory || !grid) return false;
    InventorySlot* slot = inventory->GetSlot(inventory->FindSlotByName(grid->GetName().CStr()));
    const int mounts = MountCount(inventory);
    // All mounts are filled together: with two mounts and a single piece in the store the drop is
    // refused.
    if (sourceKind == kFromStore && mounts > 1 && GetStoreCount(itemId) < mounts) return false;
    const CItem* item = RegisteredItem(itemId);
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    if (!slot || !itemTemplate) return false;
    if (!CanEquip() || (item->IsAddon() && !CanEquipAddons())) return false;
    // Corpses may go only into the vehicle's inventory.
    if (itemTemplate->corpse && inventory != GetVehicleInventory()) return false;
    const CVYXUnit* unit = GetUnit();
    // The unit's ability to use the item matters for hand slots only; other slots may carry what
    // it cannot use.
    if (slot->AreHands() && unit && !unit->CanUseItem(item, true)) return false;
    int column = 0, row = 0;
    PlaceOf(*cell, column, row);
    // Ammunition may land on an occupied cell when the weapon there accepts it, as MoveItem can
    // then reload instead of placing. Otherwise pure ammunition may not go into hands, while an
    // item that is also a weapon may.
    if (item->IsAmmo()) {
        const CItem* covering = RegisteredItem(slot->GetCell(column, row));
        if (covering && covering->IsWeapon() && covering->weapon.AcceptsAmmo(itemId)) return true;
        if (!item->IsWeapon() && slot->AreHands()) return false;
    }
    return inventory->CanPlaceItem(itemId, column, row, slot, false, false);
}

bool CBasicEquipmentWnd::Reload(CItem& weapon, int ammoId, const InventorySlot& slot, int& displaced)
{
    // `displaced` is written only on success, so after a failed reload MoveItem still sees -1 and
    // tries an ordinary placement.
    CItem* ammo = RegisteredItem(ammoId);
    int returned = -1;
    if (!ammo || !CItem::ReloadWeapon(&weapon, ammo, returned)) return false;
    displaced = returned;
    const CVYXUnit* unit = GetUnit();
    // In hands a weapon without modes is reported; elsewhere its modes are counted for the unit,
    // and without a unit nothing is reported. The reload stands either way.
    if (slot.AreHands() ? HasNoModes(weapon) : unit && weapon.weapon.CountModesForUnit(unit) == 0)
        noItemModesError = true;
    return true;
}

bool CBasicEquipmentWnd::MoveItem(int itemId, CGUIControl* cell, int sourceKind, int* displacedOut)
{
    // Takes the item from its source, then reloads the weapon under the cell or places the item in
    // the slot. For kFromGrid the caller has already removed the item and keeps its use, on
    // success and on failure; for the store and the ground the use is taken and settled here.
    Inventory* inventory = cell ? InventoryOfCell(cell) : nullptr;
    const auto* grid = cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
    if (!inventory || !grid) return false;
    const std::string slotName = grid->GetName().CStr();
    InventorySlot* slot = inventory->GetSlot(inventory->FindSlotByName(slotName));
    if (!slot) return false;
    const bool toVehicle = inventory == GetVehicleInventory();
    int column = 0, row = 0;
    PlaceOf(*cell, column, row);
    const int mounts = MountCount(inventory);
    CItem* item = nullptr;
    if (sourceKind == kFromGrid) {
        item = RegisteredItem(itemId);
    } else if (sourceKind == kFromStore) {
        // Checked again before the taking, so that too small a stock fails without having to be
        // undone.
        if (mounts > 1 && GetStoreCount(itemId) < mounts) return false;
        item = TakeFromStore(itemId, mounts);
    } else {
        item = TakeFromGround(itemId);
    }
    if (!item) return false;
    const int placedId = item->id;
    int displaced = -1;
    bool reloaded = false;
    // Read before the placement, which may put another item in this cell.
    CItem* covering = RegisteredItem(slot->GetCell(column, row));
    if (item->IsAmmo() && covering && covering->IsWeapon() && !covering->IsSelfAmmo() &&
        covering->weapon.AcceptsAmmo(placedId))
        reloaded = Reload(*covering, placedId, *slot, displaced);
    if (!reloaded) {
        // The test works on copies, so the placement uses the cell that was dropped on even if the
        // test changes its arguments.
        int placeColumn = column, placeRow = row;
        if (!inventory->CanPlaceItemByName(placedId, placeColumn, placeRow, slotName, false, false) ||
            !inventory->PlaceItemByName(placedId, column, row, slotName, displaced)) {
            // A grid item is not given back here, because its caller still holds it and decides
            // where it goes.
            if (sourceKind != kFromGrid) GiveBack(placedId, sourceKind, mounts);
            return false;
        }
    }
    if (toVehicle) {
        OnItemEnteredVehicle(column, row, placedId, reloaded);
    } else {
        // The displaced item leaves the unit before the new one enters.
        if (displaced >= 0) OnItemLeftUnit(slot->GetTemplate(), displaced, true);
        OnItemEnteredUnit(slot->GetTemplate(), column, row, placedId, reloaded);
    }
    const CItem* placed = RegisteredItem(placedId);
    // Missing ammunition or modes only raise notices; the weapon stays in the hands. A reload has
    // made its own check.
    if (slot->AreHands() && placed && placed->IsWeapon() && !reloaded) {
        if (!placed->weapon.GetAmmoItem()) ammoNumberError = refreshUnitInventory = true;
        if (HasNoModes(*placed)) noItemModesError = refreshUnitInventory = true;
    }
    if (sourceKind != kFromGrid) Release(placedId);
    if (displaced >= 0 && slot->GetKind() == InventorySlot::kRobotHand) {
        if (!ReturnToStore(displaced, mounts)) heldItemId = displaced;
        displaced = -1;
    }
    if (displacedOut)
        *displacedOut = displaced;
    else if (displaced >= 0)
        heldItemId = displaced;
    return true;
}

// Takes an item out of its slot and answers the removed id, or -1 when nothing was removed. The
// slot's use is not released: it passes to the caller, who must place the item, give it back or
// keep it on the cursor.
int CBasicEquipmentWnd::RemoveItem(int itemId, CGUIControl* cell, CGUIControl** cellOut)
{
    Inventory* inventory = cell ? InventoryOfCell(cell) : nullptr;
    const auto* grid = cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
    if (!inventory || !grid) return -1;
    InventorySlot* slot = inventory->GetSlot(inventory->FindSlotByName(grid->GetName().CStr()));
    if (!slot) return -1;
    if (cellOut) {
        // The corner cell has to be found before the removal, since the entry that tells its place
        // is gone afterwards. Without a corner the item stays in the slot.
        const InventoryItem* entry = slot->FindEntry(itemId);
        CGUIControl* corner = entry ? FindCell(grid, entry->posX, entry->posY) : nullptr;
        if (!corner) return -1;
        *cellOut = corner;
    }
    const int removed = slot->RemoveItemById(itemId);
    if (removed < 0) return -1;
    if (inventory == GetVehicleInventory())
        OnItemLeftVehicle();
    else
        OnItemLeftUnit(slot->GetTemplate(), removed, false);
    return removed;
}

// ---- automatic placement ---------------------------------------------------------------

bool CBasicEquipmentWnd::AutoEquipAddon(CGUICmdTarget* control, Inventory& inventory, CItem& item, bool testOnly)
{
    // Works only for an add-on in a store row for which an empty place exists: FindAddonSlot gives
    // no place at all as null and an occupied one as a value other than -1.
    const auto* node = dynamic_cast<const CGUIHierarchyObject*>(control);
    if (!item.IsAddon() || !inventory.FindAddonSlot(item.id, -1) || *inventory.FindAddonSlot(item.id, -1) != -1 ||
        !IsStoreSlot(ParentOf(node)))
        return false;
    // The test ends before the store is touched.
    if (testOnly) return true;
    CItem* taken = TakeFromStore(item.id, 1);
    if (!taken) return false;
    const int added = taken->id;
    const int displaced = inventory.FitAddon(added, -1);
    // The added id coming back means the add-on was not fitted; it has then been returned to the
    // store and the call fails.
    if (displaced != -1) {
        GiveBack(displaced, kFromStore, 1);
        if (displaced == added) return false;
    }
    Release(added);
    if (CVYXUnit* unit = GetUnit()) Inventory::ApplyAddonEffect(added, unit);
    refreshItemLists = refreshUnitInventory = true;
    return true;
}

// Store and ground hand over a use with the item. For another source the registered item is
// answered as it is and nothing is taken.
CItem* CBasicEquipmentWnd::TakeFromSource(const CGUIWnd* source, int itemId, int mounts)
{
    if (IsStoreSlot(source)) {
        if (mounts > 1 && GetStoreCount(itemId) < mounts) return nullptr;
        return TakeFromStore(itemId, mounts);
    }
    if (IsGroundSlot(source)) return TakeFromGround(itemId);
    return RegisteredItem(itemId);
}

bool CBasicEquipmentWnd::AutoEquip(CGUICmdTarget* control, Inventory* inventory, bool testOnly)
{
    const auto* picture = dynamic_cast<const CGUIControl*>(control);
    const int itemId = picture ? GetListRowValue(*picture) : -1;
    CItem* item = RegisteredItem(itemId);
    if (!inventory || !item || !item->GetTemplate()) return false;
    if (!CanEquip() || (item->IsAddon() && !CanEquipAddons())) return false;
    const bool toVehicle = inventory == GetVehicleInventory();
    if (!toVehicle && item->GetTemplate()->corpse) return false;
    InventorySlot* target = nullptr;
    int column = 0, row = 0;
    const CVYXUnit* unit = GetUnit();
    // Hands come first, in this order, and the first that can take the item wins. A vehicle skips
    // them, as does ammunition that is not its own weapon.
    if (!toVehicle && (!item->IsAmmo() || item->IsSelfAmmo())) {
        for (const char* hand : {"MainHand", "OffHand", "DoubleHand", "RobotHand"}) {
            InventorySlot* slot = inventory->GetSlot(inventory->FindSlotByName(hand));
            if (!slot || !inventory->CanPlaceItem(itemId, column, row, slot, true, true)) continue;
            target = slot;
            break;
        }
        // An item the unit cannot use is not put in its hands; the search goes on with the bags.
        if (target && unit && !unit->CanUseItem(item, true)) target = nullptr;
    }
    // A vehicle offers each of its slots, a unit only its bags. PlaceItem later uses column and
    // row as the successful test left them.
    for (int i = 0; !target && i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        if (!slot || (!toVehicle && slot->GetKind() != InventorySlot::kBag)) continue;
        if (inventory->CanPlaceItem(itemId, column, row, slot, true, true)) target = slot;
    }
    // An add-on that found no slot on the unit may still be fitted to its armour places.
    if (!target) return !toVehicle && AutoEquipAddon(control, *inventory, *item, testOnly);
    // Up to here nothing has been changed, so a test answers the same question as a real run.
    if (testOnly) return true;
    const CGUIWnd* source = dynamic_cast<const CGUIWnd*>(ParentOf(picture));
    const int sourceKind = IsStoreSlot(source) ? kFromStore : IsGroundSlot(source) ? kFromGround : kFromGrid;
    const int mounts = MountCount(inventory);
    CItem* placing = TakeFromSource(source, itemId, mounts);
    if (!placing) return false;
    const int placedId = placing->id;
    int displaced = -1;
    if (!inventory->PlaceItem(placedId, column, row, target, displaced)) {
        if (sourceKind != kFromGrid) GiveBack(placedId, sourceKind, mounts);
        return false;
    }
    // For kFromGrid the kind becomes -1, which GiveBack matches with neither store nor ground, so
    // the displaced item goes to the cursor.
    if (displaced >= 0) GiveBack(displaced, sourceKind == kFromGrid ? -1 : sourceKind, 1);
    if (toVehicle)
        OnItemEnteredVehicle(column, row, placedId, false);
    else
        OnItemEnteredUnit(target->GetTemplate(), column, row, placedId, false);
    Release(placedId);
    refreshItemLists = true;
    (toVehicle ? refreshVehiclePanel1 : refreshUnitInventory) = true;
    const CItem* placed = RegisteredItem(placedId);
    // Only a notice: the weapon remains placed and the call still succeeds.
    if (target->AreHands() && placed && placed->IsWeapon() && HasNoModes(*placed)) noItemModesError = true;
    return true;
}
