/*
 * Carries a free joint's state as seven entries, a quaternion in slots 0 to 3 and a translation in
 * slots 4 to 6, with velocities and accelerations laid out alike. UpdateMotion turns the
 * coordinates into motion.R and motion.t; the pose drive, RelativeVelocity and StoreAccelerations
 * then work from motion.R, so it must run after a coordinate change and before them. The stored
 * quaternion is the conjugate of the rotation passed to SetFromQuaternion.
 */
#include "anim/ragdoll/SixDofJoint.h"

#include <cmath>

#include "anim/ragdoll/JointLimits.h"
#include "anim/ragdoll/JointQuat.h"
#include "anim/ragdoll/JointSprings.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/Spring.h"

namespace {

// The drive spring: mass 50, one degree of rigidity.
constexpr float kDriveMass = 50.0f;
constexpr float kSixDofDriveRigidity = 0.01745329f;

using joint_limits::Multiply;

}  // namespace

CSixDofJoint::CSixDofJoint(CRagdollBody* owner, CRagdollBone* parent, int first)
    : CRagdollJoint(kSixDof, owner, parent, first, 7)
{
    lodLevel = 0;
}

jrx::SQuat CSixDofJoint::Rotation() const { return joint_quat::Load(coordinates); }

jrx::SQuat CSixDofJoint::RotationRate() const { return joint_quat::Load(velocities); }

jrx::SVec3 CSixDofJoint::Translation() const { return jrx::SVec3{coordinates[4], coordinates[5], coordinates[6]}; }

void CSixDofJoint::SetTranslation(const jrx::SVec3& t)
{
    coordinates[4] = t.x;
    coordinates[5] = t.y;
    coordinates[6] = t.z;
}

float CSixDofJoint::SetFromQuaternion(const jrx::SQuat& q)
{
    joint_quat::Store(q.Conjugate(), coordinates);
    return 0.0f;
}

void CSixDofJoint::UpdateMotion()
{
    // R = M^T is the engine matrix of the coordinates themselves.
    motion.R = joint_quat::EngineMatrix(Rotation());
    motion.t = Translation();
    UpdateTransform();
}

void CSixDofJoint::RotateBy(const jrx::SQuat& q)
{
    // The coordinates hold a conjugate, so a turn by q multiplies q' on the left. motion.R keeps
    // its old value until UpdateMotion runs.
    jrx::SQuat turned = Multiply(q.Conjugate(), Rotation());
    turned.Normalize();
    joint_quat::Store(turned, coordinates);
}

void CSixDofJoint::Normalize()
{
    const float norm = joint_quat::NormalizeWithRate(coordinates, velocities);
    // A norm of 1.05 is within tolerance, while 0.85 aborts the step. A body without a system
    // skips the abort.
    if (std::fabs(norm - 1.0f) >= 0.1f && body->System()) body->System()->AbortStep();
}

void CSixDofJoint::ApplyPoseDrive(float driveStrength)
{
    if (IsRigid()) return;
    const CSpring drive(kDriveMass, kSixDofDriveRigidity, kJointDriveDamping);
    const jrx::SVec3 t = joint_limits::RotationDriveTorque(poseTarget, Rotation(), RelativeVelocity().a, motion.R,
                                                           drive, joint_limits::kSixDofDriveThreshold, driveStrength);
    // Added rather than assigned, so torque already gathered in these entries survives.
    torque[0] += t.x;
    torque[1] += t.y;
    torque[2] += t.z;
}

// Kept in the conjugate form of the coordinates, so ApplyPoseDrive can pass it beside Rotation()
// unconverted.
void CSixDofJoint::StorePoseTarget() { poseTarget = Rotation(); }

void CSixDofJoint::ResetCoordinates()
{
    joint_quat::Store(jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f}, coordinates);
    SetTranslation(jrx::SVec3{0.0f, 0.0f, 0.0f});
}

SpatialVector CSixDofJoint::RelativeVelocity() const
{
    // omega = 2 q-dot q' and the translation rate are joint-frame vectors;
    // R turns them into the child frame.
    const jrx::SVec3 omega = joint_quat::Vector(Multiply(RotationRate(), Rotation().Conjugate())) * 2.0f;
    const jrx::SVec3 rate{velocities[4], velocities[5], velocities[6]};
    SpatialVector v;
    motion.R.Transform(omega, v.a);
    motion.R.Transform(rate, v.b);
    return v;
}

// u holds six values, angular then linear, in the child frame; seven entries come out because the
// angular part becomes the second derivative of a quaternion.
void CSixDofJoint::StoreAccelerations(const float* u)
{
    const SpatialVector v = RelativeVelocity();
    const jrx::SVec3 angular{u[0], u[1], u[2]};
    const jrx::SVec3 linear{u[3], u[4], u[5]};
    // Back into the joint frame: the turning frame adds omega x v to the
    // origin's acceleration and nothing to the angular one.
    jrx::SVec3 omegaDot, omega, translationAcc;
    motion.R.TransformTransposed(angular, omegaDot);
    motion.R.TransformTransposed(v.a, omega);
    motion.R.TransformTransposed(linear + v.a.Cross(v.b), translationAcc);
    // From q-dot = omega q / 2 follows q-double-dot = (omega-dot q + omega q-dot) / 2; the half is
    // applied in the store below.
    const jrx::SQuat qdd = joint_quat::Added(Multiply(joint_quat::Pure(omegaDot), Rotation()),
                                             Multiply(joint_quat::Pure(omega), RotationRate()));
    joint_quat::Store(joint_quat::Scaled(qdd, 0.5f), accelerations);
    accelerations[4] = translationAcc.x;
    accelerations[5] = translationAcc.y;
    accelerations[6] = translationAcc.z;
}
