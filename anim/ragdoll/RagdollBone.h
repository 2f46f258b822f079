#pragma once
// A rigid bone of a ragdoll body. The body's root bone is a plain
// CRagdollBone (no shape, fixed in the world); every simulated bone is a
// CCapsuleBone. Bones form a tree through their joints: a bone has at most
// one parent joint and up to kMaxChildren child joints. Bones are created and
// deleted only by their body.
//
// Units: centimetres, milliseconds, radians. Every dynamic quantity is a
// spatial vector in the bone's own frame (angular part first), taken about
// the bone origin; `pose` maps world directions into the bone frame and
// holds the bone origin in world coordinates.
#include "anim/spatial/SpatialAlgebra.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CRagdollBody;
class CRagdollJoint;
class CCapsuleBone;
class CHammerForce;
class CPhysDebugSink;
struct SMergeAccumulator;

class CRagdollBone {
public:
    enum EKind { kRootBone = 0, kCapsuleBone = 1 };
    static constexpr int kMaxChildren = 8;

    // A bone of no body, then Reset.
    CRagdollBone();
    // A bone of `body` below `parentJoint` (whose parent bone becomes this
    // bone's parent), then Reset.
    CRagdollBone(CRagdollBody* body, CRagdollJoint* parentJoint);
    virtual ~CRagdollBone() = default;
    CRagdollBone(const CRagdollBone&) = delete;
    CRagdollBone& operator=(const CRagdollBone&) = delete;

    // Kind 0, on, collision group 1, no children, identity pose, centre of
    // mass 0, default colour, mass from kPhysBoneDensity, then Finish.
    void Reset();
    // Reset as the root bone of `body`: no parent, zero motion.
    void Attach(CRagdollBody* owner);

    // ---- shape and mass (overridden by the capsule) ----
    // Centre of mass = sum of the child joints' positions / (childCount + 1),
    // (5, 0, 0) without children.
    virtual void FitToChildren();
    // The bone block of a body file ("BEGIN_BONE" .. "END_BONE"), with the
    // child joints and their subtrees: 0, or -1 at the first keyword that
    // does not belong (or a child count outside 0..8, or a child that cannot
    // be created or read).
    virtual int Read(jrx::CLoadStream& stream);
    // The whole bone block with the subtree; 0.
    virtual int Write(jrx::CSaveStream& stream) const;
    virtual void WriteBoneType(jrx::CSaveStream& stream) const;
    // The dimension and collision blocks: nothing for a root bone.
    virtual int ReadDimensions(jrx::CLoadStream&) { return 0; }
    virtual void WriteDimensions(jrx::CSaveStream&) const {}
    virtual int ReadCollisionInfo(jrx::CLoadStream&) { return 0; }
    virtual void WriteCollisionInfo(jrx::CSaveStream&) const {}
    // Debug view in the bone's pose: shape, axes and links as asked.
    virtual void DebugDraw(CPhysDebugSink& sink, bool shape, bool axes, bool links) const;
    virtual void SetCenterOfMass(const jrx::SVec3& c) { centerOfMass = c; }
    // -1 for a bone without collision spring.
    virtual float GetCollisionRigidity() const { return -1.0f; }
    virtual float GetCollisionDamping() const { return -1.0f; }
    virtual void SetCollisionRigidity(float) {}
    virtual void SetCollisionDamping(float) {}
    // Ground contact through the body's physics system; false for a root.
    virtual bool TouchGround() { return false; }
    // Contact forces with `other`; false when they do not touch.
    virtual bool TouchBone(CRagdollBone&) { return false; }
    virtual bool TouchCapsule(CCapsuleBone&) { return false; }
    virtual bool TouchHammer(const CHammerForce&) { return false; }
    // Scales lengths by `factor` and masses by factor^3.
    virtual void Scale(float) {}
    // Distance of the farthest point of the own shape from the origin.
    virtual float GetOwnRadius() const { return 0.0f; }
    virtual void SetMassFromDensity(float density);
    // Principal moments of inertia from mass and shape.
    virtual void ComputeInertia();
    // ComputeInertia, then BuildInertia (the capsule also updates its cap
    // centres, spring mass and parent joint).
    virtual void Finish();
    virtual void CopyShape(const CRagdollBone&) {}
    virtual void CopyCollision(const CRagdollBone&) {}
    // World shape from the pose and the velocity.
    virtual void UpdateWorldShape() {}
    // Level-of-detail merging: the own capsule ends through `toBuilt` as
    // spheres; the collision spring's rigidity and damping into the sums.
    // Nothing for a root bone.
    virtual void AddMergeShape(SMergeAccumulator&, const SpatialTransform&) const {}
    virtual void AddMergeCollision(SMergeAccumulator&) const {}
    // Shape and spring of a merged bone from the accumulator (capsules).
    virtual void FitMergedShape(const SMergeAccumulator&) {}

    // ---- copies ----
    // This bone becomes an exact copy of `source` with its whole subtree
    // (new joints and bones of this bone's body): false when a joint or
    // bone cannot be created (what was made stays).
    bool CopyTree(const CRagdollBone& source);
    // Adds this bone to `acc` through `toBuilt` (this bone's frame into the
    // built bone's), and below it every child that is rigid at `level`;
    // joints that stay are listed with their frames. True.
    bool MergeInto(int level, const SpatialTransform& toBuilt, SMergeAccumulator& acc) const;
    // This bone becomes `source` merged at `level` with the bones rigidly
    // joined to it, with a child for each joint that stays (at most
    // kMaxChildren): false when more were asked or a child copy failed.
    bool BuildFromMerged(int level, const CRagdollBone& source);
    // inertia and spatialInertia from the principal moments.
    virtual void BuildInertia();

    // ---- tree ----
    CRagdollJoint* GetChildJoint(int i) const { return i >= 0 && i < childCount ? childJoints[i] : nullptr; }
    CRagdollBone* GetChildBone(int i) const { return i >= 0 && i < childCount ? childBones[i] : nullptr; }
    int GetChildCount() const { return childCount; }
    // Adds `joint` (whose child bone may still be null) as a child; false
    // when the bone already has kMaxChildren.
    bool AddChildJoint(CRagdollJoint* joint);
    // Sets the child bone of the child joint `joint`.
    void SetChildBone(const CRagdollJoint* joint, CRagdollBone* bone);
    // False when this bone is off or the collision groups exclude it.
    bool CanCollide(const CRagdollBone& other) const;
    // The larger of the own radius and each child's joint distance plus its
    // bounding radius; 0 for a bone that is off when `onlyOn`.
    float GetBoundingRadius(bool onlyOn) const;
    // Forward kinematics below this bone: every child joint's motion and
    // transform from its coordinates, every child's pose.
    void UpdateJointFrames();
    int GetAnimJointIndex() const;

    // ---- dynamics helpers ----
    void SetPoseAndVelocity(const SpatialTransform& newPose, const SpatialVector& newVelocity);
    void ResetVelocity();
    // Adds a spatial force (torque about the origin, force) in the bone frame.
    void AddWrench(const SpatialVector& f);
    // Force and its point of application, both in the bone frame.
    void AddForceAt(const jrx::SVec3& force, const jrx::SVec3& point);
    // Force and point in world coordinates.
    void AddForceAtWorld(const jrx::SVec3& force, const jrx::SVec3& point);
    // Linear drag -dragCoefficient x the origin's velocity, no torque.
    void ApplyDrag(float dragCoefficient);
    // Bias = accumulated force - v x* (I v): what the articulated-body passes
    // carry besides the joint torques.
    void AddBiasForces();
    void ClearForces();
    // Velocity of a point given in the bone frame, in world directions.
    jrx::SVec3 WorldPointVelocity(const jrx::SVec3& localPoint) const;
    // A world point in the bone frame, and back.
    jrx::SVec3 ToLocalPoint(const jrx::SVec3& world) const;
    jrx::SVec3 ToWorldPoint(const jrx::SVec3& local) const { return pose.TransformPoint(local); }
    jrx::SVec3 ToWorldDirection(const jrx::SVec3& local) const;
    jrx::SVec3 ToLocalDirection(const jrx::SVec3& world) const;

    int kind = kRootBone;
    // Index in the body's bone table; -1 for the root bone.
    int tableIndex = -1;
    CRagdollBody* body = nullptr;
    CRagdollJoint* parentJoint = nullptr;
    CRagdollBone* parentBone = nullptr;
    int childCount = 0;
    CRagdollBone* childBones[kMaxChildren] = {};
    CRagdollJoint* childJoints[kMaxChildren] = {};
    jrx::SVec3 debugColour{0.4f, 0.0f, 0.9f};
    float mass = 1.0f;
    jrx::SVec3 principalInertia{1.0f, 1.0f, 1.0f};
    // About the centre of mass, bone frame.
    jrx::SMat3_3 inertia;
    // About the bone origin, acting on (angular, linear) velocities.
    SpatialMatrix spatialInertia;
    jrx::SVec3 centerOfMass{0.0f, 0.0f, 0.0f};
    bool isOn = true;
    // Simulated in the body's evaluation under way (set by the body).
    bool isSimulated = false;
    int collisionGroup = 1;
    // World to bone: R turns world directions into the bone frame, t is the
    // bone origin in world coordinates.
    SpatialTransform pose;
    // Spatial velocity and acceleration of the bone (bone frame).
    SpatialVector velocity;
    SpatialVector acceleration;
    // The velocity turned into world directions (angular, origin's linear).
    SpatialVector worldVelocity;
    // External forces gathered this evaluation (torque about the origin).
    SpatialVector accumulatedForce;
    // Articulated inertia and the bias force with the sign of accumulated
    // forces: external force minus the velocity terms, minus what children
    // need.
    SpatialMatrix articulatedInertia;
    SpatialVector articulatedBias;
    tvk::CString name;
    tvk::CString animBoneName;
};
