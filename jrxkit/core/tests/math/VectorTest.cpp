/*
 * Checks the 2D and 3D vector operations, the conversion to and from spherical coordinates, and
 * the replaceable NormalizeVec3 routine. Many cases pin down behaviour at the edges: zero vectors,
 * axis-aligned input, dependent vectors and rounding at the limits of acos. Where a routine
 * returns a rounded constant, the tests expect that very constant and not the exact multiple of
 * pi.
 */
#include <cmath>

#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

TEST(Angle2D, HeadingsFromPlusYTowardPlusX)
{
    struct Case {
        // The expected headings are five- or six-digit constants. FLOAT_EQ allows 4 units in the
        // last place, and 1.5708 lies about 30 away from pi/2, so a more exact result would fail
        // here.
        float x, y, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, 1.5708f},
        {0.0f, -1.0f, 3.14159f},
        {-1.0f, 0.0f, 4.7124f},
        {0.0f, 0.0f, 1.5708f},
        {1.0f, -1.0f, std::atan(-1.0f) + 3.14159f},
        {-1.0f, 1.0f, std::atan(-1.0f) + 6.28319f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Angle2D(c.x, c.y), c.expected) << c.x << ", " << c.y;
        const float a = Angle2D(c.x, c.y);
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 6.28319f);
    }
    // Exact equality needs the same two factors: the product is about 90.0003, not 90.
    EXPECT_EQ(Angle2DDeg(1.0f, 0.0f), 1.5708f * 57.295826f);
    float stored = -1.0f;
    SetAngle2D(stored, 0.0f, -1.0f);
    EXPECT_EQ(stored, 3.14159f);
}

TEST(SVec2, NormalizeLengthAndTurns)
{
    SVec2 zero{0.0f, 0.0f};
    // Normalize returns the length before the change. A zero vector has no direction, so it
    // returns 0 and both calls leave the vector at zero instead of dividing by it.
    EXPECT_EQ(zero.Normalize(), 0.0f);
    zero.SetLength(3.0f);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    SVec2 v{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    v.SetLength(10.0f);
    EXPECT_FLOAT_EQ(v.Length(), 10.0f);

    SVec2 r{1.0f, 0.0f};
    // Rotate turns counterclockwise, +X to +Y, and RotateCW undoes it.
    r.Rotate(1.5707964f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    r.RotateCW(1.5707964f);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.y, 0.0f, 1e-6f);

    // Line through (1, 1) along +X: the normal (-dy, dx) points to +Y.
    const float line[4] = {1.0f, 1.0f, 2.0f, 0.0f};
    // The array holds a point and a direction. The offset (4, 3) against the unit normal (0, 1)
    // gives 3; the direction's length 2 is divided out, otherwise this would be 6.
    EXPECT_FLOAT_EQ((SVec2{5.0f, 4.0f}).SignedDistanceToLine(line), 3.0f);
    EXPECT_FLOAT_EQ((SVec2{5.0f, -1.0f}).SignedDistanceToLine(line), -2.0f);
}

TEST(SVec3, LengthIsExactAlongAxes)
{
    // Exact comparison: along an axis the length must be the component's magnitude with no
    // rounding.
    EXPECT_EQ((SVec3{0.0f, 0.0f, -3.0f}).Length(), 3.0f);
    EXPECT_EQ((SVec3{0.0f, -2.0f, 0.0f}).Length(), 2.0f);
    EXPECT_EQ((SVec3{7.0f, 0.0f, 0.0f}).Length(), 7.0f);
    EXPECT_FLOAT_EQ((SVec3{3.0f, 0.0f, 4.0f}).Length(), 5.0f);
    SVec3 zero{0.0f, 0.0f, 0.0f};
    zero.SetLength(2.0f);
    EXPECT_EQ(zero, (SVec3{0.0f, 0.0f, 0.0f}));
    SVec3 v{1.0f, 2.0f, 2.0f};
    v.SetLength(6.0f);
    test::ExpectNear(v, {2.0f, 4.0f, 4.0f});
}

TEST(SVec3, AngleBetweenNeverNaN)
{
    struct Case {
        SVec3 a, b;
        float expected;
    };
    // For parallel vectors rounding can push the cosine just past 1 or -1, where acos returns NaN.
    // A zero vector on either side gives 0 by convention.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, 0.0f},        {{0.1f, 0.7f, 0.3f}, {-0.3f, -2.1f, -0.9f}, 3.14159265f},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 1.57079633f}, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        const float a = c.a.AngleBetween(c.b);
        EXPECT_FALSE(std::isnan(a));
        // The tolerance is wide because acos is steep near its ends: a cosine error of 1e-7
        // already shifts the angle by about 4.5e-4.
        EXPECT_NEAR(a, c.expected, 1e-3f);
    }
}

TEST(SVec3, RightHandedTurns)
{
    SVec3 v{0.0f, 1.0f, 0.0f};
    // The turns follow the right-hand rule: about X takes Y to Z, about Y takes Z to X, and about
    // Z takes X to Y.
    v.RotateX(1.5707964f);
    test::ExpectNear(v, {0.0f, 0.0f, 1.0f});
    v.RotateY(1.5707964f);
    test::ExpectNear(v, {1.0f, 0.0f, 0.0f});
    SVec3 out;
    v.RotateAroundAxis({0.0f, 0.0f, 1.0f}, 1.5707964f, out);
    test::ExpectNear(out, {0.0f, 1.0f, 0.0f});
}

TEST(SVec3, SolveLinear)
{
    const SVec3 A{1.0f, 0.0f, 0.0f}, B{1.0f, 1.0f, 0.0f}, C{0.0f, 1.0f, 1.0f};
    const SVec3 target = 2.0f * A + (-3.0f) * B + 0.5f * C;
    SVec3 out{9.0f, 9.0f, 9.0f};
    // The result holds the coefficients of A, B and C, not a point: the target is (-1, -2.5, 0.5).
    ASSERT_TRUE(target.SolveLinear(A, B, C, out));
    test::ExpectNear(out, {2.0f, -3.0f, 0.5f});

    out.Set(9.0f, 9.0f, 9.0f);
    // A + B lies in the plane of A and B, so the system has no unique solution. The call returns
    // false and leaves the output alone.
    EXPECT_FALSE(target.SolveLinear(A, B, A + B, out));
    EXPECT_EQ(out, (SVec3{9.0f, 9.0f, 9.0f}));
}

TEST(SVecSf3, ConversionsAndFixedAzimuths)
{
    SVecSf3 s;
    s.SetFromVec3({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(s.r, 0.0f);
    EXPECT_EQ(s.theta, 0.0f);
    // With x = 0 the azimuth is a fixed constant: 1.5708 for positive y, and 4.7124 here at the
    // origin.
    EXPECT_EQ(s.phi, 4.7124f);
    s.SetFromVec3({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(s.phi, 1.5708f);
    EXPECT_EQ(s.theta, std::acos(0.0f));

    // The points include negative y, whose azimuth must be wrapped into 0 to 6.2832, and one on
    // the -Z axis, where the azimuth hardly affects the result.
    const SVec3 points[] = {{1.0f, 2.0f, 3.0f}, {-1.0f, -1.0f, 0.5f}, {2.0f, -3.0f, -4.0f}, {0.0f, 0.0f, -2.0f}};
    for (const SVec3& p : points) {
        s.SetFromVec3(p);
        EXPECT_GE(s.phi, 0.0f);
        EXPECT_LT(s.phi, 6.2832f);
        SVec3 back;
        back.SetFromSpherical(s);
        test::ExpectNear(back, p, 1e-4f);
    }
    const SVec3 unit{0.6f, 0.0f, 0.8f};
    // Takes a unit vector and sets r to 1.
    s.SetFromDirection(unit);
    EXPECT_EQ(s.r, 1.0f);
    EXPECT_FLOAT_EQ(s.theta, std::acos(0.8f));
    EXPECT_EQ(s.phi, 0.0f);
}

TEST(VectorRoutines, PortableRoutineFromTheStart)
{
    // The slot is usable before InitVectorRoutines ever runs.
    EXPECT_EQ(NormalizeVec3, &NormalizeVec3Default);
    SVec3 zero{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(NormalizeVec3(&zero), 0.0f);
    EXPECT_EQ(zero, (SVec3{0.0f, 0.0f, 0.0f}));
    SVec3 v{3.0f, 0.0f, 4.0f};
    EXPECT_EQ(NormalizeVec3(&v), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    InitVectorRoutines(true, true);
    EXPECT_EQ(NormalizeVec3, &NormalizeVec3Default);
    InitVectorRoutines(true, false);
    EXPECT_EQ(NormalizeVec3, &NormalizeVec3Default);
    InitVectorRoutines(false, false);
    EXPECT_EQ(NormalizeVec3, &NormalizeVec3Default);
}

TEST(VectorRoutines, FeatureDetection)
{
#if defined(__x86_64__)
    EXPECT_TRUE(HasSSE());  // part of the x86-64 baseline
#else
    EXPECT_FALSE(HasSSE());
#endif
    (void)Has3DNow();  // answers without faulting whatever the processor
}

}  // namespace
}  // namespace jrx
