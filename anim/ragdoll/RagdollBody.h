#pragma once
// A ragdoll body: a tree of rigid capsule bones joined by hinges,
// ball-and-socket and six-DOF joints, with its state vectors and the
// articulated-body evaluation of its accelerations.
//
// Bones and joints are created together, depth first: joint k's child is
// bone k, so the joints and bones below any joint occupy one contiguous
// index range. The root bone is embedded, fixed in the world and in neither
// table. Joints keep views into the four state vectors, which SetDofCount
// sizes once; nothing reallocates them until Clear.
//
// Units: centimetres, milliseconds, radians; gravity kPhysGravity along -z.
#include <memory>
#include <vector>

#include "anim/ragdoll/BodyState.h"
#include "anim/ragdoll/RagdollBone.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CRagdollJoint;
class CCapsuleBone;
class CPhysSystemLink;
struct SBodyPoseSnapshot;

class CRagdollBody {
public:
    static constexpr int kMaxBones = 128;
    static constexpr int kMaxJoints = 128;
    // The most state entries the integrator can step.
    static constexpr int kMaxDof = 896;

    // Force bits of applicableForces.
    enum EForce : unsigned {
        kForceGravity = 0x1,
        kForceDrag = 0x2,
        kForceJoint = 0x8,
        kForceLimits = 0x10,
        kForceSelfCollision = 0x20,
        kForceGroupCollision = 0x40,
        kForceGround = 0x80,
        kForcePoseDrive = 0x100,
        kForceAttached = 0x200,
        kForceAll = 1023,
        kForceDefault = 189
    };

    struct SCollisionPair {
        CRagdollBone* first;
        CRagdollBone* second;
        int firstIndex;
        int secondIndex;
    };

    CRagdollBody();
    virtual ~CRagdollBody();
    // An exact copy of `source` rescaled to `scale`.
    CRagdollBody(const CRagdollBody& source, float scale);
    // A copy of `source` at level of detail `level`.
    CRagdollBody(int level, const CRagdollBody& source);
    CRagdollBody(const CRagdollBody&) = delete;
    CRagdollBody& operator=(const CRagdollBody&) = delete;

    // Deletes bones and joints, frees the state and tolerance arrays,
    // empties the collision pairs; leaves forces, level, scale, drive
    // strength and links as they are.
    virtual void Clear();

    // This (empty) body becomes a copy of `source`: exact at level 6, else
    // with the bones joined by joints above `level` merged into single
    // capsules. False when the state cannot be sized or part of the tree
    // could not be copied (a merged bone keeps at most 8 children).
    bool CopyFrom(const CRagdollBody& source, int level);

    // ---- body files ----
    // Reads the body file through the application's file system: the
    // reader's result, -1 when the file cannot be opened.
    int LoadFromFile(const char* fileName);
    // The "BEGIN_BODY" block: 0, or -1 with the body left empty (untouched
    // when the first keyword is not "BEGIN_BODY").
    int Read(jrx::CLoadStream& stream);
    // "JOINT_TYPE" and a kind: a new joint below `parent`, or null.
    CRagdollJoint* ReadJointType(jrx::CLoadStream& stream, CRagdollBone* parent);
    // "BONE_TYPE" "CAPSULE": the child capsule of `joint`, or null.
    CCapsuleBone* ReadBoneType(jrx::CLoadStream& stream, CRagdollJoint* joint);
    // The body block as Read takes it (for tools and round trips); 0.
    int Write(jrx::CSaveStream& stream) const;

    // ---- structure ----
    int BoneCount() const { return static_cast<int>(bones.size()); }
    int JointCount() const { return static_cast<int>(joints.size()); }
    CRagdollBone* GetBone(int i) const;
    CRagdollJoint* GetJoint(int i) const;
    CRagdollBone& RootBone() { return rootBone; }
    const CRagdollBone& RootBone() const { return rootBone; }
    // Sizes the four states and the tolerance arrays for `n` entries; false
    // for n <= 0, n above kMaxDof, a body that already has joints (they view
    // the arrays) or a failed allocation.
    bool SetDofCount(int n);
    int DofCount() const { return dofCount; }
    int UsedDof() const { return usedDof; }
    // A joint of `kind` (1 hinge, 2 ball-and-socket, 3 six-DOF) below
    // `parent`, taking the next free state entries. Null when 128 joints
    // exist, the state has too few free entries, `parent` is not of this body
    // or already has 8 children.
    CRagdollJoint* CreateJoint(CRagdollBone* parent, int kind);
    // The capsule child bone of `joint` (which must not have one). Null when
    // 128 bones exist.
    CCapsuleBone* CreateBone(CRagdollJoint* joint);
    // Parent-child steps between two bones through the tree (the root bone
    // counts as a node); 0 for the same bone, -1 when `b` is not found.
    int BoneTreeDistance(const CRagdollBone* a, const CRagdollBone* b, bool mayClimb = true,
                         const CRagdollBone* cameFrom = nullptr) const;
    void RebuildCollisionPairs();
    const std::vector<SCollisionPair>& CollisionPairs() const { return selfCollisionPairs; }
    // Sum of the bone masses.
    float TotalMass() const { return totalMass; }
    void UpdateTotalMass();

    // ---- the simulated range ----
    // Joint j (0 when outside the table) and its subtree are simulated.
    void SetBaseJoint(int j);
    int FirstDof() const { return firstDof; }
    int LastDof() const { return lastDof; }
    int FirstBone() const { return firstBone; }
    int LastBone() const { return lastBone; }
    int FirstJoint() const { return baseJoint; }
    int LastJoint() const { return lastJoint; }

    // ---- states ----
    CBodyState& GetState() { return state; }
    CBodyState& GetOldState() { return oldState; }
    CBodyState& GetArchiveState() { return archiveState; }
    CBodyState& GetGoalState() { return goalState; }
    const CBodyState& GetState() const { return state; }
    const float* CoordinateTolerance() const { return coordinateTolerance.get(); }
    const float* VelocityTolerance() const { return velocityTolerance.get(); }
    void SaveOldState() { oldState.CopyFrom(state); }
    void RestoreOldState();
    void ArchiveState() { archiveState.CopyFrom(state); }
    void RestoreArchive();
    void ZeroVelocities();
    void VelocitiesFromDifference(float dt);
    // state = old + increments over the simulated range (nothing when it
    // exceeds `capacity`), then the root constraint and normalisation.
    void ApplyIncrement(const float* dq, const float* dv, float dt, int capacity);
    void Interpolate(float w, bool jointAware);
    void SetTimeByInterpolation(float t);
    void NormalizeJoints();
    void InvalidateTransforms() { transformsValid = false; }

    // ---- dynamics ----
    // Accelerations, then rates out: qRate = velocities, vRate =
    // accelerations over the simulated range (when it fits `capacity`).
    void EvaluateDerivatives(float* qRate, float* vRate, int capacity);
    // The accelerations of the state's simulated range.
    void ComputeAccelerations();
    void ComputeForces();
    void ApplyRootConstraint();
    // Poses of every bone from the coordinates.
    void UpdateTransforms();
    // UpdateTransforms unless the poses already follow the coordinates.
    void RefreshTransforms()
    {
        if (!transformsValid) UpdateTransforms();
    }

    // ---- poses ----
    enum EPoseJoints { kPoseRange = 1, kPoseOutside = 2, kPoseAll = 3 };
    void SetPose(const SBodyPoseSnapshot& frame, int which);
    void SetPoseAndSaveOld(const SBodyPoseSnapshot& frame);
    // With rewinding on: the joints outside the simulated range take the
    // frame's pose, and the base bone's world transform becomes the newer of
    // the two key poses that move the base bone while the range is simulated.
    void SetKeyPose(const SBodyPoseSnapshot& frame);
    void StorePoseTargets(int firstJointIndex);
    // Moves the simulated range toward the pose of `to` (with the motion
    // from `from` to `to`) by `weight` per millisecond over `dt`; nothing
    // for weight <= 0 or dt <= 0.
    void BlendTowards(const SBodyPoseSnapshot& from, const SBodyPoseSnapshot& to, float dt, float weight);
    // Copies `other`'s state, old state and archive joint by joint for the
    // joints of both bodies with the same animation joint index: walking
    // `other`'s joints (ByOtherJoints) or this body's (ByOwnJoints), each
    // search going forward from the last match.
    void CopyStatesByOtherJoints(const CRagdollBody& other);
    void CopyStatesByOwnJoints(const CRagdollBody& other);
    void SetRootPosition(const jrx::SVec3& p);
    void SetRootVelocity(const jrx::SVec3& v);
    float RootSpeed() const;
    bool AllBonesSlowerThan(float squaredSpeed) const;

    // ---- options ----
    void SetApplicableForces(unsigned bits) { applicableForces = bits; }
    void AddApplicableForces(unsigned bits) { applicableForces |= bits; }
    void RemoveApplicableForces(unsigned bits) { applicableForces &= ~bits; }
    bool TestApplicableForces(unsigned bits) const { return (applicableForces & bits) != 0; }
    unsigned ApplicableForces() const { return applicableForces; }
    // Ignored outside 0..6 or when unchanged; joints above the level are
    // fixed.
    void SetLodLevel(int level);
    int LodLevel() const { return lodLevel; }
    void UpdateJointFixes();
    int MaxJointLod() const;
    int DofAtLod(int level) const;
    void SetRootConstrained(bool on);
    void AnchorRoot();
    void ReleaseRoot();
    void MarkJointsInRange();
    // Scales the body to `s` (0.1 to 10; changes below 1 % are ignored).
    void Rescale(float s);
    float Scale() const { return scale; }
    // Links the body to `system` at `index` when the system holds it there,
    // or unlinks it (null system). Whether it was accepted.
    bool AttachToSystem(CPhysSystemLink* system, int index);
    CPhysSystemLink* System() const { return physSystem; }
    int RegistrationIndex() const { return registrationIndex; }
    void SetTerrainRecord(void* record) { terrainRecord = record; }
    float Radius() const { return radius; }
    void UpdateRadius();

    // ---- collisions ----
    void CollideWithBody(CRagdollBody& other);
    bool CollideBoneWithBody(CRagdollBone& bone, bool collisionRangeOnly);

    tvk::CString name;
    tvk::CString skeletonName;
    float driveStrength;
    bool rootAnchored = false;
    bool rootConstrained = false;
    bool rewindEnabled = false;
    bool goalsSet = false;

private:
    void DeleteJoints();
    void DeleteBones();
    bool OwnsBone(const CRagdollBone* bone) const;
    // Whether joint `j`'s child bone is simulated in the evaluation under
    // way.
    bool IsActive(int j) const;
    void ApplySelfCollisions();
    SpatialVector BaseFrameAcceleration() const;
    // The base bone's kinematic pose and velocity at the state's time: on
    // the key-pose motion when rewinding with a base bone below the root,
    // else at rest.
    void DriveBaseBone();
    void DeriveKeyMotion();
    // Copies the three states' blocks of `own` from `source` of `other`.
    void CopyJointStates(const CRagdollJoint& own, const CRagdollBody& other, const CRagdollJoint& source);

    std::vector<std::unique_ptr<CCapsuleBone>> bones;
    std::vector<std::unique_ptr<CRagdollJoint>> joints;
    CRagdollBone rootBone;
    std::vector<SCollisionPair> selfCollisionPairs;
    bool hasBaseJoint = false;
    int lodLevel = 6;
    int firstDof = 0;
    int lastDof = 0;
    CRagdollBone* baseBone;
    int firstBone = 0;
    int lastBone = 0;
    int baseJoint = 0;
    int lastJoint = 0;
    CPhysSystemLink* physSystem = nullptr;
    int registrationIndex = -1;
    void* terrainRecord = nullptr;
    float radius = 0.0f;
    unsigned applicableForces = kForceDefault;
    int dofCount = 0;
    int usedDof = 0;
    CBodyState state;
    CBodyState oldState;
    CBodyState archiveState;
    CBodyState goalState;
    std::unique_ptr<float[]> coordinateTolerance;
    std::unique_ptr<float[]> velocityTolerance;
    bool transformsValid = false;
    float totalMass = 0.0f;
    float scale = 1.0f;
    float keyTime = -1.0f;
    float previousKeyTime = -1.0f;
    // Two world transforms of the base bone with their times (-1 unset) and
    // the motion from A to B: translation, time span, rotation axis (world)
    // and angle.
    struct SKeyPose {
        SpatialTransform a, b;
        float timeA = -1.0f, timeB = -1.0f;
        jrx::SVec3 delta{0.0f, 0.0f, 0.0f};
        float timeDelta = 1.0f;
        jrx::SVec3 axis{0.0f, 0.0f, 1.0f};
        float angle = 0.0f;
        bool valid = false;
    } keyPose;
};
