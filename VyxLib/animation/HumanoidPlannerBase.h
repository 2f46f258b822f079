#pragma once
// The base of the planners of two-legged units: a queue of foot steps that
// the derived planner fills ahead of time and that PlayDueFootSteps turns
// into requests on the humanoid subject just in time, each step once (a
// step changed after it was played is played again). Times are game
// milliseconds; a step ends at its endTime and lasts its length.
//
// A step counts as prone when its moveStyle is 4 (crawl) or its stance 2
// (lying); prone steps are played as crawl steps without the upper-body
// carry. Steps come from saves: a length that is negative as a signed
// value, or that reaches back before the previous step, is played as 0.
// Main thread only.
#include <cstdint>
#include <functional>

#include "VyxLib/animation/AnimPlannerBase.h"
#include "VyxLib/animation/PlannerQueue.h"

class CAnimType;
class CHumanoidSubject;
class HumanoidAnimSubject;
class VyxUScene;

// The ground probe's question to the battle's scene: a hit of the segment
// from `from` to `to` in `scene`, written to `hit`; false when none.
using GroundRayTest =
    std::function<bool(VyxUScene& scene, const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& hit)>;

class HumanoidPlannerBase : public AnimPlannerBase {
public:
    // Drives `subject` (not owned; may be null).
    explicit HumanoidPlannerBase(HumanoidAnimSubject* subject);

    // Clears `falling` and deletes the queued steps.
    void Reset() override;
    // The queued steps as arrows on the ground (developers' drawing).
    void DebugDraw() override;

    // The ray test every planner probes the ground with; the battle's scene
    // installs its own while it exists and an empty one (nothing is hit,
    // feet keep their planned height) when it goes.
    static void SetGroundRayTest(GroundRayTest test);

    // With the ground probe on and the unit's model in a scene, the foot
    // goes onto the ground under it (5 above the hit). Once per step.
    virtual void PlaceFootOnGround(FootStep& step);
    // Plays the sounds that are due and the steps whose start has come,
    // with the next step ahead of them. Outdated steps are dropped, at
    // most 999,999 a call.
    virtual void PlayDueFootSteps(int32_t time);
    // Here only marks the tilt as computed.
    virtual void ComputeBodyTilt(FootStep& step);
    // Here the height of the planted foot.
    virtual float GetGroundHeightUnderStep(const FootStep& step);
    virtual void PlayFootStepSound(FootStep& step);

    // The upper body from `start` for `length` ms: released for stance 2
    // (lying), else `folder` (when given) with WEAPON_TYPE, STEP_HEIGHT,
    // LEG and STANCE set, blended in over `length`.
    void PlayCarryRequest(CAnimType* folder, int weaponType, int stance, int leg, float height, int32_t start,
                          int32_t length);

    FootStepQueue& GetFootSteps() { return footStepQueue; }
    HumanoidAnimSubject* GetHumanoidSubject() const { return humanoidSubject; }

    // Sounds within this many ms ahead are played now.
    static constexpr int32_t kSoundLead = 100;
    static constexpr int kMaxDroppedSteps = 999999;

    // The ground probe; off.
    int32_t groundProbe = 0;
    // The leg the planner steps with next (0 left, 1 right).
    int32_t currentLeg = 0;

protected:
    static bool IsProne(const FootStep& step) { return step.moveStyle == 4 || step.stance == 2; }
    // Not yet played, or changed since.
    static bool IsUnplayed(const FootStep& step) { return !step.processed || step.changed; }
    void PlaySoundsDue(int32_t time);
    // PlaceFootOnGround unless the step is on the ground already.
    void PutOnGround(FootStep& step);
    // A prone step alone (without s2), or the step from s1 to s2.
    void PlayStepPair(FootStep& s1, FootStep* s2);
    // The step from s1 to s2 walked on from s0 (crawled without s0 or when
    // either is prone), with the upper body's carry.
    void PlayStepTriple(FootStep* s0, FootStep* s1, FootStep* s2);
    // The unit's carry animation type for `hand`; 0 without a unit.
    int CarryType(int hand) const;
    void ClearQueue(int index);

    HumanoidAnimSubject* humanoidSubject;
    CHumanoidSubject* humanoid;
    FootStepQueue footStepQueue;
};
