/*
 * Turns numbered input actions into calls on the battle, its selection and its cameras. A press is
 * looked up in a table of action ranges, and the row's handler gets the action's offset within its
 * range; the rectangle buttons bypass the table. A release ends what a press began: camera motion,
 * a facing drag or the selection rectangle. The rectangle lives in TactControlState from press
 * through cursor motion to release, and units are picked only if the cursor moved beyond the drag
 * threshold.
 */
#include "TactGameLib/input/TactControlState.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/input/TactGameControl.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/animation/AnimSubject.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// Application commands posted with the battle window as parameter.
constexpr int32_t kQuickSaveCommand = 61, kQuickLoadCommand = 62, kEquipmentCommand = 68;
// DesktopWnd::SaveScreenshot's formats: 1 is TGA, any other JPEG.
constexpr int kJpegScreenshot = 0;
constexpr int32_t kCursorMoveRectangle = 96, kCursorMoveFacing = 151, kModifierValue = 109;

// What a pressed action acts on: `offset` is the action's place in its
// range (the slot, the speed step, the plan mode ...).
struct SPressContext {
    // Handlers use both references unchecked, because InputTarget has found the game and a camera
    // manager before a context is built.
    TactGame& game;
    CameraMng& cameras;
    int32_t action;
    int32_t offset;
    // The cursor position as received; only the rectangle code flips y.
    int32_t x, y;
};
using PressHandler = void (*)(SPressContext&);

// Both ends are inclusive, and a row of one action gives its handler offset 0.
struct SActionRange {
    int32_t first, last;
    PressHandler press;
};

void SaveScreenshot(SPressContext&)
{
    BasicApp* app = BasicApp::GetApp();
    if (DesktopWnd* desktop = app ? app->GetMainWindow() : nullptr) desktop->SaveScreenshot(kJpegScreenshot);
}

// Passes the action number itself, not the offset: the camera manager uses the same numbers for
// these rows.
void StartCamera(SPressContext& c) { c.cameras.StartCameraAction(c.action); }

void StartFreeRotation(SPressContext& c)
{
    // Stays set until OnActionReleased sees kFreeRotateAction.
    c.game.freeRotateActive = true;
    c.cameras.StartCameraAction(CameraMng::kFreeRotateAction);
}

void SwitchCamera(SPressContext& c)
{
    // Indexed by the offset without a bounds check, so it needs one entry for each action from 20
    // to 22: action 21 has offset 1 and gives the first-person camera.
    static constexpr int32_t kTypes[] = {CameraMng::kAutoCamera, CameraMng::kFirstPersonCamera, CameraMng::kFreeCamera};
    c.cameras.SetCameraType(kTypes[c.offset]);
}

void SwitchAltCamera(SPressContext& c)
{
    // Action 138 has offset 0 and takes the second camera; 139 has offset 1 and does not.
    c.cameras.useSecondAltCamera = c.offset == 0;
    c.cameras.SetCameraType(CameraMng::kAltSceneCamera);
}

void ToggleDetailedView(SPressContext& c)
{
    CUnitInfoPanel* panel = tactcontrol::CurrentInfoPanel();
    if (!panel) return;
    // With no unit or several selected, the action always leaves the detailed view instead of
    // toggling it.
    const bool one = c.game.GetSelection()->GetUnitCount() == 1;
    panel->SetDetailedView(one && !panel->IsDetailedView());
}

void ChangeInfoPage(SPressContext& c)
{
    CUnitInfoPanel* panel = tactcontrol::CurrentInfoPanel();
    if (!panel) return;
    if (c.offset == 0)
        panel->ShowNextPage();
    else
        panel->ShowPreviousPage();
}

void ChangeClock(SPressContext& c)
{
    // Action 28 unpauses, 29 pauses and 30 toggles.
    switch (c.offset) {
    case 0: c.game.Unpause(); break;
    case 1: c.game.Pause(); break;
    default: c.game.TogglePause(); break;
    }
}

void ChangeLevel(SPressContext& c)
{
    if (c.offset == 0)
        c.game.LevelDown(false);
    else
        c.game.LevelUp(false);
}

// Slot selection: the only selected unit's own slot centres the camera on
// it instead of selecting it again.
void SelectSlotOnly(SPressContext& c)
{
    const CSelection& selected = *c.game.GetSelection();
    const UnitMng* units = TactGame::GetUnitMng();
    const TactUnit* slotUnit = units ? units->GetUnitBySlot(c.offset) : nullptr;
    // A slot without a unit also goes to the plain selection below.
    if (slotUnit && selected.GetUnitCount() == 1 && selected.IsSelected(slotUnit->id))
        c.game.SelectSlotAndFocus(c.offset);
    else
        c.game.SelectSlot(c.offset, false, false);
}

void OpenEquipment(SPressContext&)
{
    const CUnitInfoPanel* panel = tactcontrol::CurrentInfoPanel();
    const TactUnit* unit = panel ? panel->GetUnit() : nullptr;
    // The unit is the one the info panel shows, not one looked up in the selection. A negative
    // slot means it has no place among the equipment slots.
    if (!unit || unit->slot < 0 || !unit->CanManageInventory()) return;
    if (TactEquipSlots* slots = TactGame::GetEquipSlots()) slots->SelectSlot(unit->slot);
    tactcontrol::ReleaseCameraInput();
    tactcontrol::PostWindowCommand(kEquipmentCommand);
}

// The order button with its variant (0 plain, 1 Shift, 2 Alt), then the
// facing drag from the same point.
void OrderAtCursor(SPressContext& c, int32_t variant)
{
    c.game.OrderAtCursor(c.x, c.y, variant);
    // Cursor action 151 moves this drag, and the release of 88, 92 or 93 ends it.
    c.game.StartFacingDrag(c.x, c.y);
}

// Action 89 passes false and false, 90 true and false, 91 true and true.
void SelectAtCursor(SPressContext& c) { c.game.SelectAtCursor(c.x, c.y, c.offset > 0, c.offset > 1); }

void PlanWeaponMode(SPressContext& c) { c.game.GetSelection()->SetFireMode(c.offset); }

void SetCursorMode(SPressContext& c)
{
    // The values are not the offsets: action 120 has offset 3 and sets mode 4. A wider row in the
    // table needs a longer array here.
    static constexpr int32_t kModes[] = {0, 1, 2, 4};
    c.game.cursorMode = kModes[c.offset];
}

void SetMoveStance(SPressContext& c)
{
    // Action 121 sets 1, 122 sets 2 and 123 sets 4.
    static constexpr int32_t kModes[] = {1, 2, 4};
    c.game.GetSelection()->SetMoveStance(kModes[c.offset]);
}

void SetAttackMode(SPressContext& c) { c.game.GetSelection()->SetAttackMode(c.offset); }

// The rows with a meaning, in action order; every other row does nothing
// (23 belongs to the battle window, 96 and 151 arrive as cursor motion,
// 109 as a value).
constexpr SActionRange kPressedActions[] = {
    {1, 1, SaveScreenshot},
    {2, 2, [](SPressContext&) { tactcontrol::PostWindowCommand(kQuickLoadCommand); }},
    {3, 3, [](SPressContext&) { tactcontrol::PostWindowCommand(kQuickSaveCommand); }},
    {4, 15, StartCamera},
    {16, 16, StartFreeRotation},
    {17, 19, StartCamera},
    {20, 22, SwitchCamera},
    {24, 24,
     [](SPressContext&) {
         if (CTactGameWnd* battleWindow = CTactGameWnd::Get()) battleWindow->ToggleMinimapOrientation();
     }},
    {25, 25, ToggleDetailedView},
    {26, 27, ChangeInfoPage},
    {28, 30, ChangeClock},
    {31, 32, ChangeLevel},
    {33, 35, [](SPressContext& c) { c.game.ShowLevel(c.offset); }},
    {37, 37, [](SPressContext& c) { c.game.SelectAllSlots(); }},
    {38, 40, [](SPressContext& c) { c.game.GetSelection()->SaveSelection(c.offset); }},
    {41, 43, [](SPressContext& c) { c.game.GetSelection()->RestoreSelection(c.offset); }},
    {44, 50, SelectSlotOnly},
    {51, 57, [](SPressContext& c) { c.game.SelectSlot(c.offset, true, false); }},
    {58, 64, [](SPressContext& c) { c.game.SelectSlot(c.offset, true, true); }},
    {65, 71, [](SPressContext& c) { c.game.SelectSlotAndFocus(c.offset); }},
    {72, 78, [](SPressContext& c) { c.game.LookAtSeenUnit(c.offset, true); }},
    {79, 85, [](SPressContext& c) { c.game.LookAtSeenUnit(c.offset, false); }},
    {87, 87, OpenEquipment},
    {88, 88, [](SPressContext& c) { OrderAtCursor(c, 0); }},
    {89, 91, SelectAtCursor},
    {92, 92, [](SPressContext& c) { OrderAtCursor(c, 2); }},
    {93, 93, [](SPressContext& c) { OrderAtCursor(c, 1); }},
    {97, 99, [](SPressContext& c) { c.game.GetSelection()->TakeStance(c.offset); }},
    {103, 105, [](SPressContext& c) { c.game.GetSelection()->SwapHands(c.offset); }},
    {106, 108, [](SPressContext& c) { c.game.GetSelection()->Reload(c.offset); }},
    {111, 114, PlanWeaponMode},
    {115, 115, [](SPressContext& c) { c.game.GetSelection()->CancelOrders(); }},
    {116, 116, [](SPressContext& c) { c.game.GetSelection()->UndoLastOrder(); }},
    {117, 120, SetCursorMode},
    {121, 123, SetMoveStance},
    {124, 126, [](SPressContext& c) { c.game.GetSelection()->SetStandStance(2 - c.offset); }},
    {127, 129, SetAttackMode},
    {130, 132, [](SPressContext& c) { c.game.SetSpeed(c.offset + 1); }},
    {133, 133, [](SPressContext& c) { c.game.MoveUnitToCursor(c.x, c.y); }},
    // A developers' switch the key-mapping table forces a shortcut for;
    // nothing reads it.
    {135, 135, [](SPressContext& c) { c.game.debugInfo.action135Switch = !c.game.debugInfo.action135Switch; }},
    {138, 139, SwitchAltCamera},
    {168, 170, [](SPressContext& c) { c.game.SetSpeed(c.offset + 1); }},
    {174, 174, [](SPressContext& c) { c.game.SpeedUp(); }},
    {175, 175, [](SPressContext& c) { c.game.SlowDown(); }},
};

// Finds the first row whose last action is not below the given one, then checks that the row also
// starts early enough. This holds only while the rows are sorted and do not overlap. Action 23
// stops at the row of 24, fails the second check and gives null; 176 lies past the last row and
// gives null too.
const SActionRange* FindPressed(int32_t action)
{
    const auto found = std::find_if(std::begin(kPressedActions), std::end(kPressedActions),
                                    [action](const SActionRange& range) { return action <= range.last; });
    return found != std::end(kPressedActions) && action >= found->first ? found : nullptr;
}

// The battle's game and camera manager, or null when input has nothing to act on.
TactGame* InputTarget()
{
    TactGame* game = TactGame::GetTactGame();
    return game && TactGame::GetCameraMng() ? game : nullptr;
}

// Narrower than the camera rows of the table: 14 and 15 start a camera action as presses but are
// not accepted as camera keys.
bool IsStartingCameraKey(int32_t action) { return (action >= 4 && action <= 13) || (action >= 16 && action <= 19); }

bool IsStoppedCameraAction(int32_t action) { return action >= 4 && action <= 17; }

// These must match the rows that call OrderAtCursor, since each of those presses starts a facing
// drag that its release has to end.
bool IsOrderButton(int32_t action) { return action == 88 || action == 92 || action == 93; }

// 94 starts a new selection, 95 adds to the present one.
bool IsRectangleButton(int32_t action) { return action == 94 || action == 95; }

// The body's two reference points: a humanoid's head and its feet point
// (the root at the lower toe's height), the position twice for other
// bodies and for units without a body.
void ReferencePoints(const TactUnit& unit, jrx::SVec3 points[2])
{
    // Set before the check below, so that the early return leaves both points filled.
    points[0] = points[1] = unit.GetPosition();
    const UnitAnimSubject* subject = unit.GetSubject();
    if (!subject || !subject->HasBone(0)) return;
    subject->GetHeadPosition(points[0]);
    subject->GetGroundPosition(points[1]);
}

}  // namespace

void TactControlState::OnActionPressed(int32_t action, int32_t x, int32_t y)
{
    TactGame* game = InputTarget();
    if (!game) return;
    // Handled here and not in the table, because the rectangle is state of this object and a table
    // handler receives only the context.
    if (IsRectangleButton(action)) {
        PressRectangle(action == 95, x, y);
        return;
    }
    const SActionRange* range = FindPressed(action);
    if (!range) return;
    // Action 46 lies in the row 44 to 50 and gets offset 2, so SelectSlotOnly works on slot 2.
    SPressContext context{*game, *TactGame::GetCameraMng(), action, action - range->first, x, y};
    range->press(context);
}

void TactControlState::OnActionReleased(int32_t action, int32_t x, int32_t y)
{
    TactGame* game = InputTarget();
    if (!game) return;
    CameraMng& cameras = *TactGame::GetCameraMng();
    // Tested ahead of the general camera range, so that this release also clears the flag its
    // press has set.
    if (action == CameraMng::kFreeRotateAction) {
        game->freeRotateActive = false;
        cameras.StopCameraAction(action);
    } else if (IsStoppedCameraAction(action)) {
        cameras.StopCameraAction(action);
    } else if (IsOrderButton(action)) {
        game->EndFacingDrag(x, y);
    } else if (IsRectangleButton(action)) {
        // The release of either button ends the rectangle; whether it adds was stored at the
        // press.
        ReleaseRectangle(*game, x, y);
    }
}

void TactControlState::OnCursorMoved(int32_t action, int32_t x, int32_t y)
{
    TactGame* game = InputTarget();
    if (!game) return;
    // Motion without a press behind it is dropped: the rectangle needs selectArmed, the facing
    // drag needs dragActive.
    if (action == kCursorMoveRectangle && selectArmed) MoveRectangle(x, y);
    if (action == kCursorMoveFacing && game->dragActive) game->MoveFacingDrag(x, y);
}

void TactControlState::OnActionValue(int32_t action, int32_t value)
{
    // Asks for the game alone, so the modifier is kept up to date even while there is no camera
    // manager.
    TactGame* game = TactGame::GetTactGame();
    if (game && action == kModifierValue) game->planModifier = value;
}

// Returns true only when the key was taken. The press table is not consulted here, so the
// free-rotation flag has to be set as StartFreeRotation sets it.
bool TactControlState::OnCameraKey(int32_t action)
{
    TactGame* game = InputTarget();
    if (!game || !IsStartingCameraKey(action)) return false;
    if (action == CameraMng::kFreeRotateAction) game->freeRotateActive = true;
    TactGame::GetCameraMng()->StartCameraAction(action);
    return true;
}

// Clears the corners as well as the two flags. selectAdditive can keep its old value, because each
// press sets it again before it is read.
void TactControlState::Reset()
{
    selectArmed = selectDragging = false;
    selectStartX = selectStartY = selectEndX = selectEndY = 0;
}

// Later motion is then ignored until the next press, and a late release picks nothing, since it
// acts on selectDragging.
void TactControlState::CancelSelect() { selectArmed = selectDragging = false; }

void TactControlState::PressRectangle(bool additive, int32_t x, int32_t y)
{
    selectArmed = true;
    selectDragging = false;
    selectAdditive = additive;
    selectStartX = selectEndX = x;
    // The y axis is flipped here and at each later update, so that both corners compare directly
    // with projected points: in a window 1080 high, y 100 is stored as 980.
    selectStartY = selectEndY = windowHeight - y;
    tactcontrol::SetEdgeScrolling(true);
}

void TactControlState::MoveRectangle(int32_t x, int32_t y)
{
    const int32_t flippedY = windowHeight - y;
    if (!selectDragging) {
        const double dx = static_cast<double>(x) - selectStartX, dy = static_cast<double>(flippedY) - selectStartY;
        // The distance loses its fraction before the comparison, so a drag starts only at a full
        // pixel beyond kDragThreshold. Once it has started the test is skipped, and moving back
        // near the start does not end it.
        if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) <= kDragThreshold) return;
        selectDragging = true;
        // Off while the rectangle is being drawn; ReleaseRectangle turns it on again.
        tactcontrol::SetEdgeScrolling(false);
    }
    selectEndX = x;
    selectEndY = flippedY;
}

void TactControlState::ReleaseRectangle(TactGame& game, int32_t x, int32_t y)
{
    // A press and release within the threshold leaves the selection as it was.
    if (selectDragging) {
        tactcontrol::SetEdgeScrolling(true);
        // The release point is the final corner, even if no motion was reported there.
        selectEndX = x;
        selectEndY = windowHeight - y;
        PickUnitsInRectangle(game);
        selectDragging = false;
    }
    selectArmed = false;
}

bool TactControlState::ContainsPixel(float x, float y) const
{
    // Sorting the corners lets the drag run in any direction: from x 300 to x 120 gives left 120
    // and right 300. The edges count as inside.
    const auto [left, right] = std::minmax(selectStartX, selectEndX);
    const auto [bottom, top] = std::minmax(selectStartY, selectEndY);
    return x >= static_cast<float>(left) && x <= static_cast<float>(right) && y >= static_cast<float>(bottom) &&
           y <= static_cast<float>(top);
}

void TactControlState::PickUnitsInRectangle(TactGame& game) const
{
    const jrx::UScene* scene = TactGame::GetEngineScene();
    const UnitMng* units = TactGame::GetUnitMng();
    if (!scene || !units) return;
    const float width = static_cast<float>(windowWidth);
    const float height = static_cast<float>(windowHeight);
    const CSelection& selection = *game.GetSelection();
    // Turns true after the first pick, so that a new selection replaces the old one with its first
    // unit and adds the others. If no unit lies inside, the old selection stays.
    bool additive = selectAdditive;
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits()) {
        // Units without a slot cannot be picked. Selected ones are skipped only while adding,
        // because the first pick of a new selection must go through even for a unit already
        // selected.
        if (!unit || unit->slot < 0 || (additive && selection.IsSelected(unit->id))) continue;
        jrx::SVec3 points[2];
        ReferencePoints(*unit, points);
        // One point inside is enough, so a humanoid counts when only its head or only its feet are
        // covered.
        const bool inside = std::any_of(std::begin(points), std::end(points), [&](const jrx::SVec3& point) {
            // Points on the camera plane do not project and stay outside.
            float fx = -1.0f, fy = -1.0f, depth = 0.0f;
            scene->ProjectToScreen(point, fx, fy, depth);
            // The projection gives fractions of the window, scaled here to pixels: with viewLeft
            // 100 and width 1600, an fx of 0.25 becomes 500.
            return ContainsPixel(static_cast<float>(viewLeft) + fx * width, fy * height);
        });
        if (!inside) continue;
        game.SelectSlot(unit->slot, additive, false);
        additive = true;
    }
}
