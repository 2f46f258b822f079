#pragma once
// A ball-and-socket joint: free rotation of the child (quaternion w, x, y,
// z in the state) with a swing limit (the angle away from the x axis) and a
// twist range about x.
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/Spring.h"

class CBallSocketJoint : public CRagdollJoint {
public:
    // Both springs rigidity 0.1, damping 0.3; swing [0, pi], twist [-pi, pi].
    CBallSocketJoint(CRagdollBody* owner, CRagdollBone* parent, int firstDof);

    // Coordinates = the conjugate of q.
    int ReadLimits(jrx::CLoadStream& stream) override;
    void WriteLimits(jrx::CSaveStream& stream) const override;
    void WriteJointType(jrx::CSaveStream& stream) const override;
    void CopyLimits(const CRagdollJoint& source) override;
    float SetFromQuaternion(const jrx::SQuat& q) override;
    void UpdateMotion() override;
    // Swing spring mass: the smaller moment about y and z; twist: about x.
    void Finish() override;
    // c = c q', refused (c kept) when the result breaks a limit.
    void RotateBy(const jrx::SQuat& q) override;
    void SetSpin(float s) override;
    void Normalize() override;
    void ApplyLimits() override;
    void ApplyPoseDrive(float driveStrength) override;
    void StorePoseTarget() override;
    void ResetCoordinates() override;
    void Scale(float factor) override;
    SpatialVector RelativeVelocity() const override;
    void StoreAccelerations(const float* u) override;

    // The coordinate quaternion and its rate (w first in the state).
    jrx::SQuat Rotation() const;
    jrx::SQuat RotationRate() const;

    CSpring swingSpring;
    CSpring twistSpring;
    float swingMin;
    float swingMax;
    float twistMin;
    float twistMax;
    jrx::SQuat poseTarget{0.0f, 0.0f, 0.0f, 1.0f};
};
