/*
 * Computes joint torques as pure functions of angles, quaternions, rates and springs, without
 * touching any joint. Limit torques are zero inside the allowed range, damping included, while the
 * drives damp at any error and are capped at a maximum torque.
 */
#include "anim/ragdoll/JointLimits.h"

#include <algorithm>
#include <cmath>

namespace joint_limits {

namespace {

constexpr float kSmallW = 0.00001f;
constexpr double kExactPi = 3.141592653589793;

// `value` wrapped by whole turns into [low, low + kFullTurn).
float WrapFrom(float value, float low)
{
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -1
    // from low 0 becomes 5.28319.
    float wrapped = std::fmod(value - low, kFullTurn);
    if (wrapped < 0.0f) wrapped += kFullTurn;
    return wrapped + low;
}

}  // namespace

jrx::SQuat Multiply(const jrx::SQuat& a, const jrx::SQuat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float HingeAngleFromQuaternion(const jrx::SQuat& q, float oppositeAngle)
{
    // A quaternion a little off unit length must not turn asin into NaN.
    const float half = std::asin(std::clamp(q.x, -1.0f, 1.0f));
    // The angle's sign is opposite to that of x, matching the transposed matrix in the hinge's
    // UpdateMotion. For x 0.5 and w 0.866, theta is -1.0472, wraps to 5.236 and, with
    // oppositeAngle -3.14159, comes back to -1.0472.
    float theta = q.w >= 0.0f ? -2.0f * half : -2.0f * (kJointPi - half);
    theta = theta < -kJointPi ? WrapFrom(theta, -kJointPi) : WrapFrom(theta, 0.0f);
    if (theta < oppositeAngle) theta += kFullTurn;
    if (theta > oppositeAngle + kFullTurn) theta -= kFullTurn;
    return theta;
}

float HingeLimitTorque(float theta, float thetaDot, float angleMin, float angleMax, const CSpring& spring)
{
    if (theta > angleMax) return (angleMax - theta) * spring.GetK() - thetaDot * spring.GetC();
    if (theta < angleMin) return (angleMin - theta) * spring.GetK() - thetaDot * spring.GetC();
    return 0.0f;
}

SSwingTwist SplitSwingTwist(const jrx::SQuat& q, float twistMin, float twistMax)
{
    // Here x / w would blow up. The substitute has a swing angle of 0 and a twist in mid-range, so
    // BallLimitTorque adds no torque.
    if (std::fabs(q.w) < kSmallW) return {{q.x, 0.0f, 0.0f, 1.0f}, 0.5f * (twistMin + twistMax), false};
    jrx::SQuat twist{q.x, 0.0f, 0.0f, q.w};
    twist.Normalize();
    const jrx::SQuat swing = Multiply(q, twist.Conjugate());
    // The two products that form swing.x cancel in exact arithmetic, so what remains is rounding
    // error. Dividing x by w gives q and -q the same twist.
    return {swing, 2.0f * std::atan(q.x / q.w), std::fabs(swing.x) >= kSmallW};
}

jrx::SVec3 BallLimitTorque(const jrx::SQuat& q, const jrx::SVec3& omega, const jrx::SMat3_3& motion,
                           const SBallLimits& limits, const CSpring& swingSpring, const CSpring& twistSpring,
                           bool& aborts)
{
    const SSwingTwist split = SplitSwingTwist(q, limits.twistMin, limits.twistMax);
    aborts = split.aborts;
    jrx::SVec3 torque{0.0f, 0.0f, 0.0f};
    const float swingAngle = 2.0f * std::acos(std::clamp(split.swing.w, -1.0f, 1.0f));
    const float across = std::sqrt(split.swing.y * split.swing.y + split.swing.z * split.swing.z);
    // A swing without y and z parts has no direction to push along, and normalising it would
    // divide by zero.
    if (swingAngle > limits.swingMax && across > 0.0f) {
        const jrx::SVec3 n{0.0f, split.swing.y / across, split.swing.z / across};
        const jrx::SVec3 local = ((limits.swingMax - swingAngle) * swingSpring.GetK()) * n -
                                 swingSpring.GetC() * jrx::SVec3{0.0f, omega.y, omega.z};
        // This has to come before the twist terms, which are added to the result unturned.
        motion.Transform(local, torque);
    }
    if (split.twist > limits.twistMax)
        torque.x += (limits.twistMax - split.twist) * twistSpring.GetK() - twistSpring.GetC() * omega.x;
    else if (split.twist < limits.twistMin)
        torque.x += (limits.twistMin - split.twist) * twistSpring.GetK() - twistSpring.GetC() * omega.x;
    return torque;
}

jrx::SVec3 RotationDriveTorque(const jrx::SQuat& target, const jrx::SQuat& q, const jrx::SVec3& omega,
                               const jrx::SMat3_3& motion, const CSpring& spring, float threshold, float maxTorque)
{
    jrx::SQuat e = Multiply(target, q.Conjugate());
    // q and -q are the same rotation; the one with w >= 0 takes the shorter way, so 240 degrees
    // becomes 120 the other way round.
    if (e.w < 0.0f) e = {-e.x, -e.y, -e.z, -e.w};
    jrx::SVec3 axis{e.x, e.y, e.z};
    const float length = std::sqrt(axis.Dot(axis));
    // 2 acos(w) of a unit quaternion; near w = 1 acos cannot tell errors
    // below about 0.04 degree apart in floats, the vector part can.
    const float angle = 2.0f * std::atan2(length, std::min(e.w, 1.0f));
    jrx::SVec3 torque{0.0f, 0.0f, 0.0f};
    if (angle > threshold) {
        // Close to a half turn both ways round are equally long and the computed axis can flip
        // between steps, so a fixed axis is used.
        const bool halfTurn = kExactPi - angle <= kSixDofDriveThreshold;
        axis = halfTurn || length <= 0.0f ? jrx::SVec3{1.0f, 0.0f, 0.0f} : (1.0f / length) * axis;
        motion.Transform((spring.GetK() * angle) * axis, torque);
    }
    torque = torque - spring.GetC() * omega;
    const float size = std::sqrt(torque.Dot(torque));
    if (size > maxTorque) torque = (maxTorque / size) * torque;
    return torque;
}

float HingeDriveTorque(float target, float theta, float thetaDot, const CSpring& spring, float maxTorque)
{
    // The difference is not wrapped: from -3 to 3 the drive goes 6 radians through the range, not
    // the short way across the cut. maxTorque must not be negative, or the clamp is undefined.
    const float torque = (target - theta) * spring.GetK() - spring.GetC() * thetaDot;
    return std::clamp(torque, -maxTorque, maxTorque);
}

}  // namespace joint_limits
