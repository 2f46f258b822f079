// The first-person camera out of the main unit's eyes and the free camera
// within the limits.
#include <gtest/gtest.h>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/camera/FirstPersonCamera.h"
#include "TactGameLib/camera/FreeCamera.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/camera/CameraFixture.h"

namespace cameratest {
namespace {

// The first-person camera current over a selected unit.
class FirstPerson : public ManagerTest {
protected:
    // The base set-up comes first because it provides the battle and the manager. The unit is
    // selected before the switch of cameras, since this camera gives way to the game camera when
    // it is updated with nothing selected.
    void SetUp() override
    {
        ManagerTest::SetUp();
        TactUnit& unit = AddPlayerUnit(3, 3);
        unit.GetCurrentPlan()->action = kActionWaitForOrders;  // a wait (kind 2) would hold the view
        eyes = unit.GetEyesPosition();
        TactGame::GetSelection()->AddUnit(unit.id);
        Manager().SetCameraType(CameraMng::kFirstPersonCamera);
        camera = Manager().GetFirstPersonCamera();
    }
    FirstPersonCamera* camera = nullptr;
    jrx::SVec3 eyes;  // the unit's (its position: the test model has no eyes helper)
};

TEST_F(FirstPerson, ItLooksFromAheadOfAndAboveTheEyes)
{
    // The update places the camera at the unit; the view matrix is read only after it.
    camera->Update(16);
    // Facing +y: 40 ahead and 80 up of the eyes, looking along +y.
    const jrx::SMat4_4& view = *camera->GetViewMatrix();
    // The eye's own position must map to the origin of camera space, so the length of the result
    // is the error of the placement.
    const jrx::SVec3 eye = view.TransformPoint(eyes + jrx::SVec3{0.0f, 40.0f, 80.0f});
    EXPECT_NEAR(eye.Length(), 0.0f, 1e-2f);
    // This point is 1040 - 40 = 1000 further along +y than the eye, and so lies at z = -1000 in
    // camera space.
    const jrx::SVec3 ahead = view.TransformPoint(eyes + jrx::SVec3{0.0f, 1040.0f, 80.0f});
    EXPECT_NEAR(ahead.z, -1000.0f, 1e-1f);
}

TEST_F(FirstPerson, DeselectingEveryUnitGoesBackToTheGameCamera)
{
    camera->Update(16);
    EXPECT_EQ(Manager().GetCameraType(), CameraMng::kFirstPersonCamera);
    // The camera notices the empty selection in its next update and switches the manager itself.
    // The scene's current camera has to follow, not just the type the manager reports.
    TactGame::GetSelection()->Clear();
    camera->Update(16);
    EXPECT_EQ(Manager().GetCameraType(), CameraMng::kAutoCamera);
    EXPECT_EQ(TactGame::GetTactScene()->GetCurrentCamera(), Manager().GetAutoCamera());
}

TEST_F(FirstPerson, TheViewRecentresOnlyWhileTheBattleRunsAndTheStepAllowsIt)
{
    // The pitch moves only in the last case. It turns by 1/9 of a degree per millisecond, so 50 ms
    // bring it from -100 to -94.444; a stopped battle or a step of kind 2 leaves it at -100.
    struct SCase {
        bool running;
        int32_t stepKind;
        float pitch;
    } cases[] = {{false, -1, -100.0f}, {true, 2, -100.0f}, {true, -1, -94.444f}};
    for (const SCase& c : cases) {
        game->running = c.running;
        TactGame::GetSelection()->GetFirstUnit()->GetCurrentPlan()->action = c.stepKind;
        camera->SetAngles({-100.0f, 0.0f, 0.0f, 0.0f});
        camera->Update(50);
        EXPECT_NEAR(camera->GetPitch(), c.pitch, 1e-2f) << c.running << " " << c.stepKind;
    }
}

TEST_F(FirstPerson, ThePitchSnapsToHorizontalFromBelowOnly)
{
    game->running = true;
    // Horizontal is -90. From -100 a turn of 91 ms covers 10.1 degrees and is stopped at -90. From
    // -80 the same rate is not stopped: 100 ms cover 11.111 degrees and end at -91.111.
    struct SCase {
        float start;
        int ms;
        float pitch;
    } cases[] = {
        {-100.0f, 50, -94.444f}, {-100.0f, 91, -90.0f},   {-100.0f, 500, -90.0f},
        {-80.0f, 50, -85.556f},  {-80.0f, 100, -91.111f}, {-90.0f, 100, -90.0f},
    };
    // The plan still has the action given in the set-up, which lets the view recentre.
    for (const SCase& c : cases) {
        camera->SetAngles({c.start, 0.0f, 20.0f, 0.0f});
        camera->Update(c.ms);
        EXPECT_NEAR(camera->GetPitch(), c.pitch, 1e-2f) << c.start << " " << c.ms;
    }
    camera->SetAngles({-80.0f, 0.0f, 0.0f, 0.0f});
    // The first update overshoots to -91.111, and the second approaches from the other side, where
    // the stop at -90 applies.
    camera->Update(100);
    camera->Update(50);
    EXPECT_GT(camera->GetPitch(), -91.111f) << "past the horizontal it comes back";
}

using Free = CameraTest;

TEST_F(Free, TheFreeCameraStaysNearTheLimitsAndAboveTheGround)
{
    // The camera may leave the box sideways by 1000, so x = 5000 is held at 2000 and -1500 is left
    // alone. The top has no such margin: 3000 becomes 2000. Below the ground at 100 the camera is
    // lifted to 300, but at 150, already above it, it is not moved.
    jrx::SAABox3 limits;
    limits.max = {1000.0f, 1000.0f, 2000.0f};
    limits.min = {-1000.0f, -1000.0f, -500.0f};
    AddGround(world, 100.0f);
    FreeCamera camera;
    // The ground is found by probing this scene, so it has to be set before the limits are
    // applied.
    camera.SetProbeScene(&world);
    camera.SetLimits(limits);
    struct SCase {
        jrx::SVec3 at, limited;
    } cases[] = {
        {{5000.0f, 0.0f, 500.0f}, {2000.0f, 0.0f, 500.0f}},
        {{-1500.0f, -9000.0f, 500.0f}, {-1500.0f, -2000.0f, 500.0f}},
        {{0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 300.0f}},
        {{0.0f, 0.0f, 3000.0f}, {0.0f, 0.0f, 2000.0f}},
        {{0.0f, 0.0f, 150.0f}, {0.0f, 0.0f, 150.0f}},
    };
    for (const SCase& c : cases) {
        // The translation is the negated position of the camera, hence the sign change on the way
        // in and out.
        camera.SetTranslation(-c.at);
        camera.ApplyLimits();
        EXPECT_EQ(-camera.GetTranslation(), c.limited) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

TEST_F(Free, FlyingToAPointGlidesUnlessImmediate)
{
    FreeCamera camera;
    camera.SetAngles({-90.0f, 0.0f, 0.0f, 0.0f});
    camera.SetTranslation({0.0f, 0.0f, -100.0f});
    // The point is in the same negated coordinates as the translation. The camera does not go to
    // the point itself but to a target 500 away from it.
    const jrx::SVec3 point{-1000.0f, -2000.0f, -100.0f};
    camera.FlyTo(point, true);
    EXPECT_FALSE(camera.IsFlying());
    EXPECT_EQ(camera.GetTranslation(), camera.GetFlyTarget());
    EXPECT_NEAR(camera.GetFlyTarget().Distance(point), 500.0f, 1e-2f);

    camera.SetTranslation({0.0f, 0.0f, -100.0f});
    camera.FlyTo(point, false);
    EXPECT_TRUE(camera.IsFlying());
    // A glide takes longer than one 16 ms frame but is over after 266 ms in all, and it ends
    // exactly on the target, with no rounding left from the steps.
    camera.Update(16);
    EXPECT_TRUE(camera.IsFlying());
    camera.Update(250);
    EXPECT_FALSE(camera.IsFlying());
    EXPECT_EQ(camera.GetTranslation(), camera.GetFlyTarget());
}

}  // namespace
}  // namespace cameratest
