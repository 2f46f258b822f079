/*
 * Checks that CTransform splits a matrix into position, rotation, stretch and sign and puts it
 * back together, and that SMat4_4 can read out its rotation and drop its scale. Most cases build a
 * matrix from known parts, call SetFromMatrix and then compare either the parts or the matrix that
 * ToMatrix returns. Singular and mirrored matrices get their own cases because their factors are
 * not settled by the usual route.
 */
#include <cmath>

#include "jrxkit/core/math/Transform.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

constexpr float kTransformPi = 3.14159265f;

// The translation goes in first and has to survive the turn and scale that follow: the Interpolate
// test reads back x = 3 although that matrix is scaled by -1 along x. The axis is given at unit
// length by the callers.
SMat4_4 Build(const SVec3& t, const SVec3& axis, float angle, const SVec3& scale)
{
    SMat4_4 m(t);
    m.RotateRad(angle, axis);
    m.Scale(scale);
    return m;
}

// Compares only the rebuilt matrix, so any valid choice of factors passes. That matters for
// singular input, where several rotations give the same product.
void ExpectRoundTrip(const SMat4_4& m, float eps)
{
    // Failures in this helper all point to the same lines; the diagonal in the trace tells which
    // call was at work.
    SCOPED_TRACE(testing::Message() << "diagonal " << m.m[0] << " " << m.m[5] << " " << m.m[10]);
    CTransform t;
    t.SetFromMatrix(m);
    SMat4_4 back;
    t.ToMatrix(back);
    test::ExpectNear(back, m, eps);
}

TEST(CTransform, RoundTripOfTranslationRotationAndScale)
{
    const float s = 1.0f / std::sqrt(3.0f);
    ExpectRoundTrip(Build({1.0f, -2.0f, 3.0f}, {s, s, s}, 0.7f, {2.0f, 0.5f, 3.0f}), 2e-5f);
    ExpectRoundTrip(Build({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.5f, {1.0f, 1.0f, 1.0f}), 1e-6f);
    // Singular upper 3x3 of rank 2, 1 and 0: the orthogonal factor is completed.
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 0.4f, {2.0f, 3.0f, 0.0f}), 1e-5f);
    // One scale is negative and one is zero. The determinant is 0, so it cannot tell whether a
    // mirror is present, yet the product must still come back.
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.6f, 0.0f, 0.8f}, 0.4f, {-2.0f, 3.0f, 0.0f}), 1e-5f);
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.6f, 0.0f, 0.8f}, 2.4f, {0.0f, 3.0f, 1.0f}), 1e-5f);
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 0.4f, {2.0f, 0.0f, 0.0f}), 1e-5f);
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.0f, 0.6f, 0.8f}, 2.0f, {0.0f, -1.5f, 0.0f}), 1e-5f);
    ExpectRoundTrip(Build({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 0.4f, {0.0f, 0.0f, 0.0f}), 1e-6f);
}

TEST(CTransform, MirrorBecomesSignAndHalfTurn)
{
    SMat4_4 mirror;
    mirror.SetScale({-1.0f, 1.0f, 1.0f});
    CTransform t;
    t.SetFromMatrix(mirror);
    // diag(-1, 1, 1) equals -1 times diag(1, -1, -1). The second factor is a half turn about X,
    // quaternion (1, 0, 0, 0) with w last, and the stretch stays the identity.
    EXPECT_EQ(t.sign, -1.0f);
    test::ExpectNear(t.stretch, SMat4_4(1.0f), 1e-6f);
    test::ExpectSameRotation(t.rotation, {1.0f, 0.0f, 0.0f, 0.0f});
    SMat4_4 back;
    t.ToMatrix(back);
    test::ExpectNear(back, mirror, 1e-6f);
    // Mirrored and scaled together.
    ExpectRoundTrip(Build({4.0f, 0.0f, -1.0f}, {0.0f, 0.6f, 0.8f}, 1.3f, {-2.0f, 1.5f, 0.5f}), 2e-5f);
}

TEST(CTransform, TraceZeroTakesTheDiagonalBranch)
{
    // Cyclic permutation: x -> y -> z -> x, a turn of 120 degrees about (1, 1, 1).
    const SMat4_4 cyc(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    CTransform t;
    t.SetFromMatrix(cyc);
    // The trace is 1 + 2 cos 120° = 0. Half the angle is 60°, so w = 0.5 and each axis part is sin
    // 60° / sqrt(3) = 0.5.
    test::ExpectSameRotation(t.rotation, {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f);
    SMat4_4 back;
    t.ToMatrix(back);
    test::ExpectNear(back, cyc, 1e-6f);
}

TEST(SMat4_4, RotationReadersAndRemoveScale)
{
    SMat4_4 m;
    m.SetScale({2.0f, 3.0f, 4.0f});
    m.SetTranslation({5.0f, 6.0f, 7.0f});
    m.RemoveScale();
    SMat4_4 expected(5.0f, 6.0f, 7.0f);
    test::ExpectNear(m, expected, 1e-6f);

    SMat4_4 r;
    r.SetRotationRad(kTransformPi / 2, {0.0f, 1.0f, 0.0f});
    SVec3 axis;
    float angle;
    r.GetRotationAxisAngle(axis, angle);
    test::ExpectNear(axis, {0.0f, 1.0f, 0.0f}, 1e-5f);
    EXPECT_NEAR(angle, kTransformPi / 2, 1e-5f);
    // The identity has no axis of its own; X with angle 0 is the fixed answer, compared exactly.
    SMat4_4(1.0f).GetRotationAxisAngle(axis, angle);
    EXPECT_EQ(axis, (SVec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(angle, 0.0f);

    // Scale and shear are dropped, the rotation kept.
    SMat4_4 scaled = Build({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.5f, {3.0f, 2.0f, 1.0f});
    scaled.RemoveScale();
    SMat4_4 rotation;
    rotation.SetRotationRad(0.5f, {0.0f, 0.0f, 1.0f});
    rotation.SetTranslation({1.0f, 0.0f, 0.0f});
    test::ExpectNear(scaled, rotation, 1e-5f);
}

TEST(CTransform, Interpolate)
{
    CTransform a, b, c;
    a.SetFromMatrix(Build({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, 0.3f, {1.0f, 2.0f, 1.0f}));
    // The negative x scale makes the determinant negative, so b gets sign -1 while a has 1.
    b.SetFromMatrix(Build({3.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 1.3f, {-1.0f, 4.0f, 1.0f}));
    // At 0 the position and stretch must equal the first transform's without rounding, hence the
    // exact comparisons.
    c.Interpolate(a, b, 0.0f);
    EXPECT_EQ(c.position.x, a.position.x);
    EXPECT_EQ(c.position.z, a.position.z);
    EXPECT_TRUE(c.stretch.EqualsWithin(a.stretch, 0.0f));
    test::ExpectSameRotation(c.rotation, a.rotation);
    EXPECT_EQ(c.sign, a.sign);
    c.Interpolate(b, a, 0.0f);
    EXPECT_EQ(c.sign, -1.0f);
    c.Interpolate(a, b, 1.0f);
    EXPECT_EQ(c.sign, 1.0f);  // always the first transform's
    EXPECT_FLOAT_EQ(c.position.x, 3.0f);
    c.Interpolate(a, b, 0.5f);
    EXPECT_FLOAT_EQ(c.position.x, 2.0f);

    SVec4 aa;
    a.GetAxisAngle(aa);
    EXPECT_NEAR(aa.w, 0.3f, 1e-5f);
}

}  // namespace
}  // namespace jrx
