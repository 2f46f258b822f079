#pragma once
// A free joint: rotation (quaternion w, x, y, z) and translation (tx, ty,
// tz) of the child in the joint frame, seven state entries. It joins the
// first capsule of a body to the fixed root bone.
#include "anim/ragdoll/RagdollJoint.h"

class CSixDofJoint : public CRagdollJoint {
public:
    // Level of detail 0.
    CSixDofJoint(CRagdollBody* owner, CRagdollBone* parent, int firstDof);

    // Rotation coordinates = the conjugate of q; translation kept.
    int ReadLimits(jrx::CLoadStream& stream) override;
    void WriteLimits(jrx::CSaveStream& stream) const override;
    void WriteJointType(jrx::CSaveStream& stream) const override;
    float SetFromQuaternion(const jrx::SQuat& q) override;
    void UpdateMotion() override;
    // c = q' c, normalised.
    void RotateBy(const jrx::SQuat& q) override;
    void Normalize() override;
    void ApplyPoseDrive(float driveStrength) override;
    void StorePoseTarget() override;
    void ResetCoordinates() override;
    SpatialVector RelativeVelocity() const override;
    void StoreAccelerations(const float* u) override;

    jrx::SQuat Rotation() const;
    jrx::SQuat RotationRate() const;
    jrx::SVec3 Translation() const;
    void SetTranslation(const jrx::SVec3& t);

    jrx::SQuat poseTarget{0.0f, 0.0f, 0.0f, 1.0f};
};
