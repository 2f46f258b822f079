// The automatic camera: transitions, the ground ride, the limits, the
// obstruction search and the history of looked-at views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/tests/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Auto = CameraTest;

// A wall 10 thick across the whole map, `distance` from the origin on the
// side of the horizontal direction `towards`.
void AddWall(maptest::CollisionWorld& world, const jrx::SVec3& towards, float distance)
{
    // The larger horizontal component picks the axis, so a slanted view axis still gives an
    // axis-aligned wall: {0, -1, 0} at 400 puts near at -400 and far at -410.
    const bool alongX = std::fabs(towards.x) > std::fabs(towards.y);
    const float sign = (alongX ? towards.x : towards.y) > 0.0f ? 1.0f : -1.0f;
    const float near = sign * distance, far = sign * (distance + 10.0f);
    maptest::CollisionWorld::SBox wall;
    // Starts as wide as the map, then one axis is narrowed. On the negative side far is the
    // smaller number, hence fmin and fmax to keep min below max.
    wall.min = {-20000.0f, -20000.0f, -5000.0f};
    wall.max = {20000.0f, 20000.0f, 5000.0f};
    (alongX ? wall.min.x : wall.min.y) = std::fmin(near, far);
    (alongX ? wall.max.x : wall.max.y) = std::fmax(near, far);
    world.boxes.push_back(wall);
}

TEST_F(Auto, AStepOf250MillisecondsCompletesEveryTransition)
{
    // A camera per duration, so the steps don't add up; 400 shows that a longer step stops at the
    // target instead of running past it.
    for (const int ms : {250, 400, 100}) {
        auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
        // LookAt takes the negated point, as SetTranslation does. Zooming in from 1000 ends at
        // 300, the default minZoom.
        camera->LookAt({-1000.0f, -500.0f, 0.0f}, false);
        camera->Execute(jrx::SceneCamera::cmdZoomIn);
        ASSERT_TRUE(camera->IsLookAtMoving());
        ASSERT_TRUE(camera->IsZoomMoving());
        camera->Update(ms);
        const bool done = ms >= 250;
        EXPECT_EQ(camera->IsLookAtMoving(), !done) << ms;
        EXPECT_EQ(camera->IsZoomMoving(), !done) << ms;
        EXPECT_EQ(camera->GetLookAt() == (jrx::SVec3{1000.0f, 500.0f, 0.0f}), done) << ms;
        EXPECT_EQ(camera->GetZoom() == 300.0f, done) << ms;
    }
}

TEST_F(Auto, TheLookAtRides200AboveTheGroundOutsideADeadBand)
{
    AddGround(world, 0.0f);
    struct SCase {
        float height;
        bool glides;
    } cases[] = {{180.0f, false}, {219.0f, false}, {250.0f, true}, {-300.0f, true}};
    // Against the ride height of 200 the cases are 20 below, 19 above, 50 above and 500 below. The
    // 16 ms update starts the glide, the one of 250 ms finishes it.
    for (const SCase& c : cases) {
        auto camera = MakeAutoCamera({0.0f, 0.0f, c.height}, -40.0f, 0.0f, 1000.0f);
        camera->Update(16);
        EXPECT_EQ(camera->IsLookAtMoving(), c.glides) << c.height;
        camera->Update(250);
        EXPECT_EQ(camera->GetLookAt().z, c.glides ? 200.0f : c.height) << c.height;
    }
}

TEST_F(Auto, TheGroundClearanceLiftsTheLookAtSoTheEyeStays150AboveTheGround)
{
    // The look-at rides over ground at 0; the eye, 174 above it, is over a
    // terrace at 300.
    SetCameraConstants({.minTiltNear = -90.0f, .maxTiltNear = 0.0f, .minTiltFar = -90.0f, .maxTiltFar = 0.0f});
    // The eye stands at 200 + 1000 cos 80 = 374 and 985 away horizontally. The tilt limits are
    // opened first because MakeAutoCamera applies them, and a changed tilt would move the eye.
    auto camera = MakeAutoCamera({0.0f, 0.0f, 200.0f}, -80.0f, 0.0f, 1000.0f);
    const jrx::SVec3 eye = camera->GetEye();
    world.AddGround(-500.0f, -500.0f, 500.0f, 500.0f, 0.0f, maptest::CollisionWorld::kPlainSurface);
    // The terrace begins about 685 from the origin, beyond the lower ground's 500, so look-at and
    // eye are over different heights.
    world.AddGround(eye.x - 300.0f, eye.y - 300.0f, eye.x + 300.0f, eye.y + 300.0f, 300.0f, 8);
    world.AddGround(eye.x - 300.0f, eye.y - 300.0f, eye.x + 300.0f, eye.y + 300.0f, 300.0f,
                    maptest::CollisionWorld::kPlainSurface);
    camera->Update(16);
    EXPECT_TRUE(camera->IsLookAtMoving());
    camera->Update(250);
    EXPECT_NEAR(camera->GetEye().z, 450.0f, 0.5f);
    // The lift of 76 leaves the look-at at about 276, farther above 200 than the 250 that starts a
    // glide in the dead band test.
    camera->Update(16);
    EXPECT_FALSE(camera->IsLookAtMoving()) << "the ride gives way to the clearance";
}

TEST_F(Auto, LookingAboveTheHorizonNeverSearchesForAClearView)
{
    SetCameraConstants({.minTiltNear = -120.0f, .minTiltFar = -120.0f});
    // -40 is the control that shows this wall does start a search. At -100 the eye is also behind
    // the wall, 985 away, but 174 below the look-at.
    for (const float tilt : {-40.0f, -100.0f}) {
        world.boxes.clear();
        auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, tilt, 0.0f, 1000.0f);
        AddWall(world, ViewAxis(tilt, 0.0f), 400.0f);
        camera->Update(600);
        camera->Update(16);
        // The second update may already have taken a candidate and emptied the list, so any of the
        // three signs counts.
        const bool searched = !camera->GetCandidates().empty() || camera->IsAvoiding() || camera->IsAnythingSaved();
        EXPECT_EQ(searched, tilt > -90.0f) << tilt;
    }
}

TEST_F(Auto, AZoomStepStopsAt100AndTheLimitsRaiseItToTheMinimumZoom)
{
    for (const float minZoom : {50.0f, 300.0f}) {
        SetCameraConstants({.minZoom = minZoom});
        auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 600.0f);
        // The step is large enough to run into both bounds: with minZoom 50 the stop at 100
        // decides, with 300 the limit does.
        camera->Execute(jrx::SceneCamera::cmdZoomBy, 100.0f);
        EXPECT_EQ(camera->GetZoom(), std::fmax(100.0f, minZoom)) << minZoom;
    }
}

TEST_F(Auto, AnEyeFarOutsideASideIsPulledBackToStickOutExactly1000)
{
    jrx::SAABox3 limits;
    limits.max = {1000.0f, 1000.0f, 1000.0f};
    limits.min = {-1000.0f, -1000.0f, -1000.0f};
    for (const float rotation : {90.0f, -90.0f, 0.0f, 180.0f}) {
        auto camera = std::make_unique<AutoCamera>();
        camera->SetLimits(limits);
        const jrx::SVec3 out = ViewAxis(-60.0f, rotation);
        // With sin 60 = 0.866 the look-at is 779 out, still within the limits, and the eye another
        // 2598, at about 3377.
        camera->SetTranslation(-(out * 900.0f));  // the look-at 900 towards that side
        camera->SetAngles({-60.0f, 0.0f, rotation, 0.0f});
        camera->SetZoom(3000.0f);
        ASSERT_GT(std::fabs(camera->GetEye().x) + std::fabs(camera->GetEye().y), 3000.0f);
        EXPECT_TRUE(camera->ApplyLimits());
        const jrx::SVec3 eye = camera->GetEye();
        EXPECT_NEAR(std::fmax(std::fabs(eye.x), std::fabs(eye.y)), 2000.0f, 0.5f) << rotation;
        // ApplyLimits returns whether it had to change something, so a second call must find
        // nothing left to correct.
        EXPECT_FALSE(camera->ApplyLimits()) << "settled";
    }
}

// A look at a point beyond the limits (a click on the minimap's last half
// cell, a unit at the map's edge) glides to the nearest point within them,
// also from a look-at that already stands at that side.
TEST_F(Auto, ALookBeyondTheLimitsGlidesToTheNearestPointWithinThem)
{
    struct Case {
        const char* what;
        jrx::SVec3 from, to, reached;
    };
    // The expected points clamp x and y separately: {1500, 1200} becomes {1000, 1000}, while {800,
    // 1500} keeps its 800.
    const Case cases[] = {
        {"along the side it stands at", {-800.0f, 1000.0f, 0.0f}, {800.0f, 1500.0f, 0.0f}, {800.0f, 1000.0f, 0.0f}},
        {"beyond a corner", {0.0f, 0.0f, 0.0f}, {1500.0f, 1200.0f, 0.0f}, {1000.0f, 1000.0f, 0.0f}},
        {"beyond the opposite side", {900.0f, -1000.0f, 0.0f}, {-2000.0f, 500.0f, 0.0f}, {-1000.0f, 500.0f, 0.0f}},
    };
    jrx::SAABox3 limits;
    limits.max = {1000.0f, 1000.0f, 1000.0f};
    limits.min = {-1000.0f, -1000.0f, -1000.0f};
    for (const Case& c : cases) {
        auto camera = std::make_unique<AutoCamera>();
        camera->SetLimits(limits);
        camera->SetTranslation(-c.from);
        camera->SetAngles({-40.0f, 0.0f, 0.0f, 0.0f});
        camera->SetZoom(600.0f);
        // At tilt -40 and zoom 600 the eye is 386 from the look-at, within the 1000 it may stick
        // out, so even a start on a side is settled.
        ASSERT_FALSE(camera->ApplyLimits()) << c.what;
        camera->LookAt(-c.to, false);
        // Five frames cover a transition of 250 ms; the cap ends the loop if the camera keeps
        // gliding, and the next check reports it.
        for (int frame = 0; frame < 60 && camera->IsLookAtMoving(); ++frame) camera->Update(50);
        EXPECT_FALSE(camera->IsLookAtMoving()) << c.what;
        const jrx::SVec3 at = camera->GetLookAt();
        EXPECT_LT(std::hypot(at.x - c.reached.x, at.y - c.reached.y), 50.0f)
            << c.what << ": at (" << at.x << ", " << at.y << ")";
    }
}

TEST_F(Auto, AGroupWithoutAnAcceptableViewIsKeptAndTakenUnderTheNextGroupsLimit)
{
    // Tilt -40 at zoom 1000: the eye is 643 away horizontally, behind a wall
    // at 400. Of the first group, +10 tilt (penalty 1 + 2 for the shorter
    // zoom of 800) is best but above 2; the second group finds -20 without a
    // hit (penalty 2), yet the kept one fits its limit 4 first.
    auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
    // At tilt -30 the wall is met after 400 / sin 30 = 800, the shortened zoom; at -20 the eye is
    // 342 away, in front of the wall.
    AddWall(world, ViewAxis(-40.0f, 0.0f), 400.0f);
    camera->Update(600);
    // One update works through one group: five candidates tried, and the best kept because 3 is
    // above this group's limit of 2.
    ASSERT_EQ(camera->GetCandidates().size(), 1u);
    EXPECT_NEAR(camera->GetCandidates()[0].penalty, 3.0f, 0.02f);
    EXPECT_EQ(camera->GetCandidateCursor(), 5);
    EXPECT_FALSE(camera->IsAvoiding());

    camera->Update(16);
    EXPECT_TRUE(camera->IsAvoiding());
    EXPECT_TRUE(camera->IsAnythingSaved());
    // Taking a candidate ends the search, so list and cursor start afresh. So far the camera has
    // only its targets; the update of 250 ms below brings it there.
    EXPECT_TRUE(camera->GetCandidates().empty());
    EXPECT_EQ(camera->GetCandidateCursor(), 0);
    EXPECT_NEAR(camera->GetTargetRotation().x, -30.0f, 1e-3f);
    EXPECT_EQ(camera->GetTargetZoom(), 800.0f) << "the wall's distance";
    EXPECT_TRUE(camera->IsRotationMoving());
    EXPECT_TRUE(camera->IsZoomMoving());

    // Shown, then the player's view comes back once the wall is gone.
    camera->Update(250);
    EXPECT_NEAR(camera->GetRotation().x, -30.0f, 1e-3f);
    world.boxes.clear();
    // The candidate kept from the search with the wall is shown once more
    // before the player's view is found clear.
    int updates = 0;
    while (!camera->IsRestoring() && updates < 10) {
        camera->Update(16);
        ++updates;
    }
    EXPECT_EQ(updates, 2);
    camera->Update(250);
    camera->Update(16);
    EXPECT_NEAR(camera->GetRotation().x, -40.0f, 1e-3f);
    EXPECT_EQ(camera->GetZoom(), 1000.0f);
    EXPECT_FALSE(camera->IsAnythingSaved());
}

// Walls on four sides and a nearly horizontal view: every candidate ends
// at a wall with a penalty no group accepts.
class Walled : public CameraTest {
protected:
    std::unique_ptr<AutoCamera> WalledCamera()
    {
        // Tilts stay within 2 of the view's -87, and turning ends at a wall after about 566 at
        // most, along a diagonal. The weight, a hundred times the default, makes the shortening
        // from 1000 costly.
        SetCameraConstants({.minTiltNear = -89.0f,
                            .maxTiltNear = -85.0f,
                            .minTiltFar = -89.0f,
                            .maxTiltFar = -85.0f,
                            .autoZoomWeight = 10.0f});
        for (const jrx::SVec3& side : {jrx::SVec3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}})
            AddWall(world, side, 400.0f);
        auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -87.0f, 0.0f, 1000.0f);
        camera->Update(600);
        return camera;
    }
};

TEST_F(Walled, TheSearchStartsOverAfterTheLastGroup)
{
    auto camera = WalledCamera();
    // The cursor after each group: they hold 5, 6, 8, 8, 8 and 8 candidates, and each leaves its
    // best in the list. The update after the sixth drops them all.
    const int groupStarts[] = {5, 11, 19, 27, 35, 43};
    for (size_t i = 0; i < std::size(groupStarts); ++i) {
        EXPECT_EQ(camera->GetCandidateCursor(), groupStarts[i]);
        EXPECT_EQ(camera->GetCandidates().size(), i + 1);
        camera->Update(16);
    }
    EXPECT_EQ(camera->GetCandidateCursor(), 0);
    EXPECT_TRUE(camera->GetCandidates().empty());
    EXPECT_FALSE(camera->IsAvoiding());
}

TEST_F(Walled, TheCandidateListStaysBoundedWhileTheCameraIsIdle)
{
    auto camera = WalledCamera();
    size_t longest = 0;
    // 160 seconds of frames. Six is one kept candidate per group, so a list not emptied between
    // rounds would grow past it.
    for (int i = 0; i < 10000; ++i) {
        camera->Update(16);
        longest = std::max(longest, camera->GetCandidates().size());
    }
    EXPECT_EQ(longest, 6u);
}

TEST_F(Auto, StepBackReturnsToTheViewBeforeALookAtAndThenToTheLookedAtView)
{
    auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
    const jrx::SVec3 start = camera->GetLookAt();
    const jrx::SVec3 there{1500.0f, -700.0f, 0.0f};
    camera->LookAt(-there, true);
    EXPECT_EQ(camera->GetLookAt(), there);
    camera->LookAt(-there, false);
    EXPECT_EQ(camera->GetHistory().size(), 1u) << "the current position again stores nothing";

    // Changes the zoom after the jump, so the second step back has to restore the view as it was
    // left, not as LookAt made it.
    camera->Execute(jrx::SceneCamera::cmdZoomBy, 2.0f);
    const float zoomThere = camera->GetZoom();
    // Stepping back stores the view being left in turn, so the same command leads to the start
    // first and then back again.
    camera->Execute(jrx::SceneCamera::cmdCommand36);
    camera->Update(250);
    EXPECT_EQ(camera->GetLookAt(), start);
    EXPECT_EQ(camera->GetZoom(), 1000.0f);
    camera->Execute(jrx::SceneCamera::cmdCommand36);
    camera->Update(250);
    EXPECT_EQ(camera->GetLookAt(), there);
    EXPECT_EQ(camera->GetZoom(), zoomThere);

    camera->Reset();
    EXPECT_TRUE(camera->GetHistory().empty());
    const jrx::SVec3 afterReset = camera->GetLookAt();
    // With an empty history the command must start no movement.
    camera->Execute(jrx::SceneCamera::cmdCommand36);
    EXPECT_FALSE(camera->IsLookAtMoving());
    camera->Update(250);
    EXPECT_EQ(camera->GetLookAt(), afterReset);
}

TEST_F(Auto, TheMatrixOfTheCameraFileIsWhereAResetStarts)
{
    // The look-at is the negated translation, {300, 400, 800}. The matrix holds no zoom; 600 is
    // what the camera has after a reset.
    jrx::SMat4_4 file;
    file.SetRotationDeg(-45.0f, {1.0f, 0.0f, 0.0f});
    file.Translate(-300.0f, -400.0f, -800.0f);
    AutoCamera camera;
    camera.SetMatrix(&file);
    camera.Reset();
    EXPECT_NEAR(camera.GetLookAt().x, 300.0f, 1e-2f);
    EXPECT_NEAR(camera.GetLookAt().y, 400.0f, 1e-2f);
    EXPECT_NEAR(camera.GetLookAt().z, 800.0f, 1e-2f);
    EXPECT_NEAR(camera.GetRotation().x, -45.0f, 1e-2f);
    EXPECT_EQ(camera.GetZoom(), 600.0f);
}

}  // namespace
}  // namespace cameratest
