// The motion along a track of globe points.
#include <cmath>

#include <gtest/gtest.h>

#include "StratGameLib/vehicles/VehicleController.h"

namespace {

// One degree of arc takes 125 game seconds at database speed 1.
constexpr int kSecondsPerDegree = 125;

// Gives a controller already under way. `start` is the game time from which the first Drift
// counts, since Drift takes a point in time and not a duration.
CVehicleController Moving(const TPathPointList& track, int start = 0)
{
    CVehicleController controller;
    controller.SetSpeed(1.0f);
    controller.SetTrack(track);
    controller.Start(start);
    return controller;
}

TEST(VehicleControllerTest, AJourneyWithTimeToSpareEndsAtItsLastPointInOneDrift)
{
    CVehicleController controller = Moving({{{0, 0}}, {{1, 0}}, {{1, 1}}});
    // The way is two degrees long and needs about 250 seconds, while 1250 are given, so one call
    // has to pass the corner and stop at the end.
    controller.Drift(10 * kSecondsPerDegree);
    EXPECT_TRUE(controller.GetCurrentPos().point.IsSamePoint({1, 1}, 0.0f));
    EXPECT_TRUE(controller.IsStopped());
    EXPECT_TRUE(controller.IsJustStopped());
    EXPECT_EQ(controller.track.size(), 1u);
    EXPECT_EQ(controller.lastTickCount, 10 * kSecondsPerDegree);
    // The flag stays up until it is cleared by hand; the second Drift must not raise it again.
    controller.ClearJustStoppedFlag();
    controller.Drift(20 * kSecondsPerDegree);
    EXPECT_FALSE(controller.IsJustStopped()) << "the surplus time is dropped, not kept for later";
}

TEST(VehicleControllerTest, ATimeNotAfterTheLastMovesNothing)
{
    CVehicleController controller = Moving({{{0, 0}}, {{1, 0}}}, 500);
    for (const int t : {500, 400}) {
        controller.Drift(t);
        EXPECT_EQ(controller.GetCurrentPos().point, CGeoPoint(0, 0));
        // The clock is taken over even when it goes back, from 500 to 400, so a later Drift counts
        // from the earlier time.
        EXPECT_EQ(controller.lastTickCount, t);
    }
}

TEST(VehicleControllerTest, HeadingsFollowTheWayAndPointsPassedAreDropped)
{
    struct SCase {
        CGeoPoint to;
        float heading;
    };
    // Heading 0 points along growing longitude and 90 along growing lattitude.
    const SCase cases[] = {{{2, 0}, 0.0f}, {{0, 2}, 90.0f}, {{0, -2}, -90.0f}, {{-2, 0}, 180.0f}};
    for (const SCase& c : cases) {
        CVehicleController controller = Moving({{{0, 0}}, {c.to}});
        controller.Drift(kSecondsPerDegree);
        // Straight back can come out as 180 or -180, which are the same direction, so the
        // magnitudes are compared.
        EXPECT_NEAR(std::fabs(controller.facing), std::fabs(c.heading), 0.5f)
            << c.to.longitude << " " << c.to.lattitude;
        // 125 seconds cover one of the two degrees, which leaves the vehicle between its points
        // and still moving.
        EXPECT_NEAR(controller.GetCurrentPos().point.GetDistanceOnSphere({0, 0}), 1.0f, 0.01f);
        EXPECT_FALSE(controller.IsStopped());
    }
    // Past the corner the first point is gone and the way turns north. A
    // drift passes a point once it would end farther from it than it
    // started: here after 2.4 of the corner's 1 degree.
    CVehicleController controller = Moving({{{0, 0}}, {{1, 0}}, {{1, 2}}});
    controller.Drift(300);
    EXPECT_EQ(controller.track.size(), 2u);
    EXPECT_EQ(controller.GetDesiredPos().point, CGeoPoint(1, 2));
    EXPECT_NEAR(controller.facing, 90.0f, 0.5f);
    EXPECT_FALSE(controller.IsJustStopped());
}

TEST(VehicleControllerTest, AStepOfNoLengthArrivesAtOnceWithoutNaN)
{
    // The first two points coincide, so that step has no direction and a division by its length
    // would give NaN. A NaN position would fail the comparisons below, as it is near no number.
    CVehicleController controller = Moving({{{1, 1}}, {{1, 1}}, {{2, 1}}});
    controller.Drift(10 * kSecondsPerDegree);
    EXPECT_NEAR(controller.GetCurrentPos().point.longitude, 2.0f, 1e-4f);
    EXPECT_NEAR(controller.GetCurrentPos().point.lattitude, 1.0f, 1e-4f);
    EXPECT_TRUE(controller.IsStopped());
}

TEST(VehicleControllerTest, HaltStaysWhereTheVehicleIs)
{
    CVehicleController controller = Moving({{{0, 0}}, {{4, 0}}});
    controller.Drift(kSecondsPerDegree);
    // The position is copied before Halt, which replaces the track by one point. Current and
    // desired position are then the same, and three of the four degrees are given up.
    const CGeoPoint here = controller.GetCurrentPos().point;
    controller.Halt();
    EXPECT_EQ(controller.target, CVehicleController::tHalted);
    ASSERT_EQ(controller.track.size(), 1u);
    EXPECT_EQ(controller.track[0].point, here);
    EXPECT_EQ(controller.GetDesiredPos().point, here);
    EXPECT_TRUE(controller.IsStopped());
}

}  // namespace
