// The research window's projects: the filtered list of projects to queue,
// the current laboratory's queue, the project being researched with the
// team's comment, the duration texts, and the queue edits.
#include <vector>

#include "StratGameLib/Gui/ResearchRows.h"
#include "StratGameLib/Gui/ResearchTexts.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StaffDrop.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Follows entry, technology and origin table, and gives null as soon as one of them is missing, so
// callers test just the result.
const SubTechnologyorigin* EntryOrigin(const CResearch* entry)
{
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    const CTechnologyOriginList* origins = GetTechnologyOriginList();
    return technology && origins ? origins->GetItem(technology->originIndex) : nullptr;
}

// The projects of the filter, in table order; the completed ones latest first.
std::vector<int> ProjectsOf(const CResearchManager& manager, int filter)
{
    // A filter that matches none of the three, such as the -1 used when there is no radio control,
    // leaves the list empty.
    std::vector<int> indices;
    if (filter == CResearchWnd::kAvailable) manager.ListAvailable(indices);
    if (filter == CResearchWnd::kPartlyAvailable) manager.ListAvailableByWeight(indices);
    if (filter == CResearchWnd::kCompleted) manager.ListCompleted(indices, true);
    return indices;
}

// Tells whether a project is on show in a list. Hidden rows do not count, as their values may be
// left from an earlier fill. The queue edits use it to ignore requests for projects the player no
// longer sees.
bool ListHasRow(CGUIListBox* list, int value)
{
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden() && GetListRowValue(*list->GetItem(i)) == value) return true;
    return false;
}

}  // namespace

// Rebuilds the list for the checked filter. The rows first get their research index and are kept
// aside, then are filled once the list is finished.
void CResearchWnd::FillAvailableProjects()
{
    if (IsControlNamed(selectedProject, kAvailableRow)) ShowProjectInfo(nullptr);
    const CResearchManager* manager = GResearchManager();
    const int filter = radioAvailable ? radioAvailable->GetCheckedIndex() : -1;
    const std::vector<int> indices = manager ? ProjectsOf(*manager, filter) : std::vector<int>();
    BeginListFill(listAvailable);
    std::vector<CGUIControl*> rows;
    for (const int index : indices)
        if (CGUIControl* row = NextListRow(listAvailable, kAvailableRow)) {
            SetListRowValue(*row, index);
            rows.push_back(row);
        }
    EndListFill(listAvailable, true);
    const int lab = GetCurrentLabIndex();
    // Durations depend on the laboratory's speed. Without a current laboratory the group is null
    // and the rows show no time.
    const CResearchGroup* group = lab >= 0 ? GetLabGroup(currentLab) : nullptr;
    for (CGUIControl* row : rows) {
        FillProjectRow(row, group);
        // Set both ways on each fill, since a reused row may come from another filter: only
        // projects of the available filter can be dragged to the queue.
        if (CGUIControl* handle = GetControl(row, "ControlItemAvailable")) handle->SetDragEnabled(filter == kAvailable);
    }
}

void CResearchWnd::FillLabQueue()
{
    // Without a laboratory an empty fill clears the list, and the team's name and picture are
    // hidden with it.
    if (!currentLab) {
        BeginListFill(listResearch);
        EndListFill(listResearch, true);
        ShowIf(teamName, false);
        ShowIf(teamPicture, false);
        return;
    }
    if (IsControlNamed(selectedProject, kQueueRow)) ShowProjectInfo(nullptr);
    const CResearchGroup* group = GetLabGroup(currentLab);
    std::vector<CGUIControl*> rows;
    BeginListFill(listResearch);
    // Row order follows queue order, so the first row is the project in work. A missing group
    // counts as an empty queue.
    for (const int index : group ? group->queue : std::vector<int32_t>())
        if (CGUIControl* row = NextListRow(listResearch, kQueueRow)) {
            SetListRowValue(*row, index);
            rows.push_back(row);
        }
    EndListFill(listResearch, true);
    for (CGUIControl* row : rows) FillProjectRow(row, group);
}

// The row's texts, icon and handle for its research entry (its row value),
// timed for `group`.
void CResearchWnd::FillProjectRow(CGUIControl* row, const CResearchGroup* group)
{
    CResearchManager* manager = GResearchManager();
    const int index = GetListRowValue(*row);
    const CResearch* entry = manager ? manager->GetResearch(index) : nullptr;
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    CGUIControl* handle =
        GetControl(row, IsControlNamed(row, kQueueRow) ? "ControlItemResearch" : "ControlItemAvailable");
    if (handle) {
        // The handle carries the research index as well as the row, so either control leads to the
        // entry.
        SetListRowValue(*handle, index);
        // The drop handler puts a released project back.
        handle->SetReturnAfterDrop(false);
    }
    const SubTechnologyorigin* origin = EntryOrigin(entry);
    if (CGUIControl* icon = GetControl(row, "ControlResearchIcon"))
        icon->SetModel0(origin ? origin->g_originiconid.CStr() : "");
    SetProjectTimeText(GetControl(row, "LabelResearchTime"), group, entry);
    if (origin) SetControlCaption(GetControl(row, "LabelResearchType"), origin->GetNameText());
    if (technology) SetControlCaption(GetControl(row, "LabelResearchText"), technology->GetName());
}

// The label shows one of three things: the completion date for a finished project, a worded
// duration for one that can be researched, or nothing. `group` supplies the speed, so the same
// project can have a time for one laboratory and none for another.
void CResearchWnd::SetProjectTimeText(CGUIControl* label, const CResearchGroup* group, const CResearch* entry)
{
    if (!label) return;
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    // This also hides the date of a completed project when there is no group to time it for.
    if (!group || !technology) {
        label->Hide();
        return;
    }
    const CTimeAndDate* clock = GTimeAndDate();
    if (entry->IsCompleted()) {
        tvk::CMLString date;
        if (clock) clock->FormatVeskarDate(date, entry->completedTime);
        label->SetCaption(date, false);
        label->Show();
        return;
    }
    const int64_t minutes = entry->GetDevelopMinutes();
    // No estimate is possible with a negative development time or when the laboratory makes no
    // progress in this technology's origin, for example without staff who add speed.
    if (minutes < 0 || group->GetSpeed(technology->originIndex) <= 0.0f) {
        label->Hide();
        return;
    }
    CMiscellaneousTextList* texts = GetMiscellaneousTextList();
    const int day = clock ? clock->GetVeskarDay() : 0;
    // Days keep their fraction: a development time of one and a half times kMinutesPerDay gives
    // 1.5. The text is then picked from the table by that number and the current day.
    const float days = float(minutes) * (1.0f / float(kMinutesPerDay));
    const SubMiscellaneousText* row =
        texts ? PickDurationText(*texts, days, ResearchDurationBoostPerDay, day) : nullptr;
    if (row) label->SetCaption(row->text, false);
    label->Show();
}

// Updates the time labels alone, leaving rows, order and selection as they are, which makes it the
// cheap refresh after a change of staff.
void CResearchWnd::RefreshAllProjectTimes()
{
    const CResearchGroup* group = GetLabGroup(currentLab);
    CResearchManager* manager = GResearchManager();
    for (CGUIListBox* list : {listResearch, listAvailable}) {
        for (int i = 0; list && manager && i < list->GetItemCount(); ++i) {
            CGUIControl* row = list->GetItem(i);
            const int index = GetListRowValue(*row);
            // Rows out of use and rows without a project have no entry to time.
            if (row->IsHidden() || index < 0) continue;
            SetProjectTimeText(GetControl(row, "LabelResearchTime"), group, manager->GetResearch(index));
        }
    }
}

// Shows the front project of the current laboratory's queue, or clears the display when there is
// no laboratory or nothing queued. Edits that can change the front of the queue have to call it.
void CResearchWnd::RefreshCurrentProject()
{
    const CResearchGroup* group = GetLabGroup(currentLab);
    CResearchManager* manager = GResearchManager();
    if (group && manager && !group->queue.empty()) {
        const CResearch* entry = manager->GetResearch(group->queue.front());
        const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
        const SubTechnologyorigin* origin = EntryOrigin(entry);
        if (researchingIcon) researchingIcon->SetModel0(origin ? origin->g_originiconid.CStr() : "");
        SetProjectTimeText(researchingTime, group, entry);
        FillTeamInfo(entry, group);
        if (origin) SetControlCaption(researchingType, origin->GetNameText());
        if (technology) SetControlCaption(researchingText, technology->GetName());
        ShowIf(researchingType, true);
        ShowIf(researching, true);
        // Keeps the laboratory's own row in step with the panel, and sets the window's team name
        // and picture for the current laboratory.
        FillLabRow(currentLab);
        return;
    }
    // An empty queue still needs the row filled, so that its project part is hidden after the last
    // project has gone.
    if (group) FillLabRow(currentLab);
    ShowIf(researchingType, false);
    ShowIf(researching, false);
    SetSingleRowText(listTeamInfo, kTeamInfoRow, tvk::CMLString());
}

// Picks the team's line by priority: the empty text when the laboratory has no scientists present,
// then a comment for the project, then the idle text.
void CResearchWnd::FillTeamInfo(const CResearch* entry, const CResearchGroup* group)
{
    tvk::CMLString text;
    if (group) {
        std::vector<int> present;
        group->ListScientists(present, false);
        if (present.empty()) {
            SetSingleRowText(listTeamInfo, kTeamInfoRow, jrx::LocalizeString("SCIINFO_EMPTY", "ResearchWnd"));
            return;
        }
    }
    CMiscellaneousTextList* texts = GetMiscellaneousTextList();
    if (entry) {
        // The comment depends on the research entry's group and its progress, so it can change
        // while the same project goes on.
        const SubMiscellaneousText* row = texts ? PickTeamComment(*texts, entry->group, entry->progress) : nullptr;
        if (row) {
            SetSingleRowText(listTeamInfo, kTeamInfoRow, row->text);
            return;
        }
    }
    // The text stays blank only when there is neither a project nor a laboratory.
    if (entry || group) text = jrx::LocalizeString("SCIINFO_IDLE", "ResearchWnd");
    SetSingleRowText(listTeamInfo, kTeamInfoRow, text);
}

// The result tells whether the project is available, not whether it was appended. DropProject
// relies on this to decide if the move to the drop position makes sense.
bool CResearchWnd::AddProjectToLab(int researchIndex)
{
    CResearchManager* manager = GResearchManager();
    const CResearch* entry = manager ? manager->GetResearch(researchIndex) : nullptr;
    if (!entry || !manager->IsAvailable(*entry)) return false;
    // Available but not on show in the list, for instance under another filter: nothing is
    // appended, and the answer is still true.
    if (!ListHasRow(listAvailable, researchIndex)) return true;
    if (CResearchGroup* group = GetLabGroup(currentLab)) group->Append(researchIndex);
    // An append to an empty queue makes this project the current one, so the panel is refreshed
    // along with both lists.
    RefreshCurrentProject();
    FillLabQueue();
    FillAvailableProjects();
    ReviewResearchAdvice();
    return true;
}

void CResearchWnd::RemoveProjectFromLab(int researchIndex)
{
    // Only a project on show in the current queue can be removed, so a repeated request has no
    // effect.
    if (!ListHasRow(listResearch, researchIndex)) return;
    if (CResearchGroup* group = GetLabGroup(currentLab)) group->Remove(researchIndex);
    // Removing the front project brings the next one into work, or leaves the laboratory without
    // one.
    RefreshCurrentProject();
    FillLabQueue();
    FillAvailableProjects();
    ReviewResearchAdvice();
}

void CResearchWnd::MoveProjectInQueue(int researchIndex, int position)
{
    CResearchGroup* group = GetLabGroup(currentLab);
    if (!group) return;
    // The position is the one the drop was measured at. The available list needs no refill, since
    // a move changes only the order.
    group->Move(researchIndex, position);
    FillLabQueue();
    // The move may have put another project at the front, for example when the second one is
    // dropped before the first.
    RefreshCurrentProject();
}
