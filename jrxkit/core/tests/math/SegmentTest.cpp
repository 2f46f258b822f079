/*
 * Checks closest-point, distance and crossing queries on SSegment3, which holds an origin and an
 * unnormalised direction. Parameter 0 is the origin and parameter 1 the far end, and the queries
 * differ in how they bound that parameter. Small hand-computed cases come first, then random pairs
 * compared with sampled points and with a separate squared-distance routine. Optional outputs are
 * passed as nullptr in several calls, so the queries must accept that.
 */
#include <cmath>
#include <random>

#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/math/Segment.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

// Turns two end points into origin and direction. Storing `to` directly would be right only when
// `from` is the zero vector.
SSegment3 Seg(SVec3 from, SVec3 to) { return {from, to - from}; }

TEST(SSegment3, ClosestPointInRange)
{
    const SSegment3 s{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    SVec3 out;
    // Unbounded, the nearest parameter is 0.5. With tmin 0.8 and tmax 0.2 the result is 0.2, the
    // point (0.4, 0, 0), so the distance is sqrt(0.6² + 1²) = sqrt(1.36).
    EXPECT_FLOAT_EQ(s.ClosestPointInRange({1.0f, 1.0f, 0.0f}, 0.8f, 0.2f, &out), std::sqrt(1.36f));
    test::ExpectNear(out, {0.4f, 0.0f, 0.0f});  // tmin > tmax: the upper bound wins
    // A ray is bounded below at 0, so this point behind the origin measures to the origin itself:
    // a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(s.ClosestPointOnRay({-3.0f, 4.0f, 0.0f}, &out), 5.0f);
    EXPECT_EQ(out, (SVec3{0.0f, 0.0f, 0.0f}));
    // The ray has no upper bound: parameter 5 gives (10, 0, 0), at distance 1. The segment query
    // below stops at parameter 1, x = 2, and so returns 8.
    EXPECT_FLOAT_EQ(s.ClosestPointOnRay({10.0f, 1.0f, 0.0f}, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(s.ClosestPointOnSegment({10.0f, 0.0f, 0.0f}, nullptr), 8.0f);
    EXPECT_FLOAT_EQ((SVec3{1.0f, -2.0f, 0.0f}).DistanceToSegment(s), 2.0f);
}

TEST(SSegment3, ParallelParametersAndDegenerateDistance)
{
    const SSegment3 a = Seg({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    const SSegment3 b = Seg({2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    float s = -1.0f, t = -1.0f;
    // Collinear segments have no unique pair of lines' closest points, and the return value 0
    // reports this. The parameters must still be usable: s = 1 and t = 0 pick x = 1 and x = 2,
    // which face each other.
    EXPECT_EQ(a.ClosestParameters(b, true, true, true, true, s, t), 0);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(a.Distance(b, nullptr), 1.0f);

    // Both directions are zero, so a division by squared length would give NaN. The distance is
    // that of the two origins, and the output is the point on p, not the gap vector.
    const SSegment3 p{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const SSegment3 r{{3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    SVec3 out{9.0f, 9.0f, 9.0f};
    EXPECT_EQ(p.Distance(r, &out), 5.0f);
    EXPECT_EQ(out, (SVec3{0.0f, 0.0f, 0.0f}));
}

// The bounded minimiser is checked against a dense sampling of the allowed
// ranges: no sample may come closer than the reported pair.
TEST(SSegment3, ClosestParametersMinimiseOverTheAllowedRanges)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    struct Flags {
        bool s0, s1, t0, t1;
        // Limits of the sampling grid. For rays, hi = 4 restricts only the samples; the minimiser
        // may return a larger parameter.
        float lo, hi;
    };
    const Flags modes[] = {{true, true, true, true, 0.0f, 1.0f},     // segments
                           {true, false, true, false, 0.0f, 4.0f}};  // rays (sampled to 4)
    for (int run = 0; run < 100; ++run) {
        const SSegment3 a{{u(gen), u(gen), u(gen)}, {u(gen), u(gen), u(gen)}};
        const SSegment3 b{{u(gen), u(gen), u(gen)}, {u(gen), u(gen), u(gen)}};
        for (const Flags& f : modes) {
            float s, t;
            ASSERT_EQ(a.ClosestParameters(b, f.s0, f.s1, f.t0, f.t1, s, t), 1);
            EXPECT_GE(s, f.lo - 1e-6f);
            EXPECT_GE(t, f.lo - 1e-6f);
            if (f.s1) {
                EXPECT_LE(s, 1.0f + 1e-6f);
            }
            const float best = (a.origin + s * a.direction).Distance(b.origin + t * b.direction);
            // The 41 by 41 grid steps by 0.025 for segments and 0.1 for rays. The 1e-4 slack
            // absorbs float rounding when a sample lands next to the true minimum.
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 40; ++j) {
                    const float ss = f.lo + (f.hi - f.lo) * i / 40.0f, tt = f.lo + (f.hi - f.lo) * j / 40.0f;
                    EXPECT_GE((a.origin + ss * a.direction).Distance(b.origin + tt * b.direction) + 1e-4f, best);
                }
        }
        // Lines: the unbounded pair.
        float s, t;
        a.ClosestParameters(b, false, false, false, false, s, t);
        const SVec3 gap = (a.origin + s * a.direction) - (b.origin + t * b.direction);
        // For the closest pair of two lines the gap is perpendicular to both directions, so both
        // dot products vanish.
        EXPECT_NEAR(gap.Dot(a.direction), 0.0f, 1e-3f);
        EXPECT_NEAR(gap.Dot(b.direction), 0.0f, 1e-3f);
        // The segment distance agrees with the independent squared-distance routine.
        EXPECT_NEAR(a.Distance(b, nullptr),
                    std::sqrt(SegmentSegmentDistanceSq(a.origin, a.direction, b.origin, b.direction, nullptr, nullptr)),
                    1e-4f);
    }
}

TEST(SSegment3, Crosses)
{
    const SSegment3 a = Seg({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    const SSegment3 b = Seg({1.0f, -1.0f, 0.5f}, {1.0f, 1.0f, 0.5f});
    SVec3 gap, point;
    float s = -1.0f;
    ASSERT_TRUE(a.Crosses(b, &gap, &point, &s));
    // The gap runs from b to a: (1, 0, 0) - (1, 0, 0.5). The point and s belong to a.
    test::ExpectNear(gap, {0.0f, 0.0f, -0.5f});
    test::ExpectNear(point, {1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(s, 0.5f);
    // Touching at a's very end, parameter 1, counts as crossing.
    EXPECT_TRUE(a.Crosses(Seg({2.0f, -1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}), nullptr, nullptr, nullptr));

    // Closest points beyond the end of b: false, outputs untouched.
    gap.Set(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(a.Crosses(Seg({1.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.0f}), &gap, nullptr, nullptr));
    EXPECT_EQ(gap, (SVec3{9.0f, 9.0f, 9.0f}));

    // Parallel: they cross where they overlap.
    EXPECT_TRUE(a.Crosses(Seg({1.5f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}), &gap, nullptr, nullptr));
    EXPECT_NEAR(gap.y, -1.0f, 1e-6f);
    // On x this covers 2.5 to 3 while a ends at 2, so there is no overlap.
    EXPECT_FALSE(a.Crosses(Seg({2.5f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}), nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace jrx
