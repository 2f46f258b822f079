// The people window's frame: construction, the controls bound after
// loading, the handler table, the keys, the per-frame rebuild of what the
// handlers marked, the refresh on activation, the advisor comments and the
// tutorial hints.
#include "StratGameLib/Gui/PeopleWnd.h"

#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/StratConsoles.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/Gui/TutorialHints.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"

// DismissAdvisor hands this to RefillPeopleLists, where a value below 0 keeps the current
// selection.
int32_t preselectedUnitId = -1;

// Set by the constructor and cleared by the destructor of the same window, so GetInstance gives
// null when there is none.
CPeopleWnd* CPeopleWnd::instance = nullptr;

namespace {

// These four must match kShortcutRows in the class: OnKeyDown walks that table and RunShortcut
// compares with these. A row present in only one of the two places does nothing.
constexpr int32_t kNextTabRow = 202;
constexpr int32_t kAttributeUpRow = 203;
constexpr int32_t kAttributeDownRow = 204;
constexpr int32_t kPeopleConfirmRow = 205;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kDronesComment = "BossPeople1Drones_SC";
constexpr const char* kLevelUpComment = "BossPeople2LevelUp_SC";
constexpr const char* kNewTrainingsComment = "BossPeople3NewTrainings_SC";
constexpr const char* kWardComment = "BossPeople4Ward_SC";
constexpr const char* kRobotRepairComment = "BossPeople5RobotRepair_SC";
constexpr const char* kMultiClassComment = "BossPeople6MultiClass_SC";
constexpr const char* kPeopleAssignComment = "BossPeople7Assign_SC";

// Tutorial pages and the GUI milliseconds since the last page some of them wait.
enum EPeopleHint : int {
    kWoundedHint = tiSHeal,
    kLevelingHint = tiSLevelUp,
    kTrainingHint = tiSTraining,
    kPeopleHint = tiSPeople,
    kDronesHint = tiSDrone,
    kAliensHint = tiSAlien,
    kPointsHint = tiSAttrLevelUp,
    kAttributesHint = tiSAttr,
    kAssignHint = tiSClass,
};
// Waits are measured from the last tutorial page: with the last at 10000, the leveling pages can
// come from 12000 on and the assign page from 15000.
constexpr int32_t kLevelingHintWaitMs = 2000;
constexpr int32_t kAssignHintWaitMs = 5000;

}  // namespace

// The order matters: the window file must be loaded before OnLoad can look up controls by name.
// RegisterHandlers is virtual, but inside this constructor the call reaches this class's version,
// and the handlers name controls by text, so they can be added before any control exists.
CPeopleWnd::CPeopleWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    instance = this;
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetName("PeopleWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    CreateCommandRoot();
    SetCommandTable(std::make_unique<CPeopleCmdTerminal>());
    ConnectStateHandler(&PumpMeetingEvents);
}

CPeopleWnd::~CPeopleWnd()
{
    DeleteHandlers();
    // Compared first, so that destroying an older window does not clear the pointer to a newer
    // one.
    if (instance == this) instance = nullptr;
}

void CPeopleWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

// A null name answers false before strcmp could read it.
bool CPeopleWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CPeopleWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

// Binds a member function to a control name and a notification code. The pair is the key, so one
// entry serves every control of that name, such as the train button of each training sheet.
void CPeopleWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// Several sheets use the same control names, so a handler cannot tell from its entry which sheet
// was meant; the training handlers ask ActiveTrainingSheet. OnNotify runs the first match only, so
// a second entry with the same name and code would not be reached.
void CPeopleWnd::RegisterHandlers()
{
    AddHandler("TabSheetPeoples", gnSelectionChanged, &CPeopleWnd::OnPeopleTabChanged);
    AddHandler("ListboxAvailablePeople", gnSelectionChanged, &CPeopleWnd::OnPeopleSelected);
    AddHandler("ListboxAvailableDrones", gnSelectionChanged, &CPeopleWnd::OnDroneSelected);
    AddHandler("ListboxAliens", gnSelectionChanged, &CPeopleWnd::OnAlienSelected);
    AddHandler("ListboxInactive", gnSelectionChanged, &CPeopleWnd::OnInactiveSelected);
    AddHandler("TabSheetActions", gnSelectionChanged, &CPeopleWnd::OnActionsTabChanged);
    AddHandler("ButtonConfirm", gnButtonClicked, &CPeopleWnd::OnConfirm);
    AddHandler("ListboxAtributes", gnSelectionChanged, &CPeopleWnd::OnInfoRowSelected);
    AddHandler("ButtonAtributeUp", gnButtonClicked, &CPeopleWnd::OnAttributeUp);
    AddHandler("ButtonAtributeDown", gnButtonClicked, &CPeopleWnd::OnAttributeDown);
    AddHandler("ListboxSkills", gnSelectionChanged, &CPeopleWnd::OnInfoRowSelected);
    AddHandler("ListboxTrainings", gnSelectionChanged, &CPeopleWnd::OnTrainingSelected);
    AddHandler("ListboxAvailableTrainings", gnSelectionChanged, &CPeopleWnd::OnAvailableTrainingSelected);
    AddHandler("ButtonTrain", gnButtonClicked, &CPeopleWnd::OnTrain);
    AddHandler("ButtonStopTrain", gnButtonClicked, &CPeopleWnd::OnStopTrain);
    AddHandler("ButtonStopHeal", gnButtonClicked, &CPeopleWnd::OnStopHeal);
    // An entry with Ignore is not the same as no entry: it matches, so the notification ends here
    // and is not passed on to the base window.
    AddHandler("ButtonStopRepair", gnButtonClicked, &CPeopleWnd::Ignore);
    AddHandler("ListboxHistory", gnSelectionChanged, &CPeopleWnd::Ignore);
    AddHandler("ButtonHeal", gnButtonClicked, &CPeopleWnd::OnHeal);
    AddHandler("ButtonRepair", gnButtonClicked, &CPeopleWnd::OnRepair);
    AddHandler("ListboxBuildingsAll", gnSelectionChanged, &CPeopleWnd::OnInfoRowSelected);
    AddHandler("ListboxBuildingPeople", gnSelectionChanged, &CPeopleWnd::Ignore);
    AddHandler("ListboxBuildingsContext", gnSelectionChanged, &CPeopleWnd::OnInfoRowSelected);
    AddHandler("RadioButtonBuildings", gnSelectionChanged, &CPeopleWnd::OnBuildingsRadio);
    AddHandler("ListboxPeopleInfo", gnSelectionChanged, &CPeopleWnd::Ignore);
    AddHandler("ListboxActions", gnSelectionChanged, &CPeopleWnd::OnActionSelected);
    AddHandler("", gnDropped, &CPeopleWnd::OnDropped);
    AddHandler("ControlXichtPanel", gnLeftRelease, &CPeopleWnd::OnPortraitClicked);
}

void CPeopleWnd::DeleteHandlers()
{
    // The own table goes first, then the base's. The destructor calls this too, so no entry bound
    // to this window outlives it.
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CPeopleWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Until the window is initialised, even the base does not get the notification.
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// Binds the controls once after loading. Each lookup searches inside its parent, so parents must
// be bound before their children: the tab sheets first, then the sheets, then the lists in them.
// The buttons and lists of the training sheets are not bound here, since their names repeat from
// sheet to sheet; they are looked up in the sheet concerned.
void CPeopleWnd::OnLoad()
{
    tabSheetPeoples = GetTabSheet(this, "TabSheetPeoples");
    listAvailablePeople = GetListBox(tabSheetPeoples, "ListboxAvailablePeople");
    listDrones = GetListBox(tabSheetPeoples, "ListboxAvailableDrones");
    listAliens = GetListBox(tabSheetPeoples, "ListboxAliens");
    listInactive = GetListBox(tabSheetPeoples, "ListboxInactive");
    peopleInfo = GetControl(this, "ControlPeopleInfo");
    infoWnd = GetControl(this, "ControlInfoWnd");
    listActions = GetListBox(this, "ListboxActions");
    tabSheetActions = GetTabSheet(this, "TabSheetActions");
    leveling = GetControl(tabSheetActions, "ControlLeveling");
    listAttributes = GetListBox(leveling, "ListboxAtributes");
    listSkills = GetListBox(leveling, "ListboxSkills");
    buttonConfirm = GetButton(leveling, "ButtonConfirm");
    soldierTraining = GetControl(tabSheetActions, "ControlSoldierTraining");
    upgrade = GetControl(tabSheetActions, "ControlUpgrade");
    scienceTraining = GetControl(tabSheetActions, "ControlScienceTraining");
    technicalTraining = GetControl(tabSheetActions, "ControlTechnicalTraining");
    history = GetControl(tabSheetActions, "ControlHistory");
    heal = GetControl(tabSheetActions, "ControlHeal");
    repair = GetControl(tabSheetActions, "ControlRepair");
    radioBuildings = GetRadioButton(this, "RadioButtonBuildings");
    listBuildingsAll = GetListBox(this, "ListboxBuildingsAll");
    listBuildingsContext = GetListBox(this, "ListboxBuildingsContext");
    // Clears every choice and then checks the first, so the window starts with exactly one
    // buildings view chosen.
    if (radioBuildings) {
        radioBuildings->UncheckAll();
        radioBuildings->SetChecked(0, true);
    }
}

void CPeopleWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
}

// The base window gets every key first, and its answer is returned unless a shortcut ran, which
// makes the answer 0. The loop does not stop at the first match: a key mapped to two rows runs
// both, in table order.
int CPeopleWnd::OnKeyDown(int key, int count, int flags)
{
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int modifiers = GetModifierState();
    bool ran = false;
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers)) continue;
        RunShortcut(row);
        ran = true;
    }
    return ran ? 0 : answer;
}

// Runs the action of one key-mapping row. Each branch checks that its controls are there and does
// nothing otherwise, though OnKeyDown still counts the key as used.
void CPeopleWnd::RunShortcut(int32_t row)
{
    if (row == kNextTabRow) {
        const CGUIRadioButton* tabs = tabSheetPeoples ? tabSheetPeoples->GetTabList() : nullptr;
        if (!tabs) return;
        const int next = tabSheetPeoples->GetActiveTab() + 1;
        // Wraps round at the end: with four tabs and tab 3 active, next is 4, which is not below
        // 4, so tab 0 is selected.
        tabSheetPeoples->SelectTab(next < int(tabs->GetChildCount()) ? next : 0, true);
    } else if (row == kAttributeUpRow) {
        // The key takes the same path as a click, with the button as sender, and only while that
        // button is visible. A key can therefore not change an attribute the player could not
        // change with the mouse.
        if (CGUIButton* button = VisibleAttributeButton("ButtonAtributeUp")) OnAttributeUp(button);
    } else if (row == kAttributeDownRow) {
        if (CGUIButton* button = VisibleAttributeButton("ButtonAtributeDown")) OnAttributeDown(button);
    } else if (row == kPeopleConfirmRow) {
        // Confirming needs the leveling sheet in front and its button shown, because the key
        // arrives whichever sheet is open.
        if (tabSheetActions && leveling && tabSheetActions->GetActiveSheet() == leveling &&
            IsControlShown(buttonConfirm))
            OnConfirm(buttonConfirm);
    }
}

// Handlers set a mark instead of rebuilding, so several changes in one frame cost one rebuild.
// Each mark is tested after the step before it has run: a mark for the lists set during the
// leveling fill is served in the same frame, while one set the other way round waits for the next.
void CPeopleWnd::Update()
{
    CBasicGeosphereWnd::Update();
    if (levelingDirty) FillLeveling();
    if (buildingsDirty) RefillBuildings();
    if (listsDirty) RefillPeopleLists(selectedUnitId);
}

void CPeopleWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    // The lists come first because they settle the selected person, whom the actions and the
    // information panel are then filled for.
    RefillPeopleLists(preselectedUnitId);
    RefillBuildings();
    RefillActions();
    // Null hides the information window, so no explanation from the last visit stays open.
    ShowInfo(nullptr);
    FillPeopleInfo();
    // These five are switched on and off in OnAdvisorIdle by what the lists found; the two below
    // are registered here and not touched there.
    for (const char* comment :
         {kDronesComment, kLevelUpComment, kNewTrainingsComment, kWardComment, kRobotRepairComment})
        RegisterAdvisorComment(comment, 3, true);
    RegisterAdvisorComment(kMultiClassComment, 2, false);
    RegisterAdvisorComment(kPeopleAssignComment, 2, false);
}

void CPeopleWnd::OnAdvisorIdle(int32_t)
{
    // The drones comment is said once and then left alone.
    if (flags.hasDrones) {
        // A last-shown time of 0 means the comment has not been said yet. It is only ever switched
        // on here, never off, unlike the four below, which follow their flags in both directions
        // on each call.
        const SAdvisorMessage* drones = FindAdvisorComment(kDronesComment);
        if (drones && drones->lastShown == 0) EnableAdvisorComment(kDronesComment, true, 0);
    }
    EnableAdvisorComment(kLevelUpComment, flags.anyLevelUp, 0);
    EnableAdvisorComment(kNewTrainingsComment, flags.newTrainings, 0);
    EnableAdvisorComment(kWardComment, flags.anyBadlyWounded, 0);
    EnableAdvisorComment(kRobotRepairComment, flags.droneNeedsRepair, 0);
}

// Offers the tutorial pages in order of priority and stops at the first one taken, so at most one
// page comes up per call. Reordering the lines changes which page wins when several conditions
// hold.
void CPeopleWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    // Without a tutorial state the last moment counts as 0, so the waits run from the start of the
    // clock.
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    const CStratUnit* selected = GetSelectedStratUnit();
    // Stays null without a selected person, and the points page below is then simply not offered.
    const CUnitExperience* soldier = selected ? selected->GetExperience(CUnitExperience::kSoldier) : nullptr;
    const bool levelingShown = IsControlShown(leveling);
    const bool trainingShown =
        IsControlShown(soldierTraining) || IsControlShown(scienceTraining) || IsControlShown(technicalTraining);
    if (OfferUnseen(kPeopleHint, true)) return;
    if (OfferUnseen(kDronesHint, flags.hasDrones)) return;
    if (OfferUnseen(kAliensHint, flags.hasAliens)) return;
    if (OfferUnseen(kPointsHint, soldier && soldier->GetPointsToDistributeTotal() > 0)) return;
    // This page and the next share one condition, so their order alone puts attributes before
    // leveling.
    if (OfferUnseen(kAttributesHint, levelingShown && now - last >= kLevelingHintWaitMs)) return;
    if (OfferUnseen(kLevelingHint, levelingShown && now - last >= kLevelingHintWaitMs)) return;
    if (OfferUnseen(kWoundedHint, flags.anyBadlyWounded)) return;
    if (OfferUnseen(kTrainingHint, trainingShown || flags.multiClassTraining)) return;
    OfferUnseen(kAssignHint, now - last >= kAssignHintWaitMs);
}

// Looks the id up among both the living and the dead. The list the person was selected from
// decides which is preferred, and the other is the fallback: someone picked among the available
// who has since died is still found through the dead record. Callers must expect null.
CStratUnit* CPeopleWnd::GetSelectedStratUnit() const
{
    const CStratBarracks* barracks = GStratBarracks();
    if (selectedUnitId < 0 || !barracks) return nullptr;
    CStratUnit* dead = barracks->GetDead(barracks->FindDead(selectedUnitId));
    CStratUnit* live = barracks->Get(selectedUnitId);
    if (selectedFromInactive) return dead ? dead : live;
    return live ? live : dead;
}

CGUIButton* CPeopleWnd::VisibleAttributeButton(const char* name) const
{
    // Checked before the list is read, because a row can stay selected there while another sheet
    // is in front.
    if (!tabSheetActions || !leveling || tabSheetActions->GetActiveSheet() != leveling || !listAttributes)
        return nullptr;
    CGUIControl* row = listAttributes->GetSelectedItem();
    CGUIButton* button = row ? GetButton(row, name) : nullptr;
    // A button that exists but is hidden counts as absent, so a shortcut has nothing to press.
    return IsControlShown(button) ? button : nullptr;
}
