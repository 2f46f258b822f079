#pragma once
// A hinge: rotation of the child about the joint's x axis by theta (one
// state entry), limited to [angleMin, angleMax] by a spring.
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/Spring.h"

class CHingeJoint : public CRagdollJoint {
public:
    // Range [-pi / 2, pi / 2]; spring rigidity 0.1, damping 0.3.
    CHingeJoint(CRagdollBody* owner, CRagdollBone* parent, int firstDof);

    int ReadLimits(jrx::CLoadStream& stream) override;
    void WriteLimits(jrx::CSaveStream& stream) const override;
    void WriteJointType(jrx::CSaveStream& stream) const override;
    void CopyLimits(const CRagdollJoint& source) override;
    float SetFromQuaternion(const jrx::SQuat& q) override;
    void UpdateMotion() override;
    // The spring's mass = the child's moment of inertia about x.
    void Finish() override;
    // Adds the angle of `q` about x, clamped into the range.
    void RotateBy(const jrx::SQuat& q) override;
    // theta-dot = s x 0.001.
    void SetSpin(float s) override;
    void ApplyLimits() override;
    void ApplyPoseDrive(float driveStrength) override;
    void StorePoseTarget() override;
    // theta = 0 clamped into the range.
    void ResetCoordinates() override;
    void Scale(float factor) override;
    SpatialVector RelativeVelocity() const override;
    void StoreAccelerations(const float* u) override;

    // Sets the range and the opposite angle.
    void SetRange(float minimum, float maximum);

    float angleMin;
    float angleMax;
    // Middle of the range minus pi: where the full turn of angles starts.
    float oppositeAngle;
    CSpring angleSpring;
    float poseTarget = 0.0f;
};
