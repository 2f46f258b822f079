// The research window's frame: construction, the controls bound after
// loading, the handler table, the keys, the queue edits of the next frame,
// the refresh on activation, the advisor comments and the tutorial hints.
#include "StratGameLib/Gui/ResearchWnd.h"

#include "StratGameLib/Gui/ResearchRows.h"
#include "StratGameLib/Gui/RowLookup.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/ResearchRows.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/base/WorkCrew.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

// The queue scrolls while a project is held this near its edge.
constexpr int kResearchQueueScrollZone = 20;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kExpComment = "BossResearch2Exp_SC";
constexpr const char* kNewLabComment = "BossResearch3NewLab_SC";
constexpr const char* kSpecializationComment = "BossResearch4Specialization_SC";
constexpr const char* kNoResearchComment = "BossResearch5NoResearch_SC";
constexpr const char* kResearchAssignComment = "BossResearch6Assign_SC";
constexpr const char* kResearchParallelComment = "BossResearch7ParalelResearch_SC";
constexpr const char* kUnavailableComment = "BossResearch8Unavailable_SC";

// Tutorial pages: the laboratories list, then the order of a queue.
constexpr int kResearchListHint = tiSResList;
constexpr int kResearchOrderHint = tiSResOrder;

}  // namespace

// The handler table and shortcut rows are filled before the file is loaded, and OnLoad binds the
// controls by name once loading has created them. A null `fileName` is passed on as an empty one.
// Virtual calls made here reach this class's versions, not those of a derived class.
CResearchWnd::CResearchWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetName("ResearchWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    ConnectStateHandler(&PumpMeetingEvents);
}

// A virtual call in a destructor runs this class's own DeleteHandlers, which clears the table here
// and then lets the base clear its own while the window still exists.
CResearchWnd::~CResearchWnd() { DeleteHandlers(); }

void CResearchWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CResearchWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CResearchWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CResearchWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

void CResearchWnd::RegisterHandlers()
{
    AddHandler("ListboxLabs", gnSelectionChanged, &CResearchWnd::OnLabSelected);
    AddHandler("ListboxLabPeople", gnSelectionChanged, &CResearchWnd::OnPersonSelected);
    AddHandler("ListboxAvailablePeople", gnSelectionChanged, &CResearchWnd::OnPersonSelected);
    AddHandler("ListboxAvailable", gnSelectionChanged, &CResearchWnd::OnProjectSelected);
    AddHandler("RadioButtonAvailable", gnSelectionChanged, &CResearchWnd::OnFilterChanged);
    // The lists bound to Ignore have no action of their own; a match in this table ends OnNotify
    // before the base window is asked.
    AddHandler("ListboxInfo", gnSelectionChanged, &CResearchWnd::Ignore);
    AddHandler("ListboxRequirements", gnSelectionChanged, &CResearchWnd::Ignore);
    AddHandler("ListboxResearch", gnSelectionChanged, &CResearchWnd::OnProjectSelected);
    AddHandler("ListboxTeamInfo", gnSelectionChanged, &CResearchWnd::Ignore);
    AddHandler("ListboxTrainings", gnSelectionChanged, &CResearchWnd::Ignore);
    AddHandler("ListboxPeopleInfo", gnSelectionChanged, &CResearchWnd::Ignore);
    AddHandler("ButtonDetails", gnButtonClicked, &CResearchWnd::ShowPersonDetails);
    AddHandler("", gnDropped, &CResearchWnd::OnDropped);
    AddHandler("ControlItemAvailable", gnLeftDouble, &CResearchWnd::OnAddRequest);
    AddHandler("ControlItemResearch", gnLeftDouble, &CResearchWnd::OnRemoveRequest);
    // A double click on the row's texts or its background means the same
    // project as one on its icon.
    for (const char* rowPart :
         {kAvailableRow, kQueueRow, "LabelResearchText", "LabelResearchTime", "LabelResearchType"})
        AddHandler(rowPart, gnLeftDouble, &CResearchWnd::OnRowDoubleClick);
    // A right click released on an icon takes the same path as a double click on it, so both
    // gestures share the pending request and its one-frame delay.
    AddHandler("ControlItemAvailable", gnRightRelease, &CResearchWnd::OnAddRequest);
    AddHandler("ControlItemResearch", gnRightRelease, &CResearchWnd::OnRemoveRequest);
}

void CResearchWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CResearchWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// Binds the controls once. `research` and `researchAvailable` have to be found before the controls
// looked up inside them. The four main lists then drop the rows they were loaded with, and both
// side panels start hidden. DismissAdvisor fills the lists later.
void CResearchWnd::OnLoad()
{
    listLabs = GetListBox(this, "ListboxLabs");
    listAvailablePeople = GetListBox(this, "ListboxAvailablePeople");
    research = GetControl(this, "ControlResearch");
    listResearch = GetListBox(research, "ListboxResearch");
    researchAvailable = GetControl(this, "ControlResearchAvailable");
    listAvailable = GetListBox(researchAvailable, "ListboxAvailable");
    checkAvailable1 = GetCheckBox(researchAvailable, "CheckboxAvailable1");
    checkAvailable2 = GetCheckBox(researchAvailable, "CheckboxAvailable2");
    infoWnd = GetControl(this, "ControlInfoWnd");
    peopleInfo = GetControl(this, "ControlPeopleInfo");
    radioAvailable = GetRadioButton(this, "RadioButtonAvailable");
    teamName = GetControl(research, "LabelResearchTeamName");
    teamPicture = GetControl(research, "ControlTeamPicture");
    listTeamInfo = GetListBox(research, "ListboxTeamInfo");
    researching = GetControl(research, "ControlResearching");
    researchingIcon = GetControl(research, "ControlResearchingIcon");
    researchingText = GetControl(research, "LabelResearchingText");
    researchingTime = GetControl(research, "LabelResearchingTime");
    researchingType = GetControl(research, "LabelResearchingType");
    for (CGUIListBox* list : {listLabs, listAvailablePeople, listResearch, listAvailable})
        if (list) list->Clear();
    if (infoWnd) infoWnd->Hide();
    if (peopleInfo) peopleInfo->Hide();
    if (listResearch) {
        listResearch->SetAutoScrollOnDrag(true);
        listResearch->SetAutoScrollZone(kResearchQueueScrollZone);
    }
}

void CResearchWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
}

int CResearchWnd::OnDrop(CGUICmdTarget*)
{
    // The window passes itself as the target, so OnDropped can tell a drop on the background from
    // one on a named control, which reaches it through the handler table with that control as the
    // sender.
    OnDropped(this);
    return 0;
}

// The base handles the key first in every case, and its answer is returned unless a shortcut
// matched. A matching key answers 0 even when its laboratory does not exist or is hidden, in which
// case the selection stays as it was.
int CResearchWnd::OnKeyDown(int key, int count, int flags)
{
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int modifiers = GetModifierState();
    bool ran = false;
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers)) continue;
        // The position in the laboratory list is the distance from the first shortcut row, so the
        // rows must stay consecutive and in laboratory order: row 189 gives 189 - 187 = 2, the
        // third laboratory.
        const int lab = row - kShortcutRows[0];
        if (listLabs && lab < listLabs->GetItemCount() && !listLabs->GetItem(lab)->IsHidden())
            listLabs->SelectItem(lab, true);
        ran = true;
    }
    return ran ? 0 : answer;
}

// Only the project's research index is noted here, and Update does the edit. A second request
// before the next frame replaces the first, and a sender that is not a control leaves the pending
// value alone.
void CResearchWnd::OnAddRequest(CGUICmdTarget* sender)
{
    if (auto* control = dynamic_cast<CGUIControl*>(sender)) pendingAdd = GetListRowValue(*control);
}

void CResearchWnd::OnRemoveRequest(CGUICmdTarget* sender)
{
    if (auto* control = dynamic_cast<CGUIControl*>(sender)) pendingRemove = GetListRowValue(*control);
}

void CResearchWnd::OnRowDoubleClick(CGUICmdTarget* sender)
{
    // The sender is the row or one of its texts, a direct child of the row.
    CGUIHierarchyObject* row = sender;
    // Climbs one level at most, so a text nested deeper inside a row would match neither template
    // and the click would do nothing. A null parent ends at the failed cast below.
    if (row && !IsControlNamed(row, kAvailableRow) && !IsControlNamed(row, kQueueRow)) row = row->GetParent();
    const auto* control = dynamic_cast<const CGUIControl*>(row);
    if (!control) return;
    if (IsControlNamed(row, kAvailableRow))
        pendingAdd = GetListRowValue(*control);
    else if (IsControlNamed(row, kQueueRow))
        pendingRemove = GetListRowValue(*control);
}

void CResearchWnd::ShowPersonDetails(CGUICmdTarget*)
{
    // The id is stored before GoPeople runs. With nobody selected it keeps its earlier value and
    // the window still changes.
    if (selectedPerson) preselectedUnitId = GetListRowValue(*selectedPerson);
    GoPeople();
}

void CResearchWnd::Update()
{
    CBasicGeosphereWnd::Update();
    // Index 0 is a real project, so -1 stands for no request and the test is >= 0. When both
    // requests are pending, the addition runs before the removal in the same frame.
    if (pendingAdd >= 0) {
        const int index = pendingAdd;
        // Cleared before the edit: the edit then runs once, and a request raised while it refills
        // the lists is kept for the next frame instead of being wiped afterwards.
        pendingAdd = -1;
        AddProjectToLab(index);
    }
    if (pendingRemove >= 0) {
        const int index = pendingRemove;
        pendingRemove = -1;
        RemoveProjectFromLab(index);
    }
}

// Brings the window back to its starting state. The old selection and current laboratory are
// dropped first, so the project, queue and person panels are refreshed with no laboratory; then
// the people, laboratories and projects are filled again.
void CResearchWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    if (infoWnd) infoWnd->Hide();
    if (peopleInfo) peopleInfo->Hide();
    ShowProjectInfo(nullptr);
    // Deselects while `currentLab` still points to a row of the existing list; the pointer is
    // dropped next, before FillLabs replaces the rows.
    if (currentLab && listLabs) listLabs->SelectItem(-1, true);
    currentLab = nullptr;
    RefreshCurrentProject();
    FillLabQueue();
    ShowPersonInfo(nullptr);
    FillAvailablePeople();
    FillLabs();
    // The filter is set back before the project list is filled. FillAvailableProjects is also what
    // a filter change runs, so the list has to be built for the filter now shown.
    if (radioAvailable) radioAvailable->SetChecked(kAvailable, true);
    FillAvailableProjects();
    RegisterAdvisorComment(kExpComment, 3, true);
    RegisterAdvisorComment(kNewLabComment, 3, true);
    RegisterAdvisorComment(kSpecializationComment, 2, false);
    for (const char* comment :
         {kNoResearchComment, kResearchAssignComment, kResearchParallelComment, kUnavailableComment})
        RegisterAdvisorComment(comment, 3, true);
}

// The advisor's idle review runs every five seconds; an edit of a queue or
// a crew reviews the comments at once, or the advisor could go on asking
// for a project in the seconds after the player queued one.
void CResearchWnd::ReviewResearchAdvice() { OnAdvisorIdle(0); }

// Works in three passes, over laboratories, technologies and scientists, and only then switches
// the comments on or off from the totals. The argument is unused, which is why
// ReviewResearchAdvice can pass 0. Without a research manager or barracks the comments keep their
// state.
void CResearchWnd::OnAdvisorIdle(int32_t)
{
    CResearchManager* manager = GResearchManager();
    const CStratBarracks* barracks = GStratBarracks();
    if (!manager || !barracks) return;
    bool staffedBusy = false, staffedIdle = false, needsPeople = false;
    int totalSlots = 0;
    for (const CResearchGroup& group : manager->groups) {
        std::vector<int> present;
        group.ListScientists(present, false);
        // Each group falls into one case at most: people and a queue, people without a queue, or a
        // queue without people. A group with neither sets no flag, though its laboratory's places
        // still count in `totalSlots`.
        staffedBusy |= !present.empty() && !group.queue.empty();
        staffedIdle |= !present.empty() && group.queue.empty();
        needsPeople |= present.empty() && !group.queue.empty();
        if (const CBasePlatBuilding* lab = group.GetLab()) totalSlots += lab->GetHumanSlotCount();
    }
    const CEntityManager* entities = GEntityManager();
    bool anyAvailable = false, anyUnavailable = false;
    for (const CResearch& entry : manager->researches) {
        const SubTechnology* technology = entry.GetTechnology();
        // Only technologies still open to choice count: completed and queued ones are skipped, and
        // so is one whose name is active in the entity manager.
        if (!technology || entry.IsCompleted() || manager->IsQueued(entry.technologyOffs)) continue;
        if (entities && entities->IsActive(technology->name.CStr())) continue;
        (ArePrerequisitesMet(*technology) ? anyAvailable : anyUnavailable) = true;
    }
    int scientists = 0, bestAssigned = 0, bestFree = 0;
    for (int id = 0; id < barracks->Size(); ++id) {
        const CStratUnit* person = barracks->Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        if (!unit || !person->IsScientist()) continue;
        ++scientists;
        // `best` is a reference, so the next line raises the maximum of the scientist's own side,
        // assigned or free. Both start at 0, which also stands for a side without scientists.
        int& best = manager->IsScientistInLab(id) ? bestAssigned : bestFree;
        best = std::max(best, CareerLevel(*unit, CUnitExperience::kScientist));
    }
    const bool manyLabs = manager->groups.size() > 1;
    // Enabled when the best free scientist outranks the best assigned one: levels 2 assigned and 4
    // free switch it on, 4 and 4 do not. With nobody assigned `bestAssigned` is 0 and it stays
    // off.
    EnableAdvisorComment(kExpComment, bestAssigned > 0 && bestAssigned < bestFree, 0);
    // Compares places with people: 4 places for 5 scientists enable it, 5 places for 5 do not.
    EnableAdvisorComment(kNewLabComment, totalSlots < scientists, 0);
    // Needs every staffed laboratory to be idle. With one staffed laboratory working and another
    // idle, this comment is off, while the parallel research comment below can be on.
    EnableAdvisorComment(kNoResearchComment, !staffedBusy && staffedIdle && anyAvailable, 0);
    EnableAdvisorComment(kResearchAssignComment, needsPeople, 0);
    EnableAdvisorComment(kResearchParallelComment, manyLabs && staffedIdle && anyAvailable, 0);
    // Off as soon as one technology can be started, and also when none is left at all, since then
    // neither flag is set.
    EnableAdvisorComment(kUnavailableComment, !anyAvailable && anyUnavailable, 0);
}

// Shows one page per call at most. The page on queue order waits until the list page has been
// processed and `parallelResearch` is set.
void CResearchWnd::OnIdleHint(int32_t)
{
    if (!CStratTutorialState::IsTutorialProcessed(kResearchListHint)) {
        ShowStratTutorial(kResearchListHint, 1);
        return;
    }
    if (CStratTutorialState::IsTutorialProcessed(kResearchOrderHint)) return;
    if (parallelResearch) ShowStratTutorial(kResearchOrderHint, 1);
}
