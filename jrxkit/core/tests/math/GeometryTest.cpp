/*
 * Checks the ray, line, distance and overlap functions on small figures whose answers can be
 * worked out by hand. Most tests walk a table of cases, and the labelled ones print the label of a
 * case that fails. The triangle V0, V1, V2 serves the ray and line tests and the hand-worked
 * triangle distances. The segment-triangle distance is also held against the point-triangle
 * distance, sampled along random segments, so an error in either one shows up as a disagreement.
 */
#include <initializer_list>
#include <cmath>
#include <random>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

// The unit right triangle in the plane z = 0.
const SVec3 V0{0.0f, 0.0f, 0.0f}, V1{1.0f, 0.0f, 0.0f}, V2{0.0f, 1.0f, 0.0f};
// Unit length, so with this direction the ray parameter equals the distance travelled.
const SVec3 kDown{0.0f, 0.0f, -1.0f};

TEST(RayHitsTriangle, InteriorEdgesCornersAndDegenerateCases)
{
    // what is streamed into the assertion, so a failure names the row and not just the line.
    struct Case {
        SVec3 origin, dir;
        bool hit;
        const char* what;
    };
    // A hit needs t > 0, and the border belongs to the triangle. The point (0.5, 0.5) has x + y =
    // 1 and still counts, while (0.6, 0.6) gives 1.2 and misses. A ray parallel to the plane is a
    // miss even when it runs within the plane, unlike in LineHitsTriangle.
    const Case cases[] = {
        {{0.25f, 0.25f, 1.0f}, kDown, true, "interior"},
        {{0.25f, 0.25f, -1.0f}, kDown, false, "behind the origin"},
        {{1.0f, 0.0f, 1.0f}, kDown, true, "corner"},
        {{0.5f, 0.0f, 1.0f}, kDown, true, "edge interior"},
        {{0.5f, 0.5f, 1.0f}, kDown, true, "hypotenuse"},
        {{0.6f, 0.6f, 1.0f}, kDown, false, "outside"},
        {{0.25f, 0.25f, 0.0f}, kDown, false, "origin on the triangle (t = 0)"},
        {{-1.0f, 0.25f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, "parallel to the plane"},
        {{0.25f, 0.25f, 2.0f}, {0.0f, 0.0f, -5.0f}, true, "direction not normalised"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RayHitsTriangle(c.origin, c.dir, V0, V1, V2), c.hit) << c.what;
        // The winding does not matter.
        EXPECT_EQ(RayHitsTriangle(c.origin, c.dir, V0, V2, V1), c.hit) << c.what;
    }
    // t counts in multiples of the direction, not in length: from z = 2 with a step of -4 the
    // plane is reached at 2 / 4 = 0.5. The ASSERT stops the test on a miss, when t would have no
    // meaning.
    float t = -1.0f;
    ASSERT_TRUE(RayHitsTriangleAt({0.25f, 0.25f, 2.0f}, {0.0f, 0.0f, -4.0f}, V0, V1, V2, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST(LineHitsTriangle, BothDirectionsAndLinesInThePlane)
{
    EXPECT_TRUE(LineHitsTriangle({0.25f, 0.25f, -1.0f}, kDown, V0, V1, V2));  // behind counts
    // The line meets the plane at (2, 2), where x + y = 4 is far beyond the hypotenuse.
    EXPECT_FALSE(LineHitsTriangle({2.0f, 2.0f, -1.0f}, kDown, V0, V1, V2));
    // In the plane, crossing an edge.
    EXPECT_TRUE(LineHitsTriangle({-1.0f, 0.25f, 0.0f}, {1.0f, 0.0f, 0.0f}, V0, V1, V2));
    // Also in the plane, but at y = 2 it passes above the highest corner, V2 at y = 1, and crosses
    // no edge.
    EXPECT_FALSE(LineHitsTriangle({-1.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, V0, V1, V2));
    // Parallel to the plane but above it: not coplanar with any edge.
    EXPECT_FALSE(LineHitsTriangle({-1.0f, 0.25f, 1.0f}, {1.0f, 0.0f, 0.0f}, V0, V1, V2));
    // The line x = 0.5 crosses the edge from V0 to V1 at its middle, (0.5, 0, 0).
    EXPECT_TRUE(LineCrossesSegment({0.5f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, V0, V1));
    EXPECT_FALSE(LineCrossesSegment({0.5f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, V0, V1));  // parallel
}

TEST(PointTriangleDistanceSq, RegionsAndParameters)
{
    // The function takes the corners as nine packed floats, x, y, z for each corner in turn.
    const float tri[9] = {V0.x, V0.y, V0.z, V1.x, V1.y, V1.z, V2.x, V2.y, V2.z};
    struct Case {
        SVec3 p;
        float distSq, s, t;
    };
    // s and t place the closest point at V0 + s * (V1 - V0) + t * (V2 - V0), which for this
    // triangle is simply (s, t, 0). The point (1, 1, 0) drops onto the hypotenuse at (0.5, 0.5,
    // 0), so the squared distance is 0.25 + 0.25 = 0.5.
    const Case cases[] = {
        {{0.25f, 0.25f, 2.0f}, 4.0f, 0.25f, 0.25f},  // above the interior
        {{-1.0f, -1.0f, 0.0f}, 2.0f, 0.0f, 0.0f},    // beyond the corner V0
        {{0.5f, -2.0f, 0.0f}, 4.0f, 0.5f, 0.0f},     // beside edge e0
        {{-3.0f, 0.5f, 0.0f}, 9.0f, 0.0f, 0.5f},     // beside edge e1
        {{1.0f, 1.0f, 0.0f}, 0.5f, 0.5f, 0.5f},      // beside the hypotenuse
        {{3.0f, 0.0f, 0.0f}, 4.0f, 1.0f, 0.0f},      // beyond V1
    };
    for (const Case& c : cases) {
        // Start values outside the range 0 to 1, so a parameter that was not written fails the
        // check.
        float s = -1.0f, t = -1.0f;
        EXPECT_NEAR(PointTriangleDistanceSq(c.p, tri, &s, &t), c.distSq, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(t, c.t, 1e-6f);
    }
    // Both parameter outputs are optional and may be null.
    EXPECT_NEAR(PointTriangleDistanceSq({0.1f, 0.1f, -1.0f}, tri, nullptr, nullptr), 1.0f, 1e-6f);
}

TEST(SegmentSegmentDistanceSq, CrossingSkewAndParallel)
{
    float s, t;
    // Each segment is a start point and a full-length direction, not two end points. The first
    // runs to (2, 0, 0), the second from (1, -1, 1) to (1, 1, 1). They pass closest at (1, 0, 0)
    // and (1, 0, 1), half way along both and one unit apart.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {0, 2, 0}, &s, &t), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // The closest pair lies outside both: end point to end point.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {0, 1, 0}, &s, &t), 5.0f, 1e-6f);
    // The first ends at (1, 0, 0) and the second starts at (3, 1, 0), giving 2 * 2 + 1 * 1 = 5.
    // Clamped parameters are exactly 0 or 1, hence EXPECT_EQ.
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(t, 0.0f);
    // Parallel, offset by 2 and overlapping.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {1, 0, 0}, nullptr, nullptr), 4.0f, 1e-6f);
}

TEST(SegmentTriangleDistanceSq, PierceParallelAndAcceptanceLimit)
{
    float t = -1.0f;
    // The segment pierces the triangle where 1 - 4t = 0, so t = 0.25, and the distance must be
    // exactly zero.
    EXPECT_EQ(SegmentTriangleDistanceSq({0.25f, 0.25f, 1.0f}, {0.0f, 0.0f, -4.0f}, V0, V1, V2, &t), 0.0f);
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Parallel above the interior at height 2: the end points are closest.
    EXPECT_NEAR(SegmentTriangleDistanceSq({0.1f, 0.1f, 2.0f}, {0.2f, 0.0f, 0.0f}, V0, V1, V2, &t), 4.0f, 1e-5f);
    // Missing the triangle sideways: an edge is closest.
    EXPECT_NEAR(SegmentTriangleDistanceSq({-1.0f, 0.5f, 1.0f}, {0.0f, 0.0f, -2.0f}, V0, V1, V2, &t), 1.0f, 1e-5f);
    // z = 1 - 2t reaches the triangle's plane at t = 0.5, one unit to the left of the edge from V0
    // to V2.
    EXPECT_NEAR(t, 0.5f, 1e-6f);

    // SegmentTriangleHit accepts a squared distance of 0.001 and nothing farther.
    const float d = std::sqrt(0.001f);
    // Values no hit here can produce, to show that a miss leaves the output untouched.
    SVec3 out{9.0f, 9.0f, 9.0f};
    const SVec3 dir{0.0f, 0.0f, -1.0f};
    // The segment passes the edge at x = 0 sideways, so its distance is the offset itself: squared
    // about 0.00102 here and 0.00098 for the accepted one.
    EXPECT_FALSE(SegmentTriangleHit({-d * 1.01f, 0.5f, 0.5f}, dir, V0, V1, V2, out));
    EXPECT_EQ(out, (SVec3{9.0f, 9.0f, 9.0f}));
    ASSERT_TRUE(SegmentTriangleHit({-d * 0.99f, 0.5f, 0.5f}, dir, V0, V1, V2, out));
    // The reported point lies on the segment, not on the triangle: x keeps the sideways offset.
    test::ExpectNear(out, {-d * 0.99f, 0.5f, 0.0f});
}

TEST(SegmentTriangleDistanceSq, AgreesWithSampling)
{
    // The fixed seed gives the same triangles and segments in every run, so a failure can be
    // repeated.
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (int run = 0; run < 60; ++run) {
        const SVec3 A{u(gen), u(gen), u(gen)}, B{u(gen), u(gen), u(gen)}, C{u(gen), u(gen), u(gen)};
        const SVec3 P{u(gen), u(gen), u(gen)}, D{u(gen), u(gen), u(gen)};
        float t;
        const float d = SegmentTriangleDistanceSq(P, D, A, B, C, &t);
        const float tri[9] = {A.x, A.y, A.z, B.x, B.y, B.z, C.x, C.y, C.z};
        // The reported parameter attains the distance, and no sample is closer.
        EXPECT_NEAR(PointTriangleDistanceSq(P + t * D, tri, nullptr, nullptr), d, 1e-3f);
        // 51 samples, both end points included. A sample may be farther than d but closer only by
        // rounding, which the 1e-4 allows for.
        for (int i = 0; i <= 50; ++i)
            EXPECT_GE(PointTriangleDistanceSq(P + (i / 50.0f) * D, tri, nullptr, nullptr) + 1e-4f, d);
    }
}

TEST(TriangleOverlapsBox, SeparatingAxes)
{
    SAABox3 box;
    box.Set({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    struct Case {
        SVec3 a, b, c;
        bool overlap;
        const char* what;
    };
    // Touching counts as overlap. The box reaches up to (1, 1, 1), where x + y + z = 3, so the
    // planes with sums 1.5 and 2.2 cut it and 3.5 misses. In the last case the bounding boxes
    // overlap and the plane z = 0.5 cuts the box, but the triangle keeps x + y >= 2.5 while the
    // box stays at 2 or less; only an axis built from an edge finds that gap.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {3, 0, 0}, {0, 3, 0}, true, "corner inside"},
        {{1.0f, 0, 0}, {1.0f, 1, 0}, {1.0f, 0, 1}, true, "lying on a face (touching)"},
        {{1.0f, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, {2, 0.6f, 0.5f}, true, "touching a face from outside"},
        {{1.01f, 0, 0}, {2, 1, 0}, {2, 0, 1}, false, "beyond a face"},
        {{-1, -1, 0.5f}, {3, -1, 0.5f}, {-1, 3, 0.5f}, true, "cutting through"},
        {{1.5f, 0, 0}, {0, 1.5f, 0}, {0, 0, 1.5f}, true, "slicing a corner"},
        {{2.2f, 0, 0}, {0, 2.2f, 0}, {0, 0, 2.2f}, true, "plane through the far corner region"},
        {{3.5f, 0, 0}, {0, 3.5f, 0}, {0, 0, 3.5f}, false, "normal axis separates"},
        {{2, 0.5f, 0.5f}, {0.5f, 2, 0.5f}, {2, 2, 0.5f}, false, "edge cross axis separates"},
    };
    for (const Case& c : cases) EXPECT_EQ(TriangleOverlapsBox(&c.a, &c.b, &c.c, box), c.overlap) << c.what;
}

TEST(RayHitsCylinderZ, CapsSideInsideAndMisses)
{
    const SVec3 C{0.0f, 0.0f, 0.0f};
    // h is the full height and C the centre, so the cylinder spans z = -1 to 1.
    const float h = 2.0f, r = 1.0f;
    struct Case {
        SVec3 o, d;
        bool hit;
        const char* what;
    };
    // Touching the side counts, as does a start inside. The slanted hit reaches x = -1 at t = 1.5
    // with z = 0.5, between the caps. The slanted ray over the top is at z = 2.5 when it enters
    // the radius and still at z = 1.5 when it leaves it at x = 1.
    const Case cases[] = {
        {{0.2f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, true, "vertical onto the top cap"},
        {{0.2f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f}, false, "vertical away"},
        {{2.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, false, "vertical outside the radius"},
        {{-5.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, true, "horizontal through the side"},
        {{-5.0f, 0.0f, 1.1f}, {1.0f, 0.0f, 0.0f}, false, "horizontal 0.1 above the top"},
        {{5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, "horizontal away"},
        {{-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, "horizontal tangent"},
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.2f}, true, "starting inside, leaves by the side"},
        {{0.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 1.0f}, true, "starting inside, leaves by a cap"},
        {{-4.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -1.0f}, true, "slanted into the side"},
        {{-4.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -0.5f}, false, "slanted, passing over the top"},
        {{-4.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, 1.0f}, false, "slanted, pointing away"},
    };
    for (const Case& c : cases) EXPECT_EQ(RayHitsCylinderZ(c.o, c.d, C, h, r), c.hit) << c.what;
}

TEST(SphereTouchesCone, InFrontBesideAndBehind)
{
    const SVec3 A{0.0f, 0.0f, 0.0f}, U{0.0f, 0.0f, 1.0f};
    struct Case {
        SVec3 p;
        float r;
        bool touches;
        const char* what;
    };
    // The 30 degrees lie between the axis and the side, which puts (3, 0, 1) about 2.1 from the
    // cone: a radius of 0.5 falls short and 2.5 reaches it. Behind the apex the apex itself is the
    // closest point, at distance 2 and 0.5 in the last two cases.
    const Case cases[] = {
        {{0.0f, 0.0f, 5.0f}, 0.1f, true, "on the axis in front"},
        {{3.0f, 0.0f, 1.0f}, 0.5f, false, "beside the cone, too far"},
        {{3.0f, 0.0f, 1.0f}, 2.5f, true, "beside the cone, reaching in"},
        {{0.0f, 0.0f, -2.0f}, 1.0f, false, "behind the apex, apex outside"},
        {{0.0f, 0.0f, -0.5f}, 1.0f, true, "behind the apex, apex inside"},
    };
    for (const Case& c : cases) EXPECT_EQ(SphereTouchesCone(c.p, c.r, A, U, 30.0f), c.touches) << c.what;
}

}  // namespace
}  // namespace jrx
