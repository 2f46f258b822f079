#pragma once
// The physics system's base layer: registers ragdoll bodies, starts them
// from animation poses, integrates the active ones with the adaptive
// Cash-Karp step (alone or in groups), hands out the visible pose by
// interpolating inside the last step, blends bodies toward animation frames,
// applies registered forces and drive ramps, and saves and loads a body's
// physics state. The ground is the plane z = 0; CPhysSystem adds the level
// geometry, and the tactical controller overrides the root constraint and
// the per-bone report.
//
// Times are animation milliseconds, lengths centimetres. Results are the
// codes below. Single-threaded: the integration scratch storage is shared
// by every system.
#include <memory>
#include <vector>

#include "anim/physics/BodyGroup.h"
#include "anim/physics/IndexedTable.h"
#include "anim/physics/PhysBodyEntry.h"
#include "anim/ragdoll/BodyForce.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

struct SBodyPoseSnapshot;

// Result codes of the system's operations.
enum EPhysResult {
    kPhysDone = 0,
    kPhysBadIndex = 1,
    kPhysRestarted = 3,
    kPhysStartTooFast = 4,
    kPhysBeyondInterval = 5,
    kPhysBeforeInterval = 6,
    kPhysQueuedOnActive = 7,
    kPhysBadJoint = 8,
    kPhysBadTimeRange = 9,
    kPhysStepUnderflow = 10,
    kPhysBadForce = 11,
    kPhysBadGroup = 12,
    kPhysLeaveFailed = 13,
    kPhysChangedGroup = 14,
    kPhysNotBlending = 15,
    kPhysFailed = -1
};

class CPhysSystemBase : public CPhysSystemLink {
public:
    CPhysSystemBase();
    // Removes every registered body (the bodies are not deleted), then
    // deletes the forces and groups.
    ~CPhysSystemBase() override;
    CPhysSystemBase(const CPhysSystemBase&) = delete;
    CPhysSystemBase& operator=(const CPhysSystemBase&) = delete;

    // ---- hooks (overridden by the terrain layer and the tactical game) ----
    // Ground contact of every bone of the body's simulated range; false for
    // an invalid index.
    virtual bool AnyBoneInContact(int index);
    // Ground contact of one bone: the plane z = 0 at both capsule ends.
    virtual bool CollideBone(CRagdollBody& body, CCapsuleBone& bone);
    // Called once per integration step after the first evaluation.
    virtual void PreStep(CRagdollBody& body);
    // The root constraint: false when the position `p` of the body at
    // `index` is accepted as it is (the base layer accepts everything),
    // true with the corrected position in `corrected`.
    virtual bool ConstrainRoot(const jrx::SVec3& p, int index, void* terrainRecord, jrx::SVec3& corrected) override;
    // Per-bone report of each step: body index, animation joint of the
    // bone's joint (-1 when none), position, linear velocity, accumulated
    // force and the step's start time. Does nothing here.
    virtual void ReportBone(int index, int animJoint, const jrx::SVec3& position, const jrx::SVec3& velocity,
                            const jrx::SVec3& force, float t0);
    // Starts: 0, or 3 when the body was already active (restarted), 4 when a
    // start from frames was too fast (velocities zeroed), 1 for an invalid
    // index.
    virtual int StartFromFrame(int index, const SBodyPoseSnapshot& frame);
    virtual int StartBlendFromFrame(int index, const SBodyPoseSnapshot& frame);
    virtual int StartFollowFromFrame(int index, const SBodyPoseSnapshot& frame);
    virtual int StartFromCurrentPose(int index, float time, bool resetVelocities);
    // The body's index (stable until removed), -1 for null.
    virtual int RegisterBody(CRagdollBody* body);
    // 0, 13 when leaving its group failed, 1 for an invalid index. The body
    // is not deleted.
    virtual int RemoveBody(int index);

    // ---- bodies ----
    CRagdollBody* GetBody(int index) const;
    CPhysBodyEntry* GetEntry(int index) const { return bodies.Get(index); }
    int DeactivateBody(int index);
    // The body takes the frame's pose at rest as its old state; the frame
    // time is kept for the start velocity. 0, or 7 on an active body.
    int QueueFrame(int index, const SBodyPoseSnapshot& frame);
    // Integrates the body up to `time` when needed and poses it at `time`
    // by interpolation inside the last step: 0, 5 (inactive, beyond its
    // interval), 6 (before it), 10 (step underflow) or -1. `maxSteps` 0 is
    // unlimited; `stepsOut` and `reachedTime` may be null.
    int AdvanceBody(int index, float time, int maxSteps = 0, int unused = 0, int* stepsOut = nullptr,
                    float* reachedTime = nullptr);
    // Advances a blending body to `time` and moves it toward `frame` by
    // `weight` per millisecond: 0, 1, 6 (dt below the minimum step), 15 (not
    // in blend mode) or an integration code.
    int BlendToFrame(int index, float time, const SBodyPoseSnapshot& frame, const SBodyPoseSnapshot& alternative,
                     float weight);
    int SetTargetFrame(int index, const SBodyPoseSnapshot& frame);
    int EnableBlend(int index);
    int StopBlend(int index);
    int StopFollow(int index);
    int SetKeyFrame(int index, const SBodyPoseSnapshot& frame);
    // Fades the pose drive in from `start` to `end` toward the frame's pose
    // for the joints from `joint` on: 0, 1, 8 (bad joint), 9 (start >= end).
    int SetDriveRamp(int index, const SBodyPoseSnapshot& frame, float start, float end, float unused, int joint);
    void AllowRewind(int index);
    void ForbidRewind(int index);
    bool IsRewindAllowed(int index) const;

    // ---- saving ----
    // "BEGIN_PHYS_SYS_BODY_STATE": the step size and the body's states.
    // Save: 0, -1 for an invalid index. Load: 0, or -1 (bad record, LAST_DT
    // not finite or outside [0.001, 50], a failed body block) with what was
    // read so far kept.
    int SaveBodyState(int index, jrx::CSaveStream& stream) const;
    int LoadBodyState(int index, jrx::CLoadStream& stream);

    // ---- groups ----
    int LinkBodies(int a, int b);
    int UnlinkBody(int index);
    int JoinGroup(CPhysBodyEntry& entry, int group);
    int CreateGroup(CPhysBodyEntry& a, CPhysBodyEntry& b);
    int LeaveGroup(CPhysBodyEntry& entry);
    bool SyncWithGroup(CPhysBodyEntry& entry, CBodyGroup& group);
    CBodyGroup* GetGroup(int group) const { return groups.Get(group); }

    // ---- forces ----
    // A new impulse on bone `bone`, full from `start` to `fadeStart`, zero at
    // fadeStart + fadeDuration: its index.
    int AddForce(const jrx::SVec3& force, const jrx::SVec3& point, int bone, float start, float fadeStart,
                 float fadeDuration);
    // A "BEGIN_HAMMER" or "BEGIN_IMPULSE" record: the new force's index, or -1.
    int LoadForce(jrx::CLoadStream& stream);
    int SaveForce(int force, jrx::CSaveStream& stream) const;
    // Detaches the force from every body, then deletes it.
    void RemoveForce(int force);
    // 0, 1 (body), 11 (force).
    int AttachForce(int index, int force);
    // The forces acting on the body; null for an invalid index or none.
    const std::vector<CBodyForce*>* GetAttachedForces(int index) const;
    bool IsImpulseForce(int force) const;
    CBodyForce* GetForce(int force) const { return forces.Get(force); }

    // ---- integration ----
    // One Cash-Karp step of size h: the step-size ratio, or -1 (refused,
    // aborted, or a state or error that is not finite).
    float StepBody(CPhysBodyEntry& entry, float h);
    // Steps the body until its t1 reaches `target`: 0, or 10 when the step
    // size underflows.
    int IntegrateBody(CPhysBodyEntry& entry, float target, bool clampToTarget, int maxSteps, int* stepsOut);
    int IntegrateGroup(CBodyGroup& group, float target);

    // ---- CPhysSystemLink ----
    bool HoldsBody(int index, const CRagdollBody* body) const override;
    // Removes the entry of a body that is being deleted (the removal of the
    // most derived layer while the system lives).
    void BodyDeleted(int index) override;
    bool CollideBone(CCapsuleBone& bone) override;
    bool AnyBoneInContact(CRagdollBody& body) override;
    bool ProjectRootVelocity() const override { return projectRootVelocity; }
    void CollideGroupMembers(int index) override;
    void ApplyAttachedForces(int index, CRagdollBody& body) override;
    float DragCoefficient() const override { return dragCoefficient; }
    void AbortStep() override { abortStep = true; }

    bool abortStep = false;
    float gravity;
    float dragCoefficient;
    bool projectRootVelocity = true;
    int limitingIndexQ = -1;
    int limitingIndexV = -1;
    bool limitedByQ = false;
    bool limitedByV = false;
    float lastStepSize;
    float smallestStepSize;
    // Single-body steps attempted and rejected since construction.
    long long attemptedSteps = 0;
    long long rejectedSteps = 0;

protected:
    // The base ground contact: the plane z = 0.
    bool CollideWithPlane(CCapsuleBone& bone) const;

    CIndexedTable<CPhysBodyEntry> bodies;
    CIndexedTable<CBodyGroup> groups;
    CIndexedTable<CBodyForce> forces;

private:
    // Common tail of the two frame starts with a target.
    int StartTargeted(CPhysBodyEntry& entry, const SBodyPoseSnapshot& frame);
    void JoinGroupAfterStart(CPhysBodyEntry& entry);
};
