/*
 * Keeps the child's rotation as a quaternion in four state entries and turns it into the joint
 * transform, limit torques and drive torques. Rotation and RotationRate load the state arrays, and
 * RelativeVelocity derives from them the angular velocity that the limits, the drive and
 * StoreAccelerations need. ApplyLimits and ApplyPoseDrive use motion.R as UpdateMotion left it and
 * add to torque without clearing it, so their effects sum up.
 */
#include "anim/ragdoll/BallSocketJoint.h"

#include <algorithm>
#include <cmath>

#include "anim/ragdoll/JointLimits.h"
#include "anim/ragdoll/JointQuat.h"
#include "anim/ragdoll/JointSprings.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollBone.h"

namespace {

// The drive spring: 5 degrees of rigidity.
constexpr float kBallDriveRigidity = 0.08726646f;
// A rotation refused by RotateBy leaves a limit torque longer than this.
constexpr float kRefusedTorque = 1e-8f;

using joint_limits::Multiply;

}  // namespace

CBallSocketJoint::CBallSocketJoint(CRagdollBody* owner, CRagdollBone* parent, int first)
    : CRagdollJoint(kBallSocket, owner, parent, first, 4),
      swingSpring(1.0f, kJointLimitRigidity, kJointLimitDamping),
      twistSpring(1.0f, kJointLimitRigidity, kJointLimitDamping),
      swingMin(0.0f),
      swingMax(joint_limits::kJointPi),
      twistMin(-joint_limits::kJointPi),
      twistMax(joint_limits::kJointPi)
{}

jrx::SQuat CBallSocketJoint::Rotation() const { return joint_quat::Load(coordinates); }

jrx::SQuat CBallSocketJoint::RotationRate() const { return joint_quat::Load(velocities); }

// The rates stay as they were, and the result is 0 for every input.
float CBallSocketJoint::SetFromQuaternion(const jrx::SQuat& q)
{
    joint_quat::Store(q.Conjugate(), coordinates);
    return 0.0f;
}

void CBallSocketJoint::UpdateMotion()
{
    // R = M^T is the engine matrix of the coordinates themselves.
    motion.R = joint_quat::EngineMatrix(Rotation());
    motion.t.Set(0.0f, 0.0f, 0.0f);
    UpdateTransform();
}

// Without a child bone both springs keep their present mass, which is 1 after construction.
void CBallSocketJoint::Finish()
{
    if (!childBone) return;
    const jrx::SMat3_3& I = childBone->spatialInertia.M00;
    swingSpring.SetMass(std::min(I.Get(1, 1), I.Get(2, 2)));
    twistSpring.SetMass(I.Get(0, 0));
}

// Tries the turn by storing it and running ApplyLimits on a cleared torque; a torque longer than
// kRefusedTorque brings the old quaternion back. Torque gathered before the call is lost, and a
// rigid joint, for which ApplyLimits returns at once, takes every turn.
void CBallSocketJoint::RotateBy(const jrx::SQuat& q)
{
    const jrx::SQuat previous = Rotation();
    jrx::SQuat turned = Multiply(previous, q.Conjugate());
    turned.Normalize();
    joint_quat::Store(turned, coordinates);
    ClearTorque();
    ApplyLimits();
    const float length = std::sqrt(torque[0] * torque[0] + torque[1] * torque[1] + torque[2] * torque[2]);
    if (length > kRefusedTorque) joint_quat::Store(previous, coordinates);
    ClearTorque();
}

// Inverse of RelativeVelocity: the rate is half of q times the angular velocity w, so for a unit
// quaternion RelativeVelocity gives w back. With s = 1000, w is about (3.14, 4.40, 5.65).
void CBallSocketJoint::SetSpin(float s)
{
    const jrx::SVec3 w = jrx::SVec3{3.1415927f, 4.3982296f, 5.6548667f} * (s * 0.001f);
    joint_quat::Store(joint_quat::Scaled(Multiply(Rotation(), joint_quat::Pure(w)), 0.5f), velocities);
}

void CBallSocketJoint::Normalize()
{
    const float norm = joint_quat::NormalizeWithRate(coordinates, velocities);
    // A returned norm of 1.05 is accepted, while 0.85 or 1.15 aborts the step, provided the body
    // has a system.
    if (std::fabs(norm - 1.0f) > 0.1f && body->System()) body->System()->AbortStep();
}

void CBallSocketJoint::ApplyLimits()
{
    if (IsRigid()) return;
    const jrx::SVec3 omega = RelativeVelocity().a;
    bool aborts = false;
    const joint_limits::SBallLimits limits{swingMax, twistMin, twistMax};
    const jrx::SVec3 t =
        joint_limits::BallLimitTorque(Rotation(), omega, motion.R, limits, swingSpring, twistSpring, aborts);
    torque[0] += t.x;
    torque[1] += t.y;
    torque[2] += t.z;
    if (aborts && body->System()) body->System()->AbortStep();
}

void CBallSocketJoint::ApplyPoseDrive(float driveStrength)
{
    if (IsRigid()) return;
    const CSpring drive(std::min(swingSpring.GetMass(), twistSpring.GetMass()), kBallDriveRigidity, kJointDriveDamping);
    const jrx::SVec3 t = joint_limits::RotationDriveTorque(poseTarget, Rotation(), RelativeVelocity().a, motion.R,
                                                           drive, joint_limits::kBallDriveThreshold, driveStrength);
    torque[0] += t.x;
    torque[1] += t.y;
    torque[2] += t.z;
}

// The target is kept in coordinate form, the same form ApplyPoseDrive compares it with.
void CBallSocketJoint::StorePoseTarget() { poseTarget = Rotation(); }

void CBallSocketJoint::ResetCoordinates() { joint_quat::Store(jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f}, coordinates); }

void CBallSocketJoint::Scale(float factor)
{
    CRagdollJoint::Scale(factor);
    // A moment of inertia grows with mass (factor cubed) times length squared, hence the fifth
    // power: factor 2 multiplies the spring masses by 32.
    const float square = factor * factor;
    const float fifth = square * square * factor;
    for (CSpring* spring : {&swingSpring, &twistSpring}) {
        const float mass = spring->GetMass() * fifth;
        spring->kcPrimary = false;
        spring->SetMass(mass);
    }
}

SpatialVector CBallSocketJoint::RelativeVelocity() const
{
    // omega = 2 q' q-dot, in the child frame.
    const jrx::SQuat w = Multiply(Rotation().Conjugate(), RotationRate());
    return SpatialVector(joint_quat::Vector(w) * 2.0f, jrx::SVec3{0.0f, 0.0f, 0.0f});
}

// Takes three angular accelerations but stores four entries. Differentiating q-dot = q w / 2 gives
// (q w-dot + q-dot w) / 2, so coordinates and velocities must already belong to the same moment as
// u.
void CBallSocketJoint::StoreAccelerations(const float* u)
{
    const jrx::SVec3 omegaDot{u[0], u[1], u[2]};
    const jrx::SVec3 omega = RelativeVelocity().a;
    const jrx::SQuat qdd = joint_quat::Added(Multiply(Rotation(), joint_quat::Pure(omegaDot)),
                                             Multiply(RotationRate(), joint_quat::Pure(omega)));
    joint_quat::Store(joint_quat::Scaled(qdd, 0.5f), accelerations);
}
