/*
 * Pins down the numbers behind a weapon's scatter, from the bottom up: trapezoid integrals of the
 * bell curve, helpers that turn one generator value into a float, the draw that averages several
 * such values, and the deviation of thrown and cone weapons in a test battle. The sample count
 * comes from the global GaussianCubesNumber, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/GaussIntegrals.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/tests/combat/CombatFixture.h"
#include "TactGameLib/units/TactUnit.h"

namespace combattest {
namespace {

TEST(GaussIntegrals, FollowTheTwoHundredPointTrapezoid)
{
    // The fixed rule gives 0.9534 where the closed form gives 0.9545.
    EXPECT_NEAR(GaussIntegralCentred(100.0f, 0.0f, 50.0f) / (50.0f * kSqrtTwoPi), 0.9534f, 1e-4);
    // The first argument here is the full width, 200, where GaussIntegralCentred takes the half
    // width, 100; the sigma is the second argument here and the third there.
    EXPECT_NEAR(GaussIntegralWindow(200.0f, 50.0f, 0.0f) / (50.0f * kSqrtTwoPi), 0.9534f, 1e-4);
    EXPECT_EQ(GaussIntegralCentred(0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(GaussIntegralCentred(1.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(GaussIntegralWindow(1.0f, 0.0f, 1.0f), 0.0f);
    // Far from the window the bell leaves nothing.
    EXPECT_NEAR(GaussIntegralCentred(10.0f, 1000.0f, 10.0f), 0.0f, 1e-12);
}

TEST(TactRandom, HelpersTakeOneValueEach)
{
    tvk::CRandomLcg random(1);  // values 41, 18467, 6334
    EXPECT_FLOAT_EQ(TactRandomUpTo(random, 32767.0f), 41.0f);
    // Half of 10 either way gives the range 5 to 15; the value 18467 lands at about 10.64. The
    // three calls share one generator, so their order decides which value each one gets.
    EXPECT_FLOAT_EQ(TactRandomSpread(random, 10.0f, 0.5f, 0.0f), 5.0f + 18467.0f / 32768.0f * 10.0f);
    EXPECT_FLOAT_EQ(TactRandomSigned(random), 6334.0f * 2.0f / 32767.0f - 1.0f);
}

TEST(Dispersion, SampleCountAndDraws)
{
    const float saved = GaussianCubesNumber;
    // Zero, negative and NaN constants fall back to 3 samples, a fraction is cut off, and 1000 is
    // the ceiling.
    const struct {
        float constant;
        int samples;
    } counts[] = {{0.0f, 3}, {-2.0f, 3}, {2.7f, 2}, {7.0f, 7}, {1e9f, 1000}, {NAN, 3}};
    for (const auto& c : counts) {
        GaussianCubesNumber = c.constant;
        EXPECT_EQ(GaussianSampleCount(), c.samples) << c.constant;
    }
    GaussianCubesNumber = 3.0f;
    tvk::CRandomLcg random(1);
    // The values 41, 18467 and 6334 become -0.9975, 0.1272 and -0.6134 as signed draws. Their mean
    // is -0.4946, and its size times half of 100 is 24.7286.
    EXPECT_NEAR(DispersionDraw(random, 100.0f), 24.7286f, 1e-4);
    GaussianCubesNumber = 1e9f;
    tvk::CRandomLcg many(7);
    const float draw = DispersionDraw(many, 100.0f);
    EXPECT_TRUE(std::isfinite(draw));
    EXPECT_GE(draw, 0.0f);
    GaussianCubesNumber = saved;
}

using AreaDispersion = CombatBattle;

TEST_F(AreaDispersion, ThrowsAreCappedAndConesSpreadByAccuracy)
{
    TactUnit& thrower = AddPlayerUnit(1, 1);
    const CItem& grenade = NewItem(itemtest::kGrenade);
    const jrx::SVec3 from = thrower.GetPosition();
    const jrx::SVec3 to = from + jrx::SVec3{0.0f, 300.0f, 0.0f};
    // sigma = 300 x (1 + ((300 - 2000) / ...)^2) is far above the cap 0.5 x 300.
    GrenadeDeviationTreshold = 0.01f;
    for (int i = 0; i < 20; ++i) {
        const float deviation = RangedAreaDeviation(&thrower, from, to, grenade.id);
        EXPECT_GE(deviation, 0.0f);
        EXPECT_LE(deviation, 3.0f);
    }
    const CItem& rifle = LoadedRifle();
    EXPECT_EQ(RangedAreaDeviation(&thrower, from, to, rifle.id), 0.0f) << "no slow projectile";
    const CItem& cone = NewItem(itemtest::kPistol, itemtest::kPistolClip);
    for (int i = 0; i < 20; ++i) {
        const float degrees = CloseAreaDispersion(&thrower, cone.id);
        EXPECT_GE(degrees, 0.0f);
        EXPECT_LE(degrees, 5.0f) << "at most half the spread of 10 degrees";
    }
    EXPECT_EQ(CloseAreaDispersion(&thrower, rifle.id), 0.0f) << "not a cone";
}

}  // namespace
}  // namespace combattest
