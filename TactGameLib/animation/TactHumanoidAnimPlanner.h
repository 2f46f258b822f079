#pragma once
// The animation planner of a two-legged tactical unit. It reads the unit's
// plan and turns it ahead of time into foot steps (queued, played just in
// time by the base) and upper-body requests: moves cut into segments and
// stepped along them (HumanoidMovePlanning.cpp), stances, turns, actions,
// falls and getting up (HumanoidActions.cpp, HumanoidFalls.cpp). It
// follows changes of the plan ahead of a moving unit by cutting the queue
// where the plan changed and planning again from there.
//
// Times are game milliseconds: S and L of a plan step are its start and
// length in ticks x the battle's ms per tick (PlanTime.h). Every operation
// does nothing without the unit, its subject, a running battle or the
// current plan step. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "VyxLib/animation/HumanoidPlannerBase.h"
#include "TactGameLib/animation/MoveSegment.h"
#include "TactGameLib/map/Ticks.h"
#include "VyxLib/state/StartupState.h"

class CAtomicPlan;
struct SStance;
class TactGame;
class TactUnit;

// A step kind beyond the plan's own kinds that only this planner answers:
// the body is brought back over its field.
constexpr int32_t kPlanRecentre = 30;

class TactHumanoidAnimPlanner : public HumanoidPlannerBase {
public:
    // Drives `subject` (not owned) for `unit` (not owned); either may be null.
    TactHumanoidAnimPlanner(HumanoidAnimSubject* subject, TactUnit* unit);

    void Notify(int32_t time) override;
    void Update(int32_t time) override;
    void OnDetach() override;
    void OnAttach() override;
    // Clears the queue, animPlanInfo, the step count and the segment.
    void Reset() override;
    void ResetPhysics() override;
    void ApplyHit(int32_t time, const jrx::SVec3& position, int bone, float strength) override;
    void BeforePhysics(int32_t time) override;
    void AfterPhysics(int32_t time) override;
    bool GetStandUpDirection(int32_t time, int& direction) override;
    void PlaceFootOnGround(FootStep& step) override;
    void ComputeBodyTilt(FootStep& step) override;
    float GetGroundHeightUnderStep(const FootStep& step) override;
    void PlayFootStepSound(FootStep& step) override;

    // Attaches the planner to a new model's subject; the queued steps take
    // their animations again by name.
    void Rebind(HumanoidAnimSubject* subject, TactUnit* unit);
    // Every queued step whose animation waits for its name (after loading)
    // takes the subject's folder of that name, or none.
    void ResolveLoadedSteps();
    // The record "TactHumanoidAnimPlanner": numStepsInSegment,
    // nextDirection, nextMoveStyle, currentLeg, falling, animPlanInfo,
    // moveSegment, footStepQueue ("FootStepQueue" with its list
    // "footSteps"). Loading resets first (the move segment keeps its
    // moveStyle); after a load a currentLeg other than 0 or 1 becomes 0
    // (logged), empty places of the queue are dropped and the steps'
    // animations are looked up when the planner has its subject.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    void OnBeforeLoad(int) { Reset(); }
    void OnAfterLoad(int objFlags);

    // The current animation time: (predicted tick + fraction) x ms per tick.
    int32_t Now() const;
    const MoveSegment& GetSegment() const { return moveSegment; }
    MoveSegment& GetSegment() { return moveSegment; }
    const AnimPlanInfo& GetPlanInfo() const { return animPlanInfo; }
    AnimPlanInfo& GetPlanInfo() { return animPlanInfo; }
    int GetStepsInSegment() const { return numStepsInSegment; }

    // The stance-step tilt: rotB from four probes, rotUB identity, once.
    void ComputeStanceTilt(FootStep& step);

private:
    CAtomicPlan* CurrentPlan() const;
    CAtomicPlan* PlanAt(int index) const;
    // The handler of the plan's action; false when lastPA and the rest
    // must not be stored.
    bool Dispatch(CAtomicPlan& plan, int32_t time);
    void StorePlanInfo(const CAtomicPlan& plan);
    void CheckPlanChange(int32_t time);
    void CutQueueAt(int n);
    void ContinueLastStep(int32_t time);

    // ---- moves (HumanoidMovePlanning.cpp) ----
    bool PlanMove(int index);
    int LeadingLeg(int previous, int next, int moveStyle) const;
    float StartOffset() const;
    void GenerateSteps(float startOffset, int firstStep);
    float ExtraDistance(const FootStep& step) const;
    void FitSteps(float startOffset, int firstStep);
    void PlaceSteps(float startOffset, int firstStep);
    void ProbeGround(const SFieldId& field, const jrx::SVec3& centre, float yaw, const float (*offsets)[2], int count,
                     float* heights) const;

    // ---- stances, turns and actions (HumanoidActions.cpp) ----
    void PlaceStanceFeet(const CAtomicPlan& plan, bool refresh);
    void Idle(int32_t time);
    void Turn(int previous, int next, const SFieldId& field, int32_t start, int32_t length, bool plain, int posture,
              int moveStyle);
    void TurnForPlan(const CAtomicPlan& plan, int32_t start, int32_t length, bool plain);
    void StandToKneel(const CAtomicPlan& plan);
    void KneelToStand(const CAtomicPlan& plan);
    void KneelToLie(const CAtomicPlan& plan);
    void LieToKneel(const CAtomicPlan& plan);
    void Reposition(const CAtomicPlan& plan);
    void Equip(const CAtomicPlan& plan);
    // Picking up: bent over on all fours by the beast-like races, from the
    // knees or the ground, or standing with the whole body.
    void PickUp(const CAtomicPlan& plan);
    bool PicksUpLikeABeast() const;
    // After trimming the upper body at `start`: `folder` going (LADDER_DIRECTION
    // 1) over the first half blended in over a quarter, and coming back (0)
    // over the second with the blends given.
    void PlayTwoHalves(CAnimType* folder, AnimParams params, int32_t start, int32_t length, int32_t secondBlendIn,
                       int32_t secondBlendOut);
    void Operate(const CAtomicPlan& plan);
    // A plain turn over the first half of the plan, then `folder` on the
    // upper body with STANCE and `param` = `value` over the plan, blended in
    // and out over a quarter each, and the carry at its end.
    void TurnAndPlay(const CAtomicPlan& plan, CAnimType* folder, EAnimParam param, int value);
    void Recentre(const CAtomicPlan& plan);
    bool Attack(const CAtomicPlan& plan);
    void RaiseOrAim(const CAtomicPlan& plan, bool aim, bool continued);
    // RaiseOrAim over `length` ticks from `start` instead of the step's own times.
    void RaiseOrAimDuring(const CAtomicPlan& plan, TTick start, TTick length, bool aim, bool continued);
    void Shot(const CAtomicPlan& plan);
    void Melee(const CAtomicPlan& plan, bool saw);
    void Throw(const CAtomicPlan& plan);
    // A tool of the attack's mode on its target unit ("Operate/" TYPE 2 on
    // the unit itself, 1 on another; raised in two halves while lying).
    void UseOnTarget(const CAtomicPlan& plan);
    // The target lies, falls or stands lower than a kneeling unit reaches.
    bool TargetIsLow(TactUnit& target) const;
    // A placing mode: "Operate/" TYPE 1 bent down, over the queued pose.
    void Place(const CAtomicPlan& plan);
    // The aim parameters toward the plan's target (lastFT), from the head.
    void AimParams(const CAtomicPlan& plan, bool continued, AnimParams& params);
    // Posture of the plan: 2 when crawling, else stance stand.
    static int Posture(const SStance& stance);
    // The carry request of the last two feet from `time`, blended in over `length`.
    void CarryAtEnd(int32_t time, int32_t length = 0);
    // Two new standing (or kneeling) steps at `position`, legs 0 then 1,
    // landing at the two times, each lasting `length`, placed and on the
    // ground; `firstLeg` 1 swaps the legs.
    void QueueFeetPair(CAnimType* folder, const jrx::SVec3& position, int direction, int moveStyle, int stance,
                       const SFieldId& field, int32_t firstTime, int32_t secondTime, int32_t length, int firstLeg,
                       bool sound);
    // The last two queued steps ordered so that the second has leg 1;
    // false with fewer than two.
    bool FeetByLeg(FootStep*& leg0, FootStep*& leg1) const;
    CAnimType* Slot(int slot) const;

    // ---- falls (HumanoidFalls.cpp) ----
    void Collapse(int32_t time);
    void KnockDown(const CAtomicPlan& plan);
    void AnimatedFall(int32_t start, int32_t blend);
    void GetUp(const CAtomicPlan& plan);
    // The "StandUp/" animation whose first pose best matches the body at
    // `time`; -1 when none is below the limit.
    int MatchStandUp(int32_t time, jrx::SVec3& rootOffset, int32_t& timeOffset) const;
    void Push(int bone, const jrx::SVec3& from, float strength, int32_t start, bool whileAnimated);
    bool FallingOrLying() const;

    TactUnit* unit;
    AnimPlanInfo animPlanInfo;
    std::array<jrx::SVec3, 2> idleFeet{};
    MoveSegment moveSegment;
    int numStepsInSegment = 0;
    int32_t nextDirection = -1;
    int32_t nextMoveStyle = 0;
};
