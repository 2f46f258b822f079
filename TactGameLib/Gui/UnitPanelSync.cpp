// The unit command panel's per-frame read-back of the selection.
#include <cstdio>

#include "TactGameLib/Gui/BattleTutorials.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// Once per frame, copies the state of the battle into the controls of a panel that has a unit.
// UpdateHook is the way in: it runs the steps in a fixed order with `syncing` set, and they read
// the selection, the panel's unit and the game, then update boxes, plan rows, labels and buttons,
// and raise hints last. Some boxes are ticked with notification, so the panel's own handlers can
// run in the middle of a step and depend on that flag. Group visibility changes only through
// SetRequestedModes.
constexpr char kTextSection[] = "Tactical";
constexpr char kPlanRow[] = "PlannedAction";
// Values of the game's cursorMode, not the action numbers that the order boxes send.
constexpr int32_t kOrderAttack = 0, kOrderMove = 1, kOrderUse = 2;
// Movement kinds are 1, 2 and 4, so they cannot serve as array indices; SyncStancesAndMovement
// maps them through a table.
constexpr int32_t kMoveWalk = 1, kMoveRun = 2, kMoveCrawl = 4;
constexpr int kPanelTutorial = tiTPanel;
constexpr int kSlotTutorial = tiTCameraMove;
// The battle's set-up count at which the attack-type and panel hints
// belong: the campaign's second battle.
constexpr int32_t kTutorialStep = 2;

struct SPlanCaption {
    int32_t action;
    const char* key;
};
// Keyed by the action number of a plan step, which is a separate numbering from the panel's
// EAction.
constexpr SPlanCaption kPlanTexts[] = {
    {6, "ID_ACTION_NAME_MOVE"},      {8, "ID_ACTION_NAME_EQUIP"},   {11, "ID_ACTION_NAME_USE_DOOR"},
    {24, "ID_ACTION_NAME_USE_ITEM"}, {27, "ID_ACTION_NAME_CHMODE"}, {33, "ID_ACTION_NAME_SET_FACIN"},
    {34, "ID_ACTION_NAME_RELOAD"},   {35, "ID_ACTION_NAME_SWAP"},
};

struct SToolText {
    const char* text;
    const char* tooltip;
};
// By tool kind 1 to 6; other kinds take the first.
constexpr SToolText kToolTexts[] = {{"ID_ATTACK", "ID_TOOL_ATTACK"}, {"ID_HEAL", "ID_TOOL_HEAL"},
                                    {"ID_REPAIR", "ID_TOOL_REPAIR"}, {"ID_REPAIR", "ID_TOOL_REPAIR"},
                                    {"ID_SCAN", "ID_TOOL_SCAN"},     {"ID_PLACE", "ID_TOOL_PLACE"}};

// Ticks a box and can notify its handlers; TickIf sets a box on or off and stays silent.
void Tick(CGUICheckBox* box, bool notify)
{
    if (box) box->Check(notify);
}

void TickIf(CGUICheckBox* box, bool on)
{
    if (box) box->SetChecked(on, false);
}

// Falls back when there is no game or its rate is not positive, because SyncTotalAndTool divides
// by the result.
float TickRate()
{
    const TactGame* game = TactGame::GetTactGame();
    return game && game->baseTickRate > 0 ? game->baseTickRate : TactGame::kFallbackTickRate;
}

// The text of a plan step's action, null for an unlisted action.
const char* PlanActionTextKey(int32_t action)
{
    for (const SPlanCaption& entry : kPlanTexts)
        if (entry.action == action) return entry.key;
    return nullptr;
}

}  // namespace

// Shown as written: the panel writes its texts again every frame, so the
// window's own localisation pass must not take them for keys of its section.
tvk::CMLString CUnitPanel::Localised(const char* key) const
{
    tvk::CMLString text(key);
    const DesktopWnd* desktop = GetDesktop();
    text.Localize(kTextSection, desktop ? desktop->GetLocalizationPack() : nullptr, true);
    tvk::CMLString shown;
    // Only the translated wide text goes into the fresh string, so the key is left behind.
    shown.SetWide(text.GetWide());
    return shown;
}

void CUnitPanel::UpdateHook()
{
    CGUIControl::UpdateHook();
    // A suspended battle has let its units go: the panel waits for the next sync.
    if (!unit || !TactGame::Exists() || TactGame::GetTactGame()->IsSuspended()) return;
    // Every step up to the reset below runs under this flag. A return added in between would leave
    // it set, and the handlers would then treat real clicks as sync writes.
    syncing = true;
    const CSelection* selection = TactGame::GetSelection();
    // The main unit may be null and need not be the panel's own unit. Order mode, stances,
    // movement and attack type come from the game or the selection; formation, plan, fire modes,
    // mind control and the total come from the panel's unit; button states follow the main unit.
    TactUnit* main = selection->GetMainUnit();
    SyncOrderMode();
    SyncStancesAndMovement(main);
    SyncAttackAndFormation();
    RefreshPlanList();
    SyncFireModes();
    // Plan mode is for a single unit, so it closes as soon as a second one is selected, by the
    // same rule as in TogglePlanMode.
    if (selection->GetUnitCount() > 1) SetRequestedModes(requestedModes & ~kModePlanMode);
    SyncMindControl();
    SyncTotalAndTool(main);
    SyncButtons(main);
    SyncTutorials(main);
    syncing = false;
}

void CUnitPanel::SyncOrderMode()
{
    const int32_t mode = TactGame::GetTactGame()->cursorMode;
    TickIf(orderMove, mode == kOrderMove);
    TickIf(orderAttack, mode == kOrderAttack);
    TickIf(orderUse, mode == kOrderUse);
}

void CUnitPanel::SyncStancesAndMovement(const TactUnit* main)
{
    const CSelection& selection = *TactGame::GetSelection();
    const int32_t movement = selection.GetCommonMoveStance();
    // Any value other than run or crawl ticks walk.
    Tick(movement == kMoveRun ? run : movement == kMoveCrawl ? crawl : walk, true);
    // Ordered by stance number: 0 stand, 1 crouch, 2 lying. This differs from the order used in
    // BindControls, where lying comes second.
    CGUICheckBox* stances[] = {stand, crouch, lying};
    const int32_t stance = selection.GetCommonStandStance();
    // A value outside 0 to 2 leaves the boxes as they were.
    if (stance >= 0 && stance < 3) Tick(stances[stance], true);
    if (!main) return;
    int allowedStances = 0, allowedMoves = 0;
    for (int32_t s = 0; s < 3; ++s) {
        EnableControlAndChildren(stances[s], main->IsStandStanceAllowed(s));
        allowedStances += main->IsStandStanceAllowed(s) ? 1 : 0;
    }
    CGUICheckBox* moves[] = {walk, run, crawl};
    const int32_t moveKinds[] = {kMoveWalk, kMoveRun, kMoveCrawl};
    for (int i = 0; i < 3; ++i) {
        EnableControlAndChildren(moves[i], main->IsMoveStanceAllowed(moveKinds[i]));
        allowedMoves += main->IsMoveStanceAllowed(moveKinds[i]) ? 1 : 0;
    }
    // The hint is worth raising only when the main unit has a choice, that is, when at least two
    // stances are allowed.
    if (allowedStances > 1) RaiseFreshTutorial(kStancesTutorial, lying);
    if (allowedMoves > 1) RaiseFreshTutorial(kMovementTutorial, walk);
}

void CUnitPanel::SyncAttackAndFormation()
{
    // The position is the attack mode number: 0 normal, 1 ground, 2 delay.
    CGUICheckBox* types[] = {normalAttack, groundAttack, delayAttack};
    const int32_t attack = TactGame::GetSelection()->GetCommonAttackMode();
    if (attack >= 0 && attack < 3) Tick(types[attack], true);
    // Same numbering as OnFormation writes, so a stored 2 ticks `formationOn`.
    CGUICheckBox* formations[] = {formationOff, formationAuto, formationOn};
    if (unit->formationMoveType >= 0 && unit->formationMoveType < 3) Tick(formations[unit->formationMoveType], true);
}

void CUnitPanel::RefreshPlanList()
{
    UnitPlan* plan = unit->planner ? &unit->planner->plan : nullptr;
    if (!plan || !plan->changed) return;
    // The flag is used up here, so the rows are rebuilt only after the plan has changed and the
    // player's row selection survives the frames between.
    plan->changed = false;
    if (!planList) return;
    planList->BeginUpdate();
    planList->Clear();
    for (const CAtomicPlan& step : plan->atomicPlans) {
        CGUIControl* row = planList->AddItem(kPlanRow, false);
        if (!row) continue;
        // An unlisted action still gets a row, with an empty caption, which keeps row numbers in
        // step with the plan for OnDelete.
        const char* key = PlanActionTextKey(step.action);
        const tvk::CMLString text = key ? Localised(key) : tvk::CMLString();
        row->SetCaption(text, false);
        CGUIText& rowText = row->GetText();
        rowText.GetHypertextLayout();
        // The text's top offset is added above and below: a text 14 high at y 3 makes a row of 20.
        row->SetHeight(rowText.GetTextHeight() + 2 * rowText.GetY(), false);
    }
    planList->EndUpdate();
}

void CUnitPanel::SyncFireModes()
{
    const CItem* item = unit->GetHandItem(TactUnit::kWeaponHand);
    // An empty hand, an item that is no weapon or a weapon without a current mode counts as zero
    // modes, which hides all the boxes.
    const bool weapon = item && item->IsWeapon() && item->weapon.GetCurrentMode();
    const int modes = weapon ? int(item->weapon.availableModes.size()) : 0;
    for (int i = 0; i < kFireModeBoxes; ++i) {
        CGUICheckBox* box = fireModes[i];
        if (!box) continue;
        // Past this test `item` is a weapon, since `modes` is 0 otherwise. With two modes and
        // current mode 1, the first box shows unticked, the second ticked, and the other two are
        // hidden.
        if (i >= modes) {
            box->Hide();
            continue;
        }
        box->Show();
        // Set without notification, so showing the current mode does not look like a choice by the
        // player.
        box->SetChecked(i == item->weapon.currentMode, false);
        const SubWeaponmode* record = item->weapon.GetModeWeaponMode(i);
        box->SetModel0(record ? record->g_modeiconid.CStr() : "");
        box->SetTooltip(record ? record->nameText : tvk::CMLString());
    }
    if (modes >= 2) RaiseFreshTutorial(kFireModesTutorial, fireModes[0]);
}

void CUnitPanel::SyncMindControl()
{
    const UnitMng* units = TactGame::GetUnitMng();
    const int32_t id = unit->mindControllInfo.mindControllsUnit;
    // The stored id is used as an index into the unit list, so it is checked against both ends;
    // the entry found may still be null.
    const TactUnit* controlled =
        units && id >= 0 && id < int32_t(units->GetUnits().size()) ? units->GetUnits()[size_t(id)].get() : nullptr;
    // The group is shown only for a controlling unit in the player's squad. In other cases the
    // flag is cleared, which closes the group once control ends.
    if (!controlled || !unit->IsInPlayerSquad()) {
        SetRequestedModes(requestedModes & ~kModeMindControl);
        return;
    }
    SetRequestedModes(requestedModes | kModeMindControl);
    const CVYXUnit* record = controlled->GetVYXUnit();
    if (!record) return;
    if (controlledName) controlledName->SetCaption(record->GetNick(), false);
    CUnitInfoPanel::ShowHealthSegments(controlledHealthBar, record->GetHealth());
}

void CUnitPanel::SyncTotalAndTool(const TactUnit* main)
{
    if (totalLabel) {
        const UnitPlan* plan = unit->planner ? &unit->planner->plan : nullptr;
        const CAtomicPlan* last = plan ? plan->Last() : nullptr;
        const TTick end = last ? last->GetTimeEnd() : kTickNever;
        const TTick now = TTick(TactGame::GetTactGame()->gameTick);
        // Time left until the last planned step ends. At 30 ticks a second, an end at tick 1300
        // seen from tick 1000 gives 10.0; no plan, no known end or an end already passed gives
        // 0.0.
        const float seconds = end != kTickNever && end > now ? float(end - now) / TickRate() : 0.0f;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", double(seconds));
        totalLabel->SetCaptionText(text);
    }
    if (!orderAttack) return;
    const int32_t kind = main ? TactGame::GetSelection()->GetMainWeaponShotKind() : 0;
    EnableControlAndChildren(orderAttack, kind != 0);
    if (kind == 0) return;
    // Kinds count from 1 and the table from 0: kind 2 takes the second entry, "ID_HEAL", and a
    // kind above 6 takes the attack texts.
    const SToolText& texts = kind >= 1 && kind <= 6 ? kToolTexts[kind - 1] : kToolTexts[0];
    orderAttack->SetCaption(Localised(texts.text), false);
    orderAttack->SetTooltip(Localised(texts.tooltip));
}

void CUnitPanel::SyncButtons(const TactUnit* main)
{
    if (!main) return;
    // A unit without a planner counts as not busy.
    const bool busy = main->planner && main->planner->IsBusy();
    for (CGUIWnd* control :
         {static_cast<CGUIWnd*>(watchButton), static_cast<CGUIWnd*>(swapButton), static_cast<CGUIWnd*>(reloadButton),
          static_cast<CGUIWnd*>(orderAttack), static_cast<CGUIWnd*>(orderUse)})
        EnableControlAndChildren(control, !busy);
    EnableControlAndChildren(equipButton, main->CanManageInventory());
}

void CUnitPanel::SyncTutorials(const TactUnit* main)
{
    // Hints come only from the panel that shows the main unit, or each soldier's clone would try
    // to raise them.
    if (!main || main != unit) return;
    TactGame& game = *TactGame::GetTactGame();
    if (game.missionCount == kTutorialStep) {
        RaiseFreshTutorial(kAttackTypesTutorial, groundAttack);
        RaiseFreshTutorial(kPanelTutorial, nullptr);
    }
    TutorialManager* tutorials = GetTutorialManager();
    // The request stays pending until the hint can be shown, so a full queue delays it and does
    // not lose it. The same conditions as in RaiseFreshTutorial are written out here because the
    // flag may be cleared only when the hint is really raised.
    if (game.focusHintPending && tutorials && !tutorials->IsProcessed(kSlotTutorial) &&
        tutorials->IsNoneQueued(kTutorialGroup)) {
        game.focusHintPending = false;
        // Without an information panel the hint points at the whole panel.
        RaiseTutorial(kSlotTutorial, infoPanel);
    }
}
