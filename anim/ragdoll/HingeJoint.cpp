/*
 * Keeps the hinge's single angle in coordinates[0] and derives from it the motion transform, the
 * limit torque and the pose drive torque. Limits and drive both add into torque[0], so they can
 * act in the same step; a rigid joint gets neither. Setting the angle does not refresh the motion,
 * so UpdateMotion has to follow before the transform is used.
 */
#include "anim/ragdoll/HingeJoint.h"

#include <cmath>

#include "anim/ragdoll/JointLimits.h"
#include "anim/ragdoll/JointSprings.h"
#include "anim/ragdoll/RagdollBone.h"

namespace {

// The drive spring: 100 degrees of rigidity, critically damped.
constexpr float kHingeDriveRigidity = 3.14159f * 0.5555555555555556f;
constexpr float kHingeDriveDamping = 1.0f;

// Into [minimum, maximum]; a range read upside down gives its minimum
// (std::clamp would be undefined).
float IntoRange(float value, float minimum, float maximum)
{
    if (value > maximum) value = maximum;
    return value < minimum ? minimum : value;
}

}  // namespace

CHingeJoint::CHingeJoint(CRagdollBody* owner, CRagdollBone* parent, int first)
    : CRagdollJoint(kHinge, owner, parent, first, 1), angleSpring(1.0f, kJointLimitRigidity, kJointLimitDamping)
{
    SetRange(-joint_limits::kJointPi / 2.0f, joint_limits::kJointPi / 2.0f);
}

void CHingeJoint::SetRange(float minimum, float maximum)
{
    angleMin = minimum;
    angleMax = maximum;
    // The cut in the circle of angles lies opposite the middle of the range, away from both
    // limits: [0, 2] gives 1 - 3.14159 = -2.14159.
    oppositeAngle = (angleMin + angleMax) / 2.0f - joint_limits::kJointPi;
}

float CHingeJoint::SetFromQuaternion(const jrx::SQuat& q)
{
    coordinates[0] = joint_limits::HingeAngleFromQuaternion(q, oppositeAngle);
    // For a unit quaternion this is y² + z², the part of the rotation a hinge cannot represent; 0
    // means a pure turn about x.
    return 1.0f - q.w * q.w - q.x * q.x;
}

void CHingeJoint::UpdateMotion()
{
    const float c = std::cos(coordinates[0]);
    const float s = std::sin(coordinates[0]);
    // R = M^T for M the rotation about x by theta.
    motion.R.Set(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
    motion.t.Set(0.0f, 0.0f, 0.0f);
    UpdateTransform();
}

void CHingeJoint::Finish()
{
    if (childBone) angleSpring.SetMass(childBone->spatialInertia.M00.Get(0, 0));
}

void CHingeJoint::RotateBy(const jrx::SQuat& q)
{
    // SetFromQuaternion overwrites the coordinate, so the old angle must be saved first.
    const float old = coordinates[0];
    SetFromQuaternion(q);
    coordinates[0] = IntoRange(old + coordinates[0], angleMin, angleMax);
}

void CHingeJoint::SetSpin(float s) { velocities[0] = s * 0.001f; }

void CHingeJoint::ApplyLimits()
{
    if (IsRigid()) return;
    torque[0] += joint_limits::HingeLimitTorque(coordinates[0], velocities[0], angleMin, angleMax, angleSpring);
}

void CHingeJoint::ApplyPoseDrive(float driveStrength)
{
    if (IsRigid() || !childBone) return;
    // Built on each call from the child's articulated inertia, which must be up to date by then.
    // driveStrength caps the torque and must not be negative.
    const CSpring drive(childBone->articulatedInertia.M00.Get(0, 0), kHingeDriveRigidity, kHingeDriveDamping);
    torque[0] += joint_limits::HingeDriveTorque(poseTarget, coordinates[0], velocities[0], drive, driveStrength);
}

void CHingeJoint::StorePoseTarget() { poseTarget = coordinates[0]; }

void CHingeJoint::ResetCoordinates() { coordinates[0] = IntoRange(0.0f, angleMin, angleMax); }

void CHingeJoint::Scale(float factor)
{
    CRagdollJoint::Scale(factor);
    const float square = factor * factor;
    // At fixed density a moment of inertia grows with the fifth power of length: factor 2 gives 32
    // times the mass.
    const float mass = angleSpring.GetMass() * square * square * factor;
    angleSpring.kcPrimary = false;
    angleSpring.SetMass(mass);
}

SpatialVector CHingeJoint::RelativeVelocity() const
{
    return SpatialVector(jrx::SVec3{velocities[0], 0.0f, 0.0f}, jrx::SVec3{0.0f, 0.0f, 0.0f});
}

void CHingeJoint::StoreAccelerations(const float* u) { accelerations[0] = u[0]; }
