// The globe's camera controller on a clock the tests set: zoom steps, key
// steps and their repetition, the short way round, motions that carry their
// speed into the next, picking on the sphere; and the geosphere's command
// table on a strategic game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/tests/StratGameFixture.h"

namespace strat_test {
namespace {

// Far from 0, so that no motion of a new controller is under way.
constexpr uint32_t kStart = 100000;

// The matrix holds its columns one after another, four floats each, so column 2 begins at m[8].
// The fourth float of a column is left out. For a rotation with a uniform scale all three lengths
// equal that scale.
float ColumnLength(const jrx::SMat4_4& m, int column)
{
    return std::sqrt(m.m[4 * column] * m.m[4 * column] + m.m[4 * column + 1] * m.m[4 * column + 1] +
                     m.m[4 * column + 2] * m.m[4 * column + 2]);
}

TEST(GeosphereControllerTest, ANewGameShowsTheFarthestZoom)
{
    // No Update has run before the getters below, so the values come straight from the
    // constructor.
    CGeosphereController controller;
    EXPECT_EQ(controller.GetDesiredZoomStep(), 0);
    EXPECT_FLOAT_EQ(controller.GetZoomFactor(), -0.8f);
    jrx::SMat4_4 camera, globe;
    camera.SetIdentity();
    camera.SetTranslation({5.0f, 6.0f, 7.0f});
    controller.GetGlobeMatrix(globe, camera);
    // The globe's scale here is (1 + zoom factor) * 1.7: with the factor at -0.8 that is 0.2 * 1.7
    // = 0.34.
    for (int column = 0; column < 3; ++column) EXPECT_NEAR(ColumnLength(globe, column), 0.2f * 1.7f, 1e-5f);
    // The view centre (0, 0) faces the camera: the globe's x axis turns onto +z.
    const jrx::SVec3 centre = globe.TransformPoint({100.0f, 0.0f, 0.0f});
    // A surface point at radius 100 lands 34 units in front of the globe's centre. The camera was
    // moved by (5, 6, 7), yet x and y come out as 0: its translation must not reach the globe's
    // matrix.
    EXPECT_NEAR(centre.z, 100.0f * 0.34f, 1e-3f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
}

TEST(GeosphereControllerTest, ZoomAndKeyStepsStayInTheirRanges)
{
    CGeosphereController controller;
    // Step 0 is the lower bound, so the step stays where it is, but a motion is started all the
    // same.
    controller.ZoomOut(1, kStart);
    EXPECT_EQ(controller.GetDesiredZoomStep(), 0);
    EXPECT_TRUE(controller.IsMoving()) << "a zero-length motion all the same";
    // Twenty steps are cut to the upper bound of 8, and one more at the bound changes nothing.
    controller.ZoomIn(20, kStart);
    EXPECT_EQ(controller.GetDesiredZoomStep(), 8);
    EXPECT_FLOAT_EQ(controller.GetDesiredZoomFactor(), 0.167f);
    controller.ZoomIn(1, kStart);
    EXPECT_EQ(controller.GetDesiredZoomStep(), 8);
    // A motion takes 800 ms. At exactly that age the factor must sit on its target and the motion
    // count as over.
    controller.Update(kStart + 800);
    EXPECT_FLOAT_EQ(controller.GetZoomFactor(), 0.167f);
    EXPECT_FALSE(controller.IsMoving());

    // A key step is 25 degrees, so 80 + 25 = 105 is cut to the pole at 90, and -80 - 25 to -90.
    controller.ForceRotate(0.0f, 80.0f);
    controller.KeyTurnNorth(1, kStart + 1000);
    EXPECT_EQ(controller.GetDesiredXRot(), 90.0f) << "not 105";
    controller.ForceRotate(0.0f, -80.0f);
    controller.KeyTurnSouth(1, kStart + 1000);
    EXPECT_EQ(controller.GetDesiredXRot(), -90.0f);
    controller.KeyTurnSouth(1, kStart + 1010);
    EXPECT_EQ(controller.GetDesiredXRot(), -90.0f) << "a held key does not step on a second press";
}

// Updates every 50 ms from `from` to `to`; the times at which the target
// longitude changed.
std::vector<uint32_t> StepTimes(CGeosphereController& controller, uint32_t from, uint32_t to)
{
    std::vector<uint32_t> times;
    for (uint32_t now = from; now <= to; now += 50) {
        // The target is compared, not the current longitude, because the current one changes at
        // nearly every update of a motion and would hide the key steps.
        const float before = controller.GetDesiredRot();
        controller.Update(now);
        // Times are relative to `from` and fall on the 50 ms grid of the updates, so a step is
        // reported at the first update that sees it.
        if (controller.GetDesiredRot() != before) times.push_back(now - from);
    }
    return times;
}

TEST(GeosphereControllerTest, HeldKeysStepEveryHalfMotionUnlessBothOfAPairAreHeld)
{
    CGeosphereController controller;
    controller.KeyTurnEast(1, kStart);
    EXPECT_EQ(controller.GetDesiredRot(), 25.0f);
    // The press itself steps to 25 at once. Holding the key then adds 25 each time half of the 800
    // ms motion has passed: 50 at 400 ms and 75 at 800 ms. The next step would fall at 1200 ms,
    // beyond the range.
    EXPECT_EQ(StepTimes(controller, kStart, kStart + 1000), (std::vector<uint32_t>{400, 800}));
    EXPECT_EQ(controller.GetDesiredRot(), 75.0f);
    controller.ReleaseKey(CGeosphereController::kEastKey);
    // The last motion is still under way after the release, but its target no longer moves.
    EXPECT_TRUE(StepTimes(controller, kStart + 1050, kStart + 3000).empty());

    CGeosphereController both;
    both.KeyTurnWest(1, kStart);
    both.KeyTurnEast(1, kStart);
    // Each press still steps once, -25 and then +25, which cancel out. After that the held pair
    // blocks the repetition.
    EXPECT_EQ(both.GetDesiredRot(), 0.0f);
    EXPECT_TRUE(StepTimes(both, kStart, kStart + 2000).empty());
    both.ResetKeys();
    EXPECT_FALSE(both.IsKeyHeld(CGeosphereController::kWestKey));
}

TEST(GeosphereControllerTest, RotateTakesTheShortWayRoundAndEndsOnTheTarget)
{
    CGeosphereController controller;
    controller.ForceRotate(170.0f, 0.0f);
    controller.Update(kStart);
    // From 170 to -170 the short way is 20 degrees across the 180 meridian. The long way would be
    // 340 degrees back through 0.
    controller.Rotate(-170.0f, 0.0f, kStart);
    for (uint32_t e = 0; e <= 800; e += 20) {
        controller.Update(kStart + e);
        const float z = controller.GetZRot();
        // Only the 20 degrees around the meridian are allowed. The sign may flip from +180 to -180
        // on the way, hence the two-sided test; any value in between would mean the long way was
        // taken.
        EXPECT_TRUE(z >= 170.0f - 1e-3f || z <= -170.0f + 1e-3f) << e << ": " << z;
    }
    controller.Update(kStart + 900);
    EXPECT_EQ(controller.GetZRot(), -170.0f);
    EXPECT_FALSE(controller.IsMoving());
}

TEST(GeosphereControllerTest, ANewTargetCarriesTheReachedSpeedWithoutAJump)
{
    CGeosphereController controller;
    controller.Rotate(40.0f, 0.0f, kStart);
    // Two updates 1 ms apart give the speed just before the new target is set, as the distance
    // covered in that millisecond.
    controller.Update(kStart + 199);
    const float before = controller.GetZRot();
    controller.Update(kStart + 200);
    const float at = controller.GetZRot();
    // The new target lies behind the globe, which is still turning towards 40. A motion starting
    // from rest or reversing at once would show as a jump in speed.
    controller.Rotate(-20.0f, 10.0f, kStart + 200);
    controller.Update(kStart + 201);
    const float after = controller.GetZRot();
    EXPECT_GT(at - before, 0.0f);
    EXPECT_NEAR(after - at, at - before, 0.01f) << "the same speed on both sides of the new start";
    // This is 800 ms after the second Rotate, not the first: the new target starts a full motion
    // of its own.
    controller.Update(kStart + 1000);
    EXPECT_EQ(controller.GetZRot(), -20.0f);
    EXPECT_EQ(controller.GetXRot(), 10.0f);
}

TEST(GeosphereControllerTest, ForceRotateEndsAnyMotionAtTheNextUpdate)
{
    CGeosphereController controller;
    controller.Rotate(60.0f, 30.0f, kStart);
    controller.ZoomIn(2, kStart);
    controller.Update(kStart + 100);
    // The turn is cut short 100 ms into its 800 ms. The zoom target of step 2 is kept.
    controller.ForceRotate(10.0f, 20.0f);
    controller.Update(kStart + 150);
    EXPECT_EQ(controller.GetZRot(), 10.0f);
    EXPECT_EQ(controller.GetXRot(), 20.0f);
    // The zoom ends as well, by jumping to the factor of its target step, -0.72, instead of
    // finishing its motion.
    EXPECT_FLOAT_EQ(controller.GetZoomFactor(), -0.72f);
    EXPECT_FALSE(controller.IsMoving());
}

TEST(GeosphereControllerTest, RaysMeetTheSphereAtTheNearerPoint)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The second point gives only a direction: in "from +y" it lies at 200, outside the sphere of
    // radius 100, and the ray still hits. In "oblique" the ray runs at height 70.71, and
    // asin(0.7071) is 45 degrees. On the negative x axis the longitude is -180, not 180.
    const struct {
        const char* name;
        jrx::SVec3 p0, p1;
        int hit;
        float longitude, lattitude;
    } cases[] = {
        {"from +x", {300, 0, 0}, {0, 0, 0}, 1, 0.0f, 0.0f},
        {"from +y", {0, 300, 0}, {0, 200, 0}, 1, 90.0f, 0.0f},
        {"from -y", {0, -300, 0}, {0, 0, 0}, 1, -90.0f, 0.0f},
        {"from behind -x", {-300, 0, 0}, {0, 0, 0}, 1, -180.0f, 0.0f},
        {"down onto the pole", {0, 0, 500}, {0, 0, 0}, 1, 0.0f, 90.0f},
        {"oblique", {300, 0, 70.710678f}, {0, 0, 70.710678f}, 1, 0.0f, 45.0f},
        {"passing by", {300, 200, 0}, {0, 200, 0}, 0, nan, nan},
        {"no length", {300, 0, 0}, {300, 0, 0}, 0, nan, nan},
    };
    for (const auto& c : cases) {
        // Starting from NaN makes a hit that leaves a result unwritten fail, since NaN is near no
        // number.
        float longitude = nan, lattitude = nan;
        EXPECT_EQ(IntersectRayWithGlobe(longitude, lattitude, c.p0, c.p1, 100.0f), c.hit) << c.name;
        if (!c.hit) continue;
        EXPECT_NEAR(longitude, c.longitude, 1e-3f) << c.name;
        EXPECT_NEAR(lattitude, c.lattitude, 1e-3f) << c.name;
    }
    CGeosphereController controller;
    controller.RotateToPicked({0, 300, 0}, {0, 0, 0}, 100.0f, kStart);
    EXPECT_NEAR(controller.GetDesiredRot(), 90.0f, 1e-3f);
}

class GeosphereCommandTest : public StratGameTest {};

TEST_F(GeosphereCommandTest, TimeControlsAndCameraKeys)
{
    CStratGame game;
    CGeosphere& geosphere = game.GetGeosphere();
    // Commands 168 to 170 set a speed and end a pause; 171 pauses, 172 resumes and 173 toggles.
    // 174 goes one speed up, stops at high, and from a pause resumes at low. 175 goes one down,
    // pauses when already at low, and does nothing in a pause. The other ids leave the game as it
    // is.
    const struct {
        int id;
        bool paused;
        ESpeed speed;
        bool pausedAfter;
        ESpeed speedAfter;
    } cases[] = {
        {168, false, sHigh, false, sLow},      {169, false, sLow, false, sMedium},   {170, true, sLow, false, sHigh},
        {171, false, sLow, true, sLow},        {172, true, sMedium, false, sMedium}, {173, true, sLow, false, sLow},
        {173, false, sHigh, true, sHigh},      {174, true, sHigh, false, sLow},      {174, false, sLow, false, sMedium},
        {174, false, sMedium, false, sHigh},   {174, false, sHigh, false, sHigh},    {175, true, sHigh, true, sHigh},
        {175, false, sHigh, false, sMedium},   {175, false, sMedium, false, sLow},   {175, false, sLow, true, sLow},
        {167, false, sMedium, false, sMedium}, {176, true, sMedium, true, sMedium},  {180, false, sHigh, false, sHigh},
        {187, true, sLow, true, sLow},
    };
    // Every command gets its own time, so a pause time left from an earlier row can't pass for a
    // new one.
    uint32_t time = 1000;
    for (const auto& c : cases) {
        game.SetSpeed(c.speed);
        if (c.paused)
            game.Pause();
        else
            game.UnPause();
        const uint32_t lastPause = geosphere.GetLastPauseTime();
        geosphere.OnCommand(c.id, ++time);
        EXPECT_EQ(game.IsPaused(), c.pausedAfter) << c.id << " " << c.paused << " " << c.speed;
        EXPECT_EQ(game.GetSpeed(), c.speedAfter) << c.id << " " << c.paused << " " << c.speed;
        // 173 stamps the time in both directions, also when it ends a pause. 175 pausing from low
        // speed does not.
        const bool pauses = c.id == 171 || c.id == 173;
        EXPECT_EQ(geosphere.GetLastPauseTime(), pauses ? time : lastPause) << c.id;
    }

    const CGeosphereController& controller = geosphere.GetController();
    geosphere.OnCommand(182, kStart);
    geosphere.OnCommand(183, kStart);
    geosphere.OnCommand(185, kStart);
    EXPECT_EQ(controller.GetDesiredRot(), 25.0f);
    EXPECT_EQ(controller.GetDesiredXRot(), 25.0f);
    EXPECT_EQ(controller.GetDesiredZoomStep(), 1);
    // The first keys have not been released yet; an opposite key still makes its own step of -25,
    // back to 0.
    geosphere.OnCommand(181, kStart);
    geosphere.OnCommand(184, kStart);
    geosphere.OnCommand(186, kStart);
    EXPECT_EQ(controller.GetDesiredRot(), 0.0f);
    EXPECT_EQ(controller.GetDesiredXRot(), 0.0f);
    EXPECT_EQ(controller.GetDesiredZoomStep(), 0);
    for (int id = 181; id <= 186; ++id) geosphere.OnKeyUp(id);
    // 180 lies just below the camera commands, so its release has no camera key to clear.
    geosphere.OnKeyUp(180);
    for (int key = 0; key < CGeosphereController::kKeyCount; ++key)
        EXPECT_FALSE(controller.IsKeyHeld(CGeosphereController::EKey(key))) << key;
}

}  // namespace
}  // namespace strat_test
