// The fast interpolation against the exact spherical interpolation computed
// in double precision.
#include <cmath>

#include "anim/frames/FastQuat.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

struct SQuatD {
    double x, y, z, w;
};

double Dot(const SQuatD& a, const SQuatD& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

SQuatD ToDouble(const jrx::SQuat& q) { return {q.x, q.y, q.z, q.w}; }

// Exact slerp on the shorter arc; t outside [0, 1] extrapolates along the
// same great circle.
SQuatD ExactSlerp(SQuatD a, SQuatD b, double t)
{
    if (Dot(a, b) < 0.0) b = {-b.x, -b.y, -b.z, -b.w};
    const double theta = std::acos(std::min(1.0, Dot(a, b)));
    if (theta < 1e-9) return a;
    const double ka = std::sin((1.0 - t) * theta) / std::sin(theta);
    const double kb = std::sin(t * theta) / std::sin(theta);
    return {ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z, ka * a.w + kb * b.w};
}

// Angle in radians between the rotations of q (any length) and the unit e.
double AngleBetween(const jrx::SQuat& q, const SQuatD& e)
{
    const SQuatD d = ToDouble(q);
    const double c = std::fabs(Dot(d, e)) / std::sqrt(Dot(d, d));
    return 2.0 * std::acos(std::min(1.0, c));
}

using anim_test::Turn;

// Largest angular error over the grid, and the largest deviation of the
// result's length from 1, for weights within [0, 1] and for the
// extrapolated margins.
struct SErrors {
    double angle = 0.0;
    double length = 0.0;
    double outerAngle = 0.0;
    double outerLength = 0.0;
};

SErrors MeasureGrid()
{
    SErrors worst;
    anim_test::CRandom rnd;
    for (int step = 0; step <= 36; ++step) {
        // Angles between the two rotations from 0 to 2 pi: beyond pi the
        // flip case applies.
        const float angle = 6.2831853f * static_cast<float>(step) / 36.0f;
        for (int pair = 0; pair < 8; ++pair) {
            const jrx::SQuat a = rnd.UnitQuat();
            jrx::SQuat b = Turn(angle, rnd.Vec(1.0f));
            b.MultiplyLeft(a);
            for (int k = 0; k <= 120; ++k) {
                const float t = -0.1f + 1.2f * static_cast<float>(k) / 120.0f;
                jrx::SQuat r;
                ZYMO::FastSlerp(r, a, b, t);
                const SQuatD exact = ExactSlerp(ToDouble(a), ToDouble(b), t);
                const bool inner = t >= 0.0f && t <= 1.0f;
                double& angleError = inner ? worst.angle : worst.outerAngle;
                double& lengthError = inner ? worst.length : worst.outerLength;
                angleError = std::max(angleError, AngleBetween(r, exact));
                lengthError = std::max(lengthError, std::fabs(std::sqrt(Dot(ToDouble(r), ToDouble(r))) - 1.0));
            }
        }
    }
    return worst;
}

TEST(FastSlerp, FollowsTheExactInterpolationWithinItsMeasuredBound)
{
    const SErrors worst = MeasureGrid();
    // Measured once and kept as regression bounds. Within [0, 1] the
    // largest error, 0.0426 rad (2.4 degrees), comes with rotations half a
    // turn apart; the margins are extrapolated, where the result's length
    // drifts by up to 7.5 %.
    EXPECT_LE(worst.angle, 0.043);
    EXPECT_LE(worst.length, 5e-4);
    EXPECT_LE(worst.outerAngle, 0.016);
    EXPECT_LE(worst.outerLength, 0.075);
}

TEST(FastSlerp, EndpointsAreTheInputRotations)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < 100; ++i) {
        const jrx::SQuat a = rnd.UnitQuat();
        const jrx::SQuat b = rnd.UnitQuat();
        jrx::SQuat r;
        ZYMO::FastSlerp(r, a, b, 0.0f);
        EXPECT_LE(AngleBetween(r, ToDouble(a)), 1e-3);
        ZYMO::FastSlerp(r, a, b, 1.0f);
        // In the flip case the result stands for b as -b.
        EXPECT_LE(AngleBetween(r, ToDouble(b)), 1e-3);
        r = a;
        ZYMO::FastSlerp(r, r, b, 0.0f);
        EXPECT_LE(AngleBetween(r, ToDouble(a)), 1e-3);
    }
}

TEST(FastNormalize, BringsNearlyUnitQuaternionsToUnitLength)
{
    // The fit is tight up to squared length 1 (where the interpolation
    // lands between unit quaternions) and a first-order step beyond, which
    // only extrapolated weights reach.
    const jrx::SQuat direction = Turn(1.0f, {1.0f, -2.0f, 0.5f});
    double below = 0.0, above = 0.0;
    for (int k = 0; k <= 800; ++k) {
        const float s = 0.6f + 0.001f * static_cast<float>(k);
        const float scale = std::sqrt(s);
        jrx::SQuat q{direction.x * scale, direction.y * scale, direction.z * scale, direction.w * scale};
        ZYMO::FastNormalize(q);
        const double error = std::fabs(std::sqrt(Dot(ToDouble(q), ToDouble(q))) - 1.0);
        (s <= 1.0f ? below : above) = std::max(s <= 1.0f ? below : above, error);
        EXPECT_LE(AngleBetween(q, ToDouble(direction)), 1e-3);
    }
    // Measured once: 0.000457 up to 1, 0.0692 at 1.4.
    EXPECT_LE(below, 5e-4);
    EXPECT_LE(above, 0.07);
}

TEST(FastNormalize, ConstantsFollowFromTheCentre)
{
    using namespace ZYMO::fastquat;
    EXPECT_FLOAT_EQ(kNormalK0, kNormalGain / std::sqrt(kNormalCentre));
    EXPECT_FLOAT_EQ(kNormalK1, -0.5f * kNormalGain / (kNormalCentre * std::sqrt(kNormalCentre)));
}

TEST(InterpolateRotation, UsesTheFastFormOnlyWithinTheTolerance)
{
    const struct {
        float t;
        bool fast;
    } cases[] = {{-0.2f, false}, {-0.1f, true}, {0.0f, true}, {0.5f, true}, {1.05f, true}, {1.1f, true}, {1.2f, false}};
    const jrx::SQuat a = Turn(0.3f, {0.0f, 0.0f, 1.0f});
    const jrx::SQuat b = Turn(2.0f, {1.0f, 1.0f, 0.0f});
    for (const auto& c : cases) {
        EXPECT_EQ(ZYMO::UsesFastInterpolation(c.t), c.fast) << c.t;
        jrx::SQuat r, expected;
        ZYMO::InterpolateRotation(r, a, b, c.t);
        if (c.fast)
            ZYMO::FastSlerp(expected, a, b, c.t);
        else
            expected.Slerp(a, b, c.t);
        EXPECT_EQ(r, expected) << c.t;
    }
    EXPECT_TRUE(g_animFastQuatInterpolation);
    EXPECT_EQ(g_animFastQuatTolerance, 0.1f);

    // Switched off, every weight takes the exact form.
    g_animFastQuatInterpolation = false;
    EXPECT_FALSE(ZYMO::UsesFastInterpolation(0.5f));
    jrx::SQuat switchedOff, exact;
    exact.Slerp(a, b, 0.5f);
    ZYMO::InterpolateRotation(switchedOff, a, b, 0.5f);
    g_animFastQuatInterpolation = true;
    EXPECT_EQ(switchedOff, exact);
}

}  // namespace
