// Where the equipment window's items come from and go to, by mode: the
// store at the base (mode 0), the craft's cargo while the craft is away
// (mode 1), the ground of the battle's mission site after a battle (mode
// 2), with the ground's two lists, loading the cargo from the ground and
// emptying an inventory into the store.
//
// Every place that holds an item holds one use of it: a cell (placing adds
// the use, removing hands it over), a ground entry and the store's entry.
// A move therefore adds the use at the new place before the old one's is
// released, and an item never leaves a place that has nowhere to put it.
#include <algorithm>
#include <string>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kBagKind = 5;

void ReleaseRegistered(int itemIndex)
{
    if (CItemManager* items = GetItemManager()) items->ReleaseItem(itemIndex);
}

// The slot of `inventory` holding the item, or null.
InventorySlot* SlotHolding(const Inventory* inventory, int itemIndex)
{
    for (int i = 0; inventory && i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        if (slot && slot->ContainsItem(itemIndex)) return slot;
    }
    return nullptr;
}

// Puts the item (the caller keeps its use) at the first free place of `slot`,
// displacing nothing; false when there is none.
bool PlaceInSlot(InventorySlot* slot, int itemIndex)
{
    int column = 0, row = 0, displaced = -1;
    if (!slot || !slot->CanPlaceItem(itemIndex, column, row, true, true)) return false;
    if (!slot->PutItem(itemIndex, column, row, displaced)) return false;
    if (displaced >= 0) ReleaseRegistered(displaced);
    return true;
}

// The same over every slot of the inventory, under its own rules.
bool PlaceInInventory(Inventory* inventory, int itemIndex)
{
    for (int i = 0; inventory && i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        int column = 0, row = 0, displaced = -1;
        if (!slot || !inventory->CanPlaceItem(itemIndex, column, row, slot, true, true)) continue;
        if (!inventory->PlaceItem(itemIndex, column, row, slot, displaced)) continue;
        if (displaced >= 0) ReleaseRegistered(displaced);
        return true;
    }
    return false;
}

// The pieces an item taken into or out of this inventory stands for: the
// robot hand's count, 1 without a robot hand.
int RobotHandPieces(const Inventory& inventory)
{
    const InventorySlot* hand = inventory.GetRobotHandSlot();
    return hand ? hand->GetCount() : 1;
}

bool HoldsAddon(const Inventory& inventory, int itemIndex)
{
    for (int n = 0; n < inventory.GetAddonSlotCount(); ++n)
        if (inventory.GetAddonSlotItem(n) == itemIndex) return true;
    return false;
}

}  // namespace

std::vector<int>* CEquipmentWnd::GetGroundItems()
{
    CMissionList* missions = GMissionList();
    CMissionListItem* active = missions ? missions->GetActiveItem() : nullptr;
    return active ? &active->GetItems() : nullptr;
}

CItem* CEquipmentWnd::TakeFromGround(int itemIndex)
{
    std::vector<int>* ground = GetGroundItems();
    if (!ground) return nullptr;
    const auto entry = std::find(ground->begin(), ground->end(), itemIndex);
    if (entry == ground->end()) return nullptr;
    CItem* item = RegisteredItem(itemIndex);
    ground->erase(entry);
    refreshItemLists = true;
    return item;
}

bool CEquipmentWnd::DropToGround(int itemIndex)
{
    std::vector<int>* ground = GetGroundItems();
    if (!ground) return false;
    ground->push_back(itemIndex);
    refreshItemLists = true;
    return true;
}

void CEquipmentWnd::FillGroundLists()
{
    const std::vector<int>* ground = GetGroundItems();
    if (!groundPanel || !ground) return;
    CGUIListBox* items = GetListBox(groundPanel, "ListboxItems");
    CGUIListBox* addons = GetListBox(groundPanel, "ListboxAddons");
    const Store* store = GStore();
    for (CGUIListBox* list : {items, addons}) {
        if (!list) continue;
        list->BeginUpdate();
        list->Clear();
    }
    for (const int itemIndex : *ground) {
        const CItem* item = RegisteredItem(itemIndex);
        if (!item || !item->GetTemplate()) continue;
        const bool stocked = store && store->FindItem(item) != -1;
        CGUIListBox* list = stocked ? items : addons;
        const SubShape* shape = item->GetShape();
        CGUIControl* row = list ? list->AddItem(shape ? shape->name.CStr() : "4x2", false) : nullptr;
        if (!row) continue;
        const char* prefix = stocked ? "Item" : "Addon";
        SetListRowValue(*row, itemIndex);
        if (CGUIControl* picture = GetControl(row, (std::string("Control") + prefix + "Pic").c_str())) {
            SetListRowValue(*picture, itemIndex);
            picture->SetDragEnabled(true);
            if (item->GetTemplate()->g_ifacemodelid.GetLength() > 0)
                picture->SetModel0(item->GetTemplate()->g_ifacemodelid.CStr());
            else
                picture->SetModel(nullptr, false);
        }
        if (CGUIControl* name = GetControl(row, (std::string("Label") + prefix + "Name").c_str()))
            name->SetCaption(item->GetName(), false);
        ShowItemKindText(GetControl(row, (std::string("Label") + prefix + "Text").c_str()), item, nullptr);
    }
    for (CGUIListBox* list : {items, addons}) {
        if (!list) continue;
        list->UpdateLayout(false, false);
        list->EndUpdate();
    }
}

// Only the cell grid decides what is loaded: an overloaded craft keeps the
// player in the window instead.
void CEquipmentWnd::GetAll()
{
    std::vector<int>* ground = GetGroundItems();
    Inventory* cargo = GetVehicleInventory();
    InventorySlot* hold = cargo ? cargo->GetSlot(0) : nullptr;
    if (!ground || !hold) return;
    bool loaded = false;
    for (int& entry : *ground) {
        if (!PlaceInSlot(hold, entry)) continue;
        ReleaseRegistered(entry);
        entry = -1;
        loaded = true;
    }
    if (!loaded) return;
    std::erase(*ground, -1);
    refreshItemLists = true;
    refreshVehiclePanel1 = true;
    readinessDirty = craftDirty = true;
}

void CEquipmentWnd::UnloadAll()
{
    Inventory* inventory = GetUnitInventory();
    Store* store = GStore();
    if (GetMode() != emAtBase || !inventory || !store) return;
    store->TakeBackInventory(*inventory);
    for (int i = 0; i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n)
            if (const CItem* item = slot->GetPlacedItem(n))
                CBasicEquipmentWnd::OnItemLeftUnit(slot->GetTemplate(), item->id, false);
        slot->RemoveAll();
    }
    (inventory == GetVehicleInventory() ? refreshVehiclePanel1 : refreshUnitInventory) = true;
    refreshItemLists = true;
    readinessDirty = craftDirty = true;
}

void CEquipmentWnd::OnUnloadAll(CGUICmdTarget*)
{
    UnloadAll();
    RebuildCategoryLists(false);
    UpdateSortRadios();
}

void CEquipmentWnd::OnInventoryItemDoubleClick(CGUICmdTarget* control)
{
    const auto* picture = dynamic_cast<const CGUIControl*>(control);
    if (picture && CanEquip()) MoveOutOfInventory(GetListRowValue(*picture));
}

// An add-on fitted to the armour goes back to the store (mode 0 only); any
// other item, add-ons loaded into the cargo from the ground included, leaves
// its cell only for a place that takes it.
bool CEquipmentWnd::MoveOutOfInventory(int itemIndex)
{
    Inventory* inventory = GetUnitInventory();
    const CItem* item = RegisteredItem(itemIndex);
    if (!inventory || !item) return false;
    const int mode = GetMode();
    if (mode != emAtBase && IsRobotShown()) return false;
    Inventory* cargo = GetVehicleInventory();
    InventorySlot* slot = SlotHolding(inventory, itemIndex);
    if (!slot && item->IsAddon() && HoldsAddon(*inventory, itemIndex)) {
        if (mode != emAtBase) return false;
        inventory->RemoveAddon(itemIndex, -1);
        if (CVYXUnit* unit = GetUnit()) Inventory::RemoveAddonEffect(itemIndex, unit);
        ReturnToStore(itemIndex, 1);
        refreshUnitInventory = true;
        return true;
    }
    const bool inCargo = !slot && cargo && cargo != inventory && SlotHolding(cargo, itemIndex);
    if (inCargo) slot = SlotHolding(cargo, itemIndex);
    if (!slot) return false;
    const CUnitSquadUnit* member = GetCurrentMember();
    if (mode == emAway) {
        // Between the member shown and the cargo, either way.
        Inventory* target = inCargo || inventory == cargo ? (member ? member->GetInventory() : nullptr) : cargo;
        if (!PlaceInInventory(target, itemIndex)) return false;
    } else if (mode == emAfterBattle && !GetGroundItems()) {
        return false;
    }
    OnItemLeftUnit(slot->GetTemplate(), itemIndex, false);
    const int removed = slot->RemoveItemById(itemIndex);
    if (mode == emAtBase)
        ReturnToStore(removed, RobotHandPieces(inCargo ? *cargo : *inventory));
    else if (mode == emAfterBattle)
        DropToGround(removed);
    else
        ReleaseRegistered(removed);
    refreshVehiclePanel1 = refreshUnitInventory = true;
    refreshItemLists = true;
    readinessDirty = craftDirty = true;
    return true;
}
