// The rules the tactical cameras share: the tilt band of the zoom, the
// limits box, the slow mode of the tactical base and its history of views.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/camera/TactCameraBase.h"
#include "TactGameLib/tests/camera/CameraFixture.h"
#include "VyxLib/generator/CameraLimits.h"

namespace cameratest {
namespace {

using Rules = CameraTest;

// A tactical camera whose history the test fills and whose PlayTo calls are
// recorded by the records' zoom.
class HistoryCamera : public TactCameraBase {
public:
    // Appends straight to the history that command 36 steps through. Only the zoom is set, so the
    // tests give their records different zooms to tell them apart.
    void Store(float zoom)
    {
        SViewRecord record;
        record.zoom = zoom;
        history.push_back(record);
    }
    // Notes which record the command chose and starts no flight, so steps can follow one another
    // at once.
    void PlayTo(const SViewRecord& record) override { played.push_back(record.zoom); }
    std::vector<float> played;
};

// Both edges run linearly with the zoom and are not held at the ends of the range. At 5700 the
// fraction is (5700 - 300) / 2700 = 2, so the lower edge is -80 + 2 x 20 = -40 and the upper one 0
// - 2 x 10 = -20.
TEST_F(Rules, TheTiltBandFollowsTheZoomAndExtrapolatesOutsideItsRange)
{
    // Near band [-80, 0] at 300, far band [-60, -10] at 3000.
    struct SCase {
        float zoom, lower, upper;
    } cases[] = {
        {300.0f, -80.0f, 0.0f},    {3000.0f, -60.0f, -10.0f}, {1650.0f, -70.0f, -5.0f},
        {5700.0f, -40.0f, -20.0f}, {-1050.0f, -90.0f, 5.0f},
    };
    for (const SCase& c : cases) {
        const STiltBand band = TiltBand(c.zoom);
        EXPECT_NEAR(band.lower, c.lower, 1e-3f) << c.zoom;
        EXPECT_NEAR(band.upper, c.upper, 1e-3f) << c.zoom;
    }
    struct STiltCase {
        float tilt, zoom, limited;
    } tilts[] = {
        {-90.0f, 300.0f, -80.0f}, {10.0f, 300.0f, 0.0f},     {-30.0f, 1650.0f, -30.0f},
        {-1.0f, 1650.0f, -5.0f},  {-50.0f, 5700.0f, -40.0f}, {-10.0f, 5700.0f, -20.0f},
    };
    // The tilt is clamped into the band of its zoom: -50 at 5700 lies below [-40, -20] and becomes
    // -40, while -30 at 1650 is inside [-70, -5] and stays.
    for (const STiltCase& c : tilts)
        EXPECT_NEAR(LimitTilt(c.tilt, c.zoom), c.limited, 1e-3f) << c.tilt << " " << c.zoom;
}

TEST_F(Rules, EqualZoomDistancesGiveTheNearBandInsteadOfNotANumber)
{
    // With both distances at 500 the fraction's divisor is zero, and at zoom 500 it would be 0 /
    // 0. Zooms below, at and above that distance must all give the near band exactly.
    SetCameraConstants({.minZoom = 500.0f, .maxZoom = 500.0f});
    for (const float zoom : {0.0f, 500.0f, 9000.0f}) {
        const STiltBand band = TiltBand(zoom);
        EXPECT_EQ(band.lower, -80.0f);
        EXPECT_EQ(band.upper, 0.0f);
    }
}

TEST_F(Rules, TheEmptyBoxExtendedByOnePointIsThatPoint)
{
    // The empty box is inside out, with the maximum at the lowest float and the minimum at the
    // highest, so the first point replaces both corners without a special case.
    jrx::SAABox3 box = jrx::SAABox3::Empty();
    EXPECT_EQ(box.max.x, -FLT_MAX);
    EXPECT_EQ(box.min.z, FLT_MAX);
    ExtendBox(box, 3.0f, -4.0f, 5.0f);
    EXPECT_EQ(box.max, (jrx::SVec3{3.0f, -4.0f, 5.0f}));
    EXPECT_EQ(box.min, (jrx::SVec3{3.0f, -4.0f, 5.0f}));
    const jrx::SAABox3 limits = DefaultCameraLimits();
    EXPECT_EQ(limits.max, (jrx::SVec3{5000.0f, 5000.0f, 5000.0f}));
    EXPECT_EQ(limits.min, (jrx::SVec3{-5000.0f, -5000.0f, -5000.0f}));
}

TEST_F(Rules, SlowModeScalesTheVelocitiesOnceAndBack)
{
    HistoryCamera camera;
    camera.Execute(jrx::SceneCamera::cmdSlowModeOn);  // as the manager's switch: the battle's normal speeds
    camera.Execute(jrx::SceneCamera::cmdSlowModeOff);
    // The motions start at normal speed before slow mode is switched on, so the test sees running
    // velocities being rescaled and not just new speeds being used.
    camera.Execute(jrx::SceneCamera::cmdMoveXPlus);
    camera.Execute(jrx::SceneCamera::cmdYawMinus);
    camera.Execute(jrx::SceneCamera::cmdZoomOut);
    EXPECT_EQ(camera.GetLinearVelocity().x, 1800.0f);
    EXPECT_EQ(camera.GetAngularVelocity().z, -140.0f);

    // The second switch must change nothing. Each velocity is scaled by the ratio of its slow to
    // its normal speed, 180 / 1800 for moving and 20 / 140 for turning; applied twice, the move
    // would drop to 18.
    camera.Execute(jrx::SceneCamera::cmdSlowModeOn);
    camera.Execute(jrx::SceneCamera::cmdSlowModeOn);
    EXPECT_NEAR(camera.GetLinearVelocity().x, 180.0f, 1e-3f) << "scaled once";
    EXPECT_NEAR(camera.GetAngularVelocity().z, -20.0f, 1e-3f);
    EXPECT_EQ(camera.GetMoveSpeed(), 180.0f);
    EXPECT_EQ(camera.GetTurnSpeed(), 20.0f);
    EXPECT_EQ(camera.GetZoomSpeed(), 10.0f);
    EXPECT_EQ(camera.GetZoomVelocity(), 110.0f) << "the zoom velocity is not scaled";

    // Switching back applies the inverse ratio. The velocities have been through two float
    // multiplications, so they are compared with a tolerance, while the speed itself is exact.
    camera.Execute(jrx::SceneCamera::cmdSlowModeOff);
    EXPECT_NEAR(camera.GetLinearVelocity().x, 1800.0f, 1e-2f);
    EXPECT_NEAR(camera.GetAngularVelocity().z, -140.0f, 1e-3f);
    EXPECT_EQ(camera.GetMoveSpeed(), 1800.0f);
}

TEST_F(Rules, StepBackWrapsFromTheFirstRecordToTheLast)
{
    HistoryCamera camera;
    camera.Execute(jrx::SceneCamera::cmdCommand36);
    EXPECT_TRUE(camera.played.empty()) << "nothing with an empty history";
    EXPECT_EQ(camera.GetHistoryCursor(), -1);

    for (const float zoom : {1.0f, 2.0f, 3.0f}) camera.Store(zoom);
    // Four steps over three records: the cursor goes from -1 to 2, 1 and 0, then wraps to 2 again.
    for (int i = 0; i < 4; ++i) camera.Execute(jrx::SceneCamera::cmdCommand36);
    EXPECT_EQ(camera.played, (std::vector<float>{3.0f, 2.0f, 1.0f, 3.0f}));
    EXPECT_EQ(camera.GetHistoryCursor(), 2) << "command 36 keeps the position";
}

TEST_F(Rules, EveryOtherCommandForgetsTheHistoryPositionAndEndsAFlight)
{
    HistoryCamera camera;
    camera.Store(1.0f);
    camera.Store(2.0f);
    // Two steps back over two records take the cursor to 1 and then to 0.
    camera.Execute(jrx::SceneCamera::cmdCommand36);
    camera.Execute(jrx::SceneCamera::cmdCommand36);
    EXPECT_EQ(camera.GetHistoryCursor(), 0);
    camera.Execute(jrx::SceneCamera::cmdMoveXPlus);
    camera.Execute(jrx::SceneCamera::cmdYawPlus);
    EXPECT_EQ(camera.GetHistoryCursor(), -1);
    camera.Execute(jrx::SceneCamera::cmdCommand36);
    EXPECT_EQ(camera.played.back(), 2.0f) << "from no position to the last record";

    // Sets the flight flag directly, without playing a record. The next command clears it, and the
    // move and yaw commanded earlier leave no velocity behind.
    camera.SetPlaying(true);
    camera.Execute(jrx::SceneCamera::cmdStopRoll);
    EXPECT_FALSE(camera.IsPlaying());
    EXPECT_EQ(camera.GetLinearVelocity(), (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(camera.GetAngularVelocity(), (jrx::SVec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(Rules, TheViewMatrixPutsTheLookAtPointStraightAheadOfTheEye)
{
    for (const float tilt : {0.0f, -40.0f, -90.0f, -120.0f})
        for (const float rotation : {0.0f, 30.0f, -135.0f}) {
            const jrx::SVec3 lookAt{100.0f, -200.0f, 50.0f};
            // The eye stands 600 from the point along the view axis. The camera looks along its
            // own negative z, so the point must appear at (0, 0, -600) whatever the angles,
            // including straight down and beyond.
            const jrx::SVec3 eye = lookAt + ViewAxis(tilt, rotation) * 600.0f;
            const jrx::SVec3 seen = ViewMatrix(tilt, rotation, eye).TransformPoint(lookAt);
            EXPECT_NEAR(seen.x, 0.0f, 1e-2f) << tilt << " " << rotation;
            EXPECT_NEAR(seen.y, 0.0f, 1e-2f);
            EXPECT_NEAR(seen.z, -600.0f, 1e-2f);
        }
}

}  // namespace
}  // namespace cameratest
