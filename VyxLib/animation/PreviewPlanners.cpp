/*
 * Keeps a displayed unit moving by looking at queue 0 on each update and adding a request when the
 * body has nothing left to play. The humanoid planner also compares the unit's carry type with the
 * last one it saw. Detaching clears the skeletal subject's requests and times in both planners.
 */
#include "VyxLib/animation/PreviewPlanners.h"

#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/requests/SubjectRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr int32_t kShiftLength = 4000;
constexpr uint32_t kDelaySpread = 8000;
constexpr int32_t kDelayBase = 4000;
constexpr int32_t kCarryBlend = 500;
constexpr float kStepLengthOnSpot = 50.0f;

// Forgets what the skeletal subject played, as a detached planner must.
void ForgetRequests(CSubject* skeletal)
{
    if (!skeletal) return;
    skeletal->ClearAll();
    skeletal->ResetTimes();
}

}  // namespace

HumanoidPreviewPlanner::HumanoidPreviewPlanner(HumanoidAnimSubject* subjectToDrive)
    : HumanoidPlannerBase(subjectToDrive)
{
    if (humanoidSubject)
        footOffset[1] = humanoidSubject->FootPosition(humanoidSubject->GetSlot(HumanoidAnimSubject::kStandCiv), 1,
                                                      jrx::SVec3{0.0f, 0.0f, 0.0f}, 0.0f, 0, 0, 0, false, 0.0f, 0);
}

void HumanoidPreviewPlanner::Update(int32_t time)
{
    if (!humanoidSubject || !humanoid) return;
    const CAnimQueue* base = humanoid->GetQueue(0);
    const CSubjectRequest* last = base ? base->GetLast() : nullptr;
    // An empty queue counts as still at once. The sum is made in 64 bits so that a late end time
    // plus the delay cannot wrap.
    const bool still = !last || int64_t{last->endTime} + delay < time;
    if (still && pending) {
        pending = false;
        // With nextLeg 0 the shift starts from offset 1 and the result goes to slot 0; with 1 the
        // slots swap. The centre is added for the call and taken off again for storing.
        jrx::SVec3 foot = footOffset[nextLeg == 1 ? 0 : 1] + centre;
        humanoidSubject->PlayStanceShift(foot, nextLeg, -jrx::kPi, 0.0f, 0, kShiftLength);
        footOffset[nextLeg == 1 ? 1 : 0] = foot - centre;
        nextLeg = nextLeg == 1 ? 0 : 1;
        // The remainder is 0 to 7999, so the delay lies between 4000 and 11999 ms.
        delay = static_cast<int32_t>(random.Next() % kDelaySpread) + kDelayBase;
    }
    const CVYXUnit* unit = humanoidSubject->GetUnit();
    const int32_t weapon = unit ? unit->GetWeaponAnimTypeCarry(0) : 0;
    // Since lastWeaponType starts at 0, a missing unit or a carry type of 0 plays nothing at
    // first. Going back to 0 later does count as a change.
    if (weapon == lastWeaponType) return;
    lastWeaponType = weapon;
    humanoidSubject->TrimQueueAt(time, 1);
    humanoidSubject->PlayCarry(0, 0.0f, 0, weapon, time, kCarryBlend, true, kCarryBlend - 1, 0);
}

void HumanoidPreviewPlanner::OnDetach() { ForgetRequests(skeletalSubject); }

NonHumanoidPreviewPlanner::NonHumanoidPreviewPlanner(NonHumanoidAnimSubject* subjectToDrive)
    : NonHumanoidPlannerBase(subjectToDrive), nonHumanoid(subjectToDrive)
{}

void NonHumanoidPreviewPlanner::Update(int32_t)
{
    if (!skeletalSubject || !nonHumanoid) return;
    const CAnimQueue* base = skeletalSubject->GetQueue(0);
    // One request at a time: the next walk is added only once queue 0 has run empty, which makes
    // the walk repeat.
    if (!base || base->GetRequestCount() > 0) return;
    AnimParams params;
    SetParamInt(params, kStepLeg, 0);
    SetParamFloat(params, kStepLength, kStepLengthOnSpot);
    // A turn of -pi about z, in half angles: about (0, 0, -1, 0). It serves as both start and end
    // rotation, and `position` is passed twice, so the body neither turns nor travels.
    const jrx::SQuat facing{0.0f, 0.0f, std::sin(-jrx::kPi / 2.0f), std::cos(-jrx::kPi / 2.0f)};
    nonHumanoid->PlayPhysicsRecovery(nonHumanoid->GetFolder(NonHumanoidAnimSubject::kMove), params, 0, 0, position,
                                     position, facing, facing, false, nullptr, facing, facing);
}

void NonHumanoidPreviewPlanner::OnDetach() { ForgetRequests(skeletalSubject); }
