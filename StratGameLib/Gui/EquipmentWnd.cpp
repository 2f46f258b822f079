// The equipment window's frame: the squad lock that sets its mode,
// construction, the controls bound after loading, the handler table, the
// keys, the per-frame refreshes, the refresh on activation, the guards on
// leaving and the tutorial hints.
#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/game/StratMessageBoxes.h"

#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/CameraFovOverride.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/Gui/TutorialHints.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// These rows match kShortcutRows in the header. Rows 209 to 215 map to strip children 0 to 6 by
// subtracting kFirstMemberRow, so the member rows must stay consecutive and in the strip's order.
constexpr int32_t kUnloadAllRow = 208;
constexpr int32_t kFirstMemberRow = 209;
constexpr int32_t kCraftRow = 216;
// The craft's button follows the seven member buttons in the strip.
constexpr int kCraftButtonIndex = 7;

// The overload message: OK with the alert icon, the message dialog.
constexpr int kOverloadFlags = 0x4004;

enum EEquipmentHint : int {
    kEquipHint = tiSEquip,
    kUsingHint = tiSUsing,
    kAmmoHint = tiSAmmo,
    kAfterBattleHint = tiSAmmoNew
};

}  // namespace

// The mode is worked out afresh on each call, so it can change while the window is open, and
// callers ask again rather than keep it. A waiting battle result is tested before the craft's
// place and therefore wins even when the craft is already parked at home. Without a game the
// answer is the base mode.
int GetSquadLock()
{
    CStratGame* game = GStratGame();
    if (!game) return CEquipmentWnd::emAtBase;
    if (game->GetMissionList().battleResultPending) return CEquipmentWnd::emAfterBattle;
    return game->GetVehicleList().soldier.IsParkedAtHome() ? CEquipmentWnd::emAtBase : CEquipmentWnd::emAway;
}

CEquipmentWnd::CEquipmentWnd(const char* fileName, DesktopWnd* desktop) : CBasicEquipmentWnd(desktop)
{
    // The handler table is filled before Load. OnLoad has to follow Load, because it looks up
    // controls that exist only once the file has been read.
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetName("EquipmentWnd");
    Load(fileName ? fileName : "");
    OnLoad();
    CreateCommandRoot();
    ConnectStateHandler(&PumpMeetingEvents);
}

// The game's model cache outlives the window, but the models it holds live
// in this window's scene panels: they go with the panels, or a later window
// would show nodes of a deleted scene.
CEquipmentWnd::~CEquipmentWnd()
{
    // Inside a destructor this call runs this class's own version, which empties the window's
    // table and then lets the base drop its handlers.
    DeleteHandlers();
    if (CStratGame* game = GStratGame()) game->GetUnitModelCache().Clear();
}

void CEquipmentWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CEquipmentWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CEquipmentWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicEquipmentWnd::IsKindOf(name); }

void CEquipmentWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

void CEquipmentWnd::RegisterHandlers()
{
    AddHandler("RadioButtonFirstSort", gnSelectionChanged, &CEquipmentWnd::OnSortChanged);
    AddHandler("RadioButtonSecondSort", gnSelectionChanged, &CEquipmentWnd::OnSortChanged);
    AddHandler("ButtonGotoSquad", gnButtonClicked, &CEquipmentWnd::OnGoSquads);
    AddHandler("SelectboxActivate", gnSelectionChanged, &CEquipmentWnd::OnActivateSelected);
    AddHandler("ButtonGetAll", gnButtonClicked, &CEquipmentWnd::OnGetAll);
    AddHandler("ButtonUnloadAll", gnButtonClicked, &CEquipmentWnd::OnUnloadAll);
    AddHandler("ControlUnit", gnLeftPressAlways, &CEquipmentWnd::SelectMember);
    AddHandler("ControlVyx", gnLeftPressAlways, &CEquipmentWnd::SelectCraft);
}

void CEquipmentWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicEquipmentWnd::DeleteHandlers();
}

bool CEquipmentWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    // The first matching row ends the search and the base never sees that event. A row added here
    // for a control and code that the base also handles therefore replaces the base's reaction.
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicEquipmentWnd::OnNotify(name, code, sender);
}

void CEquipmentWnd::OnLoad()
{
    vehiclePanel1 = GetControl(this, "ContainerVyxEquip");
    vehiclePanel2 = GetControl(this, "ControlRightVyx");
    // The panels are bound before the controls inside them: squadControls and, further down,
    // itemsPanel are the parents of the lookups that follow, so the order of these lines matters.
    squadControls = GetControl(this, "ContainerSquadControls");
    activatePanel = GetControl(squadControls, "ControlActivate");
    labelActiveSquadName = GetControl(squadControls, "LabelActiveSquadName");
    labelSquadResistance = GetControl(squadControls, "LabelSquadResistanceNumber");
    selectActivate = GetSelectBox(squadControls, "SelectboxActivate");
    itemsPanel = GetControl(this, "ControlItems");
    radioFirstSort = GetRadioButton(itemsPanel, "RadioButtonFirstSort");
    radioSecondSort = GetRadioButton(itemsPanel, "RadioButtonSecondSort");
    labelItems = GetControl(itemsPanel, "LabelItems");
    labelAddons = GetControl(itemsPanel, "LabelAddons");
    listItems = GetListBox(itemsPanel, "ListboxItems");
    listAddons = GetListBox(itemsPanel, "ListboxAddons");
    groundPanel = GetControl(this, "ControlGround");
    // The same control under a second name, not a second panel.
    rightCraft = vehiclePanel2;
    buttonGetAll = GetButton(this, "ButtonGetAll");
    buttonUnloadAll = GetButton(this, "ButtonUnloadAll");
    // Both groups start on their first item. SetChecked is asked to notify, and both groups are
    // bound to OnSortChanged, so the flag marks these selections as made by the window and not by
    // the player. It has to drop again after the loop.
    sortRadiosUpdating = true;
    for (CGUIRadioButton* radios : {radioFirstSort, radioSecondSort})
        if (radios) radios->SetChecked(0, true);
    sortRadiosUpdating = false;
}

void CEquipmentWnd::Show()
{
    CBasicEquipmentWnd::Show();
    UpdateSquadsButton(*this);
}

void CEquipmentWnd::Hide()
{
    CBasicEquipmentWnd::Hide();
    SetCurrentSquad(-1);
}

void CEquipmentWnd::GoStorage()
{
    // The reverse of the order in Hide: the squad is released first, so in mode 0 its reserved
    // equipment is back in the store counts before the base goes to the storage.
    SetCurrentSquad(-1);
    CBasicEquipmentWnd::GoStorage();
}

void CEquipmentWnd::SwitchToWindow(int32_t kind)
{
    // Overload holds the player only after a battle; in modes 0 and 1 the switch goes ahead. The
    // early return comes before the base call, so nothing of the switch has begun when the message
    // appears.
    if (GetMode() == emAfterBattle && IsVehicleOverloaded()) {
        ShowStratBox(*this, kOverloadFlags, sbCraftOverloaded);
        return;
    }
    CBasicEquipmentWnd::SwitchToWindow(kind);
}

int CEquipmentWnd::OnKeyDown(int key, int count, int flags)
{
    // The base handles the key first, whether or not a shortcut matches. Its answer is passed on
    // only when no row matched; otherwise 0 reports the key as used.
    const int answer = CBasicEquipmentWnd::OnKeyDown(key, count, flags);
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return answer;
    const int modifiers = GetModifierState();
    bool ran = false;
    // The loop does not stop at a match, so a key mapped to several rows runs each of them. A row
    // counts as run even when its button is hidden, and the key is then still used up.
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers)) continue;
        RunShortcut(row);
        ran = true;
    }
    return ran ? 0 : answer;
}

// A member button runs only while it is shown: "s_unit3" does nothing for
// a squad without a member in slot 2.
void CEquipmentWnd::RunShortcut(int32_t row)
{
    if (row == kUnloadAllRow) {
        if (IsControlShown(buttonUnloadAll)) UnloadAll();
        return;
    }
    // Row 211 gives 211 - 209 = 2, the third member button, and row 216 gives the craft's child 7.
    // A strip with too few children, or a child that is not a CGUIControl, leaves the button null.
    const int child = row == kCraftRow ? kCraftButtonIndex : row - kFirstMemberRow;
    auto* button = unitsContainer && child < unitsContainer->GetChildCount()
                       ? dynamic_cast<CGUIControl*>(unitsContainer->GetChild(child))
                       : nullptr;
    if (!IsControlShown(button)) return;
    // The key calls the same methods as a press on "ControlUnit" or "ControlVyx", with the strip's
    // button standing in for the sender, so changes to the selection belong in those methods.
    if (row == kCraftRow)
        SelectCraft(button);
    else
        SelectMember(button);
}

void CEquipmentWnd::Update()
{
    CBasicEquipmentWnd::Update();
    // The flag is cleared before the refresh, so a change marked while the refresh runs is kept
    // for the next frame.
    if (readinessDirty) {
        readinessDirty = false;
        UpdateUnitStrip(true);
        UpdateSquadControls(true);
    }
    if (craftDirty) UpdateCraftButton(-1);
    // Offered on each update because the console commands equip_fov and vyx_fov only store their
    // limits in the game and touch no camera themselves.
    ApplyFovOverride(cfoEquipment, GetUnitScenePanel());
    ApplyFovOverride(cfoVyx, GetVehicleScenePanel());
}

void CEquipmentWnd::DismissAdvisor()
{
    currentMember = -1;
    // Despite its name, preselectedUnitId is used as a squad index. The choice falls from the
    // squad asked for to the active squad and then to squad 0: with -1 asked for, no active squad
    // and three squads, it is 0. With no squads it stays -1, which selects none.
    int squad = preselectedUnitId;
    const CUnitSquadMng* squads = GSquads();
    if (squad < 0 && squads) squad = squads->GetActiveSquadIndex();
    if (squad < 0 && squads && squads->GetSize() > 0) squad = 0;
    SetCurrentSquad(squad);
    const CUnitSquad* current = GetCurrentSquad();
    // The slot can be turned into a member index only after the squad is set, since the same slot
    // may belong to another index in another squad. currentMember holds the index, not the slot.
    if (preselectedSlot >= 0 && current) currentMember = current->GetSquadUnitIndexBySlot(preselectedSlot);
    // The squad and slot asked for are taken: a later entry by the
    // navigation bar shows the active squad.
    preselectedUnitId = -1;
    preselectedSlot = -1;
    mainCategories = nullptr;
    // Cleared on each activation, so the ammunition hint waits for the player to act again in this
    // visit.
    tutorialActed = false;
    RebuildCategoryLists(false);
    CBasicEquipmentWnd::DismissAdvisor();
    RefreshAll();
    UpdateSquadControls(false);
    RefreshVehiclePanel1(false);
    RefreshVehiclePanel2();
    SetVehiclePanel1Visible(false);
    EnableForRobot(normalSlotsContainer);
    // Comes last so that the craft replaces whichever member was chosen above. There is no pressed
    // button, hence the null sender.
    if (GetMode() == emAfterBattle) SelectCraft(nullptr);
}

// A robot's equipment changes only while the craft is at the base.
void CEquipmentWnd::EnableForRobot(CGUIControl* container)
{
    if (!container) return;
    // Both conditions are needed to disable. The other branch enables explicitly, so calling this
    // again after a change of member or mode also lifts an earlier lock.
    if (IsRobotShown() && GetMode() != emAtBase)
        container->Disable(true);
    else
        container->Enable();
}

// While the craft is shown, currentMember holds the marker 666, which is no member index, so that
// case is ruled out before the unit is asked about.
bool CEquipmentWnd::IsRobotShown() { return currentMember != kCraftShown && IsRobotUnit(); }

void CEquipmentWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    // At most one hint is offered per call: the first one accepted ends the chain, so the order of
    // the lines is the order of priority. Without a tutorial state the wait for the second hint is
    // counted from time 0.
    if (OfferUnseen(kEquipHint, true)) return;
    if (OfferUnseen(kUsingHint, now - last >= kHintWaitMs)) return;
    if (OfferUnseen(kAmmoHint, tutorialActed)) return;
    OfferUnseen(kAfterBattleHint, state && state->done[CStratTutorialState::kMissionPlayedDone]);
}
