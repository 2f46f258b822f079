#pragma once
// A simulated bone: a capsule (the segment between two cap centres swept by
// a radius) with the mass and inertia of a solid cylinder, and the spring
// that its ground and bone contacts use. Bone frame unless noted.
#include "anim/ragdoll/RagdollBone.h"
#include "anim/ragdoll/Spring.h"
#include "jrxkit/core/math/Quat.h"

class CCapsuleBone : public CRagdollBone {
public:
    // Kind 1; axis (0, 0, 1), radius 1, a rigidity-primary collision spring
    // (kPhysCollisionRigidity, kPhysCollisionDamping) on the bone's mass.
    CCapsuleBone(CRagdollBody* body, CRagdollJoint* parentJoint);

    // Centre of mass as for a root bone, then axis = 2 x centre, radius 10,
    // mass from the default density and Finish.
    void FitToChildren() override;
    // The bone block, then the collision spring's mass = the bone's mass.
    int Read(jrx::CLoadStream& stream) override;
    void WriteBoneType(jrx::CSaveStream& stream) const override;
    // "BEGIN_DIMENSIONS": "AXIS" x y z and "RADIUS" r.
    int ReadDimensions(jrx::CLoadStream& stream) override;
    void WriteDimensions(jrx::CSaveStream& stream) const override;
    // "BEGIN_COLLISION_INFO": a "SPRING" block, or the values "COLLISION_K",
    // "COLLISION_C", "RIGIDITY", "DAMPING" (missing rigidity and damping
    // count as the collision defaults). Written always as a spring block.
    int ReadCollisionInfo(jrx::CLoadStream& stream) override;
    void WriteCollisionInfo(jrx::CSaveStream& stream) const override;
    void DebugDraw(CPhysDebugSink& sink, bool shape, bool axes, bool links) const override;
    void SetCenterOfMass(const jrx::SVec3& c) override;
    float GetCollisionRigidity() const override { return collisionSpring.GetRigidity(); }
    float GetCollisionDamping() const override { return collisionSpring.GetDamping(); }
    void SetCollisionRigidity(float r) override { collisionSpring.SetRigidity(r); }
    void SetCollisionDamping(float d) override { collisionSpring.SetDamping(d); }
    // Ground contact through the body's physics system when the bone is on
    // and may collide; false outside a system.
    bool TouchGround() override;
    bool TouchBone(CRagdollBone& other) override;
    // The contact force between this capsule and `other` (both with world
    // shapes up to date): a spring on the overlap along the line between the
    // closest points and a damper on their relative velocity, applied to
    // both bones. False when they do not overlap.
    bool TouchCapsule(CCapsuleBone& other) override;
    bool TouchHammer(const CHammerForce& hit) override;
    // Radius, axis and centre times `factor`, mass times factor^3; the
    // collision spring becomes rigidity-primary on the new mass.
    void Scale(float factor) override;
    float GetOwnRadius() const override;
    // 1.0 for a capsule without length and radius; else the larger of the
    // cylinder and one sphere of the radius.
    void SetMassFromDensity(float density) override;
    // A solid cylinder of the radius and axis length along z.
    void ComputeInertia() override;
    // Inertia, cap centres, axis frame, collision spring mass and the parent
    // joint's Finish.
    void Finish() override;
    void CopyShape(const CRagdollBone& other) override;
    void CopyCollision(const CRagdollBone& other) override;
    void UpdateWorldShape() override;
    // The principal moments turned onto the axis.
    void BuildInertia() override;

    void AddMergeShape(SMergeAccumulator& acc, const SpatialTransform& toBuilt) const override;
    void AddMergeCollision(SMergeAccumulator& acc) const override;
    // A rigidity-primary spring (mean damping, largest rigidity, own mass)
    // and the capsule along the direction of the spheres' centre sum
    // ((1, 0, 0) when it is zero) enclosing every sphere.
    void FitMergedShape(const SMergeAccumulator& acc) override;

    // ---- editing (tools): steps of `step` along the axis direction ----
    // The end (second cap) or the start moves out or in; shortening needs an
    // axis of at least 2 x step. Mass and inertia are not recomputed.
    void ExtendEnd(float step = 1.0f);
    void ShortenEnd(float step = 1.0f);
    void ExtendStart(float step = 1.0f);
    void ShortenStart(float step = 1.0f);
    // Rotates the axis by the normalised quaternion (a zero one does
    // nothing).
    void RotateAxis(const jrx::SQuat& q);
    // The axis keeps its length along the coordinate axis picked from its
    // components.
    void SnapAxis();
    void GrowRadius(float step = 1.0f);
    // Never below step / 2.
    void ShrinkRadius(float step = 1.0f);

    // Sets the axis (cap centres and axis frame follow).
    void SetAxis(const jrx::SVec3& newAxis);
    void UpdateCapEnds();

    jrx::SVec3 axis{0.0f, 0.0f, 1.0f};
    jrx::SVec3 capEnd1{0.0f, 0.0f, -0.5f};
    jrx::SVec3 capEnd2{0.0f, 0.0f, 0.5f};
    jrx::SVec3 worldCapEnd1{0.0f, 0.0f, 0.0f};
    jrx::SVec3 worldCapEnd2{0.0f, 0.0f, 0.0f};
    jrx::SVec3 capVelocity1{0.0f, 0.0f, 0.0f};
    jrx::SVec3 capVelocity2{0.0f, 0.0f, 0.0f};
    jrx::SVec3 worldAxis{0.0f, 0.0f, 1.0f};
    float radius = 1.0f;
    float axisLength = 1.0f;
    // Turns the axis direction onto the bone's z axis.
    jrx::SMat3_3 axisFrame;
    CSpring collisionSpring;
    // The bone's contact state, owned by the physics system; null outside.
    void* contactRecord = nullptr;
};
