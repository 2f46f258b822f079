// The battle's input controller on the battle tests' fixture with a scene
// whose only camera notes its commands (every camera type names it before
// the camera manager's Init): the pressed actions against what they do,
// the selection rectangle through a camera looking straight down, the
// releases, the order button and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/input/TactGameControl.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactSquad.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

// The height also turns y around: the controller counts rectangle corners from the bottom edge, so
// a cursor y of 100 is expected back as 600 - 100 = 500.
constexpr int32_t kWidth = 800, kHeight = 600;

// The engine camera commands the spy was given, as "Camera <code>".
std::vector<std::string>& CameraCommands()
{
    // One list serves all spies and outlives them, so what an earlier test or setup step noted
    // stays in it until someone clears it. SetUp, Soldier and the action table do that before they
    // measure.
    static std::vector<std::string> commands;
    return commands;
}

// Notes the engine camera commands it is given in CameraCommands.
class SpyCamera : public jrx::ControllableCamera {
public:
    uint8_t OnCommand(int code) override
    {
        CameraCommands().push_back("Camera " + std::to_string(code));
        return 0;
    }
};

// What a camera switch sends to the new camera: slow mode on and off.
const std::vector<std::string> kSwitched{"Camera 34", "Camera 35"};

// The tests mostly call the control state directly through State(). The few that go through the
// game itself check what it lets pass, for instance while suspended.
class Controller : public battletest::Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        game->controlState.SetWindowSize(kWidth, kHeight);
        TactScene& scene = *game->CreateTactScene();
        scene.CreateScene(false);
        // Index 0 is taken until the list is empty, because removing a camera shifts the rest
        // down. The pointer must be fetched before the removal, after which index 0 names another
        // camera or none, and the delete comes last so that the scene never holds a dead camera.
        while (scene.GetCameraCount() > 0) {
            jrx::SceneCamera* camera = scene.GetScene()->GetCamera(0);
            scene.RemoveCamera(0);
            delete camera;
        }
        spy = new SpyCamera;
        scene.AddCameraAndSelect(spy);
        // Selecting a camera can itself send commands to it. Clearing last makes a test start from
        // an empty list.
        CameraCommands().clear();
    }
    void TearDown() override { Battle::TearDown(); }
    // A unit of the player squad in `slot` standing on (x, y), selected when `select`.
    TactUnit& Soldier(int slot, bool select, int x = 1, int y = 1)
    {
        TactUnit& unit = AddUnit();
        PlayerSquad().AddUnit(unit.id, slot);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        if (select) game->GetSelection()->AddUnit(unit.id);
        // Placing and selecting the unit are preparation, so whatever they sent to the camera is
        // dropped here. A test that wants to keep its own notes must therefore create its soldiers
        // first.
        Calls().clear();
        return unit;
    }
    // A camera 1500 above (400, 400) looking straight down, north up,
    // made the scene's current one.
    void LookDown()
    {
        // The view runs along -z, so the up vector has to be a horizontal one; +y puts north at
        // the top of the window. Apply and UpdateFrustum are called by hand because no frame runs
        // between this and the projecting or picking that follows. From here on the spy is no
        // longer the current camera.
        auto* camera = new jrx::SceneCamera;
        camera->LookAt({400.0f, 400.0f, 1500.0f}, {400.0f, 400.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(game->GetTactScene()->AddCameraAndSelect(camera), 0);
        camera->Apply();
        camera->UpdateFrustum();
    }
    // Where the unit shows in the window: pixels from the top-left corner.
    void PixelOf(const TactUnit& unit, int32_t& x, int32_t& y) const
    {
        float fx = 0.0f, fy = 0.0f, depth = 0.0f;
        TactGame::GetEngineScene()->ProjectToScreen(unit.GetPosition(), fx, fy, depth);
        // The projection gives fractions of the window with y growing upwards, while the
        // controller is fed y growing downwards. A unit at fy = 0.25 is thus at pixel row 600 -
        // 150 = 450. The casts cut off the fraction, so a result can be a pixel off, which the
        // margins of the rectangles allow for.
        x = static_cast<int32_t>(fx * kWidth);
        y = kHeight - static_cast<int32_t>(fy * kHeight);
    }
    TactControlState& State() { return game->controlState; }
    CameraMng& Cameras() { return *TactGame::GetCameraMng(); }
    static std::vector<std::string>& Calls() { return CameraCommands(); }
    // Press and release of a rectangle from (x0, y0) over (x1, y1).
    void Drag(int32_t action, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        // The single motion goes straight to the end corner, so the drag distance is that between
        // the two corners. Motion is reported as action 96 whichever action started the rectangle.
        State().OnActionPressed(action, x0, y0);
        State().OnCursorMoved(96, x1, y1);
        State().OnActionReleased(action, x1, y1);
    }

    jrx::FakeCameraHost host;
    SpyCamera* spy = nullptr;
};

TEST_F(Controller, PressedActionsAgainstWhatTheyDo)
{
    TactUnit& first = Soldier(0, true);
    // Slot 6 decides which rows find this unit. Actions from 44 on select by slot, so 50 is 44 + 6
    // and picks it, while 51 means the empty slot 7 and leaves the first unit selected. The same
    // holds from 65 on, where 71 is 65 + 6 and also asks for the camera to centre.
    TactUnit& second = Soldier(6, false, 2, 2);
    game->planModifier = 2;
    const std::string firstId = std::to_string(first.id);
    using Check = std::function<bool()>;
    // The calls are compared exactly, so an empty list means that the camera must have been sent
    // nothing. A row with neither calls nor a check states that the action has no effect, and gets
    // the extra comparisons at the end of the loop.
    struct SCase {
        int32_t action;
        std::vector<std::string> calls;
        Check check;  // null: none beyond the calls
    };
    // These helpers return closures that run long after the helper has returned, so the expected
    // value is captured by copy. The units and the selection may be captured by reference, since
    // they live until the end of the test.
    const auto speedIs = [this](int32_t speed) { return Check([this, speed] { return game->gameSpeed == speed; }); };
    const auto cameraIs = [this](int32_t type) {
        return Check([this, type] { return Cameras().GetCameraType() == type; });
    };
    const auto modeIs = [this](int32_t mode) { return Check([this, mode] { return game->cursorMode == mode; }); };
    const auto attackModeIs = [&](int32_t mode) {
        return Check([&, mode] { return first.planingAttackMode == mode && second.planingAttackMode == 0; });
    };
    CSelection& selection = *game->GetSelection();
    // The vectors are compared element by element, so the order in which the units were selected
    // counts as well as which ones they are.
    const auto selected = [&](std::vector<int32_t> ids) {
        return Check([&, ids] { return selection.unitsIds == ids; });
    };
    // The order reached the selected unit alone.
    const Check plannedFirst = [&] { return first.plannedStateChanged && !second.plannedStateChanged; };
    const SCase cases[] = {
        {1, {}, nullptr},  // no application window to take the screenshot
        // No battle window to post to, or to give its info panel.
        {2, {}, nullptr},
        {3, {}, nullptr},
        {4, {"Camera 20"}, nullptr},
        {15, {"Camera 32"}, nullptr},
        {16, {"Camera 1"}, [this] { return game->freeRotateActive; }},
        {17, {"Camera 34"}, nullptr},
        {19, {"Camera 38"}, nullptr},
        {20, kSwitched, cameraIs(CameraMng::kAutoCamera)},
        {21, kSwitched, cameraIs(CameraMng::kFirstPersonCamera)},
        {22, kSwitched, cameraIs(CameraMng::kFreeCamera)},
        {24, {}, nullptr},  // no battle window to turn the minimap
        {25, {}, nullptr},
        {26, {}, nullptr},
        {27, {}, nullptr},
        {29, {}, speedIs(0)},
        {30, {}, speedIs(0)},
        {37, {}, selected({first.id, second.id})},
        {38, {}, [&] { return selection.savedSelections[0].unitsIds == std::vector<int32_t>{first.id}; }},
        {43, {}, selected({first.id})},
        {50, {}, [&] { return selected({second.id})() && !game->focusHintPending; }},
        {51, {}, selected({first.id})},
        {57,
         {},
         [&] {
             // The list keeps the first unit in front although the second has become the main one,
             // so the main unit cannot be read off as the first id.
             return selected({first.id, second.id})() && selection.GetMainUnit() == &second;
         }},
        {58, {}, selected({})},
        {64, {}, selected({first.id, second.id})},
        {71, {}, [&] { return selected({second.id})() && game->focusHintPending; }},
        {97, {}, plannedFirst},
        {99, {}, plannedFirst},
        {103, {}, plannedFirst},
        {105, {}, plannedFirst},
        {106, {}, plannedFirst},
        {108, {}, plannedFirst},
        {111, {}, plannedFirst},
        {114, {}, plannedFirst},
        {115, {}, [&] { return !first.plannedStateChanged && first.planner->plan.Last(); }},
        {116, {}, [&] { return first.planner->plan.Last() != nullptr; }},
        {117, {}, modeIs(0)},
        {118, {}, modeIs(1)},
        {119, {}, modeIs(2)},
        {120, {}, modeIs(4)},
        {121, {}, [&] { return first.planingMoveStanceMode == 1 && second.planingMoveStanceMode == 2; }},
        {123, {}, [&] { return first.planingMoveStanceMode == 4; }},
        {124, {}, [&] { return first.planingStandStanceMode == 2 && second.planingStandStanceMode == 0; }},
        {126, {}, [&] { return first.planingStandStanceMode == 0; }},
        {128, {}, attackModeIs(1)},
        {129, {}, attackModeIs(2)},
        {130, {}, speedIs(1)},
        {132, {}, speedIs(3)},
        {168, {}, speedIs(1)},
        {170, {}, speedIs(3)},
        {174, {}, speedIs(3)},
        {175, {}, speedIs(1)},
        {135, {}, [this] { return game->debugInfo.action135Switch; }},
        {138, kSwitched, [this] { return Cameras().useSecondAltCamera && Cameras().GetCameraType() == 1; }},
        {139, kSwitched, [this] { return !Cameras().useSecondAltCamera && Cameras().GetCameraType() == 1; }},
        // Rows without a meaning here, and numbers outside the table.
        {0, {}, nullptr},
        {23, {}, nullptr},
        {36, {}, nullptr},
        {86, {}, nullptr},
        {96, {}, nullptr},
        {109, {}, nullptr},
        {151, {}, nullptr},
        {176, {}, nullptr},
        {-4, {}, nullptr},
        {100000, {}, nullptr},
    };
    for (const SCase& c : cases) {
        // Speed 2 is a value that none of the speed rows expects: they want 0, 1 or 3, so a press
        // that does nothing fails them.
        game->SetSpeed(2);
        Cameras().SetCameraType(CameraMng::kDebugCamera);
        Cameras().useSecondAltCamera = false;
        game->cursorMode = 4;
        game->freeRotateActive = game->focusHintPending = game->debugInfo.action135Switch = false;
        first.planingAttackMode = second.planingAttackMode = 0;
        // The standing stance comes first and the moving stance second. That is why the rows for
        // 121 and 124 expect the unselected unit to still have 2 for moving and 0 for standing.
        first.SetPlanningStances(0, 2);
        second.SetPlanningStances(0, 2);
        first.plannedStateChanged = second.plannedStateChanged = false;
        first.commanderTime = second.commanderTime = 0;
        selection.Clear();
        selection.AddUnit(first.id);
        // A full set of empty groups is put back, so the check of action 38 can index group 0 and
        // finds there what this press stored, not what an earlier row left.
        selection.savedSelections.assign(CSelection::kGroups, SavedSelection{});
        // This has to follow the reset of the camera type, as switching from the type an earlier
        // row left sends the very commands that the rows for 20 to 22 expect.
        Calls().clear();
        State().OnActionPressed(c.action, 10, 10);
        EXPECT_EQ(Calls(), c.calls) << "action " << c.action;
        if (c.check) {
            EXPECT_TRUE(c.check()) << "action " << c.action;
        }
        // Without this a row that expects nothing would pass even if the action quietly changed
        // something. Speed, camera type and cursor mode must still have the values set at the top
        // of the loop.
        if (!c.check && c.calls.empty()) {
            EXPECT_EQ(game->gameSpeed, 2) << "action " << c.action;
            EXPECT_EQ(Cameras().GetCameraType(), CameraMng::kDebugCamera) << "action " << c.action;
            EXPECT_EQ(game->cursorMode, 4) << "action " << c.action;
        }
    }
}

TEST_F(Controller, SlotSelectionCentresOnTheOnlySelectedUnitsOwnSlot)
{
    const TactUnit& first = Soldier(0, true);
    const TactUnit& second = Soldier(1, false);
    // A reference to the live list, so it shows the result of each press without being fetched
    // again.
    const std::vector<int32_t>& ids = game->GetSelection()->unitsIds;
    // The first unit is already the whole selection and stands in slot 0, so choosing that slot
    // again changes no id and asks for centring instead.
    State().OnActionPressed(44, 0, 0);
    EXPECT_EQ(ids, std::vector<int32_t>{first.id});
    EXPECT_TRUE(game->focusHintPending) << "centred, as 65 does";
    // Cleared by hand, or the check after the next press would see the flag left by this one.
    game->focusHintPending = false;
    State().OnActionPressed(45, 0, 0);
    EXPECT_EQ(ids, std::vector<int32_t>{second.id});
    EXPECT_FALSE(game->focusHintPending);
    State().OnActionPressed(46, 0, 0);
    EXPECT_EQ(ids, std::vector<int32_t>{second.id}) << "an empty slot selects nothing";
}

TEST_F(Controller, AWeaponModeWithoutAWeaponIsRefusedInTheLogAndNoMainUnitDoesNothing)
{
    // Pressed before any soldier exists, so there is no main unit. The exact comparison after the
    // second press then shows that one refusal was logged in all.
    State().OnActionPressed(112, 0, 0);
    EXPECT_TRUE(LoggedTypes().empty());
    Soldier(0, true);
    State().OnActionPressed(112, 0, 0);
    EXPECT_EQ(LoggedTypes(), (std::vector<std::string>{"UNIT_ATTACK_NO_TOOL"}));
}

TEST_F(Controller, TheRectangleSelectsTheSquadUnitsInsideOnceDraggedBeyondTenPixels)
{
    // The camera must be in place before PixelOf is asked, because it projects through the scene's
    // current camera.
    LookDown();
    TactUnit& near = Soldier(0, false, 1, 1);
    TactUnit& far = Soldier(1, false, 6, 6);
    // Field (2, 2) lies between the two soldiers, so a rectangle around both also covers this
    // unit. Its absence from the selection is then due to the missing squad slot and not to its
    // position.
    TactUnit& outsider = AddUnit();
    outsider.Place(SFieldId{2, 2, 0}, 0, false, false);
    int32_t nearX = 0, nearY = 0, farX = 0, farY = 0, outX = 0, outY = 0;
    PixelOf(near, nearX, nearY);
    PixelOf(far, farX, farY);
    PixelOf(outsider, outX, outY);
    ASSERT_NE(nearX, farX);

    // A press and a motion of exactly 10 pixels (6, 8) select nothing, 11 is a drag.
    Drag(94, nearX - 3, nearY - 4, nearX + 3, nearY + 4);
    EXPECT_FALSE(State().selectArmed);
    EXPECT_FALSE(State().selectDragging) << "armed, never dragged";
    // The same 10 pixels again, this time looked at before the release. After Drag the flag could
    // be false merely because the release had reset it.
    State().OnActionPressed(94, nearX - 3, nearY - 4);
    State().OnCursorMoved(96, nearX + 3, nearY + 4);
    EXPECT_FALSE(State().selectDragging);
    // The end is now 11 pixels right and 8 below the start, about 13.6 in all, which is past the
    // limit of 10.
    State().OnCursorMoved(96, nearX + 8, nearY + 4);
    EXPECT_TRUE(State().selectDragging);
    State().OnActionReleased(94, nearX + 8, nearY + 4);
    const std::vector<int32_t>& ids = game->GetSelection()->unitsIds;
    EXPECT_EQ(ids, std::vector<int32_t>{near.id});
    EXPECT_FALSE(State().selectArmed || State().selectDragging);

    // Both units, corners in either order; the outsider has no slot. The
    // first pick replaces the selection, the later ones add.
    const std::vector<int32_t> both{near.id, far.id};
    // Min and max are used because the projection decides which unit shows further left or higher.
    // The margin of 5 pixels keeps the outermost unit off the edge of the rectangle.
    const int32_t left = std::min({nearX, farX, outX}) - 5, right = std::max({nearX, farX, outX}) + 5;
    const int32_t top = std::min({nearY, farY, outY}) - 5, bottom = std::max({nearY, farY, outY}) + 5;
    // The drags go down to the right, up to the left and up to the right. The ids come out in the
    // same order each time, so it does not depend on where the drag began.
    const int32_t corners[][4] = {{left, top, right, bottom}, {right, bottom, left, top}, {left, bottom, right, top}};
    for (const auto& corner : corners) {
        game->GetSelection()->Clear();
        Drag(94, corner[0], corner[1], corner[2], corner[3]);
        EXPECT_EQ(ids, both);
    }
}

TEST_F(Controller, AnAdditiveRectangleKeepsTheSelectedAndAnEmptyOneChangesNothing)
{
    LookDown();
    TactUnit& chosen = Soldier(0, true, 1, 1);
    TactUnit& other = Soldier(1, false, 1, 2);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PixelOf(chosen, x0, y0);
    PixelOf(other, x1, y1);
    const std::vector<int32_t>& ids = game->GetSelection()->unitsIds;
    // The units stand in the same column, so their pixels may have the same x. The margin of 20 on
    // both sides still makes the rectangle about 40 wide, well beyond the 10 pixels a drag needs.
    Drag(95, std::min(x0, x1) - 20, std::min(y0, y1) - 20, std::max(x0, x1) + 20, std::max(y0, y1) + 20);
    const std::vector<int32_t> both{chosen.id, other.id};
    EXPECT_EQ(ids, both) << "the selected unit is not toggled";
    // From corner to corner this is about 42 pixels, so it is a real drag with the replacing
    // action 94. The selection survives because nothing was picked, not because the drag was too
    // short.
    Drag(94, 0, 0, 30, 30);  // a corner of the window without units
    EXPECT_EQ(ids, both) << "the selection is kept";
}

TEST_F(Controller, CursorMotionMovesOnlyAnArmedRectangle)
{
    // A motion without a press must not even store the end point, which therefore still reads 0.
    State().OnCursorMoved(96, 300, 300);
    EXPECT_FALSE(State().selectArmed || State().selectDragging);
    EXPECT_EQ(State().selectEndX, 0);
    State().OnActionPressed(94, 100, 100);
    EXPECT_EQ(State().selectStartY, kHeight - 100) << "y counted from the bottom edge";
    State().OnCursorMoved(96, 300, 200);
    EXPECT_EQ(State().selectEndX, 300);
    EXPECT_EQ(State().selectEndY, kHeight - 200);
    // The rectangle is armed and 200 pixels wide when the game is suspended, so both flags were
    // set and have to be dropped without a release.
    game->Suspend();
    EXPECT_FALSE(State().selectArmed || State().selectDragging) << "suspending drops the rectangle";
}

TEST_F(Controller, QuickLoadAndSaveAreNoCameraKeys)
{
    EXPECT_FALSE(game->GetGameControl()->OnCameraKeyBinding(2));
    EXPECT_FALSE(game->GetGameControl()->OnCameraKeyBinding(3));
    EXPECT_FALSE(game->GetGameControl()->OnCameraKeyBinding(14));
    // Checked before action 16 is tried, so a command sent by one of the three refused actions
    // cannot be mistaken for the one that follows.
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(game->GetGameControl()->OnCameraKeyBinding(16));
    EXPECT_TRUE(game->freeRotateActive);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Camera 1"}));
}

TEST_F(Controller, ReleasesStopTheCameraActionsUpToSeventeen)
{
    // Set by hand because no press comes before the releases; one of them has to end the free
    // rotation.
    game->freeRotateActive = true;
    // Eighteen releases yield fourteen commands: 3 and those from 18 on send nothing. The last two
    // commands, 2 and 35, end what pressing 16 and 17 began with 1 and 34.
    for (int32_t action = 3; action <= 20; ++action) State().OnActionReleased(action, 0, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Camera 27", "Camera 27", "Camera 29", "Camera 29", "Camera 16",
                                                 "Camera 16", "Camera 17", "Camera 17", "Camera 28", "Camera 28",
                                                 "Camera 33", "Camera 33", "Camera 2", "Camera 35"}));
    EXPECT_FALSE(game->freeRotateActive);
}

TEST_F(Controller, TheOrderButtonStartsAFacingDragThatMotionAndReleaseCarryOn)
{
    LookDown();
    Soldier(0, true);
    // The three order actions must behave alike. The press lands in the middle of the window,
    // where the camera from LookDown sees the ground, and motion during this drag arrives as
    // action 151 instead of the rectangle's 96.
    for (const int32_t action : {88, 92, 93}) {
        State().OnActionPressed(action, 400, 300);
        EXPECT_TRUE(game->dragActive) << action;
        State().OnCursorMoved(151, 600, 300);
        EXPECT_TRUE(game->dragActive) << action;
        State().OnActionReleased(action, 600, 300);
        EXPECT_FALSE(game->dragActive) << action;
    }
}

TEST_F(Controller, TheOrderButtonTakesTheCursorAsFractionsOfTheWindow)
{
    LookDown();
    Soldier(0, true);
    // The middle of any window is the ground point the camera looks at.
    const struct {
        // The presses fall on (400, 300), (200, 150) and (800, 300). All three must hit the same
        // ground point, which fails if the controller uses a fixed size or an earlier one. The
        // last window also has another aspect ratio.
        int32_t width, height;
    } windows[] = {{kWidth, kHeight}, {kWidth / 2, kHeight / 2}, {kWidth * 2, kHeight}};
    for (const auto& [width, height] : windows) {
        game->controlState.SetWindowSize(width, height);
        State().OnActionPressed(88, width / 2, height / 2);
        EXPECT_NEAR(game->dragStart.x, 400.0f, 1.0f) << width;
        EXPECT_NEAR(game->dragStart.y, 400.0f, 1.0f) << width;
        // A quarter of the window to the right drags east; the release turns the unit.
        State().OnCursorMoved(151, width * 3 / 4, height / 2);
        EXPECT_EQ(game->dragFacing, 2) << width;
        State().OnActionReleased(88, width * 3 / 4, height / 2);
        // Read again after the release, which ends the drag but must leave the facing as the
        // motion set it.
        EXPECT_EQ(game->dragFacing, 2) << width;
        EXPECT_FALSE(game->dragActive);
    }
}

TEST_F(Controller, NothingReachesTheControllerWhileSuspendedOrWithoutCameras)
{
    // The calls below go through the game and would show if they got through: 117 would set cursor
    // mode 0, 109 the plan modifier and 94 would arm the rectangle.
    game->Suspend();
    game->OnActionPressed(117, 0, 0);
    game->OnActionPressed(2, 0, 0);
    game->OnActionValue(109, 1);
    EXPECT_TRUE(game->OnCameraKey(4)) << "taken at once";
    game->OnActionPressed(94, 0, 0);
    EXPECT_EQ(game->cursorMode, 4);
    EXPECT_EQ(game->planModifier, 0);
    EXPECT_FALSE(State().selectArmed);
    // Without a camera manager the state itself does nothing either.
    State().OnActionPressed(117, 0, 0);
    // The answers differ: the suspended game reports the key as taken, while the state reports
    // that it did nothing with it.
    EXPECT_FALSE(State().OnCameraKey(4));
    EXPECT_EQ(game->cursorMode, 4);
}

TEST_F(Controller, TheModifierValueSetsThePlanModifier)
{
    State().OnActionValue(109, 2);
    EXPECT_EQ(game->planModifier, 2);
    // The value differs from the one just set, so a modifier that wrongly listened to 110 would
    // show as 1.
    State().OnActionValue(110, 1);
    EXPECT_EQ(game->planModifier, 2);
}

}  // namespace
