// The squads window's frame: construction, the controls bound after
// loading, the handler table, the keys, the armour-use error, the refresh
// on activation, the work on closing, the advisor comments and the
// tutorial hints.
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/game/StratMessageBoxes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/StratConsoles.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadRows.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/Gui/TutorialHints.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/PeopleSteps.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

// OnSquadSlotOpened writes this together with preselectedUnitId just before switching windows.
// OnGotoEquipment sets only the squad, so this value tells a particular member's slot from a squad
// as a whole.
int32_t preselectedSlot = -1;

CSquadsWnd* CSquadsWnd::instance = nullptr;

namespace {

// These two numbers must match the entries of kShortcutRows. OnKeyDown walks that list and
// compares each row with these constants, so a row added only to the list would swallow its key
// and do nothing.
constexpr int32_t kNewSquadRow = 206;
constexpr int32_t kDisbandSquadRow = 207;

// The armour-use error: OK with the alert icon, the message dialog.
constexpr int kErrorFlags = 0x4004;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kSuitsComment = "BossSquads1Suits_SC";
constexpr const char* kResistanceComment = "BossSquads2Resistance_SC";
constexpr const char* kInMoreSquadsComment = "BossSquads3InMoreSquads_SC";
constexpr const char* kNewbiesComment = "BossSquads4Newbies_SC";
constexpr const char* kActiveTeamComment = "BossSquads5ActiveTeam_SC";
constexpr const char* kLimitedSoldiersComment = "BossSquads6LimitedSoldiers_SC";
constexpr const char* kEquipComment = "BossSquads7Equip_SC";
constexpr const char* kSoldiersOnlyComment = "BossSquads8SoldiersOnly_SC";
// Soldier levels this far apart make the newcomers' comment worth saying.
constexpr int kNewbieLevelGap = 5;

// Tutorial pages and the GUI milliseconds the later ones wait after the last page.
enum ESquadsHint : int {
    kSquadsHint = tiSActivesSquad,
    kSlotsHint = tiSSquad,
    kSuitsHint = tiSSuit,
    kSuitChosenHint = tiSResistance
};

// Counts the rows the player can see, not the rows the list holds. A null list counts as 0, which
// lets the advisor and hint conditions use it without a check of their own.
int RowCount(CGUIListBox* list)
{
    int rows = 0;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) ++rows;
    return rows;
}

// The smallest and largest soldier level of the human soldiers with a person; false when there is none.
bool SoldierLevelRange(int& lowest, int& highest)
{
    // The loop index is a barracks index, and FindByVyxUnitId turns it into a person, with a
    // negative result meaning there is none. The outputs are written only when a soldier
    // qualifies, so after false they still hold the caller's values.
    const CBarracks* barracks = GBarracks();
    const CStratBarracks* people = GStratBarracks();
    bool any = false;
    for (int i = 0; barracks && people && i < barracks->Size(); ++i) {
        CVYXUnit* unit = barracks->Get(i);
        if (!unit || people->FindByVyxUnitId(i) < 0 || !unit->IsHuman() || !unit->IsSoldier()) continue;
        const CUnitExperience* soldier = unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
        if (!soldier) continue;
        const int level = soldier->GetCurrentLevel();
        // The first soldier found sets both ends, so the caller's starting values never enter the
        // comparison. Levels 4, 2 and 8 give 4/4, then 2/4, then 2/8.
        lowest = any ? std::min(lowest, level) : level;
        highest = any ? std::max(highest, level) : level;
        any = true;
    }
    return any;
}

// The size test keeps an empty squad from counting as armed, whatever AllMembersArmed answers for
// a squad without members.
bool IsArmed(const CUnitSquad* squad) { return squad && squad->GetSize() > 0 && squad->AllMembersArmed(); }

}  // namespace

// The order matters: the file is loaded before OnLoad looks up the controls by name, and the lists
// have to be bound before any fill or advisor test can use them. The instance pointer is set ahead
// of loading, so GetInstance already returns this window while it is still being built.
CSquadsWnd::CSquadsWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    instance = this;
    SetName("SquadsWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    CreateCommandRoot();
    SetCommandTable(std::make_unique<CSquadsCmdTerminal>());
    ConnectStateHandler(&PumpMeetingEvents);
}

CSquadsWnd::~CSquadsWnd()
{
    DeleteHandlers();
    // The test protects a newer window: if a second one was constructed before this one is
    // destroyed, the pointer already names the newer one and has to stay.
    if (instance == this) instance = nullptr;
}

void CSquadsWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CSquadsWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

// Answers for this class first and then lets the base class check its own names, so a test for a
// base window's name succeeds here too.
bool CSquadsWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CSquadsWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// Entries without action end the notification here, so that it does not
// reach the owner.
void CSquadsWnd::RegisterHandlers()
{
    AddHandler("ButtonGotoEquipment", gnButtonClicked, &CSquadsWnd::OnGotoEquipment);
    AddHandler("ButtonGotoPeople", gnButtonClicked, &CSquadsWnd::OnGotoPeople);
    AddHandler("ButtonNewTeam", gnButtonClicked, &CSquadsWnd::OnNewTeam);
    AddHandler("ButtonDisbandTeam", gnButtonClicked, &CSquadsWnd::OnDisbandTeam);
    AddHandler("ListboxDeckings", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("ListboxArmors", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("ListboxSuits", gnSelectionChanged, &CSquadsWnd::OnSuitSelected);
    AddHandler("ListboxSquads", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("EditboxTeamName", gnEditChanged, &CSquadsWnd::OnSquadNameEdited);
    AddHandler("EditboxTeamName", gnEditEscape, &CSquadsWnd::Ignore);
    AddHandler("EditboxTeamName", gnEditEnter, &CSquadsWnd::Ignore);
    AddHandler("ListboxDrones", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("ListboxAliens", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("ListboxSoldiers", gnSelectionChanged, &CSquadsWnd::Ignore);
    AddHandler("ListboxTeamNames", gnSelectionChanged, &CSquadsWnd::OnTeamNameSelected);
    AddHandler("ButtonOk", gnButtonClicked, &CSquadsWnd::OnNewTeamOk);
    AddHandler("ButtonCancel", gnButtonClicked, &CSquadsWnd::OnNewTeamCancel);
    AddHandler("EditboxNewTeamName", gnEditChanged, &CSquadsWnd::OnNewTeamNameChanged);
    AddHandler("EditboxNewTeamName", gnEditEscape, &CSquadsWnd::OnNewTeamCancel);
    AddHandler("EditboxNewTeamName", gnEditEnter, &CSquadsWnd::OnNewTeamEnter);
    AddHandler("", gnDropped, &CSquadsWnd::OnDropped);
    AddHandler("ControlArmour", gnLeftRelease, &CSquadsWnd::OnArmourClicked);
    AddHandler("ControlUnit", gnLeftRelease, &CSquadsWnd::OnUnitClicked);
    AddHandler("ControlSquadUnit", gnRightReleaseAlways, &CSquadsWnd::OnSquadSlotOpened);
    AddHandler("ControlSquadUnit", gnLeftDoubleAlways, &CSquadsWnd::OnSquadSlotOpened);
}

void CSquadsWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CSquadsWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Notifications sent while the window is still loading are dropped, because the handlers rely
    // on controls that OnLoad has not bound yet. Afterwards the window's own table goes first, and
    // the base sees only what that table did not take.
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

void CSquadsWnd::OnLoad()
{
    // The panels are bound before their children: the lists in ControlInfo and ControlPeopleInfo
    // and the cancel button are searched for inside their panel, not in the whole window. Swapping
    // the order would search in a null panel.
    newTeamPanel = GetControl(this, "ControlNewTeam");
    mainPanel = GetControl(this, "ControlAll");
    listSquads = GetListBox(this, "ListboxSquads");
    listSoldiers = GetListBox(this, "ListboxSoldiers");
    listAliens = GetListBox(this, "ListboxAliens");
    listDrones = GetListBox(this, "ListboxDrones");
    listSuits = GetListBox(this, "ListboxSuits");
    listArmours = GetListBox(this, "ListboxArmors");
    listDeckings = GetListBox(this, "ListboxDeckings");
    infoPanel = GetControl(this, "ControlInfo");
    listInfo = GetListBox(infoPanel, "ListboxInfo");
    listStats = GetListBox(infoPanel, "ListboxStats");
    peopleInfo = GetControl(this, "ControlPeopleInfo");
    labelPeopleName = GetControl(peopleInfo, "LabelPeopleName");
    peoplePic = GetControl(peopleInfo, "ControlPic");
    listPeopleInfo = GetListBox(peopleInfo, "ListboxPeopleInfo");
    buttonCancel = GetButton(newTeamPanel, "ButtonCancel");
    // Whatever rows came with the window file are removed, so these seven lists stay empty until
    // DismissAdvisor fills them. The three information lists are not cleared here.
    for (CGUIListBox* list : {listSquads, listSoldiers, listAliens, listDrones, listSuits, listArmours, listDeckings})
        if (list) list->Clear();
}

void CSquadsWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
}

void CSquadsWnd::Hide()
{
    CBasicGeosphereWnd::Hide();
    UpdateSquadAvailability();
}

int CSquadsWnd::OnDrop(CGUICmdTarget*)
{
    // The window passes itself as the target, which is how OnDropped tells a drop on the
    // background from one on a control.
    OnDropped(this);
    return 0;
}

int CSquadsWnd::OnKeyDown(int key, int count, int flags)
{
    // The base class gets every key first, and its answer stands unless a shortcut of this window
    // ran, in which case the result is 0. Shortcuts count only while the main panel is shown, and
    // this is tested again for each row, so a shortcut that hides the panel also stops the rows
    // after it.
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return answer;
    const int modifiers = GetModifierState();
    bool ran = false;
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers) || !IsControlShown(mainPanel)) continue;
        if (row == kNewSquadRow) ShowNewTeamPanel(true);
        // The handler is called without a sender here, so OnDisbandTeam must not depend on its
        // argument.
        if (row == kDisbandSquadRow) OnDisbandTeam(nullptr);
        ran = true;
    }
    return ran ? 0 : answer;
}

void CSquadsWnd::Update()
{
    CBasicGeosphereWnd::Update();
    ClickTheButtonOfADrop();
    const CGUIWndManager* manager = GetManager();
    // While a dialog is running the flag stays set, so the error is put off to a later Update and
    // not lost. It is cleared before the box is shown, so an Update that runs while the box is up
    // does not raise a second one.
    if (!armourErrorPending || (manager && manager->IsDialogRunning())) return;
    armourErrorPending = false;
    ShowStratBox(*this, kErrorFlags, sbArmourNotUsable);
}

void CSquadsWnd::ClickTheButtonOfADrop()
{
    CGUIButton* button = buttonClickedByADrop;
    // Cleared before any test or click, so one drop gives at most one click, and a button that
    // fails the test below is forgotten, not retried at the next Update.
    buttonClickedByADrop = nullptr;
    // Only a button still in this window, shown and enabled, answers.
    if (!button || FindControl(this, button->GetName().CStr()) != button || button->IsHidden() || button->IsDisabled())
        return;
    button->Click(button);
}

void CSquadsWnd::OnGotoEquipment(CGUICmdTarget*)
{
    // Despite its name, preselectedUnitId carries the selected row of the squad list here, or -1
    // when there is no list.
    preselectedUnitId = listSquads ? listSquads->GetSelectedIndex() : -1;
    GoEquipment();
}

void CSquadsWnd::OnSquadSlotOpened(CGUICmdTarget* sender)
{
    auto* slot = dynamic_cast<CGUIControl*>(sender);
    const CGUIControl* row = SquadRowOfSlot(slot);
    const CUnitSquad* squad = SquadOfRow(row);
    // A slot without a member opens nothing. The slot and its row are dereferenced only after a
    // squad has been found through them.
    if (!squad || squad->GetSquadUnitIndexBySlot(GetListRowValue(*slot)) == -1) return;
    // Both values have to be in place before the switch, since the equipment window reads them on
    // entry. Opening slot 2 in the row of squad 1 stores 1 and 2.
    preselectedUnitId = GetListRowValue(*row);
    preselectedSlot = GetListRowValue(*slot);
    SwitchToWindow(mwsEquipment);
}

void CSquadsWnd::DismissAdvisor()
{
    // Serves as the refresh on activation, whatever its name suggests: the lists are rebuilt from
    // the game data, and the -1 calls hide both information panels, whose last unit or armour may
    // be out of date.
    CBasicGeosphereWnd::DismissAdvisor();
    FillSquads();
    FillSoldiers();
    FillAliens();
    FillDrones();
    FillSuits();
    FillArmours();
    FillDeckings();
    ShowArmourInfo(-1);
    ShowUnitInfo(-1);
    // The comments marked inactive are exactly the six that OnAdvisorIdle switches by condition.
    // The two marked false are left alone there, so a new conditional comment needs an entry here
    // and a line there.
    const struct {
        const char* comment;
        int32_t priority;
        bool inactive;
    } kComments[] = {
        {kSuitsComment, 2, true},   {kResistanceComment, 2, true},    {kInMoreSquadsComment, 2, false},
        {kNewbiesComment, 2, true}, {kActiveTeamComment, 2, true},    {kLimitedSoldiersComment, 2, true},
        {kEquipComment, 3, true},   {kSoldiersOnlyComment, 2, false},
    };
    for (const auto& entry : kComments) RegisterAdvisorComment(entry.comment, entry.priority, entry.inactive);
}

void CSquadsWnd::OnAdvisorIdle(int32_t)
{
    int lowest = 0, highest = 0;
    // With lowest level 2 and highest 7 the gap is 5 and the comment is enabled; 2 and 6 give 4
    // and it is not. Without any soldier the range call returns false and the gap is not looked
    // at.
    const bool newbies = SoldierLevelRange(lowest, highest) && highest - lowest >= kNewbieLevelGap;
    const CUnitSquadMng* squads = GSquads();
    int armed = 0;
    for (int i = 0; squads && i < squads->GetSize(); ++i)
        if (IsArmed(squads->GetUnitSquad(i))) ++armed;
    const bool suits = RowCount(listSuits) >= 2;
    // Each condition is worked out afresh on every call, so a comment is disabled again once its
    // reason is gone, for example when the second fully armed squad is disbanded.
    EnableAdvisorComment(kSuitsComment, suits, 0);
    EnableAdvisorComment(kResistanceComment, suits, 0);
    EnableAdvisorComment(kNewbiesComment, newbies, 0);
    EnableAdvisorComment(kActiveTeamComment, armed >= 2, 0);
    EnableAdvisorComment(kLimitedSoldiersComment, squads && squads->GetSize() >= 3, 0);
    EnableAdvisorComment(kEquipComment, squads && IsArmed(squads->GetActiveSquad()), 0);
}

void CSquadsWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    // The wait runs from the last tutorial page, so both times have to come from the same clock.
    // Without a tutorial state the last page counts as shown at 0.
    const bool waited = now - last >= kHintWaitMs;
    // The first page offered ends the call, so at most one is offered each time, in this order.
    // Only the first ignores the wait; the suit page needs two shown suits or a selected one, and
    // the last needs a selection.
    if (OfferUnseen(kSquadsHint, true)) return;
    if (OfferUnseen(kSlotsHint, waited)) return;
    if (OfferUnseen(kSuitsHint, (RowCount(listSuits) >= 2 || suitSelected) && waited)) return;
    OfferUnseen(kSuitChosenHint, suitSelected && waited);
}
