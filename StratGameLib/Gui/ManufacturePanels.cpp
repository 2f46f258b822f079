// The manufacture window's side panels: the item panel (name, description,
// requirements) and the person panel; at most one of them is open.
#include <string>
#include <vector>

#include "StratGameLib/Gui/InfoPanels.h"
#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

// Both selection handlers find the list around the sender and pass its selected row to the
// matching Show method. Each of these remembers its row, fills its panel and closes the other by
// calling the other Show method with null. That null call returns right after hiding, so the two
// do not keep calling each other. Passing the row already remembered does nothing.
void CManufactureWnd::OnPersonSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = OwningList(sender);
    if (list && list->GetSelectedItem()) ShowPersonInfo(list->GetSelectedItem());
}

void CManufactureWnd::OnItemSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = OwningList(sender);
    if (list && list->GetSelectedItem()) ShowItemInfo(list->GetSelectedItem());
}

void CManufactureWnd::ShowItemInfo(CGUIControl* row)
{
    if (row == selectedItem) return;
    if (selectedItem) {
        CGUIListBox* old = OwningList(selectedItem);
        // Only a move to another list, or to no row, clears the old list's selection. Within the
        // same list this would undo the selection just made.
        if (old && (!row || OwningList(row) != old)) old->SelectItem(-1, false);
    }
    // The row is remembered even if one of the returns below leaves the panel unfilled.
    selectedItem = row;
    if (!row) {
        ShowIf(infoWnd, false);
        return;
    }
    if (!GetWorkshopGroup(currentWorkshop) || !infoWnd) return;
    CGUIListBox* list = OwningList(row);
    // Rows outside the queue list carry template indexes, queue rows carry slots.
    const SubItemTemplate* item = GetRowItem(GetListRowValue(*row), list != listManufact);
    if (!item || !item->manufacturable) return;
    if (CGUIControl* name = GetControl(infoWnd, "LabelItemName")) name->SetCaption(item->GetName(), false);
    SetSingleRowText(GetListBox(infoWnd, "ListboxInfo"), "ControlInfoText", item->descriptionText);
    FillRequirementList(GetListBox(infoWnd, "ListboxRequirements"),
                        std::vector<std::string>(item->manufacturable->ListOfPrerequisity.begin(),
                                                 item->manufacturable->ListOfPrerequisity.end()));
    ShowPersonInfo(nullptr);
    infoWnd->Show();
    // Leaves at most one selected row across the three lists.
    for (CGUIListBox* other : {listManufact, listItems, listAddons})
        if (other && other != list) other->SelectItem(-1, true);
}

void CManufactureWnd::ShowPersonInfo(CGUIControl* row)
{
    if (row == selectedPerson) return;
    if (selectedPerson) {
        CGUIListBox* old = OwningList(selectedPerson);
        if (old && (!row || OwningList(row) != old)) old->SelectItem(-1, false);
    }
    selectedPerson = row;
    if (!row) {
        ShowIf(peopleInfo, false);
        return;
    }
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(GetListRowValue(*row)) : nullptr;
    // The panel is filled before anything is shown, so a failure here leaves the item panel open.
    if (!person || !FillPersonPanel(peopleInfo, *person, CUnitExperience::kTechnician)) return;
    ShowItemInfo(nullptr);
    peopleInfo->Show();
}
