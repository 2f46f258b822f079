#pragma once
// A subject's ragdoll body in the physics system: its own copy of the
// skeleton type's body template (or a subject ragdoll body), registered
// while it lives, the maps between animation bones and physics bones, and
// an optional reduced copy used below the top level of detail. It starts
// and drives the simulation from animated poses, reads the simulated pose
// back into frames and answers ray hits against the bones' capsules.
//
// The active body is the reduced copy when there is one, else the full
// body. Results are the physics system's codes. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "jrxkit/core/math/Vector.h"

class CPhysAnimStateInfo;
class CPhysRequest;
class CPhysSystemBase;
class CPhysSystem;
class CRagdollBody;
class CSubject;
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx
namespace ZYMO {
class CFrame;
class CSkeleton;
}  // namespace ZYMO

// What a ray hit test reports.
struct SPhysHitResult {
    int bone = -1;   // animation bone hit or nearest; -1 none
    float t = 0.0f;  // ray parameter of the closest point
    jrx::SVec3 onRay{0.0f, 0.0f, 0.0f};
    jrx::SVec3 onAxis{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;  // between the two closest points
    bool hit = false;
};

class CSubjectPhysBody {
public:
    // Simulated milliseconds one update integrates at most.
    static constexpr float kMaxCatchUp = 500.0f;

    // Maps between the bones of one body and the animation bones.
    struct SBoneMaps {
        std::vector<int32_t> physToAnim;
        std::vector<int32_t> animToPhys;
        std::vector<int32_t> physParent;
    };

    // `fullBody`: a subject ragdoll body of the subject; otherwise a copy of
    // the type's body template at the subject's scale. Then Init.
    CSubjectPhysBody(CSubject* subject, CPhysSystem* physics, bool fullBody);
    virtual ~CSubjectPhysBody();
    CSubjectPhysBody(const CSubjectPhysBody&) = delete;
    CSubjectPhysBody& operator=(const CSubjectPhysBody&) = delete;

    // Bone maps, registration, then level 6 when registered.
    void Init();
    // Removes both bodies from the physics system.
    void Unregister();
    // Stops the simulation of both bodies.
    void Deactivate();
    // Reduced copies with g_animPhysLodCopies, else the body's own level.
    void SetLod(int level);
    void UpdateLodCopy();
    void BuildBoneMaps(SBoneMaps& maps, const CRagdollBody& source) const;

    // -1 when out of range.
    int PhysToAnimBone(int i) const;
    int AnimToPhysBone(int a) const;
    int FirstMappedAnimBone() const;
    int GetRootAnimBone() const;
    // `skip` steps up from animation bone `a`, then up to the first bone
    // with a physics bone; the root's animation bone when none.
    int FindMappedAncestor(int a, int skip) const;

    // Prepares the active body for a physics request that starts.
    void ApplyRequest(const CPhysRequest& request);

    // The PHYS_BODY_STATE contents: the physics system's body state record.
    int LoadState(jrx::CLoadStream& stream);
    int SaveState(jrx::CSaveStream& stream) const;

    // Writes the simulated pose into `frame` (one joint per animation bone),
    // placed as `state` (the animated state of the same time).
    void ReadFrame(const CPhysAnimStateInfo& state, ZYMO::CFrame& frame);
    // An active body whose simulation lags more than kMaxCatchUp behind
    // `time` (a long pause, or a request from a save that started long
    // ago) restarts from its current pose kMaxCatchUp before `time`
    // instead of integrating the whole gap.
    void CatchUp(float time);
    // Advances the active body to `time` (after CatchUp); for 0 or 5 its
    // pose goes into `frame`; then the full body's bone frames follow its
    // state. The physics system's code.
    int Step(ZYMO::CFrame& frame, uint32_t time, const CPhysAnimStateInfo& state);
    // The pose snapshot of `state` for the full body: joint-relative
    // rotations, bone 0's world position, the state's time.
    void MakeSnapshot(const CPhysAnimStateInfo& state, SBodyPoseSnapshot& out) const;
    // Runs a physics-system operation on this body with `state` as its frame.
    using FrameOperation = int (CPhysSystemBase::*)(int, const SBodyPoseSnapshot&);
    int WithSnapshot(const CPhysAnimStateInfo& state, FrameOperation operation);

    // The start and drive operations of the physics system with the
    // snapshot of `state`, on the active body.
    int QueueFrame(const CPhysAnimStateInfo& state);
    int StartFromFrame(const CPhysAnimStateInfo& state);
    // The start `request` asks for: blending back starts in blend mode with
    // the pose as target, following starts in follow mode toward the pose's
    // root (both: a follow start with the pose as blend target); otherwise
    // a plain start, whose velocities come from a queued frame.
    int StartFromFrameWithRequest(const CPhysAnimStateInfo& state, const CPhysRequest& request);
    // Starts at the pose `weight` of the way from `previous` (0) to
    // `current` (1), moving as the change since `previous` says; when the
    // start is done (0, 3 or 4) the start pose is read back into `frame`,
    // placed as `current`.
    int StartFromTwoFrames(const CPhysAnimStateInfo& previous, const CPhysAnimStateInfo& current, float weight,
                           ZYMO::CFrame& frame);
    int SetTargetFrame(const CPhysAnimStateInfo& state);
    int SetKeyFrame(const CPhysAnimStateInfo& state);
    // The goal pose becomes the joints' pose targets; with times the drive
    // fades in from `start` to `end`, without it pulls at full strength
    // from now on.
    int SetGoalPose(const CPhysAnimStateInfo& state);
    int SetGoalPose(const CPhysAnimStateInfo& state, float start, float end);
    int BlendToFrame(float time, const CPhysAnimStateInfo& target, const CPhysAnimStateInfo& alternative, float weight);

    void SetAutostopTime(float time);
    void ClearAutostopTime() { SetAutostopTime(-1.0f); }

    // Closest approach of the ray origin + t * direction to each capsule of
    // a mapped bone (placed by the animation bone's world matrix): the
    // nearest hit by t, else the nearest miss by distance. True on a hit.
    bool HitTest(const jrx::SVec3& origin, const jrx::SVec3& direction, SPhysHitResult& out) const;

    CRagdollBody* GetActiveBody() const { return lodBody ? lodBody.get() : body; }
    int GetActiveIndex() const { return lodBody ? lodBodyIndex : bodyIndex; }
    const SBoneMaps& ActiveMaps() const { return lodBody ? lodMaps : maps; }

    CPhysSystem* physics;          // not owned
    CRagdollBody* body = nullptr;  // owned when ownsBody
    std::unique_ptr<CRagdollBody> lodBody;
    CSubject* subject;          // not owned
    ZYMO::CSkeleton* skeleton;  // not owned
    int32_t bodyIndex = -1;
    int32_t lodBodyIndex = -1;
    bool ownsBody = true;
    int32_t lod = 7;
    int32_t maxLod = 0;
    SBoneMaps maps;
    SBoneMaps lodMaps;

private:
    void DeleteLodCopy();
    SBodyPoseSnapshot scratch;
    SBodyPoseSnapshot scratchAlternative;
};
