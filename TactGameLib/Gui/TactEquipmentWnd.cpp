// The battle equipment window: its frame (loading, the handler table, show,
// the buttons), the unit and inventories it works on and the recording of
// each move in the battle's equipment state. The unit row and the ground
// lists are in TactEquipmentLists.cpp.
#include "TactGameLib/Gui/TactEquipmentWnd.h"

#include <cstring>
#include <memory>

#include "TactGameLib/Gui/PanelKeywords.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "platform/window/VirtualKeys.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/EquipmentParts.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "tvk/strings/TextOps.h"

namespace {

// Looks the item up by id on each call, so no item pointer is kept between events. Null when there
// is no item manager; callers test the result.
CItem* ItemAt(int itemId)
{
    const CItemManager* items = GetItemManager();
    return items ? items->GetItem(itemId) : nullptr;
}

// The grid an item control lies in: its cell's parent.
const CGUIWnd* GridOf(const CGUIWnd* itemControl)
{
    // Either step may fail: a control without a parent, or a cell whose parent is no window, gives
    // null, which the double click handler tests before it reads the grid's name.
    const CGUIHierarchyObject* cell = itemControl ? itemControl->GetParent() : nullptr;
    return cell ? dynamic_cast<const CGUIWnd*>(cell->GetParent()) : nullptr;
}

}  // namespace

// The order counts. Loading runs ReadCustomControl, which sets unitPanelTemplate, and
// SetUpControls then needs both that pattern and the loaded controls it finds by name.
// RegisterHandlers is virtual, but called from here it is this class's own version.
CTactEquipmentWnd::CTactEquipmentWnd(const char* fileName, DesktopWnd* desktop) : CBasicEquipmentWnd(desktop)
{
    RegisterHandlers();
    SetName("TactEquipmentWnd");
    Load(fileName ? fileName : "");
    SetUpControls();
}

// The panel vectors hold plain pointers to controls that were added to the window's control tree,
// so the pointers are only dropped here and no panel is deleted.
CTactEquipmentWnd::~CTactEquipmentWnd()
{
    tactHandlers.Clear();
    activeUnitPanels.clear();
    freeUnitPanels.clear();
}

void CTactEquipmentWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CTactEquipmentWnd::IsClass(const char* name) const { return tvk::IsName(name, kClassName); }

bool CTactEquipmentWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicEquipmentWnd::IsKindOf(name); }

// The equipment state is fetched anew on each call and never stored, since it belongs to the
// battle. Null without a battle; every caller has to allow for that.
TactEquipSlots* CTactEquipmentWnd::Slots() { return TactGame::Exists() ? TactGame::GetEquipSlots() : nullptr; }

void CTactEquipmentWnd::AddHandler(const char* control, int code, Action action)
{
    tactHandlers.AddAction(this, action, code, control);
}

// Fills only this window's own table. The base class's handlers are reached when OnNotify finds no
// match here.
void CTactEquipmentWnd::RegisterHandlers()
{
    // The empty handler counts as a match, so a change of tab ends here and is not passed to the
    // base class.
    AddHandler("TabSheetItems", gnSelectionChanged, &CTactEquipmentWnd::Ignore);
    AddHandler("ButtonReset", gnButtonClicked, &CTactEquipmentWnd::OnReset);
    AddHandler("ButtonResetAll", gnButtonClicked, &CTactEquipmentWnd::OnResetAll);
    AddHandler("ButtonOk", gnButtonClicked, &CTactEquipmentWnd::OnOk);
    AddHandler("ButtonCancel", gnButtonClicked, &CTactEquipmentWnd::OnCancel);
    // The entry does not say which panel was pressed; OnUnitPanelPressed learns that from the
    // sender's row value.
    AddHandler("UnitInfoPanel", gnLeftPressAlways, &CTactEquipmentWnd::OnUnitPanelPressed);
}

// Both tables have to go, this window's and the base's, as each may hold actions bound to this
// object.
void CTactEquipmentWnd::DeleteHandlers()
{
    tactHandlers.Clear();
    CBasicEquipmentWnd::DeleteHandlers();
}

bool CTactEquipmentWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // The window's own handlers come before the base's. Until the window is initialised its own
    // table is passed over and the base alone answers.
    if (IsInitialised() && tactHandlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicEquipmentWnd::OnNotify(name, code, sender);
}

// Returns 1 when a control was read and added and -1 when reading it failed; for other keywords
// the base's answer is passed on.
int CTactEquipmentWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    const bool info = tvk::IsName(keyword, kInfoKeyword);
    if (!info && !tvk::IsName(keyword, kPortraitKeyword)) {
        // The keyword is put back so that the base class can read it again from the stream.
        stream.UnreadToken();
        return CBasicEquipmentWnd::ReadCustomControl(stream);
    }
    // A nested block goes into the control being read, a top-level one into the window itself.
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    // The pointer owns the control until AddChild takes it over, so a failed Read deletes it on
    // return.
    std::unique_ptr<CGUIControl> control(info ? new CUnitInfoPanel(parent) : new CGUIControl(parent));
    if (control->Read(stream) != 0) return -1;
    // Set only after a successful Read, so the pattern never points at a deleted panel. If the
    // file holds several such blocks, the last one is the pattern.
    if (info) unitPanelTemplate = static_cast<CUnitInfoPanel*>(control.get());
    parent->AddChild(control.release(), true);
    return 1;
}

void CTactEquipmentWnd::SetUpControls()
{
    groundItemsContainer = GetControl(this, "ControlGroundItems");
    vehiclePanel2 = GetControl(this, "SheetVyx");
    itemsTabSheet = GetTabSheet(this, "TabSheetItems");
    // Without a pattern the waiting list stays empty and TakePanel returns null, so the unit row
    // remains empty while the rest of the window works.
    if (!unitPanelTemplate) return;
    // The pattern is itself the first waiting panel: the first unit is shown in it, and clones are
    // made only from the second unit on.
    freeUnitPanels.push_back(unitPanelTemplate);
    SetListRowValue(*unitPanelTemplate, 0);
    unitPanelTemplate->Hide();
}

void CTactEquipmentWnd::Show()
{
    // The working copies must exist before RefreshAll, because the unit, the inventories and the
    // ground lists are all read from them.
    if (TactEquipSlots* slots = Slots()) slots->Open();
    for (CUnitInfoPanel* panel : activeUnitPanels) panel->DropPortraitModel();
    CBasicEquipmentWnd::Show();
    RefreshAll();
}

int CTactEquipmentWnd::OnKeyDown(int key, int count, int flags)
{
    // OK is the window's only way out: Escape takes it too, as it closes
    // every other window with a close button.
    if (key == plat::VK_ESCAPE) {
        OnOk(nullptr);
        return 0;
    }
    // The call goes past CBasicEquipmentWnd to its ancestor, which keeps the base's strategic
    // shortcuts from acting in battle.
    return CCmdTargetWnd::OnKeyDown(key, count, flags);
}

// The base refresh does not stand alone here: the craft sheet is filled after it, so opening and
// resetting both bring it up to date.
void CTactEquipmentWnd::RefreshAll()
{
    CBasicEquipmentWnd::RefreshAll();
    RefreshVehiclePanel2();
}

// ---- the buttons and the unit row ----------------------------------------------------

void CTactEquipmentWnd::OnReset(CGUICmdTarget*)
{
    // Only the selected unit's changes are taken back; the refresh then rereads the restored
    // copies.
    if (TactEquipSlots* slots = Slots()) slots->RestoreSelected();
    RefreshAll();
}

void CTactEquipmentWnd::OnResetAll(CGUICmdTarget*)
{
    // As OnReset, but for every unit's changes at once.
    if (TactEquipSlots* slots = Slots()) slots->RestoreAll();
    RefreshAll();
}

void CTactEquipmentWnd::OnOk(CGUICmdTarget*)
{
    // The moves are handed over before the leave command is posted. The command is posted even
    // without an equipment state, so the window can still be left.
    if (TactEquipSlots* slots = Slots()) slots->Commit();
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kLeaveCommand, this);
}

// The player leaves without the changes: the moves are dropped and the
// effects that trying on armour changed are as they were at the opening.
void CTactEquipmentWnd::OnCancel(CGUICmdTarget*)
{
    if (TactEquipSlots* slots = Slots()) slots->Cancel();
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kLeaveCommand, this);
}

// The row value was set by RefreshUnitList to the unit's present slot. A controlled member without
// a slot carries -1, which SelectUnitSlot turns away.
void CTactEquipmentWnd::OnUnitPanelPressed(CGUICmdTarget* panel)
{
    const auto* control = dynamic_cast<const CGUIControl*>(panel);
    if (control) SelectUnitSlot(GetListRowValue(*control));
}

void CTactEquipmentWnd::SelectUnitSlot(int slot)
{
    TactEquipSlots* slots = Slots();
    const TactUnit* unit = slot >= 0 ? TactEquipSlots::UnitInSlot(slot) : nullptr;
    // Nothing has been changed up to this point, so a refused choice leaves the old selection, its
    // drag and the display as they were.
    if (!slots || !unit || !unit->CanManageInventory()) return;
    // The drag is dropped while the old unit is still selected. The refreshes come after
    // SelectSlot because GetUnit and the inventory getters read the new selection.
    slots->ClearDrag();
    slots->SelectSlot(slot);
    ShowUnitInfo();
    RefreshUnitInventory();
    RefreshItemLists();
    RefreshVehiclePanel2();
    RefreshUnitModel();
}

// ---- the unit and its inventories ----------------------------------------------------

CVYXUnit* CTactEquipmentWnd::GetUnit()
{
    const TactEquipSlots* slots = Slots();
    const TactUnit* unit = slots ? slots->GetSelectedUnit() : nullptr;
    return unit ? unit->GetVYXUnit() : nullptr;
}

Inventory* CTactEquipmentWnd::GetUnitInventory()
{
    // This is the working copy, not the battle's inventory, so the base class can move items in it
    // freely before OK.
    const TactEquipSlots* slots = Slots();
    return slots ? slots->GetWorkInventory() : nullptr;
}

Inventory* CTactEquipmentWnd::GetVehicleInventory()
{
    const TactEquipSlots* slots = Slots();
    return slots ? slots->GetWorkCraftStorage() : nullptr;
}

bool CTactEquipmentWnd::CanEquip()
{
    const TactEquipSlots* slots = Slots();
    const TactUnit* unit = slots ? slots->GetSelectedUnit() : nullptr;
    // Selecting a unit asks CanManageInventory, equipping asks CanManageInventoryNow. A unit can
    // therefore be selected and looked at while its items cannot be moved.
    return unit && unit->CanManageInventoryNow();
}

void CTactEquipmentWnd::RefreshUnitModel()
{
    CUnitModelCache* cache = TactGame::Exists() ? TactGame::GetUnitModelCache() : nullptr;
    if (!unitScenePanel || !cache) return;
    // Without a selected unit the models are hidden, so the last unit's figure does not stay in
    // the scene.
    if (CVYXUnit* unit = GetUnit())
        cache->ShowUnit(unit, &unitScenePanel->GetSceneObject());
    else
        cache->HideModels();
}

// False when the tab sheet is missing, so DropToGround and the double click then behave as on the
// ground tab.
bool CTactEquipmentWnd::IsCraftTabShown() const { return itemsTabSheet && itemsTabSheet->GetActiveTab() == kCraftTab; }

// ---- where items come from and go -------------------------------------------------------

CItem* CTactEquipmentWnd::TakeFromGround(int itemId)
{
    // Only a request is noted: filling the lists at once would call EndDrag in the middle of the
    // move.
    refreshItemLists = true;
    TactEquipSlots* slots = Slots();
    return slots ? slots->TakeFromGround(itemId) : nullptr;
}

bool CTactEquipmentWnd::DropToGround(int itemId)
{
    TactEquipSlots* slots = Slots();
    refreshItemLists = true;
    if (!slots) return false;
    // PutIntoCraft is tried only while the craft tab is shown, and it moves the item when it
    // succeeds. If it refuses, the item falls through to the ground.
    if (IsCraftTabShown() && slots->PutIntoCraft(itemId)) {
        RefreshVehiclePanel2();
        return true;
    }
    // The ground is the last resort, so from here the answer is true; false is returned only when
    // there is no equipment state.
    slots->DropAtRandom(itemId);
    return true;
}

void CTactEquipmentWnd::OnItemLeftUnit(const SubNormalslot* slot, int itemId, bool displaced)
{
    CBasicEquipmentWnd::OnItemLeftUnit(slot, itemId, displaced);
    // The base hears of every item that leaves, but a displaced one starts no recorded drag.
    if (TactEquipSlots* slots = Slots(); slots && !displaced) slots->StartDragFromSlot(slot);
}

void CTactEquipmentWnd::OnItemLeftVehicle()
{
    if (TactEquipSlots* slots = Slots()) slots->StartDragFromCraft();
}

void CTactEquipmentWnd::OnItemEnteredUnit(const SubNormalslot* slot, int column, int row, int itemId, bool reloaded)
{
    CBasicEquipmentWnd::OnItemEnteredUnit(slot, column, row, itemId, reloaded);
    // Closes the move that StartDragFromSlot, StartDragFromCraft or TakeFromGround began; cell and
    // reload mark are passed on so that the step can be recorded in full.
    if (TactEquipSlots* slots = Slots()) slots->DropIntoSlot(slot, column, row, itemId, reloaded);
}

void CTactEquipmentWnd::OnItemEnteredVehicle(int column, int row, int itemId, bool reloaded)
{
    if (TactEquipSlots* slots = Slots()) slots->DropIntoCraft(column, row, itemId, reloaded);
}

bool CTactEquipmentWnd::IsDoubleClickable(const CItem& item)
{
    // CanEquipAddons is false for this window, so add-ons are refused and other items depend on
    // the selected unit alone.
    return CanEquip() && (!item.IsAddon() || CanEquipAddons());
}

// Moves the item by where it lies and which tab is shown: from the craft grid to the unit, from
// the unit to the ground, or from the unit into the craft. An item the target cannot take stays
// where it is.
void CTactEquipmentWnd::OnInventoryItemDoubleClick(CGUICmdTarget* control)
{
    auto* itemControl = dynamic_cast<CGUIControl*>(control);
    // A sender that is no control gives id -1 and ends at the test below for want of a cell.
    const int itemId = itemControl ? GetListRowValue(*itemControl) : -1;
    const CItem* item = ItemAt(itemId);
    auto* cell = itemControl ? dynamic_cast<CGUIControl*>(itemControl->GetParent()) : nullptr;
    if (!item || !cell || !IsDoubleClickable(*item)) return;
    const CGUIWnd* grid = GridOf(itemControl);
    Inventory* unitInventory = GetUnitInventory();
    Inventory* craft = GetVehicleInventory();
    if (grid && grid->GetName().Equals(kVehicleGrid)) {
        // AutoEquip is called twice. The call with true must succeed before the item is taken out
        // of its cell; the call with false follows the removal. A negative result from RemoveItem
        // ends the move.
        if (!AutoEquip(control, unitInventory, true) || RemoveItem(itemId, cell, nullptr) < 0) return;
        // The item is already out of its cell, so a failed placement must put it somewhere or it
        // would be lost. DropToGround tries the craft again while its tab is shown, then the
        // ground.
        if (!AutoEquip(control, unitInventory, false)) DropToGround(itemId);
        refreshVehiclePanel2 = refreshUnitInventory = true;
    } else if (!IsCraftTabShown()) {
        // The ground needs no trial call, since DropToGround does not turn an item away for want
        // of room.
        if (RemoveItem(itemId, cell, nullptr) < 0) return;
        DropToGround(itemId);
        refreshItemLists = refreshUnitInventory = true;
    } else if (AutoEquip(control, craft, true)) {
        if (RemoveItem(itemId, cell, nullptr) < 0) return;
        // As above, the item has left the unit by now and must not be lost if the craft does not
        // take it.
        if (!AutoEquip(control, craft, false)) DropToGround(itemId);
        refreshVehiclePanel1 = false;
        refreshVehiclePanel2 = refreshUnitInventory = true;
    }
}
