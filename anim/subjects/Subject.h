#pragma once
// A subject: one animated character or object. It owns a posed skeleton of
// its skeleton type, layered queues of animation requests (queue 0 the
// base, the others masked overlays) and a physics queue, and composes the
// pose of a game time from them, smoothing over jumps of the base
// animation. Its engine skeleton follows the posed bones, and its skin's
// models follow the engine skeleton.
//
// When its skeleton type has a ragdoll body template and the animation
// system has a physics system, the subject owns a physics body; while a
// request of its physics queue is active the pose comes from the
// simulation, and a request with blend information hands it back to the
// animation queues gradually.
//
// Record: SUBJECT ... END_OF_SUBJECT (see SaveBody). Times are game
// milliseconds. Results: 0 success, -1 failure. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class AnimParams;
class CAnimQueue;
class CAnimRequest;
class CPhysAnimStateInfo;
class CPhysRequest;
class CSkeletonType;
class CSubjectPhysBody;
struct SAnimRequestDesc;
namespace jrx {
class BasicSkeleton;
class CLoadStream;
class CSaveStream;
}  // namespace jrx
namespace ZYMO {
class CFrame;
class CSkeleton;
class CSkin;
}  // namespace ZYMO

// A force to register in the physics system: an impulse on one physics
// bone, full from `start` to `fadeStart`, then fading to nothing over
// `fadeDuration` (times in ms).
struct SPhysForceDesc {
    jrx::SVec3 force{0.0f, 0.0f, 0.0f};
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};  // on the bone, bone frame
    int bone = 0;
    float start = 0.0f;
    float fadeStart = 0.0f;
    float fadeDuration = 0.0f;
};

class CSubject {
public:
    // Most queues a saved subject may ask for.
    static constexpr int kMaxQueues = 16;

    // No type, no queues; empty skeletons; a frame bound to the pose.
    CSubject();
    // Reset(true), then the skeletons, skin and frame go and the engine
    // skeleton is released.
    virtual ~CSubject();
    CSubject(const CSubject&) = delete;
    CSubject& operator=(const CSubject&) = delete;

    // `n` new queues and the physics queue, the active set sized for them,
    // then ClearAll.
    virtual void SetQueueCount(int n);
    // Empties every queue (requests deleted) and the physics queue, the
    // physics body stopped first.
    virtual void ClearAll();
    // Called at the end of every pose composition.
    virtual void OnPoseComposed(uint32_t /*time*/) {}
    // Called after an update. 0.
    virtual int OnUpdated(uint32_t /*time*/) { return 0; }
    virtual int LoadBody(jrx::CLoadStream& stream);
    virtual int SaveBody(jrx::CSaveStream& stream);
    // Recomputes the pose at the last assembly time (after loading). 0.
    virtual int Reapply();

    // The registry's type `name` (loaded when needed). The system must be
    // open (else the fatal report). -1 when the type or its engine skeleton
    // cannot be had.
    int SetSkeletonType(const char* name, bool bindToModel);
    // Releases the current type; takes `type` (one registry reference
    // added), copies its skeleton into both poses and binds a private copy
    // of its engine skeleton to the pose (model matrices with
    // `bindToModel`, else world matrices). -1 for a null type (left without
    // one) or a missing engine skeleton (the type stays).
    int SetSkeletonTypeObject(CSkeletonType* type, bool bindToModel);
    void Reset(bool releaseType);
    void ResetTimes();
    // The pose's links as debug lines.
    void DrawSkeleton();

    CAnimQueue* GetQueue(int index) const;
    int GetQueueCount() const { return queueCount; }
    CAnimQueue* GetPhysicsQueue() const { return physicsQueue.get(); }
    bool HasPhysicsRequestAt(uint32_t time) const;

    // A new request filled from `desc`, added to queue `queueIndex`
    // (without replacing); null, with the request deleted, when the queue
    // is missing, the animation cannot be chosen or the queue refuses it.
    CAnimRequest* AddRequest(int queueIndex, const SAnimRequestDesc& desc, bool inverted, bool useTransformations);

    // ---- physics ----
    // A new physics body when the type has a body template and the system
    // a physics system (the frame then reads the pose); else none and false.
    bool CreatePhysicsBody(bool fullBody);
    CSubjectPhysBody* GetPhysicsBody() const { return physicsBody.get(); }
    // Whether physics requests are taken: g_animPhysRequestsEnabled, a
    // physics system, a body template of the skeleton type and a physics
    // queue.
    bool TakesPhysicsRequests() const;
    // A ragdoll request over [start, end) on the physics queue: only when
    // TakesPhysicsRequests.
    // AUTOSTOP on, TYPE 1. Null when not possible or refused.
    CPhysRequest* AddPhysicsRequest(uint32_t start, uint32_t end, bool replace, int32_t diffTime);
    CPhysRequest* AddRagdollRequest(uint32_t start, uint32_t end, bool stayOnPlatform, bool splice, int32_t diffTime);
    // The body driven toward `pose` placed at `position` with `heading`,
    // then blended back to animation until `blendTo`.
    CPhysRequest* AddPoseRequest(const ZYMO::CFrame& pose, const jrx::SVec3& position, float heading, uint32_t start,
                                 uint32_t end, uint32_t blendTo);
    // Physics blended back into animation from blendFrom (start when -1) to
    // blendTo (end when -1).
    CPhysRequest* AddBlendedPhysicsRequest(uint32_t start, uint32_t end, int64_t blendFrom, int64_t blendTo);
    // The force's index in the physics system, -1 without one.
    int AddForce(const SPhysForceDesc& force);
    CPhysRequest* AddHitRequest(const SPhysForceDesc& force, uint32_t start, uint32_t end, bool stayOnPlatform,
                                bool pushed, bool splice, int32_t diffTime);
    CPhysRequest* AddSubBodyHitRequest(const SPhysForceDesc& force, int firstJoint, uint32_t start, uint32_t end);
    // The animated pose of `time` (no physics, hook or new smoothing span)
    // as a state: frame, scale, placement, time.
    void GetPoseAt(uint32_t time, CPhysAnimStateInfo& state);
    // The pose from the physics request at `time`; false without one.
    bool PlayPhysics(uint32_t time, bool callHook);
    // The blend of the simulated pose back into the animated one.
    bool PlayBlendBack(CPhysRequest& request, uint32_t time);
    bool InitRequest(CAnimRequest& request, const SAnimRequestDesc& desc, bool inverted, bool useTransformations);
    // scale := `value` (positive), inverseScale := 1 / value, both
    // skeletons take it.
    void SetScale(float value);
    // Parameters of requests scale by 1 / scale.
    void ScaleParams(AnimParams& params) const;

    // Composes the pose of `time`; the result of the hook when it runs
    // (0), else 0. A subject without queues updates nothing.
    int Update(uint32_t time, bool callHook, bool allowSmoothing);
    int Assemble(uint32_t time, int previousQueue, uint32_t change, bool callHook, bool allowPhysics,
                 bool allowSmoothing);
    // The root orientation the base request gives at `time`; false without
    // one.
    bool GetRotationAt(uint32_t time, jrx::SQuat& out) const;
    // ROTATION of the base request minus the turn its source has made.
    bool GetRemainingRotation(uint32_t time, float& out) const;

    // The active request of every layer at `time` with its blend partner
    // and weight; `previousQueue` names the queue whose previous request
    // stands in for its current one (-1 none).
    void CollectActiveRequests(uint32_t time, int previousQueue);
    // Poses `skeleton` from the active set; false without a base request.
    bool ComposePose(ZYMO::CSkeleton& skeleton, uint32_t time);

    // SUBJECT ... END_OF_SUBJECT. Save: -1, writing nothing, without a type.
    int Save(jrx::CSaveStream& stream);
    // Reset(releaseType), the record, then Reapply.
    int Load(jrx::CLoadStream& stream, bool releaseType);

    CSkeletonType* GetSkeletonType() const { return skeletonType; }
    ZYMO::CSkeleton& GetPose() const { return *pose; }
    ZYMO::CSkeleton& GetPreviousPose() const { return *previousPose; }
    jrx::BasicSkeleton* GetEngineSkeleton() const { return engineSkeleton; }
    ZYMO::CSkin& GetSkin() const { return *skin; }
    float GetScale() const { return scale; }
    float GetInverseScale() const { return inverseScale; }
    int GetActiveCount() const { return activeCount; }
    float GetBlendWeight(int i) const { return blendWeights[static_cast<size_t>(i)]; }
    bool GetBlendFlag(int i) const { return blendFlags[static_cast<size_t>(i)] != 0; }
    CAnimRequest* GetActiveRequest(int i) const { return activeRequests[static_cast<size_t>(i)]; }
    CAnimRequest* GetPartnerRequest(int i) const { return partnerRequests[static_cast<size_t>(i)]; }

    uint32_t lastAssemblyTime = 0;
    uint32_t maxAllowedAssemblyTime = 0;
    uint32_t lastDiff = 0;    // start of the smoothing span; 0 none
    uint32_t diffLength = 0;  // ms
    uint32_t timeSpan = 3000;
    uint32_t changeTime = 0;
    tvk::CString skeletonTypeName;

protected:
    void PrepareTime(uint32_t time);
    void BeginDiff(uint32_t change, int previousQueue);
    void ApplyDiff(uint32_t time);
    // One SUBJECT field after its keyword: 1 read, 0 not a SUBJECT field,
    // -1 failure.
    int LoadSubjectField(jrx::CLoadStream& stream, int keyword);
    // The record's keywords (SUBJECT, END_OF_SUBJECT).
    virtual int RecordKeyword() const;
    virtual int EndRecordKeyword() const;
    // The fewest queues a saved subject may have (0: none at all).
    virtual int GetMinQueueCount() const { return 0; }
    // The keyword table of the SUBJECT fields, installed again.
    static void InstallKeywords(jrx::CLoadStream& stream);

private:
    void BindEngineSkeleton(bool bindToModel);
    void ReleaseEngineSkeleton();
    void ReleaseType();
    void DeleteQueues();
    int LoadQueues(jrx::CLoadStream& stream);
    int LoadPhysicsQueue(jrx::CLoadStream& stream);
    int LoadDiffMats(jrx::CLoadStream& stream);
    int LoadPhysicsBodyState(jrx::CLoadStream& stream);
    // RUNNING_PHYS_REQUEST: the index of the physics request already started.
    int LoadRunningPhysicsRequest(jrx::CLoadStream& stream);
    void StartPhysicsRequest(CPhysRequest& request, uint32_t time);
    // Physics requests first (they point at the body), then the body.
    void DeletePhysicsBody();
    // Whether the physics queue's current request, active at `time`, blends
    // back into animation.
    bool BlendsBack(uint32_t time) const;
    void BlendOverlay(ZYMO::CSkeleton& skeleton, int entry, uint32_t time);
    void PlaceRoot(ZYMO::CSkeleton& skeleton, CAnimRequest& base, float phase);

    CSkeletonType* skeletonType = nullptr;  // one registry reference
    std::unique_ptr<ZYMO::CSkeleton> pose;
    std::unique_ptr<ZYMO::CSkeleton> previousPose;
    jrx::BasicSkeleton* engineSkeleton = nullptr;  // one reference
    std::unique_ptr<ZYMO::CSkin> skin;
    float scale = 1.0f;
    float inverseScale = 1.0f;
    std::unique_ptr<ZYMO::CFrame> frame;
    int queueCount = 0;
    std::vector<std::unique_ptr<CAnimQueue>> queues;
    std::unique_ptr<CAnimQueue> physicsQueue;
    int activeCount = 0;
    std::vector<CAnimRequest*> activeRequests;
    std::vector<CAnimRequest*> partnerRequests;
    std::vector<uint8_t> blendFlags;
    std::vector<float> blendWeights;
    std::vector<jrx::SMat4_4> diffMats;
    bool sawSkeletonType = false;  // while loading: SKEL_TYPE was read
    // While loading: the running physics request's body was read with its
    // simulation, so the request goes on instead of starting again.
    bool physicsResumed = false;
    std::unique_ptr<CSubjectPhysBody> physicsBody;
    // Animated states of the physics hand-over, kept between updates.
    std::unique_ptr<CPhysAnimStateInfo> physState;
    std::unique_ptr<CPhysAnimStateInfo> physStateLater;
};
