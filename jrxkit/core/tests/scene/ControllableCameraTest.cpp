/*
 * Drives a ControllableCamera with commands and time steps and checks the angles, position and
 * zoom that result. Movement commands only set a velocity; Update turns it into motion, with the
 * time given in milliseconds. Mouse look and panning act on cursor positions or step vectors
 * instead. Where a fake host is used, it is declared before the camera and therefore outlives it.
 */
#include <gtest/gtest.h>

#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace jrx {
namespace {

// Pitch 0 looks straight down, -90 is level and -180 looks straight up. Five seconds of turning
// must end exactly on a limit, without overshoot or wrapping.
TEST(ControllableCamera, PitchStaysBetweenStraightDownAndStraightUp)
{
    FakeCameraHost host;
    ControllableCamera camera;
    camera.Execute(SceneCamera::cmdPitchPlus);
    camera.Update(5000);
    EXPECT_EQ(camera.GetPitch(), 0.0f);
    camera.Execute(SceneCamera::cmdPitchMinus);
    camera.Update(5000);
    EXPECT_EQ(camera.GetPitch(), -180.0f);
}

TEST(ControllableCamera, OrbitMovesLevelAndFreeMovementFollowsTheView)
{
    FakeCameraHost host;
    ControllableCamera camera;
    camera.SetAngles({-45.0f, 0.0f, 30.0f, 0.0f});
    // A zoom distance makes the camera orbit a pivot. Moving forward then shifts the pivot in the
    // ground plane, although the view is tilted by 45 degrees.
    camera.SetZoom(500.0f);
    camera.Execute(SceneCamera::cmdMoveYPlus);
    camera.Update(1000);
    EXPECT_NEAR(camera.GetTranslation().z, 0.0f, 1e-2f);  // the pivot keeps its height
    EXPECT_GT(camera.GetTranslation().Length(), 2600.0f);

    ControllableCamera free;
    free.SetAngles({-45.0f, 0.0f, 0.0f, 0.0f});
    free.Execute(SceneCamera::cmdMoveYPlus);
    free.Update(1000);
    // Without a zoom distance the same command follows the tilted view. At 2700 units per second
    // and 45 degrees the height changes by roughly 1900, far beyond the bound of 100.
    EXPECT_GT(std::fabs(free.GetTranslation().z), 100.0f);
}

TEST(ControllableCamera, SlowModeScalesOnlyOnChange)
{
    ControllableCamera camera;
    camera.Execute(SceneCamera::cmdMoveXPlus);
    camera.Execute(SceneCamera::cmdYawPlus);
    camera.Execute(SceneCamera::cmdSlowModeOn);
    // The repeated command must have no effect. Scaling 200 by 200/2700 once more would leave a
    // velocity of about 14.8.
    camera.Execute(SceneCamera::cmdSlowModeOn);
    EXPECT_NEAR(camera.GetLinearVelocity().x, 200.0f, 1e-3f);
    EXPECT_NEAR(camera.GetAngularVelocity().z, 20.0f, 1e-3f);
    EXPECT_EQ(camera.GetMoveSpeed(), 200.0f);
    camera.Execute(SceneCamera::cmdSlowModeOff);
    // The move is still running, so leaving slow mode has to restore its velocity as well as the
    // stored speeds.
    EXPECT_NEAR(camera.GetLinearVelocity().x, 2700.0f, 1e-2f);
    EXPECT_EQ(camera.GetTurnSpeed(), 210.0f);
}

TEST(ControllableCamera, LookAtGivesHeadingAndElevation)
{
    const struct {
        SVec3 target;
        float yaw, pitch;
    } cases[] = {
        {{10.0f, 0.0f, 0.0f}, 90.0f, -90.0f},
        {{0.0f, 10.0f, 0.0f}, 0.0f, -90.0f},
        {{0.0f, 0.0f, -10.0f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ControllableCamera camera;
        camera.LookAt({0.0f, 0.0f, 0.0f}, c.target, {0.0f, 0.0f, 1.0f});
        EXPECT_NEAR(camera.GetYaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(camera.GetPitch(), c.pitch, 1e-3f);
    }
}

TEST(ControllableCamera, ZoomAndPanCommands)
{
    FakeCameraHost host;
    ControllableCamera camera;
    camera.SetZoom(100.0f);
    camera.Execute(SceneCamera::cmdZoomBy, 3.0f);
    EXPECT_EQ(camera.GetZoom(), 0.0f);
    // Zooming in from 0 must not push the distance below zero.
    camera.Execute(SceneCamera::cmdZoomIn);
    camera.Update(1000);
    EXPECT_EQ(camera.GetZoom(), 0.0f);

    const SVec3 step{5.0f, 6.0f, 7.0f};
    // The first pan command only enters pan mode and its step is dropped. The second one, sent in
    // that mode, moves by the full step.
    camera.Execute(SceneCamera::cmdPan, &step, 0, 0, 0.0f, true);
    EXPECT_TRUE(camera.IsPanMode());
    EXPECT_EQ(camera.GetTranslation(), (SVec3{0.0f, 0.0f, 0.0f}));
    camera.Execute(SceneCamera::cmdPan, &step, 0, 0, 0.0f, true);
    EXPECT_EQ(camera.GetTranslation(), step);
}

TEST(ControllableCamera, StoreAndRestoreGiveTheLastView)
{
    FakeCameraHost host;
    ControllableCamera camera;
    camera.SetAngles({-60.0f, 0.0f, 20.0f, 0.0f});
    camera.SetTranslation({1.0f, -2.0f, 3.0f});
    camera.SetZoom(40.0f);
    // A step of 0 ms moves nothing but brings the view matrix up to date with the values just set.
    camera.Update(0);
    // Copied by value, because the camera's own matrix changes before the comparison. RestoreState
    // must bring the view back without another Update.
    const SMat4_4 view = *camera.GetViewMatrix();
    camera.StoreState();
    ASSERT_EQ(camera.GetState().size(), 23u);
    camera.SetAngles({-10.0f, 0.0f, 0.0f, 0.0f});
    camera.SetZoom(0.0f);
    camera.Update(0);
    camera.RestoreState();
    EXPECT_TRUE(camera.GetViewMatrix()->EqualsWithin(view, 1e-5f));
}

TEST(ControllableCamera, MouseLookTurnsByTheCursorAndHoldsIt)
{
    FakeCameraHost host;
    ControllableCamera camera;
    // The cursor position at the moment mouse look begins becomes the anchor, so it is set before
    // the command.
    host.guiX = 400;
    host.guiY = 300;
    camera.Execute(SceneCamera::cmdBeginMouseLook);
    EXPECT_LT(host.displayCount, 0);
    EXPECT_TRUE(camera.IsMouseLookActive());
    host.guiX = 460;  // 60 pixels right, 30 down
    host.guiY = 330;
    camera.Update(0);
    // The arithmetic gives 21.2 degrees: 60/800 * 53 = 3.975, times the 4:3 aspect 5.3, times 4.
    EXPECT_NEAR(camera.GetYaw(), 60.0f / 800.0f * 53.0f * (800.0f / 600.0f) * 4.0f, 1e-3f);
    EXPECT_NEAR(camera.GetPitch(), 0.0f, 1e-6f);  // 30 / 600 * 53 * 4 = 10.6, clamped to 0
    // Putting the cursor back makes the next Update measure only new movement; otherwise the same
    // 60 pixels would turn the camera again.
    EXPECT_EQ(host.guiX, 400);                    // held on the anchor
    EXPECT_EQ(host.guiY, 300);
    camera.Execute(SceneCamera::cmdEndMouseLook);
    EXPECT_GE(host.displayCount, 0);
    EXPECT_FALSE(camera.IsMouseLookActive());
}

}  // namespace
}  // namespace jrx
