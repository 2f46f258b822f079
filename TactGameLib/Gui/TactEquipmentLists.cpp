// The battle equipment window's row of unit panels and its ground lists.
// Both reuse their controls: panels left over wait hidden for a later
// opening, and the list rows are refilled in place.
#include <algorithm>
#include <cstdio>

#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/core/strings/StringUtils.h"

namespace {

// The squad slot a unit is listed under: its own, or the one it had before
// another unit took control of its mind.
int RowSlot(const TactUnit& unit) { return unit.slot >= 0 ? unit.slot : unit.mindControllInfo.slotIdBeforeMC; }

// A null label is skipped, so a window file that lacks the control is tolerated.
void SetLocalisedText(CGUIControl* label, const char* key)
{
    if (label) label->SetCaption(jrx::LocalizeString(key, "EquipmentWnd"), false);
}

}  // namespace

// ---- the unit row -------------------------------------------------------------------

std::vector<TactUnit*> CTactEquipmentWnd::RowUnits() const
{
    // The pointers are borrowed from the unit manager, which keeps owning the units, so the row is
    // built afresh for each refresh and not stored. With no battle or no manager it is empty, and
    // RefreshUnitList then hides every active panel.
    std::vector<TactUnit*> row;
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    if (!units) return row;
    for (const auto& unit : units->GetUnits()) {
        // In both mind control fields -1 stands for no link. A unit that is controlling another
        // one is left out even if it holds a squad slot.
        if (!unit || unit->mindControllInfo.mindControllsUnit != -1) continue;
        const bool controlled = unit->mindControllInfo.isMindControlledByUnit != -1;
        // A controlled unit with slot -1 and slotIdBeforeMC 2 is listed and sorts as slot 2. An
        // uncontrolled unit without a slot is dropped, whatever slotIdBeforeMC holds.
        if (unit->slot >= 0 || (controlled && unit->mindControllInfo.slotIdBeforeMC >= 0)) row.push_back(unit.get());
    }
    // The sort is stable, so two units with the same row slot keep the manager's order and do not
    // swap panels from one refresh to the next.
    std::stable_sort(row.begin(), row.end(),
                     [](const TactUnit* a, const TactUnit* b) { return RowSlot(*a) < RowSlot(*b); });
    return row;
}

// Takes a waiting panel first and clones the pattern only when none is left. Null means there is
// neither a waiting panel nor a pattern and container to make one from; RefreshUnitList then ends
// the row early.
CUnitInfoPanel* CTactEquipmentWnd::TakePanel()
{
    if (!freeUnitPanels.empty()) {
        CUnitInfoPanel* panel = freeUnitPanels.front();
        freeUnitPanels.erase(freeUnitPanels.begin());
        panel->Show();
        return panel;
    }
    if (!unitPanelTemplate || !unitsContainer) return nullptr;
    auto* panel = static_cast<CUnitInfoPanel*>(unitPanelTemplate->Clone());
    // The clone joins the container before the children are counted, so its left neighbour is at
    // count - 2. With three children after the add that is index 1; if it lies at x 120 and is 60
    // wide, the new panel goes to x 180 at the same height.
    unitsContainer->AddChild(panel, true);
    const int count = unitsContainer->GetChildCount();
    // The first child has no neighbour and goes to the container's origin, as does one whose
    // neighbour is not a drawable.
    const auto* before = count >= 2 ? dynamic_cast<CGUIDrawable*>(unitsContainer->GetChild(count - 2)) : nullptr;
    if (before)
        panel->SetPos(before->GetPosX() + before->GetWidth(), before->GetPosY());
    else
        panel->SetPos(0, 0);
    panel->Show();
    return panel;
}

// Walks the units and the active panels in step: panel i shows unit i, missing panels are taken
// from TakePanel and surplus ones are put away at the end. With rebuild set, panels that already
// show the right unit are filled again too.
void CTactEquipmentWnd::RefreshUnitList(bool rebuild)
{
    refreshUnitList = false;
    const std::vector<TactUnit*> units = RowUnits();
    size_t shown = 0;
    for (TactUnit* unit : units) {
        CUnitInfoPanel* panel = shown < activeUnitPanels.size() ? activeUnitPanels[shown] : nullptr;
        if (panel) {
            // A panel that already shows its unit is left as it is, which spares the refill when
            // only part of the row changed.
            if (panel->GetUnit() != unit || rebuild) {
                panel->Clear();
                panel->SetUnit(unit);
            }
        } else {
            panel = TakePanel();
            // Here the active list is exactly `shown` long, so after the break the loop below
            // finds nothing to put away.
            if (!panel) break;
            activeUnitPanels.push_back(panel);
            // A clone may come from a pattern that is itself showing a unit, since the pattern
            // serves as a row panel too; it is emptied before it gets its own unit.
            panel->Clear();
            panel->SetUnit(unit);
        }
        // A controlled member keeps its place but cannot be chosen.
        SetListRowValue(*panel, unit->slot);
        ++shown;
    }
    // With five active panels and three units, the fifth and then the fourth are emptied, hidden
    // and moved to the waiting list. They are not deleted and stay children of their container.
    while (activeUnitPanels.size() > shown) {
        CUnitInfoPanel* panel = activeUnitPanels.back();
        activeUnitPanels.pop_back();
        panel->Clear();
        panel->Hide();
        freeUnitPanels.push_back(panel);
    }
}

// ---- the ground lists -------------------------------------------------------------------

void CTactEquipmentWnd::RefreshItemLists()
{
    refreshItemLists = false;
    // The drag ends before the rows are refilled: rows are reused, so the control a drag began on
    // may stand for another item afterwards.
    EndDrag(false);
    if (!groundItemsContainer) return;
    SetLocalisedText(GetControl(groundItemsContainer, "LabelItems"), "ID_ITEM_LIST");
    SetLocalisedText(GetControl(groundItemsContainer, "LabelAddons"), "ID_AMMO_LIST");
    FillGroundList(GetListBox(groundItemsContainer, "ListboxItems"), false);
    FillGroundList(GetListBox(groundItemsContainer, "ListboxAddons"), true);
}

// Pure ammunition goes into the add-on list with its rounds; everything
// else, weapons that are their own ammunition included, into the item list.
void CTactEquipmentWnd::FillGroundList(CGUIListBox* list, bool ammunition)
{
    if (!list) return;
    const TactEquipSlots* slots = TactGame::Exists() ? TactGame::GetEquipSlots() : nullptr;
    const Ground* ground = slots ? slots->GetWorkGround() : nullptr;
    const CItemManager* items = GetItemManager();
    // The prefix selects the control names, so one routine serves both lists: "Addon" gives
    // "ControlAddonPic" and "LabelAddonNumber", "Item" gives "ControlItemPic" and
    // "LabelItemNumber".
    const char* prefix = ammunition ? "Addon" : "Item";
    const std::string picName = std::string("Control") + prefix + "Pic";
    const std::string nameName = std::string("Label") + prefix + "Name";
    const std::string textName = std::string("Label") + prefix + "Text";
    const std::string numberName = std::string("Label") + prefix + "Number";
    BeginListFill(list);
    // Ground and item manager are tested in the loop condition instead of by an early return, so
    // that BeginListFill and EndListFill still run and the list is brought up to date when there
    // is nothing to show.
    for (int s = 0; ground && items && s < ground->GetSlotCount(); ++s) {
        const GroundSlot* stack = ground->GetSlotAt(s);
        // The conditional yields a temporary vector that lives as long as the loop; a null stack
        // gives an empty one.
        for (const int itemId : stack ? stack->items : std::vector<int>{}) {
            const CItem* item = items->GetItem(itemId);
            const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
            // The two calls for the two lists split the items without overlap: an item that is
            // ammunition but no weapon passes only with `ammunition` true, any other only with
            // false. Ids without an item or template are skipped.
            if (!itemTemplate || (item->IsAmmo() && !item->IsWeapon()) != ammunition) continue;
            const SubShape* shape = item->GetShape();
            // The row is asked for by the name of the item's shape, with "4x2" standing in for an
            // item that has none.
            CGUIControl* row = NextListRow(list, shape ? shape->name.CStr() : "4x2");
            if (!row) continue;
            SetListRowValue(*row, itemId);
            if (CGUIControl* picture = GetControl(row, picName.c_str())) {
                // The picture carries the id as well as the row, so whichever control is handed on
                // answers GetListRowValue with the item.
                SetListRowValue(*picture, itemId);
                picture->SetDragEnabled(true);
                picture->Enable();
                // Rows are reused, so an item without a model name has to clear the picture, or
                // the previous item's model would remain.
                if (itemTemplate->g_ifacemodelid.GetLength() > 0)
                    picture->SetModel0(itemTemplate->g_ifacemodelid.CStr());
                else
                    picture->SetModel(nullptr, false);
            }
            if (CGUIControl* name = GetControl(row, nameName.c_str())) name->SetCaption(itemTemplate->GetName(), false);
            ShowItemKindText(GetControl(row, textName.c_str()), item, nullptr);
            CGUIControl* number = GetControl(row, numberName.c_str());
            if (!number) continue;
            // The number is hidden here and shown again below because a reused row keeps its last
            // state.
            if (!ammunition) {
                number->Hide();
                continue;
            }
            // Two 32-bit numbers of up to 11 characters, the slash and the end mark need 24 bytes,
            // so 32 are enough. A clip with 12 of 30 rounds reads "12/30".
            char rounds[32];
            std::snprintf(rounds, sizeof rounds, "%d/%d", item->ammo.roundCount, item->ammo.GetCapacity());
            SetControlPlainText(number, rounds);
            number->Show();
        }
    }
    EndListFill(list, true);
}
