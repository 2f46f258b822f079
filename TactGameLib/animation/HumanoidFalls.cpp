// The humanoid planner's falls: by physics or by animation, knock-downs and
// hits, getting up, and the direction a fallen body stands up in.
#include <algorithm>
#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PoseMatcher.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "TactGameLib/animation/TactPlannerCommon.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/random/StratRandom.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/FallParam.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/requests/SubjectRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/types/AnimType.h"

namespace {

using HS = HumanoidAnimSubject;

// KnockDown cuts an impulse to this value, so a strength of 8 pushes with 5.
constexpr float kStrongestPush = 5.0f;
// An impulse must exceed this to push a bone; at 0.1 or less, KnockDown starts the ragdoll without
// a push.
constexpr float kWeakestPush = 0.1f;
constexpr int32_t kCollapseBlend = 1500;

// The "StandUp/" folder when it holds animations: an empty one counts as
// missing, as a variant is drawn among its animations.
CAnimType* StandUpFolder(const HumanoidAnimSubject* subject)
{
    CAnimType* folder = subject ? subject->GetSlot(HS::kStandUp) : nullptr;
    return folder && folder->GetChildCount() > 0 ? folder : nullptr;
}

}  // namespace

// AnimatedFall, Collapse and KnockDown return early while this holds, so a second fall request
// doesn't restart the first. ResetPhysics works the other way round and rebuilds the fall when it
// holds.
bool TactHumanoidAnimPlanner::FallingOrLying() const { return IsFallingOrLying(unit, falling); }

// Lays the body down by animation. Three steps are queued at the unit's position: two feet, then
// the lying pose, and PlayLieDown gets the first and the third. Without stand-up animations or a
// current plan, or when already falling, it returns before changing anything, so the caller gets
// no fall at all.
void TactHumanoidAnimPlanner::AnimatedFall(int32_t start, int32_t blend)
{
    CAnimType* standUp = StandUpFolder(humanoidSubject);
    const CAtomicPlan* plan = CurrentPlan();
    if (!standUp || !plan || FallingOrLying()) return;
    if (CAnimQueue* physics = humanoid->GetPhysicsQueue()) physics->Clear(true);
    footStepQueue.Clear();
    CUnitFallMng* fall = unit->GetFallMng();
    const CAnimQueue* base = humanoid->GetQueue(0);
    const CSubjectRequest* current = base ? base->GetRequestAt(AnimSubject::ToAnimTime(start)) : nullptr;
    // The less of the running request has been played, the further back the fall starts, by at
    // most one blend. With a request from 1000 to 2000, start 1250 and blend 1000 (all in the same
    // time scale), done is 0.25, back is 750 and the fall starts at 500. The endTime test also
    // keeps the division from having a zero divisor.
    if (fall && fall->fallRequested && current && current->endTime > current->startTime) {
        const double done = (static_cast<double>(AnimSubject::ToAnimTime(start)) - current->startTime) /
                            (static_cast<double>(current->endTime) - current->startTime);
        const double back = std::clamp(1.0 - done, 0.0, 1.0) * blend;
        start = static_cast<int32_t>(std::max(int64_t{start} - static_cast<int64_t>(back), int64_t{start} - blend));
    }
    const jrx::SVec3 position = unit->GetPosition();
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<FootStep> step = humanoidSubject->NewFootStepByCode(
            Slot(HS::kStandMil), position, i == 1 ? 1 : 0, start, 0, plan->stance.dir, plan->stance.moveStyle, 0, 0);
        step->field = plan->field;
        if (i < 2) humanoidSubject->PlaceStepByCode(*step, plan->stance.dir, plan->stance.moveStyle, false);
        PlaceFootOnGround(*step);
        if (i == 2) {
            ComputeStanceTilt(*step);
            // The drawn variant travels in the last step of the queue. GetUp reads it from there,
            // so the body rises by the same number it lay down with. The draw needs a non-empty
            // folder, which StandUpFolder has ensured.
            SetParamInt(step->params, kAnimParamType, NRand(TactAnimationRandom(), standUp->GetChildCount()));
        }
        footStepQueue.Add(std::move(step));
    }
    // Old requests are trimmed at start before the lie-down is added, as the new request begins at
    // that same time.
    humanoidSubject->TrimAllQueues(start);
    ClearQueue(1);
    humanoidSubject->PlayLieDown(*footStepQueue.At(0), *footStepQueue.At(2), start, blend);
    if (fall) fall->fallState = CUnitFallMng::kFalling;
    falling = true;
}

// Falls without a push: by ragdoll when the unit's fall manager says falls are shown, otherwise by
// animation. A unit without a fall manager takes the animated way too.
void TactHumanoidAnimPlanner::Collapse(int32_t time)
{
    if (FallingOrLying()) return;
    CUnitFallMng* fall = unit->GetFallMng();
    if (!fall || !fall->IsFallShown()) {
        AnimatedFall(time, kCollapseBlend);
        return;
    }
    const uint32_t at = AnimSubject::ToAnimTime(time);
    // Read before the physics queue is cut below, since the cut can change the answer that
    // StartRagdoll needs.
    const bool busy = subject->IsPhysicsActiveAt(time);
    if (CAnimQueue* physics = humanoid->GetPhysicsQueue()) physics->CutAt(at);
    StartRagdoll(*humanoid, time, busy);
    fall->StartFall();
    // The ragdoll's fall: the unit is in the first falling phase.
    fall->fallState = CUnitFallMng::kFalling;
    falling = true;
}

void TactHumanoidAnimPlanner::Push(int bone, const jrx::SVec3& from, float strength, int32_t start, bool whileAnimated)
{
    // A hit on an animated body ends after kHitRecovery, while a knock-down has no end of its own.
    // The sum is made in 64 bits and then clamped, so a late start can't overflow.
    const int32_t end = whileAnimated ? ClampMs(int64_t{start} + kHitRecovery) : INT32_MAX;
    PushBone(*subject, *humanoid, bone, from, strength, start, end, whileAnimated);
}

void TactHumanoidAnimPlanner::KnockDown(const CAtomicPlan& plan)
{
    if (FallingOrLying()) return;
    CUnitFallMng* fall = unit->GetFallMng();
    if (!fall || !fall->IsFallShown()) {
        AnimatedFall(Now(), kCollapseBlend);
        return;
    }
    const int32_t start = PlanSpanOf(plan).start;
    const CFallParam* push = plan.GetFallParam();
    // Without fall parameters the strength is 0, which fails the test below, so push is
    // dereferenced only when it exists.
    const float strength = push ? std::min(push->strengthOfImpulse, kStrongestPush) : 0.0f;
    if (strength > kWeakestPush)
        Push(push->hitBoneId, push->sourceOfImpulse, strength, start, false);
    else
        StartRagdoll(*humanoid, start, false);
    fall->StartFall();
    // The ragdoll's fall: the unit is in the first falling phase.
    fall->fallState = CUnitFallMng::kFalling;
    falling = true;
}

// Jolts a bone while the animations go on. It sets neither falling nor fallState, so the body
// isn't treated as fallen, and a hit during a fall or active physics is dropped.
void TactHumanoidAnimPlanner::ApplyHit(int32_t time, const jrx::SVec3& position, int bone, float strength)
{
    if (falling || !humanoid || !subject || subject->IsPhysicsActiveAt(time)) return;
    Push(bone, position, strength, time, true);
}

// Finds the stand-up animation that best fits the body's pose at the given time. It returns -1
// when there are no such animations, and then leaves both output arguments untouched.
int TactHumanoidAnimPlanner::MatchStandUp(int32_t time, jrx::SVec3& rootOffset, int32_t& timeOffset) const
{
    CAnimType* standUp = StandUpFolder(humanoidSubject);
    if (!standUp) return -1;
    const CVYXUnit* owner = humanoidSubject->GetUnit();
    const SubSubrace* subRace = owner ? owner->GetSubRace() : nullptr;
    // These two kinds are compared by bones one place lower on the spine than the others.
    const bool shortSpine = subRace && (subRace->kind == 4 || subRace->kind == 5);
    const PoseMatcher matcher = shortSpine
                                    ? PoseMatcher(*humanoidSubject, "Bip01 Pelvis", "Bip01 Spine", "Bip01 Spine1")
                                    : PoseMatcher(*humanoidSubject, "Bip01 Pelvis", "Bip01 Spine1", "Bip01 Spine2");
    // The humanoid must be posed for this moment first, or the root position and the match would
    // come from whatever pose was evaluated last.
    humanoid->Update(AnimSubject::ToAnimTime(time), false, false);
    humanoidSubject->GetRootPosition(rootOffset);
    float distance = 0.0f;
    return matcher.Match(*humanoidSubject, standUp, distance, timeOffset);
}

void TactHumanoidAnimPlanner::GetUp(const CAtomicPlan& plan)
{
    CUnitFallMng* fall = unit->GetFallMng();
    if (fall) fall->fallState = CUnitFallMng::kGettingUp;
    const auto [s, l] = PlanSpanOf(plan);
    jrx::SVec3 field;
    unit->GetAtomicPlanFieldPosition(plan, field);
    CAnimType* carry = Slot(HS::kCarryMil);
    jrx::SVec3 root;
    int32_t offset = 0;
    // A body that fell into a pose no stand-up animation starts from gets
    // up as from an animated fall, rather than lying on for good.
    const int type = subject->IsPhysicsActiveAt(s) ? MatchStandUp(s + l / 8, root, offset) : -1;
    if (type >= 0) {
        // The first eighth is left to the ragdoll and the rest is the stand-up. With s 1000 and l
        // 1600, the pose is matched at 1200, l7 is 1400, the upper body is released for 1050, and
        // the carry request runs from 2250 for 350, ending with the plan at 2600.
        const int32_t l7 = l - l / 8;
        const int32_t threeQuarters = static_cast<int32_t>(int64_t{l7} * 3 / 4);
        ClearQueue(0);
        ClearQueue(1);
        footStepQueue.Clear();
        QueueFeetPair(Slot(HS::kStandMil), field, plan.stance.dir, 0, 0, plan.field, s + l / 8 + l7 / 2, s + l, l7 / 2,
                      1, true);
        const FootStep& s1 = *footStepQueue.At(0);
        const FootStep& s2 = *footStepQueue.At(1);
        humanoidSubject->PlayStandUpTurning(type, root, s2.heading, s1, s2, s + l / 8 + offset, l7);
        if (carry) {
            humanoidSubject->ReleaseUpperBody(s + l / 8, threeQuarters, 0, 0);
            PlayCarryRequest(carry, CarryType(0), 0, HS::LegOf(s2), s2.plantedPosition.z - s1.plantedPosition.z,
                             s + l / 8 + threeQuarters, l7 / 4);
        }
        // Physics runs on past the matched moment at s + l / 8, so it isn't cut off at the instant
        // the pose was taken.
        if (CAnimQueue* physics = humanoid->GetPhysicsQueue()) physics->CutAt(AnimSubject::ToAnimTime(s + l / 4));
        falling = false;
        return;
    }
    const FootStep* last = footStepQueue.Last();
    // Must be read before the queue is cleared, which would leave last dangling. An empty queue
    // gives variant 0.
    const int lastType = last ? GetParamInt(last->params, kAnimParamType, 0) : 0;
    humanoidSubject->TrimAllQueues(s);
    if (CAnimQueue* physics = humanoid->GetPhysicsQueue()) physics->Clear(true);
    footStepQueue.Clear();
    const jrx::SVec3 position = unit->GetPosition();
    std::unique_ptr<FootStep> pose = humanoidSubject->NewFootStepByCode(Slot(HS::kStandMil), position, 0, s, 0,
                                                                        plan.stance.dir, plan.stance.moveStyle, 0, 0);
    pose->field = plan.field;
    ComputeStanceTilt(*pose);
    // The lying pose goes in before the feet pair, because PlayStandUp takes steps 0, 1 and 2 in
    // that order.
    footStepQueue.Add(std::move(pose));
    QueueFeetPair(Slot(HS::kStandMil), position, plan.stance.dir, plan.stance.moveStyle, 0, plan.field, s + l / 2,
                  s + l, l / 2, 0, true);
    humanoidSubject->PlayStandUp(lastType, *footStepQueue.At(0), *footStepQueue.At(1), *footStepQueue.At(2), s, l);
    if (carry) {
        const int32_t threeQuarters = static_cast<int32_t>(int64_t{l} * 3 / 4);
        humanoidSubject->ReleaseUpperBody(s, threeQuarters, 0, 0);
        PlayCarryRequest(carry, CarryType(0), 0, 1, 0.0f, s + threeQuarters, l / 4);
    }
    falling = false;
}

void TactHumanoidAnimPlanner::ResetPhysics()
{
    if (!humanoid) return;
    if (CAnimQueue* physics = humanoid->GetPhysicsQueue()) physics->Clear(true);
    if (!FallingOrLying()) return;
    // Starting 2 before now with a blend of 2 puts the body on the ground practically at once,
    // instead of replaying a visible fall.
    const int32_t at = ClampMs(int64_t{Now()} - 2);
    footStepQueue.Clear();
    const CAtomicPlan* plan = CurrentPlan();
    // AnimatedFall would do nothing without stand-up animations, so the feet are put in a stance
    // to refill the queue just cleared.
    if (!StandUpFolder(humanoidSubject)) {
        if (plan) PlaceStanceFeet(*plan, false);
        return;
    }
    // The flag and fallState are both lowered first, since AnimatedFall refuses a body that
    // already counts as falling or lying. The old state is kept for the end.
    falling = false;
    CUnitFallMng* fall = unit->GetFallMng();
    const int32_t state = fall ? fall->fallState : 0;
    if (fall) fall->fallState = CUnitFallMng::kNormal;
    AnimatedFall(at, 2);
    // AnimatedFall leaves kFalling behind; a unit that was already lying gets its state back
    // rather than falling anew.
    if (fall && state == CUnitFallMng::kLying) fall->fallState = state;
}

bool TactHumanoidAnimPlanner::GetStandUpDirection(int32_t time, int& direction)
{
    return UnitStandUpDirection(unit, subject, time, StandUpFolder(humanoidSubject) != nullptr, direction);
}
