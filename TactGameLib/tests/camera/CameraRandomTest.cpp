// 100,000 frames of random camera commands, time steps from 0 to 10 s,
// random constants (equal or negative zoom distances among them) and a
// probe scene answering at random: every position and angle stays finite
// and the free camera within the limits plus 1000.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/FreeCamera.h"
#include "TactGameLib/tests/camera/CameraFixture.h"

namespace cameratest {
namespace {

// Hits at random points of the limits box, for every query.
class RandomProbe : public CollisionQuery {
public:
    // Keeps a reference to the test's generator, so probe answers and commands come from one
    // sequence and a run can be repeated from the seed. The reference also lets the const queries
    // advance it.
    explicit RandomProbe(std::mt19937& source) : random(source) {}
    bool SegmentTest(const jrx::SVec3&, const jrx::SVec3&, SCollisionHit& hit, int) const override { return Hit(hit); }
    bool RayCast(const jrx::SVec3&, const jrx::SVec3&, SCollisionHit& hit, std::span<const int32_t>, int) const override
    {
        return Hit(hit);
    }
    bool AnyHit(const jrx::SVec3&, const jrx::SVec3&, int32_t, int) const override { return Coin(); }
    int ClassifyPoint(const jrx::SVec3&) const override { return 0; }
    bool PickRay(float, float, jrx::SVec3&, jrx::SVec3&) const override { return false; }

private:
    bool Coin() const { return (random() & 1) != 0; }
    bool Hit(SCollisionHit& hit) const
    {
        std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f);
        // The point is filled in before the coin is tossed, so a query that reports no hit has
        // written one too.
        hit.point = {coordinate(random), coordinate(random), coordinate(random)};
        return Coin();
    }
    std::mt19937& random;
};

bool Finite(const jrx::SVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using Random = CameraTest;

TEST_F(Random, CamerasStayFiniteUnderRandomInput)
{
    // The fixed seed makes a failing frame number reproducible.
    std::mt19937 random(126);
    RandomProbe probe(random);
    jrx::SAABox3 limits;
    limits.max = {3000.0f, 3000.0f, 3000.0f};
    limits.min = {-3000.0f, -3000.0f, -3000.0f};
    AutoCamera autoCamera;
    FreeCamera free;
    autoCamera.SetLimits(limits);
    free.SetLimits(limits);
    autoCamera.SetProbeScene(&probe);
    free.SetProbeScene(&probe);
    std::uniform_int_distribution<int> command(1, 38), step(0, 10000), percent(0, 99);
    std::uniform_real_distribution<float> value(-5000.0f, 5000.0f);
    for (int frame = 0; frame < 100000; ++frame) {
        // Changes the constants in about 2 of 100 frames, some 2000 times in the run. In 30 % of
        // these both zoom distances are equal, so a range of zero comes up; otherwise far may also
        // lie below near. Tilts reach 250 either way, the zoom weight 5.
        if (percent(random) < 2) {
            const float near = value(random);
            const float far = percent(random) < 30 ? near : value(random);
            SetCameraConstants({near, far, value(random) * 0.05f, value(random) * 0.05f, value(random) * 0.05f,
                                value(random) * 0.05f, value(random) * 0.001f});
        }
        // The cameras draw separate commands and time steps, so they don't run in parallel.
        for (jrx::ControllableCamera* camera :
             {static_cast<jrx::ControllableCamera*>(&autoCamera), static_cast<jrx::ControllableCamera*>(&free)}) {
            const int code = command(random);
            // The field of view stays within what a player could set.
            if (code != jrx::SceneCamera::cmdChangeFov && code != jrx::SceneCamera::cmdSetLocked) {
                // Braces evaluate their values from left to right, which keeps the random sequence
                // the same from run to run.
                const jrx::SVec3 v{value(random), value(random), value(random)};
                camera->Execute(code, &v, 0, 0, value(random) * 0.01f, false);
            }
            // Runs even when the command was left out, so time passes for the camera in every
            // frame.
            camera->Update(step(random));
        }
        ASSERT_TRUE(Finite(autoCamera.GetLookAt())) << frame;
        ASSERT_TRUE(Finite(autoCamera.GetRotation())) << frame;
        ASSERT_TRUE(std::isfinite(autoCamera.GetZoom())) << frame;
        ASSERT_TRUE(Finite(autoCamera.GetEye())) << frame;
        // The translation is the negated position, so it is turned round before it is compared.
        const jrx::SVec3 at = -free.GetTranslation();
        ASSERT_TRUE(Finite(at)) << frame;
        ASSERT_TRUE(std::isfinite(free.GetPitch()) && std::isfinite(free.GetYaw())) << frame;
        // 3000 for the limits plus the 1000 allowed beyond them, checked for each axis by itself.
        ASSERT_LE(std::fabs(at.x), 4000.0f) << frame;
        ASSERT_LE(std::fabs(at.y), 4000.0f) << frame;
        ASSERT_LE(std::fabs(at.z), 4000.0f) << frame;
    }
}

}  // namespace
}  // namespace cameratest
