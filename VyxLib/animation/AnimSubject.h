#pragma once
// Animation subjects: one game object (a unit, or an item with moving
// parts) tied to a skeletal subject, whose queues its operations fill with
// animation requests. A driver (a planner or the item player) is updated
// each time the subject's clock is set.
//
// Vocabulary: an animation folder is a root animation type of the skeleton
// type ("FireAim/"); asked with a parameter set it fills a selection, a
// custom animation of at most two sub-animations. A request plays one
// selection (or a blend of two) over [start, start + duration). Queue 0
// plays the whole body, queue 1 of a humanoid the upper body.
//
// Times are game milliseconds (signed; the skeletal subject counts them
// unsigned). Angles of requests are radians, of step data degrees.
// Operations need the skeletal subject and what they name; without them
// they do nothing. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

class AnimDriver;
class AnimParams;
class BoneImpactList;
class CAnimQueue;
class CAnimRequest;
class CAnimType;
class CPhysRequest;
class CCustomAnimation;
class CRotAnimModifier;
class CSkeletonMask;
class CSubject;
class CUnitModel;
class CVYXUnit;
namespace ZYMO {
class CSkeleton;
}

// The skeleton-drawing and planner-drawing switches of the developers'
// console; both off.
extern bool g_animDrawSkeletons;
extern bool g_animDrawPlanners;

class AnimSubject {
public:
    // Stores the driver (not owned); both assembly options on, time 0.
    explicit AnimSubject(AnimDriver* driver);
    virtual ~AnimSubject();
    AnimSubject(const AnimSubject&) = delete;
    AnimSubject& operator=(const AnimSubject&) = delete;

    // The assembled skeleton's world matrix; `out` unchanged without one.
    virtual void GetTransform(jrx::SMat4_4& out) const;
    virtual void GetRootPosition(jrx::SVec3& out) const;
    // The bone with the largest (smallest) z, the first on ties; (0,0,0)
    // for a skeleton without bones, unchanged without a skeletal subject.
    virtual void GetHighestBonePosition(jrx::SVec3& out) const;
    virtual void GetLowestBonePosition(jrx::SVec3& out) const;
    // World position of bone `index`; an index outside the skeleton gives
    // the root position. Unchanged without bones.
    virtual void GetBonePosition(int index, jrx::SVec3& out) const;
    // (0, 1, 0) turned by the root orientation queue 0 gives at `time`;
    // without a covering request, by this subject's last orientation (the
    // identity before the first).
    virtual void GetForwardDirection(int32_t time, jrx::SVec3& out);
    virtual void NotifyDriver(int32_t value);
    // Unless `force`, a time equal to the current non-zero one does
    // nothing. Else the time is stored, the driver updated and the pose
    // assembled at it.
    virtual void SetTime(int32_t time, bool force);
    // The skeletal subject reset (its requests forgotten), then the driver.
    virtual void Reset();
    virtual void DebugDraw();

    // Tells the old driver it is detached and the new one it is attached,
    // unless `quiet`; nothing when `driver` already drives.
    void SetDriver(AnimDriver* driver, bool quiet);
    AnimDriver* GetDriver() const { return driver; }
    CSubject* GetSkeletalSubject() const { return skeletal; }
    int32_t GetTime() const { return currentTime; }

    // A queue's last request ends after `time`, or (with
    // `includePhysics`) the physics is active at it.
    bool IsAnimatingAt(int32_t time, bool includePhysics) const;
    // A physics request covers `time` and its body still simulates: a
    // body that came to rest after its autostop time is done, however far
    // the request reaches.
    bool IsPhysicsActiveAt(int32_t time) const;
    // A physics request with a body covers `time`, simulating or at rest.
    bool HasPhysicsRequestAt(int32_t time) const;
    // Whether the body can be simulated: its skeletal subject takes physics
    // requests (a skeleton type without a ragdoll body takes none).
    bool AllowsPhysics() const;
    bool HasBone(int index) const;
    // With a physics body, a physics queue and a driver: the driver's
    // ResetPhysics, then the pose assembled again at `time`.
    void ResetPhysicsAndAssemble(int32_t time);
    // Clears the changed flag of every queue; whether any was set.
    bool ConsumeChangedFlags();
    // Time 0 empties the queue. Else the request covering `time` ends
    // there, everything after the one covering time - 1 goes (all when none
    // covers it), and a queue whose first request starts after `time` is
    // emptied.
    void TrimQueue(int32_t time, CAnimQueue* queue);
    void TrimQueueAt(int32_t time, int queueIndex);
    void TrimAllQueues(int32_t time);

    // ---- request building ----
    // The selection `folder` makes for a copy of `params` scaled by the
    // subject's size factor; null when it cannot choose.
    std::unique_ptr<CCustomAnimation> Select(CAnimType* folder, const AnimParams& params) const;
    // A request playing `selection` (owned by it from then on) over its
    // whole parent range; null without a selection.
    std::unique_ptr<CAnimRequest> NewRequest(std::unique_ptr<CCustomAnimation> selection, bool inverted, float relStart,
                                             float relLength, float speed) const;
    // Selection A as in NewRequest, then B with weight curve `weightTypeB`
    // over [parentStartB, parentEndB]; null when both are null.
    std::unique_ptr<CAnimRequest> NewBlendRequest(std::unique_ptr<CCustomAnimation> a,
                                                  std::unique_ptr<CCustomAnimation> b, int weightTypeB,
                                                  float parentStartB, float parentEndB) const;
    // Adds the request to queue `queueIndex` without replacing; null (and
    // the request deleted) when the queue is missing or refuses it.
    CAnimRequest* Enqueue(int queueIndex, std::unique_ptr<CAnimRequest> request) const;
    static void AddModifier(CAnimRequest& request, std::unique_ptr<CRotAnimModifier> modifier);
    static std::unique_ptr<CRotAnimModifier> MakeRotationModifier(const jrx::SQuat& start, const jrx::SQuat& end,
                                                                  const CSkeletonMask* mask);
    static std::unique_ptr<CRotAnimModifier> MakeFixedRotationModifier(const jrx::SQuat& rotation,
                                                                       const CSkeletonMask* mask);
    // TRANSLATION so that `boneA` sits on `targetA` at the start, LIFT so
    // that `boneB` reaches `targetB` at the end (zero while lifts are off).
    void FitPlacement(CAnimRequest& request, int boneA, const jrx::SVec3& targetA, int boneB,
                      const jrx::SVec3& targetB) const;
    void FitStartTranslation(CAnimRequest& request, int bone, const jrx::SVec3& target) const;
    // Where `bone` is at phase `relTime` of the request with its
    // TRANSLATION replaced by `translation` (lift included); false for a
    // bone outside the skeleton.
    bool EvaluateBoneAt(const CAnimRequest& request, int bone, float relTime, const jrx::SVec3& translation,
                        jrx::SVec3& out) const;
    // Builds and enqueues on queue 0 the recovery from a ragdoll: one
    // selection of `folder` turned from `startRotation` to `endRotation`,
    // moved from `startPos` to `endPos`; with `mask`, a rotation modifier
    // from `modifierStart` to `modifierEnd` over it.
    CAnimRequest* PlayPhysicsRecovery(CAnimType* folder, const AnimParams& params, int32_t start, int32_t duration,
                                      const jrx::SVec3& startPos, const jrx::SVec3& endPos,
                                      const jrx::SQuat& startRotation, const jrx::SQuat& endRotation, bool inverted,
                                      const CSkeletonMask* mask, const jrx::SQuat& modifierStart,
                                      const jrx::SQuat& modifierEnd);
    // World positions of `bones` in the first frame of animation `type`
    // of `folder` (heading 0, no translation); false when none is chosen.
    bool FirstPoseBones(CAnimType* folder, int type, const std::array<int, 3>& bones,
                        std::array<jrx::SVec3, 3>& out) const;
    // The same recovery blending from `folderA` into `folderB` over the
    // request (both selections needed), its lift weighted by `liftWeightType`.
    CAnimRequest* PlayPhysicsRecoveryBlend(CAnimType* folderA, const AnimParams& paramsA, CAnimType* folderB,
                                           const AnimParams& paramsB, int32_t start, int32_t duration,
                                           const jrx::SVec3& startPos, const jrx::SVec3& endPos,
                                           const jrx::SQuat& startRotation, const jrx::SQuat& endRotation,
                                           int32_t liftWeightType, const CSkeletonMask* mask,
                                           const jrx::SQuat& modifierStart, const jrx::SQuat& modifierEnd);
    // Milliseconds of animation `index` of `folder` when it is loaded; 0
    // otherwise.
    static int32_t GetAnimationLength(CAnimType* folder, int index);

    // Turns game times into the skeletal subject's.
    static uint32_t ToAnimTime(int32_t time) { return static_cast<uint32_t>(time); }
    // When a step of `length` ms that lands at `end` starts (wrapping as
    // the times do, never overflowing).
    static int32_t StartOf(uint32_t end, uint32_t length) { return static_cast<int32_t>(end - length); }
    // Start and duration of a request.
    static void SetSpan(CAnimRequest& request, int32_t start, int32_t duration);

    // Handed to the skeletal subject's pose assembly: the first calls the
    // subject's update hook, the second allows smoothing.
    bool assemblyOption1 = true;
    bool assemblyOption2 = true;

private:
    // The physics request with a body that covers `time`, else null.
    const CPhysRequest* PhysicsRequestAt(int32_t time) const;

protected:
    // The length of "units/anims/": the records' animation names start with
    // this folder, which the skeleton types are named below; it is cut off by
    // length, not compared.
    static constexpr size_t kAnimFolderPrefixLength = 12;

    void Assemble(int32_t time);
    // The type's scratch skeleton posed for `request` at `phase` with
    // `translation` (and, with `withLift`, its lift); null without a type.
    // Valid until the next posing.
    ZYMO::CSkeleton* PoseAt(const CAnimRequest& request, float phase, const jrx::SVec3& translation,
                            bool withLift) const;
    // The posed scratch skeleton of a request of `folder` for `params` at
    // `phase` turned by `heading`, without translation; null when nothing is chosen.
    ZYMO::CSkeleton* PoseFolder(CAnimType* folder, const AnimParams& params, float phase, float heading) const;
    // Span, turn, mask modifier and the move from `startPos` to `endPos` of a recovery request.
    static void PlaceRecovery(CAnimRequest& request, int32_t start, int32_t duration, const jrx::SVec3& startPos,
                              const jrx::SVec3& endPos, const jrx::SQuat& startRotation, const jrx::SQuat& endRotation,
                              const CSkeletonMask* mask, const jrx::SQuat& modifierStart,
                              const jrx::SQuat& modifierEnd);
    // The world position of `bone` in a posed skeleton; false outside it.
    static bool BoneOf(ZYMO::CSkeleton* pose, int bone, jrx::SVec3& out);
    // Steps 1 and 2 of SetTime; false when nothing is to be done.
    bool AdvanceTime(int32_t time, bool force);

    CSubject* skeletal = nullptr;
    AnimDriver* driver = nullptr;
    int32_t currentTime = 0;
    jrx::SQuat lastForward{0.0f, 0.0f, 0.0f, 1.0f};
};

// The abstract base of the subjects of units.
class UnitAnimSubject : public AnimSubject {
public:
    UnitAnimSubject(CVYXUnit* unit, CUnitModel* unitModel, AnimDriver* driver);
    ~UnitAnimSubject() override;

    // As AnimSubject, with the planner's physics hooks around assembly while
    // it is falling; a root position beyond +-100000 (or not finite) then
    // resets the physics and assembles again.
    void SetTime(int32_t time, bool force) override;
    // One impact entry per bone (threshold 100) when the skeletal subject
    // has a skeleton, a physics body and a unit is set; else none.
    virtual void BuildBoneImpactList();
    virtual void InitFromUnit(CVYXUnit* unit) = 0;
    // Here: the world matrix of the first bone.
    virtual void GetBaseTransform(jrx::SMat4_4& out) const;
    virtual void GetHeadPosition(jrx::SVec3& out) const;
    virtual void GetGroundPosition(jrx::SVec3& out) const;
    virtual bool IsAnimatingAt(int32_t time) const;
    using AnimSubject::IsAnimatingAt;

    // Whether a root position has left the world: a coordinate beyond
    // +-100000 or not a number (an exploded ragdoll never comes back).
    static bool IsRootLost(const jrx::SVec3& root);

    CVYXUnit* GetUnit() const { return unit; }
    CUnitModel* GetUnitModel() const { return unitModel; }
    BoneImpactList* GetBoneImpactList() const { return impacts.get(); }

protected:
    // Fatal report "Cannot find skeleton type ..." for `name` at the given
    // source position.
    static void ReportMissingType(const char* source, int line, const char* name);
    // The skeleton type named by the unit's sub-race ("units/anims/" cut
    // off by length) set on the skeletal subject and made ready; false when
    // there is no name, true when a type results. Reports a missing type.
    bool SetTypeFromUnit(const char* source, int line);

    CVYXUnit* unit;
    CUnitModel* unitModel;
    std::unique_ptr<BoneImpactList> impacts;
};
