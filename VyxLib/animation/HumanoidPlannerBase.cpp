/*
 * Turns queued footsteps into animation requests as their time comes. PlayDueFootSteps sounds the
 * steps that are due, then uses the queue's length and the prone steps in it to choose between
 * PlayStepPair and PlayStepTriple. Those put the feet on the ground and fit the step lengths
 * before any start time is computed, then fill queue 0 with the step and queue 1 with the matching
 * upper body carry. Flags on each step record what has been done, so ground height and tilt are
 * worked out once, and keepUpperBody leaves queue 1 alone.
 */
#include "VyxLib/animation/HumanoidPlannerBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/PlannerDebugDraw.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// A turn this close to half a circle is played as exactly half a circle,
// the way the stepping leg turns.
constexpr float kHalfTurnLow = 3.1405901184082032f;
constexpr float kHalfTurnHigh = 3.142590118408203f;
constexpr float kProbeAbove = 150.0f;
constexpr float kProbeBelow = 300.0f;
constexpr float kFootAboveGround = 5.0f;
constexpr int kHandCarry = 0;
constexpr int kHandKneel = 1;
constexpr int kKneeling = 1;

// One test shared by all planners, built on first use, so it can be installed before any planner
// exists.
GroundRayTest& InstalledGroundRayTest()
{
    static GroundRayTest test;
    return test;
}

// The stored length is unsigned; read as signed, a saved -1 becomes 0 here and not a huge
// duration.
int32_t LengthOf(const FootStep& step) { return std::max(static_cast<int32_t>(step.length), 0); }

// When the step starts, in 64 bits so that saved extremes cannot wrap.
int64_t StartOf(const FootStep& step) { return int64_t{RecordTime(step)} - LengthOf(step); }

int32_t StartTime(const FootStep& step) { return static_cast<int32_t>(StartOf(step)); }

// Saved steps may carry lengths no step can have: a negative one, or one
// after a step that lands later, plays as 0; `toGap` also shortens the step
// to the gap after `previous`.
void FitLength(FootStep& step, const FootStep* previous, bool toGap)
{
    int64_t length = LengthOf(step);
    if (previous) {
        // If the previous step lands at 1000, a step landing at 1400 with length 600 is cut to 400
        // under toGap, and one landing at 900 gets 0.
        const int64_t gap = int64_t{RecordTime(step)} - RecordTime(*previous);
        if (gap < 0)
            length = 0;
        else if (toGap && gap < length)
            length = gap;
    }
    step.length = static_cast<uint32_t>(length);
}

}  // namespace

// A null subject leaves both pointers null, which is why the methods test them before use.
HumanoidPlannerBase::HumanoidPlannerBase(HumanoidAnimSubject* subjectToDrive)
    : AnimPlannerBase(subjectToDrive),
      humanoidSubject(subjectToDrive),
      humanoid(subjectToDrive ? subjectToDrive->GetHumanoid() : nullptr)
{}

void HumanoidPlannerBase::SetGroundRayTest(GroundRayTest test) { InstalledGroundRayTest() = std::move(test); }

void HumanoidPlannerBase::Reset()
{
    AnimPlannerBase::Reset();
    footStepQueue.Clear();
}

void HumanoidPlannerBase::DebugDraw() { DrawFootStepArrows(footStepQueue); }

void HumanoidPlannerBase::PlaceFootOnGround(FootStep& step)
{
    if (step.heightComputed) return;
    // Marked before the checks, so a step gets one attempt. Without a scene or a hit it keeps its
    // planned height; a hit at 20 puts the foot at 25.
    step.heightComputed = true;
    const GroundRayTest& rayTest = InstalledGroundRayTest();
    if (!groundProbe || !rayTest || !humanoidSubject || !humanoidSubject->GetUnit()) return;
    const CUnitModel* model = humanoidSubject->GetUnitModel();
    const SceneObject* sceneObject = model ? model->GetSceneObject() : nullptr;
    VyxUScene* scene = sceneObject ? sceneObject->GetScene() : nullptr;
    if (!scene) return;
    const jrx::SVec3 from = step.plantedPosition + jrx::SVec3{0.0f, 0.0f, kProbeAbove};
    const jrx::SVec3 to = step.plantedPosition - jrx::SVec3{0.0f, 0.0f, kProbeBelow};
    jrx::SVec3 hit;
    if (rayTest(*scene, from, to, hit)) step.plantedPosition.z = hit.z + kFootAboveGround;
}

// Computes no tilt here; the mark alone stops the play methods from asking again for the same
// step.
void HumanoidPlannerBase::ComputeBodyTilt(FootStep& step) { step.tiltComputed = true; }

void HumanoidPlannerBase::PutOnGround(FootStep& step)
{
    if (!step.heightComputed) PlaceFootOnGround(step);
}

float HumanoidPlannerBase::GetGroundHeightUnderStep(const FootStep& step) { return step.plantedPosition.z; }

void HumanoidPlannerBase::PlayFootStepSound(FootStep&) {}

int HumanoidPlannerBase::CarryType(int hand) const
{
    const CVYXUnit* unit = humanoidSubject ? humanoidSubject->GetUnit() : nullptr;
    return unit ? unit->GetWeaponAnimTypeCarry(hand) : 0;
}

void HumanoidPlannerBase::ClearQueue(int index)
{
    if (CAnimQueue* queue = humanoid ? humanoid->GetQueue(index) : nullptr) queue->Clear(true);
}

void HumanoidPlannerBase::PlaySoundsDue(int32_t time)
{
    // Goes through the steps already due and ends after the first that is not, which may still
    // sound early if it lands within kSoundLead. This relies on the queue being ordered by landing
    // time.
    for (int i = 0; i < footStepQueue.Count(); ++i) {
        FootStep& step = *footStepQueue.At(i);
        const bool due = RecordTime(step) <= time;
        if (due || int64_t{RecordTime(step)} - time < kSoundLead) {
            if (step.playSound && !step.soundPlayed) PlayFootStepSound(step);
        }
        if (!due) return;
    }
}

void HumanoidPlannerBase::PlayDueFootSteps(int32_t time)
{
    if (footStepQueue.IsEmpty()) return;
    PlaySoundsDue(time);
    const int count = footStepQueue.Count();
    // A lone step is played only when prone; any other waits for a second step, since PlayStepPair
    // builds its request from two.
    if (count == 1) {
        FootStep& s = *footStepQueue.At(0);
        if (IsProne(s) && IsUnplayed(s) && time >= StartOf(s)) PlayStepPair(s, nullptr);
        return;
    }
    if (count == 2) {
        FootStep& s1 = *footStepQueue.At(0);
        FootStep& s2 = *footStepQueue.At(1);
        if (time < StartOf(s2) || !IsUnplayed(s2)) return;
        if (IsProne(s1) || IsProne(s2))
            PlayStepTriple(nullptr, &s1, &s2);
        else
            PlayStepPair(s1, &s2);
        return;
    }
    // Steps are dropped from the front while the third has already landed, so the first three
    // surround the current time. At least three remain, and the cap bounds the work of one call.
    for (int dropped = 0; dropped < kMaxDroppedSteps && footStepQueue.Count() > 3; ++dropped) {
        if (RecordTime(*footStepQueue.At(2)) >= time) break;
        footStepQueue.PopFront();
    }
    FootStep* s1 = nullptr;
    FootStep* s2 = nullptr;
    FootStep* s3 = nullptr;
    footStepQueue.FirstThree(s1, s2, s3);
    if (IsProne(*s2) && time < RecordTime(*s2) && IsUnplayed(*s2)) PlayStepTriple(nullptr, s1, s2);
    bool playedThird = false;
    if (IsUnplayed(*s3)) {
        PlayStepTriple(s1, s2, s3);
        playedThird = true;
    }
    if (footStepQueue.Count() < 4) return;
    FootStep* t3 = footStepQueue.At(3);
    // Playing the third step trims queue 0 at its start, so the fourth is requested again after it
    // even when it had been played before.
    if (IsUnplayed(*t3) || playedThird) PlayStepTriple(s2, s3, t3);
}

void HumanoidPlannerBase::PlayStepPair(FootStep& s1, FootStep* s2)
{
    if (!humanoidSubject || !humanoid) return;
    if (!s2) {
        FitLength(s1, nullptr, false);
        PutOnGround(s1);
        s1.processed = true;
        s1.changed = false;
        ClearQueue(0);
        if (!s1.tiltComputed) ComputeBodyTilt(s1);
        humanoidSubject->PlayProneStep(s1);
        if (!s1.keepUpperBody) ClearQueue(1);
        return;
    }
    FitLength(s1, nullptr, false);
    FitLength(*s2, &s1, false);
    PutOnGround(s1);
    PutOnGround(*s2);
    s1.processed = true;
    s2->processed = true;
    s2->changed = false;
    if (s2->stance == kKneeling) {
        // Both feet must be on the ground by now: heights 25 and 10 give a rise of 15 for the
        // kneel and its carry.
        const float height = GetGroundHeightUnderStep(*s2) - s1.plantedPosition.z;
        const int32_t start = StartTime(*s2);
        ClearQueue(0);
        humanoidSubject->PlayKneel(s1, height, start, 0);
        if (s2->keepUpperBody) return;
        ClearQueue(1);
        humanoidSubject->PlayCarry(HumanoidAnimSubject::LegOf(*s2), height, kKneeling, CarryType(kHandKneel), start, 0,
                                   false, 0, 0);
        return;
    }
    ClearQueue(0);
    humanoid->AddStepRequest(s1, *s2);
    if (s2->keepUpperBody) return;
    ClearQueue(1);
    humanoidSubject->PlayCarryForStep(s1, *s2, CarryType(kHandCarry), 0, 0);
}

void HumanoidPlannerBase::PlayStepTriple(FootStep* s0, FootStep* s1, FootStep* s2)
{
    if (!s1 || !s2 || !humanoidSubject || !humanoid) return;
    for (FootStep* step : {s0, s1, s2})
        if (step) PutOnGround(*step);
    // The step may not reach back before the one it follows.
    FitLength(*s2, s1, true);
    // Taken after FitLength, because a shortened length moves the start later and the queue is
    // trimmed at that point.
    const int32_t start = StartTime(*s2);
    humanoidSubject->TrimQueueAt(start, 0);
    // Headings 3.0 and -3.0 differ by -6.0, which one full turn corrects to about 0.28, the short
    // way round.
    float turn = s2->heading - s1->heading;
    if (turn > jrx::kPi)
        turn -= 2.0f * jrx::kPi;
    else if (turn < -jrx::kPi)
        turn += 2.0f * jrx::kPi;
    // Near half a turn rounding could flip the sign, so the leg decides it: pi for a non-zero leg,
    // -pi for leg 0.
    if (std::fabs(turn) > kHalfTurnLow && std::fabs(turn) < kHalfTurnHigh)
        turn = CHumanoidSubject::GetFootstepLeg(*s2) != 0 ? jrx::kPi : -jrx::kPi;
    const bool prone = IsProne(*s1) || IsProne(*s2);
    if (!s0 || prone) {
        for (FootStep* step : {s1, s2})
            if (!step->tiltComputed) ComputeBodyTilt(*step);
        humanoidSubject->PlayCrawlStep(*s1, *s2);
        if (!s2->keepUpperBody) ClearQueue(1);
    } else {
        humanoid->AddWalkRequest(*s0, *s1, *s2, true, true, turn);
    }
    if (!s2->keepUpperBody && !prone && s0) {
        humanoidSubject->TrimQueueAt(start, 1);
        humanoidSubject->PlayCarryForSteps(*s0, *s1, *s2, CarryType(kHandCarry), true, 0, 0, false);
    }
    // Only the last step is marked as played; the earlier ones merely supply the poses it starts
    // from.
    s2->processed = true;
    s2->changed = false;
}

void HumanoidPlannerBase::PlayCarryRequest(CAnimType* folder, int weaponType, int stance, int leg, float height,
                                           int32_t start, int32_t length)
{
    if (!humanoidSubject) return;
    // Trimming comes before both exits, so queue 1 is cut at the start even when no folder is
    // given.
    humanoidSubject->TrimQueueAt(start, 1);
    if (stance == 2) {
        humanoidSubject->ReleaseUpperBody(start, length, length, 0);
        return;
    }
    if (!folder) return;
    AnimParams params;
    SetParamInt(params, kAnimParamWeaponType, weaponType);
    SetParamFloat(params, kStepHeight, height);
    SetParamInt(params, kStepLeg, leg);
    SetParamInt(params, kAnimParamStance, stance);
    // The second duration stays one below the length: 500 gives 499, and a length of 0 or less
    // gives 0.
    humanoidSubject->PlayUpperBody(folder, params, start, length, length > 0 ? length - 1 : 0, 0);
}
