// The unit command panel: its controls, mode groups and handlers.
#include "TactGameLib/Gui/UnitPanel.h"

#include <cstring>
#include <memory>

#include "TactGameLib/Gui/BattleInput.h"
#include "TactGameLib/Gui/BattleTutorials.h"
#include "TactGameLib/Gui/PanelKeywords.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "tvk/strings/TextOps.h"

namespace {

// Connects the unit command panel to its window-file controls and turns clicks into changes in the
// battle. The constructors fill a handler table keyed by control name, PostLoad or the copy
// constructor binds the control pointers, and OnNotify passes each notification through the table
// to a handler. Handlers look at which boxes are ticked and then start a numbered action, call the
// selection, write to the unit or post a desktop command. The battle window drives the rest:
// SetUnit resets the panel, and the requested and applied mode sets together decide in
// UpdateGroups which button groups show.
constexpr char kUnitPanelClassName[] = "CUnitPanel";
// Raised by the plan button in OnPlan; the delete button raises no hint.
constexpr int kPlanTutorial = tiTDelete;

// The battle runs the panel's numbered action through its controller.
void StartAction(int32_t action) { CBattleInput::Current().Start(action); }

// A null box counts as unticked, so the handlers can test boxes that were never bound.
bool Checked(const CGUICheckBox* box) { return box && box->IsChecked(); }

// The battle window sends the variant its modifier keys ask for.
void DispatchVariant(int32_t action)
{
    // Without a battle window the click is dropped.
    if (CTactGameWnd* window = CTactGameWnd::Get()) window->DispatchActionVariant(action);
}

}  // namespace

// ---- life ----

CUnitPanel::CUnitPanel(CGUIWnd* parent) : CGUIControl(parent)
{
    SetTypeContainer();
    SetDelegateCustomControls(true);
    updateHook = 1;
    // RegisterHandlers is virtual, but a call from a constructor runs this class's version, so a
    // derived class with its own handlers must register them itself. The control pointers are
    // still null here and stay so until PostLoad.
    RegisterHandlers();
}

// The handler table and the control pointers are deliberately not copied. The table's entries
// capture the panel they were registered for, so copied ones would act on the source panel; the
// copy registers its own and then looks up its own child controls.
CUnitPanel::CUnitPanel(const CUnitPanel& other)
    : CGUIControl(other),
      unit(other.unit),
      unitId(other.unitId),
      appliedModes(other.appliedModes),
      requestedModes(other.requestedModes),
      layoutChanged(other.layoutChanged)
{
    std::memcpy(keptValues, other.keptValues, sizeof keptValues);
    updateHook = 1;
    RegisterHandlers();
    BindControls();
}

// As in the constructors, the virtual call runs this class's DeleteHandlers even when a derived
// panel is being destroyed.
CUnitPanel::~CUnitPanel() { DeleteHandlers(); }

void CUnitPanel::GetClassName(tvk::CString& name) const { name = kUnitPanelClassName; }

// Matches this exact class only; IsKindOf also accepts the base classes.
bool CUnitPanel::IsClass(const char* name) const { return tvk::IsName(name, kUnitPanelClassName); }

bool CUnitPanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kUnitPanelClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

// The caller gets a new panel that points at the same unit as this one until SetUnit or ClearUnit
// is called on either.
CGUIControl* CUnitPanel::Clone() const { return new CUnitPanel(*this); }

bool CUnitPanel::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CUnitPanel::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CUnitPanel::RegisterHandlers()
{
    // Emptying the table first lets the method run again without registering a control twice.
    handlers.Clear();
    using Self = CUnitPanel;
    // Each row ties a control name and a notification code to a method. The names must match the
    // window file, and those that BindControls also looks up must be spelled the same in both
    // places.
    const struct {
        const char* control;
        int code;
        void (Self::*action)();
    } entries[] = {
        {"ButtonControlingStop", gnButtonClicked, &Self::OnStopControlling},
        {"RadiobuttonFormationControls", gnSelectionChanged, &Self::OnFormation},
        {"ButtonPlan", gnButtonClicked, &Self::OnPlan},
        {"ButtonDel", gnButtonClicked, &Self::OnDelete},
        {"ButtonClear", gnButtonClicked, &Self::OnClear},
        {"ButtonAliens", gnButtonClicked, &Self::OnAliens},
        {"ButtonHelp", gnButtonClicked, &Self::OnHelp},
        {"RadiobuttonStances", gnSelectionChanged, &Self::OnStances},
        {"RadiobuttonMovementTypes", gnSelectionChanged, &Self::OnMovementTypes},
        {"RadiobuttonAttackTypes", gnSelectionChanged, &Self::OnAttackTypes},
        {"RadiobuttonAttacks", gnSelectionChanged, &Self::OnAttacks},
        {"ButtonWatch", gnButtonClicked, &Self::OnWatch},
        {"ButtonSwap", gnButtonClicked, &Self::OnSwap},
        {"ButtonReload", gnButtonClicked, &Self::OnReload},
        {"ButtonEquip", gnButtonClicked, &Self::OnEquip},
    };
    for (const auto& entry : entries) handlers.AddAction(this, entry.action, entry.code, entry.control);
    // Notifications the panel takes without acting on them.
    const auto nothing = [](CGUICmdTarget*) { return 0; };
    // A selected plan row has no effect by itself; OnDelete reads the selection later, when its
    // button is clicked.
    handlers.Add(this, nothing, gnSelectionChanged, "ListboxPlan", false);
    handlers.Add(this, nothing, gnSelectionChanged, "RadiobuttonCommands", false);
    // Stance, movement and fire mode boxes are handled through their radio groups above, so the
    // click on the single box needs no action of its own.
    for (const char* box : {"CheckAttack4", "CheckAttack3", "CheckAttack2", "CheckAttack1", "CheckWalk", "CheckCrouch",
                            "CheckStand", "CheckLying", "CheckRun"})
        handlers.Add(this, nothing, gnCheckBoxClicked, box, false);
    // The rows hold pointers to members, not the boxes themselves, because the constructor
    // registers handlers before BindControls has run. The lambda reads the member at click time
    // and captures its row by value, as this local table is gone by then.
    const struct {
        const char* control;
        CGUICheckBox* Self::*box;
        int32_t action;
    } orders[] = {{"CheckMove", &Self::orderMove, kActionOrderMove},
                  {"CheckAttack", &Self::orderAttack, kActionOrderAttack},
                  {"CheckUse", &Self::orderUse, kActionOrderUse}};
    for (const auto& order : orders)
        handlers.Add(
            this,
            [this, order](CGUICmdTarget*) {
                OnOrderCheck(this->*order.box, order.action);
                return 0;
            },
            gnCheckBoxClicked, order.control, false);
}

int CUnitPanel::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    const bool info = tvk::IsName(keyword, kInfoKeyword);
    if (!info && !tvk::IsName(keyword, kPortraitKeyword)) return 0;
    // A custom control may sit inside a nested control, so the new one is created under the
    // control being read when there is one.
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    std::unique_ptr<CGUIControl> control(info ? new CUnitInfoPanel(parent) : new CGUIControl(parent));
    // On a failed read the unique_ptr deletes the half-read control; it is released to the parent
    // only after the whole block has been read.
    if (control->Read(stream) != 0) return -1;
    parent->AddChild(control.release(), true);
    return 1;
}

void CUnitPanel::PostLoad()
{
    // The base class goes first, so that the lookups below run on a fully loaded control tree.
    CGUIControl::PostLoad();
    BindControls();
    if (planList) planList->Clear();
}

// Runs after loading and again for each copy, since every lookup starts from this panel. A new
// control needs its lookup here, or its pointer stays null in clones as well.
void CUnitPanel::BindControls()
{
    mindControlGroup = GetControl(this, "ControlMindControl");
    controlledHealthBar = GetStackedBar(this, "HealthBarControled");
    controlledName = GetControl(this, "LabelControledName");
    multiselectionGroup = GetControl(this, "ControlMultiselection");
    formationControls = GetRadioButton(this, "RadiobuttonFormationControls");
    formationAuto = GetCheckBox(this, "CheckAuto");
    formationOn = GetCheckBox(this, "CheckOn");
    formationOff = GetCheckBox(this, "CheckOff");
    planGroup = GetControl(this, "ControlPlanButtons");
    bottomGroup = GetControl(this, "ControlBottomButtons");
    leftGroup = GetControl(this, "ControlLeftButtons");
    rightGroup = GetControl(this, "ControlRightButtons");
    // A window file without the information panel leaves it out: the
    // panel then places and measures itself by its own rectangle.
    infoPanel = dynamic_cast<CUnitInfoPanel*>(FindControl(this, "UnitInfoPanel"));
    planList = GetListBox(this, "ListboxPlan");
    // The boxes, the names and boxInners share one order, so a new entry must go into the same
    // place in each. Index 3, for example, is `walk`, "CheckWalk" and boxInners[3].
    CGUICheckBox** boxes[] = {&stand, &lying, &crouch, &walk, &run, &crawl, &groundAttack, &normalAttack, &delayAttack};
    const char* names[] = {"CheckStand", "CheckLying",        "CheckCrouch",       "CheckWalk",       "CheckRun",
                           "CheckCrawl", "CheckGroundAttack", "CheckNormalAttack", "CheckDelayAttack"};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        *boxes[i] = GetCheckBox(this, names[i]);
        // Must follow the line above, as it searches inside the box that was just found.
        boxInners[i] = GetControl(*boxes[i], "Control");
    }
    // The index is the weapon's fire mode number counted from 0: "CheckAttack1" is mode 0 and
    // "CheckAttack4" is mode 3.
    const char* modeNames[] = {"CheckAttack1", "CheckAttack2", "CheckAttack3", "CheckAttack4"};
    for (int i = 0; i < kFireModeBoxes; ++i) fireModes[i] = GetCheckBox(this, modeNames[i]);
    orderMove = GetCheckBox(this, "CheckMove");
    orderAttack = GetCheckBox(this, "CheckAttack");
    orderUse = GetCheckBox(this, "CheckUse");
    totalLabel = GetControl(this, "ControlTotal");
    watchButton = GetButton(this, "ButtonWatch");
    swapButton = GetButton(this, "ButtonSwap");
    reloadButton = GetButton(this, "ButtonReload");
    equipButton = GetButton(this, "ButtonEquip");
    attacks = GetRadioButton(this, "RadiobuttonAttacks");
    helpButton = GetButton(this, "ButtonHelp");
    CUnitInfoPanel::ColourHealthParts(controlledHealthBar);
}

// ---- operations for the battle window ----

void CUnitPanel::SetUnit(TactUnit* shown)
{
    unit = shown;
    unitId = shown ? shown->id : -1;
    // The modes are zeroed directly, not through SetRequestedModes, so no layout change is
    // reported for the new unit. UpdateGroups does not run either, which is why the groups are
    // hidden by hand below.
    appliedModes = requestedModes = 0;
    layoutChanged = false;
    if (infoPanel) infoPanel->SetUnit(shown);
    SetSelected(false);
    for (CGUIControl* group : {mindControlGroup, multiselectionGroup, planGroup, bottomGroup, leftGroup, rightGroup})
        ShowControl(group, false);
    // The game is asked for only when it exists; without a game or a mission the help button stays
    // hidden.
    const CMission* mission = TactGame::Exists() ? TactGame::GetTactGame()->mission : nullptr;
    ShowControl(helpButton, mission && !mission->isTutorial);
}

// Leaves the mode sets and the visible groups as they are. With a null unit UpdateHook stops
// early, so nothing is read back until SetUnit is called again.
void CUnitPanel::ClearUnit()
{
    unit = nullptr;
    if (infoPanel) infoPanel->Clear();
    unitId = -1;
}

void CUnitPanel::SetRequestedModes(int32_t flags)
{
    // The per-frame sync calls this with mostly unchanged flags; without this test every frame
    // would report a layout change.
    if (flags == requestedModes) return;
    requestedModes = flags;
    // Stays set until TakeLayoutChanged(true) or SetUnit clears it.
    layoutChanged = true;
    UpdateGroups();
}

// Brings the applied set level with the requested one. It does not raise the layout flag, so
// applying a layout does not ask for another.
void CUnitPanel::ApplyRequestedModes()
{
    if (appliedModes == requestedModes) return;
    appliedModes = requestedModes;
    UpdateGroups();
}

bool CUnitPanel::TakeLayoutChanged(bool reset)
{
    const bool changed = layoutChanged;
    if (reset) layoutChanged = false;
    return changed;
}

// The groups follow different rules: mind control shows as soon as it is requested, multiselection
// and plan buttons wait until applied, the bottom group shows with either set, and the side groups
// need both. With requested 0x18 and applied 0x08 the bottom group is visible and the left one
// hidden; ApplyRequestedModes then makes applied 0x18 and the left group appears. If requested
// drops to 0, the left group goes at once while the bottom one stays until the change is applied.
void CUnitPanel::UpdateGroups()
{
    const int32_t applied = appliedModes, requested = requestedModes;
    ShowControl(mindControlGroup, requested & kModeMindControl);
    ShowControl(multiselectionGroup, applied & kModeMultiselection);
    ShowControl(planGroup, applied & kModePlanButtons);
    ShowControl(bottomGroup, (applied | requested) & kModePlanMode);
    ShowControl(leftGroup, (applied & requested) & kModeLeftButtons);
    ShowControl(rightGroup, (applied & requested) & kModeRightButtons);
}

// Measures by the requested modes, so the space can be worked out before they are applied. It
// starts from the information panel's edges and lets each requested group replace the edge on its
// side. An information panel at (100, 200) sized 300 by 150 with a left group at x 60 gives {60,
// 200, 340, 150}.
void CUnitPanel::GetOccupiedRect(int rect[4]) const
{
    const CGUIWnd* base = infoPanel ? static_cast<const CGUIWnd*>(infoPanel) : this;
    int left = base->GetAbsoluteX(), top = base->GetAbsoluteY();
    int right = left + base->GetWidth(), bottom = top + base->GetHeight();
    const auto bottomOf = [](const CGUIWnd* group) { return group->GetAbsoluteY() + group->GetHeight(); };
    if ((requestedModes & kModeMindControl) && mindControlGroup) top = mindControlGroup->GetAbsoluteY();
    // Three groups set the bottom edge and the last one requested wins, so the order of these
    // lines matters: plan mode overrides plan buttons, which override multiselection.
    if ((requestedModes & kModeMultiselection) && multiselectionGroup) bottom = bottomOf(multiselectionGroup);
    if ((requestedModes & kModePlanButtons) && planGroup) bottom = bottomOf(planGroup);
    if ((requestedModes & kModePlanMode) && bottomGroup) bottom = bottomOf(bottomGroup);
    if ((requestedModes & kModeLeftButtons) && leftGroup) left = leftGroup->GetAbsoluteX();
    if ((requestedModes & kModeRightButtons) && rightGroup) right = rightGroup->GetAbsoluteX() + rightGroup->GetWidth();
    rect[0] = left;
    rect[1] = top;
    rect[2] = right - left;
    rect[3] = bottom - top;
}

// Width and height are 0 without an information panel, while the x position falls back to the
// panel's own.
int CUnitPanel::GetInfoWidth() const { return infoPanel ? infoPanel->GetWidth() : 0; }

int CUnitPanel::GetInfoHeight() const { return infoPanel ? infoPanel->GetHeight() : 0; }

int CUnitPanel::GetInfoAbsoluteX() const { return infoPanel ? infoPanel->GetAbsoluteX() : GetAbsoluteX(); }

void CUnitPanel::PlaceInfoAtX(int x)
{
    // Shifts the panel by the distance the information panel still has to go. With the panel at
    // 50, the information panel at absolute 90 and a target of 100, the new position is 50 + 100 -
    // 90 = 60.
    SetPosX(GetPosX() + x - (infoPanel ? infoPanel->GetAbsoluteX() : GetAbsoluteX()));
}

void CUnitPanel::PlaceInfoAtY(int y)
{
    SetPosY(GetPosY() + y - (infoPanel ? infoPanel->GetAbsoluteY() : GetAbsoluteY()));
}

void CUnitPanel::TogglePlanMode()
{
    const CSelection* selection = BattleSelection();
    const int32_t count = selection ? selection->GetUnitCount() : 0;
    // Only the plan bit changes. For one unit 0x14 becomes 0x1C and then 0x14 again; an empty or
    // missing selection clears the bit just as several units do.
    const int32_t flags = count == 1 ? requestedModes ^ kModePlanMode : requestedModes & ~kModePlanMode;
    SetRequestedModes(flags);
}

void CUnitPanel::SelectPreviousAttack()
{
    const int checked = attacks ? attacks->GetCheckedIndex() : -1;
    // Stops at the first entry instead of wrapping round.
    if (checked > 0) attacks->SetChecked(checked - 1, true);
}

void CUnitPanel::SelectNextAttack()
{
    if (!attacks) return;
    const CGUICheckBox* next = attacks->GetItem(attacks->GetCheckedIndex() + 1);
    // Stops at the end of the group or at a hidden box. SyncFireModes hides the boxes beyond the
    // weapon's mode count, so with two modes the step ends at the second.
    if (next && !next->IsHidden()) attacks->SetChecked(attacks->GetCheckedIndex() + 1, true);
}

// ---- tutorials ----

void CUnitPanel::RaiseTutorial(int32_t id, const CGUIWnd* at) const
{
    TutorialManager* tutorials = GetTutorialManager();
    if (!tutorials) return;
    const CGUIWnd* anchor = at ? at : this;
    // Points at the middle of the anchor, halves rounded down: x 200 and width 81 give 240.
    // Nothing here checks whether the hint was already seen.
    tutorials->Show(id, true, anchor->GetAbsoluteX() + anchor->GetWidth() / 2,
                    anchor->GetAbsoluteY() + anchor->GetHeight() / 2, false, -1, jrx::SVec3{0, 0, 0}, 0);
}

void CUnitPanel::RaiseFreshTutorial(int32_t id, const CGUIWnd* at) const
{
    TutorialManager* tutorials = GetTutorialManager();
    const CSelection* selection = BattleSelection();
    // The panel is cloned once per soldier, so this test leaves the hint to the panel of the main
    // unit.
    if (!tutorials || !selection || selection->GetMainUnit() != unit) return;
    // The sync steps call this every frame; these two conditions keep a seen hint from coming back
    // and hints from piling up.
    if (!tutorials->IsProcessed(id) && tutorials->IsNoneQueued(kTutorialGroup)) RaiseTutorial(id, at);
}

// ---- handlers ----

void CUnitPanel::OnStopControlling()
{
    // A negative index means that the unit controls nobody.
    if (unit && unit->mindControllInfo.mindControllsUnit >= 0) unit->EndMindControl();
}

// Writes straight to the panel's own unit instead of starting an action. The values 0 off, 1 auto
// and 2 on must match the order of the formation boxes in SyncAttackAndFormation, which ticks the
// box for the stored value every frame.
void CUnitPanel::OnFormation()
{
    if (!unit) return;
    if (Checked(formationAuto))
        unit->formationMoveType = 1;
    else if (Checked(formationOn))
        unit->formationMoveType = 2;
    else if (Checked(formationOff))
        unit->formationMoveType = 0;
}

void CUnitPanel::OnPlan()
{
    TogglePlanMode();
    // Raised on each click, even when the click has just closed plan mode.
    RaiseTutorial(kPlanTutorial, nullptr);
}

// With several units selected the row is ignored and the last task goes. With one unit, a row
// before the last cancels from that row on, and the last row or no row cancels just the last task.
// In a list of 5, row 2 calls CancelTasksFrom(2), while row 4 or -1 calls CancelLastTask.
void CUnitPanel::OnDelete()
{
    CSelection* selection = BattleSelection();
    if (!selection || selection->GetUnitCount() == 0 || !planList) return;
    if (selection->GetUnitCount() > 1) {
        selection->CancelLastTask();
        return;
    }
    const int count = planList->GetItemCount();
    if (count == 0) return;
    const int row = planList->GetSelectedIndex();
    if (row >= 0 && row < count - 1)
        selection->CancelTasksFrom(row);
    else
        selection->CancelLastTask();
}

void CUnitPanel::OnClear() { StartAction(kActionClearPlan); }

void CUnitPanel::OnAliens()
{
    // A slot outside the squad (a damaged save) selects nothing.
    if (unit && unit->slot >= 0 && unit->slot < kPlayerSlots) {
        if (CTactGameWnd* window = CTactGameWnd::Get()) window->ActivateSquadSlot(unit->slot);
    }
}

void CUnitPanel::OnHelp()
{
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kHelpCommand, this);
}

// Runs for clicks and also when the sync ticks a box with notification, so it reads the boxes and
// not the sender. The hint is kept for real clicks.
void CUnitPanel::OnStances()
{
    if (Checked(stand)) StartAction(kActionStand);
    if (Checked(lying)) StartAction(kActionLying);
    if (Checked(crouch)) StartAction(kActionCrouch);
    if (!syncing) RaiseTutorial(kStancesTutorial, lying);
}

void CUnitPanel::OnMovementTypes()
{
    if (Checked(walk))
        StartAction(kActionWalk);
    else if (Checked(run))
        StartAction(kActionRun);
    else if (Checked(crawl))
        StartAction(kActionCrawl);
    if (!syncing) RaiseTutorial(kMovementTutorial, walk);
}

void CUnitPanel::OnAttackTypes()
{
    if (Checked(groundAttack))
        StartAction(kActionGroundAttack);
    else if (Checked(normalAttack))
        StartAction(kActionNormalAttack);
    else if (Checked(delayAttack))
        StartAction(kActionDelayAttack);
    if (!syncing) RaiseTutorial(kAttackTypesTutorial, groundAttack);
}

void CUnitPanel::OnAttacks()
{
    // Unlike the other radio group handlers this one does nothing at all during a sync, so the
    // read-back never starts a fire mode action.
    if (syncing || !attacks) return;
    const int chosen = attacks->GetCheckedIndex();
    // The four mode actions are consecutive, so index 2 starts 111 + 2 = 113. The upper bound
    // matters: index 4 would give 115, which is kActionClearPlan.
    if (chosen >= 0 && chosen < kFireModeBoxes) StartAction(kActionFireMode1 + chosen);
    RaiseTutorial(kFireModesTutorial, fireModes[0]);
}

void CUnitPanel::OnWatch() { DispatchVariant(kActionWatch); }

void CUnitPanel::OnSwap() { DispatchVariant(kActionSwap); }

void CUnitPanel::OnReload() { DispatchVariant(kActionReload); }

void CUnitPanel::OnEquip()
{
    // A slot outside the squad (a damaged save) opens nothing.
    if (!unit || unit->slot < 0 || unit->slot >= kPlayerSlots || !unit->CanManageInventory()) return;
    // The slot is selected before the command is posted, so that the soldier's slot is already
    // chosen when the command is handled.
    if (TactEquipSlots* slots = TactGame::Exists() ? TactGame::GetEquipSlots() : nullptr) slots->SelectSlot(unit->slot);
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kEquipmentCommand, this);
}

void CUnitPanel::OnOrderCheck(CGUICheckBox* box, int32_t action)
{
    // Unticking the box returns to no order mode instead of repeating the action.
    StartAction(Checked(box) ? action : kActionOrderNone);
}
