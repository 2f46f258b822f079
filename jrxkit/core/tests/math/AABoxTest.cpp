/*
 * Checks the axis-aligned box and a 2D ray-against-rectangle function against values worked out by
 * hand. Many cases use kUnit, the box from (0, 0, 0) to (1, 1, 1). Points and boxes that just
 * touch a face count as inside or overlapping, so several cases sit exactly on a boundary with a
 * near miss beside them. The growing checks run in sequence on one box, and each expected corner
 * includes the additions before it.
 */
#include <initializer_list>
#include <cmath>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

SAABox3 BoxAABox(SVec3 lo, SVec3 hi)
{
    SAABox3 b;
    b.Set(lo, hi);
    return b;
}

const SAABox3 kUnit = BoxAABox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});

TEST(SAABox3, LayoutMaxCornerFirst)
{
    // Six floats without padding, so the pointer below can walk from max to min: f[3] is min.x.
    static_assert(sizeof(SAABox3) == 6 * sizeof(float));
    const SAABox3 b = BoxAABox({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f});
    const float* f = &b.max.x;
    EXPECT_EQ(f[0], 4.0f);
    EXPECT_EQ(f[3], 1.0f);
}

TEST(SAABox3, Growing)
{
    SAABox3 b = BoxAABox({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});  // empty: min > max
    b.AddPoint({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(b.min, (SVec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b.max, (SVec3{0.5f, 0.5f, 0.5f}));
    // The point is a centre with half extents: x reaches 2 + 0.5 = 2.5, and y spans -0.5 to 0.5,
    // which moves only the minimum.
    b.AddPointExtent({2.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(b.max, (SVec3{2.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b.min, (SVec3{0.5f, -0.5f, -0.5f}));
    b.AddBox(BoxAABox({-1.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}), nullptr);
    EXPECT_EQ(b.min.x, -1.0f);
    EXPECT_EQ(b.max.y, 3.0f);
    // The matrix is applied to the added box first: kUnit moved by 10 spans 10 to 11 on x.
    const SMat4_4 shift(10.0f, 0.0f, 0.0f);
    b.AddBox(kUnit, &shift);
    EXPECT_EQ(b.max.x, 11.0f);
}

TEST(SAABox3, TransformsEnclosingAndCheap)
{
    SMat4_4 rot;
    rot.SetRotationDeg(90.0f, {0.0f, 0.0f, 1.0f});
    // The quarter turn takes (x, y) to (-y, x), so the 2 by 1 base comes to span -1 to 0 on x and
    // 0 to 2 on y.
    const SAABox3 src = BoxAABox({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    SAABox3 full = src;
    full.Transform(rot);
    test::ExpectNear(full.min, {-1.0f, 0.0f, 0.0f}, 1e-6f);
    test::ExpectNear(full.max, {0.0f, 2.0f, 1.0f}, 1e-6f);

    // A quarter turn swaps the transformed corners; sorted again they give
    // the same box here.
    SAABox3 cheap = src;
    cheap.TransformCorners(rot);
    test::ExpectNear(cheap.min, full.min, 1e-6f);
    test::ExpectNear(cheap.max, full.max, 1e-6f);
    // Under other turns the two corners no longer enclose the turned box.
    SMat4_4 rot45;
    // Corners (0, 0) and (2, 1) turn to (0, 0) and about (0.71, 2.12), while (2, 0) goes to (1.41,
    // 1.41) and (0, 1) to (-0.71, 0.71), both outside the box of the first two.
    rot45.SetRotationDeg(45.0f, {0.0f, 0.0f, 1.0f});
    SAABox3 cheap45 = src, full45 = src;
    cheap45.TransformCorners(rot45);
    full45.Transform(rot45);
    EXPECT_TRUE(full45.ContainsBox(cheap45));
    EXPECT_FALSE(cheap45.ContainsBox(full45));
    const SMat4_4 scale(2.0f);
    SAABox3 scaled = src;
    scaled.TransformCorners(scale);
    EXPECT_EQ(scaled.max, (SVec3{4.0f, 2.0f, 2.0f}));
}

TEST(SAABox3, ContainmentOverlapAndSphereGap)
{
    for (const SVec3& p : {SVec3{0.0f, 0.5f, 0.5f}, SVec3{1.0f, 1.0f, 0.5f}, SVec3{1.0f, 1.0f, 1.0f}})
        EXPECT_TRUE(kUnit.Contains(p));
    EXPECT_FALSE(kUnit.Contains({1.0001f, 0.5f, 0.5f}));
    EXPECT_TRUE(kUnit.ContainsBox(BoxAABox({0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f})));
    EXPECT_FALSE(kUnit.ContainsBox(BoxAABox({0.5f, 0.5f, 0.5f}, {1.5f, 0.5f, 1.0f})));
    EXPECT_TRUE(SAABox3::Overlaps(kUnit, BoxAABox({1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f})));  // shared face
    EXPECT_FALSE(SAABox3::Overlaps(kUnit, BoxAABox({1.01f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f})));
    EXPECT_FALSE(SAABox3::Overlaps(kUnit, BoxAABox({0.9f, 0.5f, 0.5f}, {-0.5f, 0.6f, 0.6f})));  // inverted on x

    // The centre is 3 from the face x = 1; less the radius 1 that leaves 2. The gap never goes
    // below 0.
    EXPECT_FLOAT_EQ(kUnit.GapToSphere({4.0f, 0.5f, 0.5f}, 1.0f), 2.0f);
    EXPECT_EQ(kUnit.GapToSphere({0.5f, 0.5f, 0.5f}, 1.0f), 0.0f);
    EXPECT_EQ(kUnit.GapToSphere({2.0f, 0.5f, 0.5f}, 1.0f), 0.0f);  // touching
    EXPECT_EQ(kUnit.GapToSphere({2.0f, 0.5f, 0.5f}, 3.0f), 0.0f);  // reaching in
}

TEST(SAABox3, SegmentAndLineTests)
{
    struct Case {
        SVec3 a, b;
        bool segment, line;
        const char* what;
    };
    // Both diagonals have slope -1. The first keeps x + y = 2 and touches the edge at (1, 1); the
    // second keeps 2.1 and passes just outside.
    const Case cases[] = {
        {{-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, true, true, "through"},
        {{-2, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, false, true, "short of the box, on its line"},
        {{-1, 1.0f, 0.5f}, {2, 1.0f, 0.5f}, true, true, "along a face"},
        {{-1, 3.0f, 0.5f}, {3, -1.0f, 0.5f}, true, true, "diagonal touching an edge"},
        {{-1, 3.1f, 0.5f}, {3, -0.9f, 0.5f}, false, false, "diagonal missing the edge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kUnit.IntersectsSegment(c.a, c.b), c.segment) << c.what;
        EXPECT_EQ(kUnit.IntersectsLine(c.a, c.b - c.a), c.line) << c.what;
    }
}

TEST(SAABox3, IntersectRayReportsTheExitPoint)
{
    // The nines are a marker: a miss must leave the output as it was.
    SVec3 out{9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(kUnit.IntersectRay({-1.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, out));
    test::ExpectNear(out, {1.0f, 0.5f, 0.5f});  // the max.x face, not the entry
    ASSERT_TRUE(kUnit.IntersectRay({0.5f, 0.5f, 0.5f}, {0.0f, -2.0f, 0.0f}, out));
    test::ExpectNear(out, {0.5f, 0.0f, 0.5f});
    out.Set(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(kUnit.IntersectRay({-1.0f, 0.5f, 0.5f}, {-1.0f, 0.0f, 0.0f}, out));
    EXPECT_EQ(out, (SVec3{9.0f, 9.0f, 9.0f}));
    EXPECT_FALSE(kUnit.IntersectRay({-1.0f, 2.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, out));
    // Running inside the face plane z = 0 from outside: the 2D rectangle test.
    ASSERT_TRUE(kUnit.IntersectRay({-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, out));
    test::ExpectNear(out, {1.0f, 0.5f, 0.0f});
}

TEST(RayHitsRect2D, EdgesAndTheLastEdgeRule)
{
    // t counts multiples of the direction vector: from x = -1 the edge x = 0 is at t = 1, and from
    // y = 3 the edge y = 1 is at t = 2. A miss stores 1e9.
    const SVec2 lo{0.0f, 0.0f}, hi{2.0f, 1.0f};
    float t = 0.0f;
    EXPECT_TRUE(RayHitsRect2D({-1.0f, 0.5f}, {1.0f, 0.0f}, lo, hi, &t));
    EXPECT_FLOAT_EQ(t, 1.0f);  // smallest: the x = min edge
    EXPECT_TRUE(RayHitsRect2D({1.0f, 3.0f}, {0.0f, -1.0f}, lo, hi, &t));
    EXPECT_FLOAT_EQ(t, 2.0f);  // y = max edge first
    EXPECT_FALSE(RayHitsRect2D({-1.0f, 5.0f}, {1.0f, 0.0f}, lo, hi, &t));
    EXPECT_EQ(t, 1e9f);
    // Along the x = max edge: the ray meets it where it enters its span.
    EXPECT_TRUE(RayHitsRect2D({2.0f, 3.0f}, {0.0f, -1.0f}, lo, hi, &t));
    EXPECT_FLOAT_EQ(t, 2.0f);
}

}  // namespace
}  // namespace jrx
