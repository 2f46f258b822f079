/*
 * Checks the torques that keep ragdoll joints inside their ranges and pull them toward a target
 * pose. Known rotations are built from an axis and an angle, passed to the functions under test,
 * and compared with torques worked out by hand from a spring's K and C. Three tests cover the
 * limits of hinge and ball joints; the last covers the drives, with their dead zone and torque
 * cap.
 */
#include "anim/ragdoll/JointLimits.h"

#include <cmath>

#include "anim/tests/AnimTestUtil.h"

namespace {

using namespace joint_limits;
using jrx::SQuat;
using jrx::SVec3;

constexpr float kDegree = 0.017453292f;

SQuat AxisAngle(const SVec3& axis, float angle)
{
    SQuat q;
    q.FromAxisAngle(axis, angle);
    return q;
}

jrx::SMat3_3 Identity()
{
    jrx::SMat3_3 m;
    m.SetIdentity();
    return m;
}

TEST(JointLimits, HingeAngleLiesInTheTurnAroundTheRange)
{
    const float middleOpposite = -kJointPi;  // range centred on 0
    // The hinge angle is the negated rotation about x, shifted by a full turn where needed to land
    // in (opposite, opposite + 2 pi]. Rotation 3.5 would give -3.5, below -pi, so it comes out as
    // 2 pi - 3.5, about 2.78.
    const struct {
        float rotation;
        float opposite;
        float theta;
    } cases[] = {
        {0.0f, middleOpposite, 0.0f},   {0.5f, middleOpposite, -0.5f},
        {-2.5f, middleOpposite, 2.5f},  {3.5f, middleOpposite, kFullTurn - 3.5f},
        {0.5f, 0.0f, kFullTurn - 0.5f},  // range centred on pi: -0.5 comes out as 2 pi - 0.5
    };
    for (const auto& c : cases) {
        const float theta = HingeAngleFromQuaternion(AxisAngle({1, 0, 0}, c.rotation), c.opposite);
        EXPECT_NEAR(theta, c.theta, 2e-5f) << c.rotation;
        EXPECT_GT(theta, c.opposite);
        EXPECT_LE(theta, c.opposite + kFullTurn);
    }
    // A quaternion slightly longer than unit length gives no NaN.
    EXPECT_FALSE(std::isnan(HingeAngleFromQuaternion(SQuat{1.0001f, 0, 0, 0}, middleOpposite)));
}

TEST(JointLimits, HingeLimitTorque)
{
    const CSpring spring(2.0f, 0.1f, 0.3f);
    const float K = spring.GetK(), C = spring.GetC();
    const float lo = -90 * kDegree, hi = 90 * kDegree;
    // Past a limit the spring answers the overshoot: 100 degrees against 90 gives -10 degrees
    // times K. Inside the range the torque is zero even at a rate of 3, so damping is silent there
    // too.
    const struct {
        float theta, rate, torque;
    } cases[] = {
        {100 * kDegree, 0.0f, -10 * kDegree * K},
        {100 * kDegree, 0.5f, -10 * kDegree * K - 0.5f * C},
        {-95 * kDegree, -0.5f, 5 * kDegree * K + 0.5f * C},
        {45 * kDegree, 3.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(HingeLimitTorque(c.theta, c.rate, lo, hi, spring), c.torque, 1e-6f);
}

TEST(JointLimits, SwingTwistDecompositionAndTorque)
{
    const CSpring swingSpring(3.0f, 0.1f, 0.3f), twistSpring(1.0f, 0.2f, 0.3f);
    const SBallLimits limits{60 * kDegree, -30 * kDegree, 45 * kDegree};
    const struct {
        SVec3 swingAxis;
        float swing, twist;
    } cases[] = {
        {{0, 1, 0}, 20 * kDegree, 10 * kDegree},
        {{0, 0.6f, 0.8f}, 80 * kDegree, 0.0f},
        {{0, -0.8f, 0.6f}, 70 * kDegree, 50 * kDegree},
        {{0, 0, 1}, 10 * kDegree, -40 * kDegree},
    };
    for (const auto& c : cases) {
        // Swing is the left factor and twist the right one. The swing axes have no x part, which
        // is what lets the split return the same two angles.
        const SQuat q = Multiply(AxisAngle(c.swingAxis, c.swing), AxisAngle({1, 0, 0}, c.twist));
        const SSwingTwist split = SplitSwingTwist(q, limits.twistMin, limits.twistMax);
        EXPECT_FALSE(split.aborts);
        EXPECT_NEAR(split.twist, c.twist, 1e-5f);
        EXPECT_NEAR(2.0f * std::acos(split.swing.w), c.swing, 1e-3f);
        anim_test::ExpectSameRotation(split.swing, AxisAngle(c.swingAxis, c.swing), 1e-5f);

        // Starts true so that the check below proves the call writes the flag.
        bool aborts = true;
        const SVec3 torque = BallLimitTorque(q, SVec3{0, 0, 0}, Identity(), limits, swingSpring, twistSpring, aborts);
        EXPECT_FALSE(aborts);
        // Swing and twist errors add up independently. For swing 70 and twist 50 degrees, the
        // swing part is -10 degrees times K along the swing axis, and x gets another -5 degrees
        // times the twist spring's K.
        SVec3 expected = c.swing > limits.swingMax ? ((limits.swingMax - c.swing) * swingSpring.GetK()) * c.swingAxis
                                                   : SVec3{0, 0, 0};
        if (c.twist > limits.twistMax) expected.x += (limits.twistMax - c.twist) * twistSpring.GetK();
        if (c.twist < limits.twistMin) expected.x += (limits.twistMin - c.twist) * twistSpring.GetK();
        anim_test::ExpectNear(torque, expected, 2e-6f);
    }

    // The damping acts on the swing rates only, and the torque is turned.
    const SQuat q = AxisAngle({0, 1, 0}, 80 * kDegree);
    jrx::SMat3_3 turn;
    turn.SetRotation({0, 0, 1}, 0.5f * kJointPi);
    bool aborts = false;
    const SVec3 omega{5.0f, 0.0f, 0.25f};
    const SVec3 torque = BallLimitTorque(q, omega, turn, limits, swingSpring, twistSpring, aborts);
    // The x rate of 5 is missing from the expected torque because the twist, 0, is within its
    // limits.
    SVec3 expected;
    turn.Transform(SVec3{0.0f, (limits.swingMax - 80 * kDegree) * swingSpring.GetK(), -0.25f * swingSpring.GetC()},
                   expected);
    anim_test::ExpectNear(torque, expected, 1e-6f);
}

TEST(JointLimits, PoseDriveThresholdsAndLimit)
{
    const CSpring spring(50.0f, 1 * kDegree, 0.3f);
    const SQuat target = AxisAngle({0, 0, 1}, 0.3f);
    const SVec3 still{0, 0, 0};
    // Two errors bracket each threshold; below it the torque must be exactly zero, not merely
    // small.
    const struct {
        float error, threshold;
        bool acts;
    } cases[] = {{0.005f * kDegree, kSixDofDriveThreshold, false},
                 {0.02f * kDegree, kSixDofDriveThreshold, true},
                 {0.5f * kDegree, kBallDriveThreshold, false},
                 {2.0f * kDegree, kBallDriveThreshold, true}};
    for (const auto& c : cases) {
        const SQuat q = AxisAngle({0, 0, 1}, 0.3f - c.error);
        const SVec3 torque = RotationDriveTorque(target, q, still, Identity(), spring, c.threshold, 1e6f);
        if (!c.acts) {
            anim_test::ExpectNear(torque, still, 0.0f);
            continue;
        }
        // Pulls toward the target about z with K times the error.
        EXPECT_NEAR(torque.z, spring.GetK() * c.error, 0.02f * spring.GetK() * c.error) << c.error;
        EXPECT_NEAR(torque.x, 0.0f, 1e-6f);
    }
    // The cap applies to the length of the whole torque vector, spring and damping together.
    const SVec3 limited =
        RotationDriveTorque(target, SQuat{0, 0, 0, 1}, SVec3{0, 0, 1}, Identity(), spring, kBallDriveThreshold, 1.225f);
    EXPECT_NEAR(std::sqrt(limited.Dot(limited)), 1.225f, 1e-5f);

    EXPECT_FLOAT_EQ(HingeDriveTorque(0.5f, 0.25f, 0.1f, spring, 1e6f), 0.25f * spring.GetK() - 0.1f * spring.GetC());
    // Beyond the cap the hinge drive returns the cap itself with the error's sign.
    EXPECT_EQ(HingeDriveTorque(10.0f, 0.0f, 0.0f, spring, 1.225f), 1.225f);
    EXPECT_EQ(HingeDriveTorque(-10.0f, 0.0f, 0.0f, spring, 1.225f), -1.225f);
}

}  // namespace
