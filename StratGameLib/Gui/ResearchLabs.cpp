// The research window's laboratories with their scientists, the free
// scientists, the choice of the current laboratory, and the drops: people
// between the laboratories and the free list (StaffDrop.h), projects into,
// within and out of the queue.
#include <vector>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/DefaultReports.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/ResearchRows.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StaffDrop.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kLabRow = "ControlLab";
constexpr const char* kLabPeople = "ListboxLabPeople";
constexpr const char* kLabPerson = "ControlLabPeople";

// Tells DropPerson which controls make up this window's staffing: the laboratory row, the people
// list inside it with its row, and the list of free people with its row. These names must match
// the ones the fill methods below use, or drops would not be recognised.
constexpr SStaffLists kLabStaffLists = {kLabRow, kLabPeople, kLabPerson, "ListboxAvailablePeople", kFreePerson};

const SubTechnologyorigin* OriginOf(const SubTechnology& technology)
{
    const CTechnologyOriginList* origins = GetTechnologyOriginList();
    return origins ? origins->GetItem(technology.originIndex) : nullptr;
}

}  // namespace

// A laboratory row's value is its index in the manager's groups, and this is the way from a row to
// its group. A null row, an index below 0 or one past the end gives null, so callers can pass
// currentLab unchecked. The group stays the manager's; look it up again rather than keeping the
// pointer.
CResearchGroup* CResearchWnd::GetLabGroup(const CGUIControl* labRow) const
{
    CResearchManager* manager = GResearchManager();
    const int index = labRow ? GetListRowValue(*labRow) : -1;
    if (!manager || index < 0 || index >= int(manager->groups.size())) return nullptr;
    return &manager->groups[size_t(index)];
}

int CResearchWnd::GetCurrentLabIndex() const { return currentLab ? GetListRowValue(*currentLab) : -1; }

// Rebuilds the laboratory list and ends with the first laboratory as the current one, whichever
// was chosen before. The old choice is taken down first, since its row is about to be reused.
void CResearchWnd::FillLabs()
{
    // FillLabRow only ever raises this flag, so it has to be cleared here before the rows are
    // filled again.
    parallelResearch = false;
    if (currentLab) {
        if (IsControlNamed(selectedProject, kQueueRow)) ShowProjectInfo(nullptr);
        if (listLabs) listLabs->SelectItem(-1, true);
        // Cleared before the two refreshes, which read it: without a laboratory they empty the
        // queue list and hide the current project and the team.
        currentLab = nullptr;
        RefreshCurrentProject();
        FillLabQueue();
    }
    if (IsControlNamed(selectedPerson, kLabPerson)) ShowPersonInfo(nullptr);
    const CResearchManager* manager = GResearchManager();
    const int groups = manager ? int(manager->groups.size()) : 0;
    BeginListFill(listLabs);
    // First pass: the rows only get their group index. They are filled after the list is finished,
    // when FillLabRow and FillLabPeople find the group through that index.
    for (int i = 0; i < groups; ++i)
        if (CGUIControl* row = NextListRow(listLabs, kLabRow)) SetListRowValue(*row, i);
    EndListFill(listLabs, true);
    if (!listLabs) return;
    for (int i = 0; i < listLabs->GetItemCount(); ++i) {
        CGUIControl* row = listLabs->GetItem(i);
        // A hidden row is not in use, and its value may be left from an earlier fill.
        if (row->IsHidden()) continue;
        FillLabRow(row);
        FillLabPeople(row);
    }
    CGUIControl* first = listLabs->GetItemCount() > 0 ? listLabs->GetItem(0) : nullptr;
    if (!first || first->IsHidden()) return;
    listLabs->SelectItemControl(first, true);
    // Does nothing if selecting the row has already led here through OnLabSelected, because the
    // row is then the current laboratory.
    SelectLab(first, false);
}

void CResearchWnd::FillLabRow(CGUIControl* labRow)
{
    const CResearchGroup* group = GetLabGroup(labRow);
    CResearchManager* manager = GResearchManager();
    if (!group || !manager) return;
    // One laboratory with two or more queued projects is enough to set it for the whole window.
    if (group->queue.size() > 1) parallelResearch = true;
    ShowIf(GetControl(labRow, "ControlLabProject"), !group->queue.empty());
    if (!group->queue.empty()) {
        // The front of the queue is the project in work; the later entries are waiting and do not
        // appear on the laboratory row.
        const CResearch* entry = manager->GetResearch(group->queue.front());
        const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
        if (technology) {
            const SubTechnologyorigin* origin = OriginOf(*technology);
            if (CGUIControl* icon = GetControl(labRow, "ControlProjectIcon"))
                icon->SetModel0(origin ? origin->g_originiconid.CStr() : "");
            if (CGUIControl* type = GetControl(labRow, "LabelProjectType"))
                type->SetCaption(technology->GetName(), false);
        }
        SetProjectTimeText(GetControl(labRow, "LabelLabProgress"), group, entry);
    }
    tvk::CMLString project;
    // The result is used as a barracks id, and a negative one means there is nobody to show. The
    // call also fills the text that goes both into the row and into the team name.
    const int leader = GStratGame() ? GetResearchGroupInfo(*GStratGame(), GetListRowValue(*labRow), project) : -1;
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = leader >= 0 && barracks ? barracks->Get(leader) : nullptr;
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    CGUIControl* labProject = GetControl(labRow, "LabelLabProject");
    if (leader >= 0) {
        if (labProject) labProject->SetCaption(project, false);
        // The team name and picture belong to the window, not to the row, so the laboratory filled
        // last decides them. RefreshCurrentProject fills the current laboratory's row again, which
        // brings them back in line after FillLabs has gone through all rows.
        if (teamName) teamName->SetCaption(project, false);
        if (teamPicture && character) teamPicture->SetModel0(character->GetBigHeadImageId().CStr());
    }
    ShowIf(labProject, leader >= 0);
    ShowIf(teamName, leader >= 0);
    ShowIf(teamPicture, leader >= 0);
}

void CResearchWnd::FillLabPeople(CGUIControl* labRow)
{
    // Closes the panel for a person of any laboratory, not just this one, since the check goes by
    // the row's name.
    if (IsControlNamed(selectedPerson, kLabPerson)) ShowPersonInfo(nullptr);
    const CResearchGroup* group = GetLabGroup(labRow);
    const CStratBarracks* barracks = GStratBarracks();
    CGUIListBox* list = GetListBox(labRow, kLabPeople);
    if (!group || !barracks || !list) return;
    std::vector<int> people;
    group->ListScientists(people, true);
    BeginListFill(list);
    // The null flag means these rows neither report nor store level gains.
    for (const int id : people) FillPersonRow(barracks->Get(id), NextListRow(list, kLabPerson), true, nullptr);
    EndListFill(list, true);
}

void CResearchWnd::FillAvailablePeople()
{
    if (IsControlNamed(selectedPerson, kFreePerson)) ShowPersonInfo(nullptr);
    const CStratBarracks* barracks = GStratBarracks();
    const CResearchManager* manager = GResearchManager();
    BeginListFill(listAvailablePeople);
    // Barracks ids are walked in order, and empty places are skipped. With the barracks or the
    // manager missing the loop does not run, and the list ends up empty.
    for (int id = 0; barracks && manager && id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        // Free means a scientist whom no laboratory has, so a person appears either here or in a
        // laboratory's list.
        if (!person || !person->GetUnit() || !person->IsScientist() || manager->IsScientistInLab(id)) continue;
        CGUIControl* row = NextListRow(listAvailablePeople, kFreePerson);
        if (!row) continue;
        row->SetRootForGraphics(true);
        FillPersonRow(person, row, true, nullptr);
    }
    EndListFill(listAvailablePeople, true);
}

// Makes a row the current laboratory and refreshes what depends on it; null clears the choice.
// Choosing the same row again is ignored unless `force` is set.
void CResearchWnd::SelectLab(CGUIControl* labRow, bool force)
{
    if (!force && labRow == currentLab) return;
    if (IsControlNamed(selectedProject, kQueueRow)) ShowProjectInfo(nullptr);
    if (currentLab && !labRow && listLabs) listLabs->SelectItem(-1, true);
    // Set before the refreshes below, because each of them finds its group through currentLab.
    currentLab = labRow;
    if (labRow) FillAvailableProjects();
    RefreshCurrentProject();
    FillLabQueue();
    if (labRow) RefreshAllProjectTimes();
}

void CResearchWnd::OnLabSelected(CGUICmdTarget*) { SelectLab(listLabs ? listLabs->GetSelectedItem() : nullptr, false); }

// Moving a person changes both people lists and the research speed, and with it the duration
// texts. FillLabs also resets the current laboratory to the first one.
void CResearchWnd::RefreshAfterStaffing()
{
    FillAvailablePeople();
    FillLabs();
    RefreshAllProjectTimes();
    RefreshCurrentProject();
}

void CResearchWnd::OnDropped(CGUICmdTarget* target)
{
    auto* on = dynamic_cast<CGUIWnd*>(target);
    if (!on || !GetDraggedControl()) return;
    // The team number DropPerson passes to the callback is a group index, the same number the
    // laboratory rows carry, and the callback turns it into the laboratory building.
    const EStaffDrop staffed = DropPerson(*this, on, kLabStaffLists, [this](int team) -> CBasePlatBuilding* {
        CResearchManager* manager = GResearchManager();
        if (!manager || team < 0 || team >= int(manager->groups.size())) return nullptr;
        return manager->groups[size_t(team)].GetLab();
    });
    if (staffed == EStaffDrop::kChanged) {
        RefreshAfterStaffing();
        ReviewResearchAdvice();
    }
    // Projects get their turn only when the drop was not about staff. Any other staff result ends
    // the handling here, even one that changed nothing.
    if (staffed != EStaffDrop::kNotMine || DropProject(on)) return;
    // A drop on the background that no rule took: the control goes home.
    if (on == this) EndControlDrag(this);
}

// Returns true when the drop was a project's and has been dealt with, including by putting it
// back; false leaves it to OnDropped.
bool CResearchWnd::DropProject(CGUIWnd* target)
{
    auto* dragged = dynamic_cast<CGUIWnd*>(GetDraggedControl());
    const auto* source = dynamic_cast<const CGUIControl*>(GetDragSourceParent());
    if (!dragged || !source) return false;
    // What is dragged is the handle; the row it came from tells the research index and, by its
    // name, which list it left.
    const int index = GetListRowValue(*source);
    const bool fromAvailable = IsControlNamed(source, kAvailableRow);
    const bool fromQueue = IsControlNamed(source, kQueueRow);
    if (target == listResearch && (fromAvailable || fromQueue)) {
        // Asked before the drag ends, because ending it sends the control home and the place where
        // it was dropped would be lost.
        const int position = GetDropIndex(listResearch, dragged);
        EndControlDrag(this);
        // A new project is first appended and then moved to the drop position. With 4 and 7
        // queued, dropping 9 at position 0 appends 9 behind 7 and then asks the group to move it
        // to 0. A project that is not available stops before the move.
        if (fromAvailable && !AddProjectToLab(index)) return true;
        MoveProjectInQueue(index, position);
        return true;
    }
    if (target == listAvailable && fromQueue) {
        EndControlDrag(this);
        RemoveProjectFromLab(index);
        return true;
    }
    // Neither kind of project row: not a project drag, so the drag is left running for the caller.
    if (!fromAvailable && !fromQueue) return false;
    // The first click of a double click picks the project up, so the second
    // one puts it down where it lies: that is the double click the player
    // made, carried out by the next frame as the notification's would be.
    if (IsSecondClickOfADoubleClick(*dragged)) (fromAvailable ? pendingAdd : pendingRemove) = index;
    // A project put down where no rule takes it goes home, never left on
    // the cursor.
    EndControlDrag(this);
    // True although no list took the project, since the drag is already over and OnDropped must
    // not end it again.
    return true;
}
