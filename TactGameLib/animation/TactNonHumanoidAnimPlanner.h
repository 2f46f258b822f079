#pragma once
// The animation planner of tactical units without two legs (beasts,
// robots, vehicles). It queues body positions (AnimPos), each the end of an
// animation at a time, puts each body on the ground by the probe pattern
// its subject asks for (five points, long body, or the centre alone) and
// plays them as requests from one position to the next just in time. Plan
// tracking, segments and times are those of the humanoid planner.
// Every operation does nothing without the unit, its subject, a running
// battle or the current plan step. Main thread only.
#include <cstdint>

#include "TactGameLib/animation/MoveSegment.h"
#include "VyxLib/animation/NonHumanoidPlannerBase.h"

class AnimParams;
class CAnimType;
class CAtomicPlan;
class NonHumanoidAnimSubject;
class TactUnit;

class TactNonHumanoidAnimPlanner : public NonHumanoidPlannerBase {
public:
    static constexpr float kStrideLimit = 0.6f;
    static constexpr int32_t kSoundLead = 100;
    static constexpr int kMaxDropped = 999999;

    TactNonHumanoidAnimPlanner(NonHumanoidAnimSubject* subject, TactUnit* unit);

    void Notify(int32_t time) override;
    void Update(int32_t time) override;
    // Both clear every queue of the skeletal subject.
    void OnDetach() override;
    void OnAttach() override;
    // Clears the queue, animPlanInfo and the segment.
    void Reset() override;
    void ResetPhysics() override;
    void ApplyHit(int32_t time, const jrx::SVec3& position, int bone, float strength) override;
    void BeforePhysics(int32_t time) override;
    void AfterPhysics(int32_t time) override;
    bool GetStandUpDirection(int32_t time, int& direction) override;

    // The ground patterns: `fivePoint` forces the five-point probes.
    void PlaceOnGround(AnimPos& pos, bool fivePoint);
    // Body turned toward `target` and on the ground.
    void PlaceAlignedTo(AnimPos& pos, const jrx::SVec3& target);
    // Plays the sounds due and hands the due positions to the subject.
    void PlayDuePositions(int32_t time);

    void Rebind(NonHumanoidAnimSubject* subject, TactUnit* unit);
    void ResolveLoadedPositions();
    // "TactNonHumanoidAnimPlanner": currentLeg, falling, animPlanInfo,
    // moveSegment, animPosQueue ("AnimPosQueue" with its list
    // "animPoses"). Loading resets first; after a load a currentLeg other
    // than 0 or 1 becomes 0 (logged), empty places are dropped and the
    // names resolved when the planner has its subject.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    void OnBeforeLoad(int) { Reset(); }
    void OnAfterLoad(int objFlags);

    int32_t Now() const;
    const AnimPlanInfo& GetPlanInfo() const { return animPlanInfo; }
    AnimPlanInfo& GetPlanInfo() { return animPlanInfo; }
    const MoveSegment& GetSegment() const { return moveSegment; }
    MoveSegment& GetSegment() { return moveSegment; }
    int currentLeg = 0;

private:
    CAtomicPlan* CurrentPlan() const;
    int32_t Ms(int32_t ticks) const;
    bool Dispatch(const CAtomicPlan& plan, int32_t time);
    void Store(const CAtomicPlan& plan);
    // A new position (queued); leg = currentLeg, switched after.
    AnimPos& Queue(int folder, const jrx::SVec3& position, const SFieldId& field, int direction, int32_t time,
                   int32_t length, bool inverted);
    void StancePosition(const CAtomicPlan& plan, bool refresh);
    void CheckPlanChange();
    void CutAt(int n);
    void PlanMoves();
    void Idle(int32_t time);
    void Turn(const CAtomicPlan& plan);
    void Reposition(const CAtomicPlan& plan);
    void RaiseOrAim(const CAtomicPlan& plan, bool aim, bool continued);
    void Shot(const CAtomicPlan& plan);
    // The aim toward `target` from the weapon's fire point, in the body
    // frame of the last queued position (put on the ground first).
    void AimParams(const CAtomicPlan& plan, const jrx::SVec3& target, AnimParams& params);
    // Queue 1 trimmed at `start`, then `folder` (none: the upper body
    // follows queue 0 again) masked to the upper body.
    void PlayUpperBody(CAnimType* folder, const AnimParams* params, int32_t start, int32_t length, int32_t blendIn);
    void Melee(const CAtomicPlan& plan);
    bool TurnRecord(const CAtomicPlan& plan, int32_t end, int32_t length);
    void Collapse(int32_t time);
    void KnockDown(const CAtomicPlan& plan);
    void AnimatedFall(int32_t start, int32_t length);
    // The "StandUp/" animation whose first pose best matches the body at
    // `time`, with the body's root there; -1 when none is below the limit.
    int MatchStandUp(int32_t time, jrx::SVec3& root, int32_t& timeOffset) const;
    void GetUp(const CAtomicPlan& plan);
    bool FallingOrLying() const;
    void HandOver(AnimPos& a, AnimPos& b);
    void HandOverSingle(AnimPos& pos);
    void PlaySound(AnimPos& pos);

    NonHumanoidAnimSubject* nonHumanoid;
    TactUnit* unit;
    MoveSegment moveSegment;
    AnimPlanInfo animPlanInfo;
};
