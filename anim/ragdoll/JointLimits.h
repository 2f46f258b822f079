#pragma once
// The torques a joint adds of its own: limit springs of hinges (angle
// range) and ball-and-socket joints (swing and twist ranges), and the pose
// drive that pulls a joint back toward a stored target. Angles in radians,
// angular velocities in radians per millisecond; quaternions are the
// joint's coordinates (x, y, z, w members; stored w first in the state).
// Torques are in the frame the joint's motion matrix turns them into.
#include "anim/ragdoll/Spring.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

namespace joint_limits {

// Pi as the joint code stores it, and one full turn.
inline constexpr float kJointPi = 3.14159f;
inline constexpr float kFullTurn = 6.28319f;

// Hinge angle of the rotation `q` about the joint's x axis, brought into the
// full turn (oppositeAngle, oppositeAngle + kFullTurn] centred on the middle
// of the allowed range. x is clamped into [-1, 1] first.
float HingeAngleFromQuaternion(const jrx::SQuat& q, float oppositeAngle);
// The hinge's limit torque about x: (max - theta) K - thetaDot C beyond the
// maximum, (min - theta) K - thetaDot C below the minimum, else 0.
float HingeLimitTorque(float theta, float thetaDot, float angleMin, float angleMax, const CSpring& spring);

// q split as swing * twist, the twist about x and the swing without an x
// component. `aborts` is true when the computed swing keeps an x component
// of 0.00001 or more (the step must be retried); for |w| < 0.00001 the twist
// is the middle of [twistMin, twistMax] and the swing (w 1, x, 0, 0).
struct SSwingTwist {
    jrx::SQuat swing;
    float twist;
    bool aborts;
};
SSwingTwist SplitSwingTwist(const jrx::SQuat& q, float twistMin, float twistMax);

struct SBallLimits {
    float swingMax;
    float twistMin;
    float twistMax;
};
// The ball-and-socket limit torque for coordinates `q`, relative angular
// velocity `omega` and motion rotation `motion`: beyond swingMax the swing
// spring's (swingMax - swing) K along the swing direction minus C times the
// y and z parts of omega, turned by `motion`; outside the twist range the
// twist spring's torque on x (not turned). Zero inside both ranges.
// `aborts` as for SplitSwingTwist.
jrx::SVec3 BallLimitTorque(const jrx::SQuat& q, const jrx::SVec3& omega, const jrx::SMat3_3& motion,
                           const SBallLimits& limits, const CSpring& swingSpring, const CSpring& twistSpring,
                           bool& aborts);

// Error angles from which the pose drive acts: 0.01 degree for six-DOF
// joints, 1 degree for ball-and-socket joints.
inline constexpr float kSixDofDriveThreshold = 0.00017453292f;
inline constexpr float kBallDriveThreshold = 0.017453292f;
// The rotation drive of six-DOF and ball-and-socket joints toward `target`:
// K angle axis (axis of target * q', turned by `motion`) once the angle
// exceeds `threshold`, minus C omega, scaled down to length `maxTorque`.
jrx::SVec3 RotationDriveTorque(const jrx::SQuat& target, const jrx::SQuat& q, const jrx::SVec3& omega,
                               const jrx::SMat3_3& motion, const CSpring& spring, float threshold, float maxTorque);
// The hinge drive: (target - theta) K - C thetaDot, limited to
// [-maxTorque, maxTorque].
float HingeDriveTorque(float target, float theta, float thetaDot, const CSpring& spring, float maxTorque);

// The Hamilton product a * b.
jrx::SQuat Multiply(const jrx::SQuat& a, const jrx::SQuat& b);

}  // namespace joint_limits
