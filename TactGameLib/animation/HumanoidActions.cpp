// The humanoid planner's handlers of plan steps that do not move the unit:
// where the feet stand, idling, turns, stance changes, equipment, weapons.
#include <algorithm>
#include <cmath>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/animation/AttackChoice.h"
#include "TactGameLib/units/Stance.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/animation/TactPlannerCommon.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/random/StratRandom.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"

namespace {

using HS = HumanoidAnimSubject;

// A kneeling unit uses a tool on a target this far below it as on a lying one.
constexpr float kLowTargetDepth = 50.0f;

// Without a game nothing is drawn and the result is 0, so Idle then plays no look around (0 is not
// above 6) and waits its shortest delay, 4000.
int Draw(int n) { return TactGame::GetTactGame() ? NRand(TactAnimationRandom(), n) : 0; }

// Either mark is enough, since a step keeps its move style and its stance apart.
bool IsCrawling(const FootStep& step) { return step.moveStyle == SStance::kCrawling || step.stance == SStance::kProne; }

AnimParams StanceParams(int posture)
{
    AnimParams params;
    SetParamInt(params, kAnimParamStance, posture);
    return params;
}

}  // namespace

// A crawling move outranks the stand value: a stance with stand kStanding and move kCrawling
// counts as prone. Code that reads stance.stand directly does not get this correction.
int TactHumanoidAnimPlanner::Posture(const SStance& stance)
{
    return stance.move == SStance::kCrawling ? SStance::kProne : stance.stand;
}

// Queues one step for each leg, firstLeg (0 or 1) first and the other after it. The queue order
// follows the call, not the times: LieToKneel gives the first step the later time. Each time is
// the moment the foot is down, and length is how long the step takes to get there.
void TactHumanoidAnimPlanner::QueueFeetPair(CAnimType* folder, const jrx::SVec3& position, int direction, int moveStyle,
                                            int stance, const SFieldId& field, int32_t firstTime, int32_t secondTime,
                                            int32_t length, int firstLeg, bool sound)
{
    const int32_t times[2] = {firstTime, secondTime};
    for (int i = 0; i < 2; ++i) {
        const int leg = i == 0 ? firstLeg : 1 - firstLeg;
        std::unique_ptr<FootStep> step = humanoidSubject->NewFootStepByCode(folder, position, leg, times[i], length,
                                                                            direction, moveStyle, 0, stance);
        step->field = field;
        step->playSound = sound;
        humanoidSubject->PlaceStepByCode(*step, direction, moveStyle, false);
        PlaceFootOnGround(*step);
        footStepQueue.Add(std::move(step));
    }
}

// Looks at the last two steps only and sorts them so that leg1 is a step of leg 1. With fewer than
// two steps it returns false and leaves both pointers alone. The steps still belong to the queue,
// so the pointers must not be used after it is cleared.
bool TactHumanoidAnimPlanner::FeetByLeg(FootStep*& leg0, FootStep*& leg1) const
{
    const int count = footStepQueue.Count();
    if (count < 2) return false;
    leg0 = footStepQueue.At(count - 2);
    leg1 = footStepQueue.At(count - 1);
    if (HS::LegOf(*leg1) != 1) std::swap(leg0, leg1);
    return true;
}

// Puts the feet down where a plan begins, or with refresh where it ends: the field and direction
// come from the plan's start in the first case and from its target in the second. The steps have
// length 0, so the feet stand there at once.
void TactHumanoidAnimPlanner::PlaceStanceFeet(const CAtomicPlan& plan, bool refresh)
{
    if (refresh && subject) subject->Reset();
    const SFieldId& field = refresh ? plan.targetField : plan.field;
    const int direction = refresh ? plan.stance.dir : plan.prevStance.dir;
    // A stance change still shows the old posture at its start, so the feet are set for
    // prevStance. The test is a range and needs the stance change actions to stay next to each
    // other in the enum.
    const bool changing = plan.action >= kActionStandToKneel && plan.action <= kActionProneToKneel;
    const int posture = changing ? plan.prevStance.stand : plan.stance.stand;
    const int32_t start = PlanSpanOf(plan).start;
    jrx::SVec3 position;
    TactGame::GetTactGame()->GetShapeMng()->GetShapePosition(position, field, plan.shapeId);
    currentLeg = 0;
    // A lying body is held by a single step of leg 0, not by a pair. With that step alone in the
    // queue FeetByLeg returns false, and callers such as CarryAtEnd do nothing.
    if (posture == SStance::kProne) {
        std::unique_ptr<FootStep> step =
            humanoidSubject->NewFootStepByCode(Slot(HS::kProne), position, 0, start, 0, direction,
                                               plan.stance.moveStyle, SStance::kCrawling, SStance::kProne);
        step->field = field;
        humanoidSubject->PlaceStepByCode(*step, direction, step->moveDirKind, false);
        footStepQueue.Add(std::move(step));
        return;
    }
    QueueFeetPair(Slot(HS::kStandMil), position, direction, 0,
                  posture == SStance::kKneeling ? SStance::kKneeling : SStance::kStanding, field, start, start, 0, 0,
                  false);
}

// Returns the arms to the carry pose that fits the feet as queued, so it has to be called after
// any new steps are added. The height passed on is that of the last foot over the other: planted
// at 120 and 100, it is 20.
void TactHumanoidAnimPlanner::CarryAtEnd(int32_t time, int32_t length)
{
    FootStep* leg0 = nullptr;
    FootStep* leg1 = nullptr;
    if (!FeetByLeg(leg0, leg1)) return;
    const FootStep& last = *footStepQueue.Last();
    const FootStep& other = &last == leg1 ? *leg0 : *leg1;
    const int stance = last.stance;
    PlayCarryRequest(Slot(stance == SStance::kKneeling ? HS::kCarryKneel : HS::kCarryMil), CarryType(0), stance,
                     HS::LegOf(last), last.plantedPosition.z - other.plantedPosition.z, time, length);
}

// Works over repeated calls. The first one in a wait poses the unit, notes where its feet are and
// starts the clock; later ones may play a look around once the delay has run out.
void TactHumanoidAnimPlanner::Idle(int32_t time)
{
    const CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    if (animPlanInfo.lastPA != kActionWait || !animPlanInfo.idling) {
        // Posed without the driver: this runs inside the subject's update.
        humanoid->Update(AnimSubject::ToAnimTime(time), false, false);
        animPlanInfo.idling = true;
        // The bones are read after the update above, so idleFeet holds the feet of the pose at
        // this time and not of an earlier one.
        for (int leg = 0; leg < 2; ++leg)
            if (subject) subject->GetBonePosition(humanoidSubject->FootBone(leg), idleFeet[static_cast<size_t>(leg)]);
        animPlanInfo.idleStart = time;
        return;
    }
    // The sum is made in 64 bits so that a late start plus the delay cannot overflow. With
    // idleStart 10000 and a delay of 4000 nothing happens before 14000. Lying or attacking units
    // and those still animating are left alone.
    CAnimType* look = Slot(HS::kLookAround);
    if ((!look && !Slot(HS::kIdleMil)) || Posture(plan->stance) == SStance::kProne || plan->stance.attack ||
        footStepQueue.IsEmpty() || subject->IsAnimatingAt(time, true) ||
        int64_t{time} < int64_t{animPlanInfo.idleStart} + animPlanInfo.idleDelay)
        return;
    // A look leaves idleState at 3 or 4, which blocks this branch on the next pass; that pass sets
    // it back to 0, so two looks never follow each other directly. The side alternates between 3
    // and 4 through idleSide, which outlives the reset.
    if (look && Draw(10) > 6 && animPlanInfo.idleState != 3 && animPlanInfo.idleState != 4) {
        const int previousSide = animPlanInfo.idleSide;
        animPlanInfo.idleSide = previousSide == 3 ? 4 : 3;
        animPlanInfo.idleState = animPlanInfo.idleSide;
        // A draw of 400 gives 3400 ms, with 850 ms to blend in and as much to blend out. The carry
        // pose follows at the end, and idleStart moves there too, so the next delay counts from
        // the end of the look.
        const int32_t length = 3000 + Draw(1000);
        AnimParams params = StanceParams(Posture(plan->stance));
        SetParamInt(params, kAnimParamWeaponType, CarryType(0));
        SetParamInt(params, kStepLeg, previousSide == 3 ? 1 : 0);
        humanoidSubject->TrimQueueAt(time, 1);
        humanoidSubject->PlayUpperBody(look, params, time, length, length / 4, length / 4);
        CarryAtEnd(ClampMs(int64_t{time} + length));
        animPlanInfo.idleStart = ClampMs(int64_t{time} + length);
    } else {
        animPlanInfo.idleState = 0;
    }
    // Drawn anew even when no look was played. In that case idleStart has not moved, so the new
    // delay counts from the old start: with idleStart 10000, a pass at 14000 that draws a delay of
    // 9000 leads to the next try at 19000.
    animPlanInfo.idleDelay = 4000 + Draw(6000);
}

// The turn starts from the direction of the last queued step, which is how the feet really stand,
// and not from the plan's prevStance.
void TactHumanoidAnimPlanner::TurnForPlan(const CAtomicPlan& plan, int32_t start, int32_t length, bool plain)
{
    const FootStep* last = footStepQueue.Last();
    const int previous = last ? last->unitDirection : plan.prevStance.dir;
    Turn(previous, plan.stance.dir, plan.targetField, start, length, plain, Posture(plan.stance),
         plan.stance.moveStyle);
}

// Replaces the queued feet by feet in the new direction and plays the turn between them. With
// plain set only the legs are handled, and the caller plays its own upper body clip; otherwise the
// carried weapon is blended along. Nothing happens when the direction stays the same or no feet
// are queued.
void TactHumanoidAnimPlanner::Turn(int previous, int next, const SFieldId& field, int32_t start, int32_t length,
                                   bool plain, int posture, int moveStyle)
{
    if (previous == next || footStepQueue.IsEmpty()) return;
    const float angle = DirectionDegrees(next) - DirectionDegrees(previous);
    jrx::SVec3 position;
    const CAtomicPlan* plan = CurrentPlan();
    TactGame::GetTactGame()->GetShapeMng()->GetShapePosition(position, field, plan ? plan->shapeId : 0);
    if (posture == SStance::kProne) {
        CAnimType* prone = Slot(HS::kProne);
        // old refers to a step inside the queue, so the queue is cleared only after the turn has
        // been played from it. The tilt of both steps is computed before that call, which takes
        // them as its two ends.
        FootStep& old = *footStepQueue.Last();
        std::unique_ptr<FootStep> step = humanoidSubject->NewFootStepByCode(
            prone, position, 0, start + length, length, next, moveStyle, SStance::kCrawling, SStance::kProne);
        step->field = field;
        ComputeBodyTilt(old);
        ComputeBodyTilt(*step);
        humanoidSubject->TrimQueueAt(start, 0);
        humanoidSubject->PlayTurnProne(prone, old, *step, angle, start, length);
        step->processed = true;
        footStepQueue.Clear();
        footStepQueue.Add(std::move(step));
        return;
    }
    CAnimType* turn = Slot(HS::kTurnMil);
    FootStep* a = nullptr;
    FootStep* b = nullptr;
    if (!turn || !FeetByLeg(a, b)) return;
    // Copies, because clearing the queue below ends the life of the steps that a and b point to,
    // while the turn still needs their old places.
    FootStep oldA = *a;
    FootStep oldB = *b;
    footStepQueue.Clear();
    const int stance = posture == SStance::kKneeling ? SStance::kKneeling : SStance::kStanding;
    // The feet move one after the other: with start 1000 and length 600, leg 0 is down at 1300 and
    // leg 1 at 1600, each after a step of 300.
    QueueFeetPair(Slot(HS::kStandMil), position, next, 0, stance, field, start + length / 2, start + length, length / 2,
                  0, true);
    FootStep& newA = *footStepQueue.At(0);
    FootStep& newB = *footStepQueue.At(1);
    humanoidSubject->TrimQueueAt(start, 0);
    if (!plain) {
        humanoidSubject->TrimQueueAt(start, 1);
        humanoidSubject->PlayCarryBlend(
            HS::LegOf(oldB), HS::LegOf(newB), oldB.plantedPosition.z - oldA.plantedPosition.z,
            newB.plantedPosition.z - newA.plantedPosition.z, CarryType(0), stance, 0, 0, start, length, false);
    }
    // The kneeling turn takes the height of the ground under leg 1 over the planted leg 0, once
    // for the old feet and once for the new. The standing turn gets all four steps instead.
    if (stance == SStance::kKneeling)
        humanoidSubject->PlayTurnKneeling(turn, oldA, newB, GetGroundHeightUnderStep(oldB) - oldA.plantedPosition.z,
                                          GetGroundHeightUnderStep(newB) - newA.plantedPosition.z, angle, start,
                                          length);
    else
        humanoidSubject->PlayTurnSteps(turn, oldA, oldB, newA, newB, angle, start, length);
    // The motion to these steps has just been queued here, so they are marked as processed.
    newA.processed = newB.processed = true;
}

// Queues the kneeling feet first and then plays the change onto them. The needed clips and the old
// feet are checked before anything is altered, so an early return leaves the queues whole; the
// carry clip is optional.
void TactHumanoidAnimPlanner::StandToKneel(const CAtomicPlan& plan)
{
    const auto [start, length] = PlanSpanOf(plan);
    CAnimType* kneelCarry = Slot(HS::kCarryKneel);
    if (!Slot(HS::kStandToKneel) || !Slot(HS::kKneel) || footStepQueue.Count() < 2) return;
    jrx::SVec3 position;
    unit->GetFootStepPosition(plan, position);
    // The old feet stay in the queue, so the index of the first new step is taken before the pair
    // is added.
    const int firstNew = footStepQueue.Count();
    QueueFeetPair(Slot(HS::kKneel), position, plan.stance.dir, 0, SStance::kKneeling, plan.targetField,
                  start + length / 2, start + length, length / 2, 0, false);
    const FootStep& first = *footStepQueue.At(firstNew);
    const FootStep& second = *footStepQueue.At(firstNew + 1);
    const float behind = GetGroundHeightUnderStep(second);
    humanoidSubject->TrimAllQueues(start);
    AnimParams params = StanceParams(SStance::kKneeling);
    humanoidSubject->SetCarryWeaponParams(params);
    SetParamFloat(params, kStepHeight, behind - first.plantedPosition.z);
    // Blending in over length - 1 spreads the raise of the arms over the whole change: 799 of 800
    // ms.
    if (kneelCarry) humanoidSubject->PlayUpperBody(kneelCarry, params, start, length, length - 1, 0);
    humanoidSubject->PlayStandToKneel(first, second.plantedPosition.z - first.plantedPosition.z, start, length, false);
}

// Plays the same change as StandToKneel with the last argument true. It runs from the kneeling
// feet already queued, so the standing pair is added only at the end; added earlier, it would be
// what FeetByLeg finds.
void TactHumanoidAnimPlanner::KneelToStand(const CAtomicPlan& plan)
{
    const auto [start, length] = PlanSpanOf(plan);
    FootStep* leg0 = nullptr;
    FootStep* leg1 = nullptr;
    if (!Slot(HS::kStandToKneel) || !Slot(HS::kStandMil) || !FeetByLeg(leg0, leg1)) return;
    const float height = GetGroundHeightUnderStep(*leg1) - leg0->plantedPosition.z;
    humanoidSubject->TrimAllQueues(start);
    AnimParams params = StanceParams(SStance::kStanding);
    humanoidSubject->SetCarryWeaponParams(params);
    SetParamFloat(params, kStepHeight, height);
    SetParamInt(params, kStepLeg, 1);
    if (CAnimType* carry = Slot(HS::kCarryMil))
        humanoidSubject->PlayUpperBody(carry, params, start, length, length - 1, 0);
    humanoidSubject->PlayStandToKneel(*leg0, leg1->plantedPosition.z - leg0->plantedPosition.z, start, length, true);
    jrx::SVec3 position;
    unit->GetFootStepPosition(plan, position);
    QueueFeetPair(Slot(HS::kStandMil), position, plan.stance.dir, 0, SStance::kStanding, plan.targetField,
                  start + length / 2, start + length, length / 2, 0, false);
}

// Goes from a pair of feet to the single step of a lying body, which takes its place and direction
// from the last foot and is reached at the end of the plan.
void TactHumanoidAnimPlanner::KneelToLie(const CAtomicPlan& plan)
{
    const auto [start, length] = PlanSpanOf(plan);
    FootStep* leg0 = nullptr;
    FootStep* leg1 = nullptr;
    if (!Slot(HS::kKneel) || !Slot(HS::kProne) || !FeetByLeg(leg0, leg1)) return;
    FootStep& nextToLast = *footStepQueue.At(footStepQueue.Count() - 2);
    const FootStep& last = *footStepQueue.Last();
    // Put back to its base position before the height is worked out below, which reads leg0's
    // planted position and so changes with this line when the older step is that of leg 0.
    nextToLast.plantedPosition = nextToLast.basePosition;
    std::unique_ptr<FootStep> lying =
        humanoidSubject->NewFootStepByCode(Slot(HS::kProne), last.unitPosition, 0, start + length, length,
                                           last.unitDirection, last.moveDirKind, SStance::kCrawling, SStance::kProne);
    lying->field = last.field;
    humanoidSubject->PlaceStepByCode(*lying, lying->unitDirection, lying->moveDirKind, false);
    PlaceFootOnGround(*lying);
    ComputeBodyTilt(*lying);
    const float height = GetGroundHeightUnderStep(*leg1) - leg0->plantedPosition.z;
    humanoidSubject->TrimAllQueues(start);
    humanoidSubject->ReleaseUpperBody(start, length / 2, length / 2 - 1, 0);
    humanoidSubject->PlayKneelToProne(*leg0, *leg1, *lying, height, start, length);
    // The queue takes the step over and leaves the local pointer empty, so this must stay after
    // the last use of lying.
    footStepQueue.Add(std::move(lying));
}

// Raises a lying unit onto two kneeling feet at the place and in the direction of its last step.
// The arms are let go in the first half and take the carry pose in the second.
void TactHumanoidAnimPlanner::LieToKneel(const CAtomicPlan& plan)
{
    const auto [start, length] = PlanSpanOf(plan);
    FootStep* lying = footStepQueue.Last();
    CAnimType* walk = Slot(HS::kWalkMil);
    if (!Slot(HS::kKneel) || !Slot(HS::kProne) || !walk || !lying) return;
    // Also the key to finding the lying step again once the pair is queued: with one step in the
    // queue firstNew is 1, the lying step is at 0 and the new feet are at 1 and 2.
    const int firstNew = footStepQueue.Count();
    const jrx::SVec3 position = lying->unitPosition;
    const int direction = lying->unitDirection;
    const int moveStyle = lying->moveDirKind;
    const SFieldId field = lying->field;
    if (!lying->tiltComputed) ComputeBodyTilt(*lying);
    // Leg 1 is down at the start and leg 0 only at half time, though leg 0 is queued first. The
    // indices below rely on that queue order.
    QueueFeetPair(walk, position, direction, moveStyle, SStance::kKneeling, field, start + length / 2, start,
                  length / 2, 0, false);
    lying = footStepQueue.At(firstNew - 1);
    const FootStep& leg0 = *footStepQueue.At(firstNew);
    const FootStep& leg1 = *footStepQueue.At(firstNew + 1);
    humanoidSubject->TrimAllQueues(start);
    ClearQueue(1);
    humanoidSubject->ReleaseUpperBody(start, length / 2, 0, 0);
    AnimParams params = StanceParams(SStance::kKneeling);
    humanoidSubject->SetCarryWeaponParams(params);
    SetParamFloat(params, kStepHeight, GetGroundHeightUnderStep(leg1) - leg0.plantedPosition.z);
    if (CAnimType* carry = Slot(HS::kCarryKneel))
        humanoidSubject->PlayUpperBody(carry, params, start + length / 2, length / 2, length / 2 - 1, 0);
    humanoidSubject->PlayProneToKneel(leg0, leg1, *lying, leg1.plantedPosition.z - leg0.plantedPosition.z, start,
                                      length);
}

// Adds one step of the leg whose turn it is and plays no clip itself. Units that crawl or lie are
// left alone, as are those whose last step was a crawling one.
void TactHumanoidAnimPlanner::Reposition(const CAtomicPlan& plan)
{
    const FootStep* last = footStepQueue.Last();
    if (plan.stance.move == SStance::kCrawling || plan.stance.stand == SStance::kProne || (last && IsCrawling(*last)))
        return;
    const auto [start, length] = PlanSpanOf(plan);
    jrx::SVec3 position;
    unit->GetAtomicPlanFieldPosition(plan, position);
    std::unique_ptr<FootStep> step =
        humanoidSubject->NewFootStepByCode(Slot(HS::kStandMil), position, currentLeg, start + length, length,
                                           plan.stance.dir, plan.stance.moveStyle, 0, plan.stance.stand);
    step->field = plan.field;
    step->playSound = true;
    humanoidSubject->PlaceStepByCode(*step, plan.stance.dir, plan.stance.moveStyle, false);
    // Switches between 0 and 1, so that repeated calls move the feet in turn. PlaceStanceFeet sets
    // it back to 0.
    currentLeg ^= 1;
    footStepQueue.Add(std::move(step));
}

// Picks the clip by the animType of the transaction: 2 reloads, 3 swaps, 0 picks up, and other
// values play the general equip clip. A plan without transactions plays nothing.
void TactHumanoidAnimPlanner::Equip(const CAtomicPlan& plan)
{
    const CEquipParam* equip = plan.GetEquipParam();
    if (!equip || equip->transaction.transactions.empty()) return;
    const auto [s, l] = PlanSpanOf(plan);
    const int posture = Posture(plan.stance);
    AnimParams params = StanceParams(posture);
    switch (equip->transaction.animType) {
    case 2: {
        CAnimType* reload = Slot(HS::kReload);
        if (!reload) return;
        humanoidSubject->SetCarryWeaponParams(params);
        SetParamInt(params, kAnimParamLocation, 1);
        humanoidSubject->TrimQueueAt(s, 1);
        humanoidSubject->PlayUpperBody(reload, params, s, l, l / 8, 0);
        return;
    }
    // The swap leaves the queues alone when its clip is missing, and it does not ask for the carry
    // pose afterwards.
    case 3: {
        if (CAnimType* swap = Slot(HS::kSwap)) PlayTwoHalves(swap, params, s, l, l / 6, 0);
        return;
    }
    case 0: PickUp(plan); return;
    // The clip runs twice, once in each half. With l 1200 each run lasts 600: the first blends in
    // over 300, the second blends in over 200 and out over 300, and the carry pose follows at the
    // end. Inside this block equip is the clip folder and hides the plan's parameter.
    default: {
        CAnimType* equip = Slot(HS::kEquip);
        if (!equip) return;
        SetParamInt(params, kAnimParamWeaponType, 1);
        SetParamInt(params, kAnimParamLocation, 1);
        humanoidSubject->TrimQueueAt(s, 1);
        humanoidSubject->PlayUpperBody(equip, params, s, l / 2, l / 4, 0);
        humanoidSubject->PlayUpperBody(equip, params, s + l / 2, l / 2, l / 6, l / 4);
        CarryAtEnd(s + l);
        return;
    }
    }
}

// Plays one folder twice in a row, telling the halves apart by the direction parameter, 1 and then
// 0. The parameters come by value, so the caller's set keeps its own direction. Halves are rounded
// down: a length of 1001 gives two runs of 500.
void TactHumanoidAnimPlanner::PlayTwoHalves(CAnimType* folder, AnimParams params, int32_t start, int32_t length,
                                            int32_t secondBlendIn, int32_t secondBlendOut)
{
    SetParamInt(params, kAnimParamLadderDirection, 1);
    humanoidSubject->TrimQueueAt(start, 1);
    humanoidSubject->PlayUpperBody(folder, params, start, length / 2, length / 4, 0);
    SetParamInt(params, kAnimParamLadderDirection, 0);
    humanoidSubject->PlayUpperBody(folder, params, start + length / 2, length / 2, secondBlendIn, secondBlendOut);
}

// A unit without a VYX unit or without a race counts as no beast and picks up in the usual way.
bool TactHumanoidAnimPlanner::PicksUpLikeABeast() const
{
    const Race* race = unit->GetVYXUnit() ? unit->GetVYXUnit()->GetRace() : nullptr;
    return race && (race->raceKind == kRaceVorekan || race->raceKind == kRaceVeskaran || race->raceKind == kRaceFeral);
}

// Has three forms: the races above use the two-part clip in any posture, others use it when
// kneeling or lying, and a standing unit bends its whole body.
void TactHumanoidAnimPlanner::PickUp(const CAtomicPlan& plan)
{
    const auto [s, l] = PlanSpanOf(plan);
    const int posture = Posture(plan.stance);
    AnimParams params = StanceParams(posture);
    SetParamInt(params, kAnimParamWeaponType, 1);
    CAnimType* pick = Slot(HS::kPick);
    if (PicksUpLikeABeast()) {
        if (!pick) return;
        SetParamInt(params, kStepLeg, 0);
        PlayTwoHalves(pick, params, s, l, l / 4, 0);
        return;
    }
    // The same two halves as for a beast, but with a blend out at the end and the carry pose after
    // it.
    if (posture != SStance::kStanding) {
        if (!pick) return;
        PlayTwoHalves(pick, params, s, l, l / 6, l / 6);
        CarryAtEnd(s + l);
        return;
    }
    SetParamInt(params, kAnimParamLadderDirection, 1);
    // Standing, the whole body bends down over the leg-1 foot and comes up again.
    CAnimType* pickStand = Slot(HS::kPickStand);
    FootStep* leg0 = nullptr;
    FootStep* leg1 = nullptr;
    if (!pickStand || !FeetByLeg(leg0, leg1)) return;
    SetParamInt(params, kStepLeg, 0);
    SetParamFloat(params, kStepHeight, leg1->plantedPosition.z - leg0->plantedPosition.z);
    // All queues are cut because this clip moves the legs as well. The height parameter above, leg
    // 1 over leg 0, fits it to uneven ground.
    humanoidSubject->TrimAllQueues(s);
    // Passed as both start and end position, so the body stays over this foot while it bends and
    // rises.
    const jrx::SVec3 foot = leg1->plantedPosition;
    humanoidSubject->PlayFromParams(pickStand, 1, foot, foot, params, leg1->heading, s, l / 2, false);
    SetParamInt(params, kAnimParamLadderDirection, 0);
    humanoidSubject->PlayFromParams(pickStand, 1, foot, foot, params, leg1->heading, s + l / 2, l / 2, false);
    // The arms are released while the unit bends down, and the carry pose comes in over the second
    // half as it rises.
    humanoidSubject->ReleaseUpperBody(s, l / 2, l / 2 - 1, 0);
    CarryAtEnd(s + l / 2, l / 2);
}

// Turns the legs in the first half while the upper body clip runs over the whole plan. With l 800
// the turn ends after 400 and the blends take 200 each. The carry pose has to come last, since it
// reads the feet that the turn has queued.
void TactHumanoidAnimPlanner::TurnAndPlay(const CAtomicPlan& plan, CAnimType* folder, EAnimParam param, int value)
{
    const auto [s, l] = PlanSpanOf(plan);
    TurnForPlan(plan, s, l / 2, true);
    AnimParams params = StanceParams(Posture(plan.stance));
    SetParamInt(params, param, value);
    humanoidSubject->PlayUpperBody(folder, params, s, l, l / 4, l / 4);
    CarryAtEnd(s + l);
}

// A crawling or lying unit does not even turn. The type 0 marks plain operating; UseOnTarget
// passes 1 for another unit and 2 for the unit itself in the same folder.
void TactHumanoidAnimPlanner::Operate(const CAtomicPlan& plan)
{
    CAnimType* operate = Slot(HS::kOperate);
    if (!operate || plan.stance.stand == SStance::kProne || plan.stance.move == SStance::kCrawling) return;
    TurnAndPlay(plan, operate, kAnimParamType, 0);
}

// Drops all queued steps and clips and stands the unit in the middle of its plan's position at
// once, without any movement. The rest pose is played after both queues are cleared, or it would
// be removed with them.
void TactHumanoidAnimPlanner::Recentre(const CAtomicPlan& plan)
{
    const int32_t s = PlanSpanOf(plan).start;
    jrx::SVec3 position;
    unit->GetAtomicPlanFieldPosition(plan, position);
    footStepQueue.Clear();
    // Leg 1 is queued first here, so the last step is that of leg 0.
    QueueFeetPair(Slot(HS::kStandMil), position, plan.stance.dir, 0, SStance::kStanding, plan.field, s, s, 0, 1, false);
    for (int i = 0; i < footStepQueue.Count(); ++i) footStepQueue.At(i)->processed = true;
    ClearQueue(0);
    ClearQueue(1);
    humanoidSubject->PlayRestPose(s);
}

// Fills in what the aiming clips need: the line from the head to the target, seen in the frame of
// the body. A fresh aim finds the target point and remembers it; a continued one uses the
// remembered point, so both parts aim at the same spot.
void TactHumanoidAnimPlanner::AimParams(const CAtomicPlan& plan, bool continued, AnimParams& params)
{
    jrx::SVec3 head;
    humanoidSubject->GetHeadPosition(head);
    if (!continued) {
        jrx::SVec3 target;
        animPlanInfo.lastFTE = unit->GetAtomicPlanTargetPoint(plan, target);
        animPlanInfo.lastFT = animPlanInfo.lastFTE ? target : head;
    }
    // Without a target the aim point is the head itself. A continued aim takes the head where it
    // is now, as the remembered one may be out of date.
    const jrx::SVec3 target = continued && !animPlanInfo.lastFTE ? head : animPlanInfo.lastFT;
    jrx::SMat4_4 frame;
    frame.SetIdentity();
    // A crawling body is tilted, so its frame joins the body and upper body rotations; otherwise
    // the heading alone is enough. With no steps queued the frame stays the identity.
    if (const FootStep* last = footStepQueue.Last()) {
        jrx::SQuat rotation;
        if (IsCrawling(*last)) {
            rotation = last->bodyRotation;
            rotation *= last->upperBodyRotation;
        } else {
            rotation.FromEuler(0.0f, 0.0f, -last->heading);
        }
        rotation.ToMatrix(frame);
    }
    SetAimParams(params, head, target, frame, Posture(plan.stance));
    SetParamInt(params, kAnimParamStance, Posture(plan.stance));
}

void TactHumanoidAnimPlanner::RaiseOrAim(const CAtomicPlan& plan, bool aim, bool continued)
{
    RaiseOrAimDuring(plan, plan.timeStart, plan.timeLength, aim, continued);
}

// Works on a part of the plan, so that UseOnTarget can play two parts in a row. A part of one tick
// or less is skipped, before any turn.
void TactHumanoidAnimPlanner::RaiseOrAimDuring(const CAtomicPlan& plan, TTick start, TTick length, bool aim,
                                               bool continued)
{
    CAnimType* folder = Slot(aim ? HS::kFireAim : HS::kFireTrans);
    if (!folder || length <= 1) return;
    auto [s, l] = PlanSpanOf(start, length);
    // Only the aim is cut to kLongestAim; raising the weapon takes the whole part.
    if (aim) l = std::min(l, kLongestAim);
    // The turn comes before the weapon is looked at, so a unit that has nothing to raise still
    // faces its target direction.
    TurnForPlan(plan, s, l, true);
    SAttackFacts facts;
    const CAttackParam* attack = plan.GetAttackParam();
    if (!GetAttackFacts(unit->GetHandItem(kHandMain), attack && attack->targetUnit == unit, facts)) return;
    // Close combat, an unloaded weapon and a tool used on oneself have no aim, so the upper body
    // keeps what it was playing.
    if (facts.modeKind == kAttackCloseCombat || facts.modeKind == kAttackNotLoaded) return;
    if (facts.aimedAtSelf && IsToolShotKind(facts.shotKind)) return;
    AnimParams params;
    AimParams(plan, continued, params);
    humanoidSubject->TrimQueueAt(s, 1);
    humanoidSubject->PlayUpperBody(folder, params, s, l, aim ? l / 4 : l / 2, 0);
}

// Passes continued as false, so the target is found anew for the shot and replaces the one
// remembered from the aim before it. The held items play their firing over the same span as the
// body.
void TactHumanoidAnimPlanner::Shot(const CAtomicPlan& plan)
{
    CAnimType* shot = Slot(HS::kFireShot);
    if (!shot) return;
    const auto [s, l] = PlanSpanOf(plan);
    TurnForPlan(plan, s, l, true);
    AnimParams params;
    AimParams(plan, false, params);
    humanoidSubject->TrimQueueAt(s, 1);
    humanoidSubject->PlayUpperBody(shot, params, s, l, l / 4, 0);
    PlayHeldItemsFire(*unit, s, l);
}

void TactHumanoidAnimPlanner::Melee(const CAtomicPlan& plan, bool saw)
{
    // Without a saw clip the common melee clip stands in, and only when that is missing too does
    // nothing play.
    CAnimType* melee = saw && Slot(HS::kMeleeSaw) ? Slot(HS::kMeleeSaw) : Slot(HS::kMelee);
    if (!melee) return;
    const auto [s, l] = PlanSpanOf(plan);
    TurnForPlan(plan, s, l / 2, true);
    humanoidSubject->TrimQueueAt(s, 1);
    humanoidSubject->PlayUpperBody(melee, StanceParams(Posture(plan.stance)), s, l, l / 8, 0);
}

void TactHumanoidAnimPlanner::Throw(const CAtomicPlan& plan)
{
    CAnimType* folder = Slot(HS::kThrow);
    // The attack parameter is only a condition here: the direction of the throw comes from the
    // plan's stance, through TurnAndPlay.
    if (!folder || !plan.GetAttackParam()) return;
    TurnAndPlay(plan, folder, kAnimParamWeaponHeight, 30);
}

// Low means falling or lying, planned as prone, or standing far enough below. The depth test is
// strict: for a unit at height 200, a target at 149 is low and one at 150 is not.
bool TactHumanoidAnimPlanner::TargetIsLow(TactUnit& target) const
{
    const CUnitFallMng* fall = target.GetFallMng();
    if (fall && (fall->fallState == CUnitFallMng::kFalling || fall->fallState == CUnitFallMng::kLying)) return true;
    const CAtomicPlan* plan = target.GetCurrentPlan();
    if (plan && plan->stance.stand == SStance::kProne) return true;
    return target.GetPosition().z < unit->GetPosition().z - kLowTargetDepth;
}

// Works in one of three ways: a lying unit points the tool at another, an upright one turns to it
// and operates, and a unit treating itself operates without turning.
void TactHumanoidAnimPlanner::UseOnTarget(const CAtomicPlan& plan)
{
    CAnimType* operate = Slot(HS::kOperate);
    const CAttackParam* attack = plan.GetAttackParam();
    if (!operate || !attack || !attack->targetUnit) return;
    const auto [s, l] = PlanSpanOf(plan);
    const int posture = Posture(plan.stance);
    if (attack->targetUnit != unit && posture == SStance::kProne) {
        // The second part is what remains after the first, so no tick is lost: 701 splits into 350
        // and 351. It continues the aim of the first part and so keeps its target point.
        const TTick firstHalf = plan.timeLength / 2;
        RaiseOrAimDuring(plan, plan.timeStart, firstHalf, false, false);
        RaiseOrAimDuring(plan, AddTime(plan.timeStart, firstHalf), plan.timeLength - firstHalf, false, true);
        return;
    }
    AnimParams params = StanceParams(posture);
    if (attack->targetUnit == unit) {
        SetParamInt(params, kAnimParamType, 2);
    } else {
        TurnForPlan(plan, s, l / 2, true);
        SetParamInt(params, kAnimParamType, 1);
        // Only the stance parameter changes, to choose the clip for reaching down; the unit itself
        // stays kneeling.
        if (posture == SStance::kKneeling && TargetIsLow(*attack->targetUnit))
            SetParamInt(params, kAnimParamStance, SStance::kProne);
    }
    humanoidSubject->TrimQueueAt(s, 1);
    humanoidSubject->PlayUpperBody(operate, params, s, l, l / 4, 0);
}

// Uses the prone stance parameter whatever the unit's own posture, and neither turns the unit nor
// cuts the upper body queue first.
void TactHumanoidAnimPlanner::Place(const CAtomicPlan& plan)
{
    CAnimType* operate = Slot(HS::kOperate);
    if (!operate) return;
    const auto [s, l] = PlanSpanOf(plan);
    AnimParams params = StanceParams(SStance::kProne);
    SetParamInt(params, kAnimParamType, 1);
    humanoidSubject->PlayUpperBody(operate, params, s, l, l / 4, 0);
}

// False means that the main hand holds no weapon or one without a current mode. True does not
// promise an animation: an unloaded weapon gives kNone, and a handler may return early when its
// clip is missing.
bool TactHumanoidAnimPlanner::Attack(const CAtomicPlan& plan)
{
    const CAttackParam* attack = plan.GetAttackParam();
    SAttackFacts facts;
    if (!GetAttackFacts(unit->GetHandItem(kHandMain), attack && attack->targetUnit == unit, facts)) return false;
    switch (ChooseAttackAnimation(facts)) {
    case EAttackAnimation::kNone: break;
    case EAttackAnimation::kShot: Shot(plan); break;
    case EAttackAnimation::kThrow: Throw(plan); break;
    case EAttackAnimation::kMelee: Melee(plan, false); break;
    case EAttackAnimation::kMeleeSaw: Melee(plan, true); break;
    case EAttackAnimation::kUseOnTarget: UseOnTarget(plan); break;
    case EAttackAnimation::kPlace: Place(plan); break;
    }
    return true;
}
