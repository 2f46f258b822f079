/*
 * Checks the quaternion against matrices, Euler angles and the axis-angle form, then slerp, the
 * twist about Z, products and normalising. AxisAngle builds most of the inputs. Since q and -q are
 * the same rotation, round trips compare with ExpectSameRotation, while ExpectNear or EXPECT_EQ is
 * used where the sign is part of the expected result.
 */
#include <cmath>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

constexpr float kPi = 3.14159265f;

SQuat AxisAngle(SVec3 axis, float angle)
{
    // The axis is normalised first, so the tests can write simple, unnormalised axes.
    axis *= 1.0f / axis.Length();
    SQuat q;
    q.FromAxisAngle(axis, angle);
    return q;
}

// One rotation per branch of the matrix readers: positive trace, then the
// largest diagonal element on X, Y and Z.
const SQuat kBranchCases[] = {
    AxisAngle({1.0f, 2.0f, 3.0f}, 0.8f),
    AxisAngle({1.0f, 0.1f, 0.2f}, 3.0f),
    AxisAngle({0.1f, 1.0f, -0.2f}, 2.9f),
    AxisAngle({0.2f, -0.1f, 1.0f}, -3.1f),
};

TEST(SQuat, MatrixRoundTripsThroughEveryBranch)
{
    // The trace of a rotation matrix is 1 + 2 cos(angle): an angle of 0.8 gives about 2.39, while
    // 3.0, 2.9 and -3.1 give a negative trace. The largest diagonal element then belongs to the
    // dominant axis.
    for (const SQuat& q : kBranchCases) {
        SMat3_3 m3;
        m3.FromQuat(q);
        SQuat back;
        back.FromMatrix(m3);
        test::ExpectSameRotation(back, q);

        SMat4_4 m4;
        q.ToMatrix(m4);
        EXPECT_EQ(m4.m[15], 1.0f);
        EXPECT_EQ(m4.m[12], 0.0f);
        EXPECT_EQ(m4.m[3], 0.0f);
        SQuat t;
        t.FromMatrixTransposed(m4);
        // Reading the transposed matrix gives the inverse rotation, the conjugate for a unit
        // quaternion. The result must have w >= 0, so the expected value is brought to the same
        // sign.
        SQuat expected = q.Conjugate();
        if (expected.w < 0.0f) expected = {-expected.x, -expected.y, -expected.z, -expected.w};
        test::ExpectNear(t, expected);
        EXPECT_GE(t.w, 0.0f);
        EXPECT_NEAR(t.Dot(t), 1.0f, 1e-6f);
    }
}

TEST(SQuat, HamiltonProductAndEuler)
{
    SQuat q = AxisAngle({0.0f, 0.0f, 1.0f}, kPi / 2);
    q *= AxisAngle({0.0f, 0.0f, 1.0f}, kPi / 2);
    // At a half turn w is close to 0 and rounding can decide its sign, so the comparison must
    // accept both.
    test::ExpectSameRotation(q, AxisAngle({0.0f, 0.0f, 1.0f}, kPi));

    // Z turn first, then Y, then X on column vectors: Rx * Ry * Rz.
    SQuat e;
    e.FromEuler(0.3f, -0.5f, 1.1f);
    SMat4_4 fromQuat, rx, ry, rz;
    e.ToMatrix(fromQuat);
    rx.SetRotationRad(0.3f, {1.0f, 0.0f, 0.0f});
    ry.SetRotationRad(-0.5f, {0.0f, 1.0f, 0.0f});
    rz.SetRotationRad(1.1f, {0.0f, 0.0f, 1.0f});
    // PreMultiply puts its operand on the right, so the two calls build Rx * Ry and then Rx * Ry *
    // Rz.
    rx.PreMultiply(ry);
    rx.PreMultiply(rz);
    test::ExpectNear(fromQuat, rx, 1e-6f);
}

TEST(SQuat, AxisAngleReaders)
{
    SVec4 aa;
    (SQuat{0.0f, 0.0f, 0.0f, -1.0f}).ToAxisAngle4(aa);
    // w = -1 is also the identity. The angle must come out as 0, not as a full turn, with X
    // standing in for the undefined axis.
    EXPECT_EQ(aa.x, 1.0f);
    EXPECT_EQ(aa.y, 0.0f);
    EXPECT_EQ(aa.w, 0.0f);
    SVec3 axis;
    float angle = -1.0f;
    (SQuat{0.0f, 0.0f, 0.0f, 1.0f}).ToAxisAngle(axis, angle);
    EXPECT_EQ(axis, (SVec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(angle, 0.0f);

    const SVec3 dir{0.0f, 0.6f, 0.8f};
    const SQuat q = AxisAngle(dir, 2.0f);
    q.ToAxisAngle4(aa);
    test::ExpectNear(aa.Xyz(), dir);
    EXPECT_NEAR(aa.w, 2.0f, 1e-5f);
    q.ToAxisAngle(axis, angle);
    test::ExpectNear(axis, dir);
    EXPECT_NEAR(angle, 2.0f, 1e-5f);
}

TEST(SQuat, SlerpSignAndThreshold)
{
    const SQuat q1 = AxisAngle({1.0f, 1.0f, 0.0f}, 0.9f);
    const SQuat neg{-q1.x, -q1.y, -q1.z, -q1.w};
    SQuat r;
    r.Slerp(q1, neg, 0.0f);
    test::ExpectNear(r, neg);  // the first weight flipped: -q1 at t = 0
    r.Slerp(q1, neg, 1.0f);
    test::ExpectNear(r, neg);

    // Within 0.01 of parallel the weights are linear (and the result is not
    // normalised); just outside, spherical.
    const SQuat id{0.0f, 0.0f, 0.0f, 1.0f};
    for (const float d : {0.99f, 0.98f}) {
        // d is the dot product with the identity, and z is chosen so that q2 keeps unit length.
        const SQuat q2{0.0f, 0.0f, std::sqrt(1.0f - d * d), d};
        r.Slerp(id, q2, 0.5f);
        const SQuat linear{0.5f * id.x + 0.5f * q2.x, 0.5f * id.y + 0.5f * q2.y, 0.5f * id.z + 0.5f * q2.z,
                           0.5f * id.w + 0.5f * q2.w};
        if (1.0f - d <= 0.01f) {
            EXPECT_EQ(r, linear);
        } else {
            EXPECT_NEAR(r.Dot(r), 1.0f, 1e-5f);
            // A linear blend cuts across the arc and comes out too short: for d = 0.98 its squared
            // length is (1 + 0.98) / 2 = 0.99.
            EXPECT_GT(r.Dot(r), linear.Dot(linear));
        }
    }

    // `this` may be the first operand.
    SQuat a = id;
    const SQuat b = AxisAngle({0.0f, 1.0f, 0.0f}, 1.0f);
    a.Slerp(a, b, 0.5f);
    test::ExpectNear(a, AxisAngle({0.0f, 1.0f, 0.0f}, 0.5f));
}

TEST(SQuat, TwistAboutZ)
{
    struct Case {
        SQuat from, to;
        float angle, deviation;
    };
    const SQuat id{0.0f, 0.0f, 0.0f, 1.0f};
    // The angle has the opposite sign to the turn that leads from the first to the second: 0.2 to
    // 0.5 gives -0.3. Deviation is 0 for a pure Z turn, and a tilt of 0.5 about X gives 1 -
    // cos(0.25), about 0.031. A half turn about X has no defined twist and reports angle 0 and
    // deviation 2.
    const Case cases[] = {
        {id, AxisAngle({0.0f, 0.0f, 1.0f}, 0.6f), -0.6f, 0.0f},
        {AxisAngle({0.0f, 0.0f, 1.0f}, 0.2f), AxisAngle({0.0f, 0.0f, 1.0f}, 0.5f), -0.3f, 0.0f},
        {id, {1.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 2.0f},  // r.w = 0, r.z = 0
        {id, {0.0f, 0.0f, 1.0f, 0.0f}, -kPi, 0.0f},  // r.w = 0, r.z > 0
        {id, AxisAngle({1.0f, 0.0f, 0.0f}, 0.5f), 0.0f, 1.0f - std::cos(0.25f)},
    };
    for (const Case& c : cases) {
        // 9 is outside the expected results, so an output left unwritten fails.
        float angle = 9.0f, deviation = 9.0f;
        c.from.GetTwistZ(c.to, angle, deviation);
        EXPECT_NEAR(angle, c.angle, 1e-5f);
        EXPECT_NEAR(deviation, c.deviation, 1e-6f);
    }
}

}  // namespace
}  // namespace jrx

namespace jrx {
namespace {

TEST(SQuat, ProductOnTheLeftAndNormalize)
{
    const SQuat a = AxisAngle({1.0f, 2.0f, 3.0f}, 0.8f);
    const SQuat b = AxisAngle({-1.0f, 0.5f, 0.0f}, 2.0f);
    SQuat expected = b;
    expected *= a;
    SQuat left = a;
    // The argument goes on the left, giving b * a, and must match the operator's result exactly.
    left.MultiplyLeft(b);
    EXPECT_EQ(left, expected);

    SQuat q{0.0f, 3.0f, 0.0f, 4.0f};
    // Normalize returns the length from before the call: sqrt(9 + 16) = 5.
    EXPECT_FLOAT_EQ(q.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    // A zero quaternion cannot be scaled to length 1; it stays zero and the returned 0 tells the
    // caller.
    SQuat zero{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, (SQuat{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace jrx
