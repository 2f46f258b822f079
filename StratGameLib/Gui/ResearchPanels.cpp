// The research window's side panels: the project panel (name, description,
// requirements) and the person panel; at most one of them is open.
#include <string>
#include <vector>

#include "StratGameLib/Gui/InfoPanels.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The handle of a project row, which shows the row's selection.
CGUIControl* ProjectHandle(CGUIControl* row)
{
    // Each of the two project lists has its own handle name. A null row or a row of another kind
    // has no handle, which SetRowSelected takes as nothing to do.
    if (!row) return nullptr;
    if (row->GetName() == "ControlMainResearch") return GetControl(row, "ControlItemResearch");
    if (row->GetName() == "ListItemAvailable") return GetControl(row, "ControlItemAvailable");
    return nullptr;
}

}  // namespace

void CResearchWnd::OnPersonSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = OwningList(sender);
    // Losing the selection does not close the panel here; that happens through the calls with
    // null.
    if (list && list->GetSelectedItem()) ShowPersonInfo(list->GetSelectedItem());
}

void CResearchWnd::OnProjectSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = OwningList(sender);
    if (list && list->GetSelectedItem()) ShowProjectInfo(list->GetSelectedItem());
}

void CResearchWnd::SetRowSelected(CGUIControl* row, bool selected)
{
    if (CGUIControl* handle = ProjectHandle(row)) handle->SetSelected(selected);
}

// Opens the panel for a project row, or closes it for null. It and ShowPersonInfo close each other
// by passing null; a null call returns before reaching the other one, so the two cannot loop.
void CResearchWnd::ShowProjectInfo(CGUIControl* row)
{
    if (row == selectedProject) return;
    if (selectedProject) {
        SetRowSelected(selectedProject, false);
        CGUIListBox* old = OwningList(selectedProject);
        // The old list is deselected only when the new row is in another list or there is none.
        // Within one list the selection has already moved to the new row, and clearing it would
        // undo the player's click.
        if (old && (!row || OwningList(row) != old)) old->SelectItem(-1, false);
    }
    selectedProject = row;
    if (!row) {
        if (infoWnd) infoWnd->Hide();
        return;
    }
    CResearchManager* manager = GResearchManager();
    const CResearch* entry = manager ? manager->GetResearch(GetListRowValue(*row)) : nullptr;
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    if (!technology || !infoWnd) return;
    if (CGUIControl* name = GetControl(infoWnd, "LabelTechnologyName")) name->SetCaption(technology->GetName(), false);
    SetSingleRowText(GetListBox(infoWnd, "ListboxInfo"), "ControlInfoText",
                     entry->IsCompleted() ? technology->descriptionFinished : technology->descriptionUnknown);
    // Requirements are passed on as string ids, in the order of the technology's own list.
    std::vector<std::string> names;
    for (const SubPrerequisity& prerequisite : technology->ListOfPrerequisity)
        names.emplace_back(prerequisite.entityStringId.CStr());
    FillRequirementList(GetListBox(infoWnd, "ListboxRequirements"), names);
    SetRowSelected(row, true);
    ShowPersonInfo(nullptr);
    infoWnd->Show();
}

// The counterpart for people, with the same rule for the old list. People rows have no handle to
// unmark.
void CResearchWnd::ShowPersonInfo(CGUIControl* row)
{
    if (row == selectedPerson) return;
    if (selectedPerson) {
        CGUIListBox* old = OwningList(selectedPerson);
        if (old && (!row || OwningList(row) != old)) old->SelectItem(-1, false);
    }
    selectedPerson = row;
    if (!row) {
        if (peopleInfo) peopleInfo->Hide();
        return;
    }
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(GetListRowValue(*row)) : nullptr;
    // The project panel is closed only once the person panel could be filled, so a failed fill
    // leaves an open project panel as it is.
    if (!person || !FillPersonPanel(peopleInfo, *person, CUnitExperience::kScientist)) return;
    ShowProjectInfo(nullptr);
    peopleInfo->Show();
}
