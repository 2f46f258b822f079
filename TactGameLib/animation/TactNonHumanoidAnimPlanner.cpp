/*
 * Turns the steps of a unit's plan into a queue of timed body positions and plays them on the
 * model just ahead of time. Notify dispatches the current plan step to a handler, which appends
 * positions through Queue and settles them with PlaceOnGround or PlaceAlignedTo. Update then
 * repairs the queue after plan changes and lets PlayDuePositions hand neighbouring positions to
 * the model as animation requests. A position's time is its arrival, so its motion starts at time
 * minus length. The falling flag and the unit's fall state keep falls from being started twice,
 * and AfterPhysics clears the flag.
 */
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/animation/PoseMatcher.h"
#include "TactGameLib/animation/TactPlannerCommon.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/random/StratRandom.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/FallParam.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/types/AnimType.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

using NS = NonHumanoidAnimSubject;

constexpr float kNoShapeHalf = 50.0f;
// Half extent of the probed rectangle for one row or column, which comes to 15. A shape of 2 rows
// and 3 columns is therefore probed 30 ahead and behind and 45 to either side, while a unit
// without a shape uses 50 both ways.
constexpr float kShapeScale = 50.0f * 0.3f;
constexpr int32_t kMoveInPlaceLength = 2500;
constexpr int32_t kFallLength = 2000;
// Stands in for the step length when a position is played alone and there is no earlier position
// to measure a distance from.
constexpr int32_t kSingleStep = 60;
constexpr int kCloseCombat = 2;

jrx::SQuat Euler(float x, float y, float z)
{
    jrx::SQuat q;
    q.FromEuler(x, y, z);
    return q;
}

// Offsets (side, forward) turned by minus `yaw` about `centre`.
jrx::SVec3 Probe(const jrx::SVec3& centre, float yaw, float side, float forward)
{
    // The angle is negated because yaw here grows from +y towards +x. With a centre of (100, 100),
    // a yaw of 90 degrees and a forward offset of 10, the cosine is 0 and the sine -1, which gives
    // (110, 100).
    const float c = std::cos(-yaw);
    const float s = std::sin(-yaw);
    return {centre.x + side * c - forward * s, centre.y + side * s + forward * c, centre.z};
}

// The point comes by value, so the caller's position keeps its height. Without a running game the
// point's own z comes back unchanged.
float GroundAt(const SFieldId& field, jrx::SVec3 point)
{
    if (const TactGame* game = TactGame::GetTactGame()) game->GroundHeightInField(field, point, false);
    return point.z;
}

}  // namespace

TactNonHumanoidAnimPlanner::TactNonHumanoidAnimPlanner(NonHumanoidAnimSubject* subjectToDrive, TactUnit* owner)
    : NonHumanoidPlannerBase(subjectToDrive), nonHumanoid(subjectToDrive), unit(owner)
{}

int32_t TactNonHumanoidAnimPlanner::Now() const { return UnitAnimTime(unit); }

// Null unless the unit, both subjects and a running game exist. The handlers use these members
// without testing them again, so they must only be reached after this has returned a plan.
CAtomicPlan* TactNonHumanoidAnimPlanner::CurrentPlan() const
{
    if (!unit || !nonHumanoid || !skeletalSubject || !TactGame::GetTactGame()) return nullptr;
    return unit->planner->GetPlan(unit->planner->current.planIndex);
}

// The action stored here is what CheckPlanChange looks at: it follows changes of the plan only
// while the last stored action is a move.
void TactNonHumanoidAnimPlanner::Store(const CAtomicPlan& plan)
{
    animPlanInfo.lastPA = plan.action;
    animPlanInfo.lastDir = plan.stance.dir;
}

// Appends a position that arrives at `time` after `length` ms and leaves its placing to the
// caller. The queue owns it, so the returned reference dies as soon as the queue is cleared or the
// position is popped. The folder may turn out null when the model lacks it, which is why callers
// choose a fallback first.
AnimPos& TactNonHumanoidAnimPlanner::Queue(int folder, const jrx::SVec3& position, const SFieldId& field, int direction,
                                           int32_t time, int32_t length, bool inverted)
{
    auto pos = std::make_unique<AnimPos>();
    pos->animType = nonHumanoid->GetFolder(static_cast<NS::EFolder>(folder));
    // The leg is written before it is flipped, so successive positions alternate between 0 and 1.
    // TurnRecord sets currentLeg just before queuing to force a particular value.
    SetParamInt(pos->params, kStepLeg, currentLeg);
    pos->unitPosition = position;
    pos->field = field;
    pos->unitDirection = direction;
    pos->time = time;
    pos->length = length;
    pos->inverted = inverted;
    currentLeg ^= 1;
    animPosQueue.Add(std::move(pos));
    return *animPosQueue.Last();
}

// Replaces the height of the position by ground plus hover height and derives the rotation, by one
// of three ways: five probes under the whole shape, a level front with a tilted rear for long
// bodies, or yaw alone. It can be run again on a position that has been moved, as CutAt does,
// since only x, y, field and direction matter to a running game's result.
void TactNonHumanoidAnimPlanner::PlaceOnGround(AnimPos& pos, bool fivePoint)
{
    pos.computed = true;
    const float yaw = DirectionYaw(pos.unitDirection);
    const float hover = nonHumanoid->hoverHeight;
    if (fivePoint || nonHumanoid->fivePointGround) {
        float a = kNoShapeHalf;
        float b = kNoShapeHalf;
        const TactGame* game = TactGame::GetTactGame();
        if (const SShape* shape = game && unit ? game->GetShapeMng()->GetShape(unit->GetShapeId()) : nullptr) {
            a = kShapeScale * static_cast<float>(shape->rows);
            b = kShapeScale * static_cast<float>(shape->cols);
        }
        // The four corners are front (z1, z2) and rear (z3, z4), with z1 and z3 on the negative
        // side. The tilts below rely on this numbering.
        const float z1 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, -b, a));
        const float z2 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, b, a));
        const float z0 = GroundAt(pos.field, pos.unitPosition);
        const float z3 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, -b, -a));
        const float z4 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, b, -a));
        // Each tilt compares the higher corner of one edge with the higher corner of the opposite
        // edge over the distance between them. With a of 30, a front at 0 and a rear at 60, the
        // pitch is atan2(60, 60), or 45 degrees. Taking the higher corner lets the body rest on
        // the bumps.
        pos.bodyRotation = Euler(std::atan2(std::max(z3, z4) - std::max(z1, z2), 2.0f * a),
                                 std::atan2(std::max(z2, z4) - std::max(z1, z3), 2.0f * b), yaw);
        // The body is lifted to the highest of the centre, the two diagonal averages and the mean
        // of the corners, so a ridge across a diagonal raises it. With the centre at 0, z1 at 40,
        // z4 at 20 and the others at 0, the averages are 30, 0 and 15, and the body sits at 30
        // plus hover.
        pos.unitPosition.z = hover + std::max({z0, (z4 + z1) / 2.0f, (z2 + z3) / 2.0f, (z1 + z2 + z3 + z4) / 4.0f});
        return;
    }
    // Only the rear part follows the slope here. It is probed at the centre line and 90 behind it,
    // 30 to either side, which is where the divisors 90 and 60 come from.
    if (nonHumanoid->longBodyGround) {
        const float z0 = GroundAt(pos.field, pos.unitPosition);
        const float z1 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, -30.0f, 0.0f));
        const float z2 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, 30.0f, 0.0f));
        const float z3 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, -30.0f, -90.0f));
        const float z4 = GroundAt(pos.field, Probe(pos.unitPosition, yaw, 30.0f, -90.0f));
        // The yaw stays 0 because the turn of the unit is already in bodyRotation. The mask set
        // below tells the playback which part takes this extra rotation.
        pos.rearRotation = Euler(std::atan2(std::max(z3, z4) - std::max(z1, z2), 90.0f),
                                 std::atan2(std::max(z2, z4) - std::max(z1, z3), 60.0f), 0.0f);
        pos.bodyRotation = Euler(0.0f, 0.0f, yaw);
        pos.unitPosition.z = z0 + hover;
        pos.mask = nonHumanoid->rearBodyMask;
        return;
    }
    pos.bodyRotation = Euler(0.0f, 0.0f, yaw);
    pos.unitPosition.z = GroundAt(pos.field, pos.unitPosition) + hover;
}

// Used instead of PlaceOnGround when the whole body has to point at a target. The direction is
// measured before the position's height is replaced by the ground, so it starts from the height
// the caller passed in.
void TactNonHumanoidAnimPlanner::PlaceAlignedTo(AnimPos& pos, const jrx::SVec3& target)
{
    pos.computed = true;
    jrx::SVec3 d = target - pos.unitPosition;
    const float length = d.Length();
    // A target at the position itself has no direction, and dividing by its zero length would
    // spread NaN into the rotation. The vector then stays zero and the yaw falls to the fixed
    // value below.
    if (length > 0.0f && std::isfinite(length)) d *= 1.0f / length;
    const float pitch = d.z != 0.0f ? -std::atan2(d.z, 1.0f) : 0.0f;
    // Yaw 0 looks along +y, as in Probe. With no y component the answer is a quarter turn to the
    // side given by the sign of x, and positive when x is 0 too.
    const float yaw = d.y != 0.0f ? std::atan2(d.x, d.y) : (d.x < 0.0f ? -1.570795f : 1.570795f);
    pos.bodyRotation = Euler(pitch, 0.0f, yaw);
    pos.unitPosition.z = GroundAt(pos.field, pos.unitPosition) + nonHumanoid->hoverHeight;
}

// Queues a position of length 0 at the start of the plan step, so the unit is simply there. This
// gives an empty queue its first position, from which later ones can move on. A refresh also
// resets the subject and uses the target field of the plan in place of its field.
void TactNonHumanoidAnimPlanner::StancePosition(const CAtomicPlan& plan, bool refresh)
{
    if (refresh) nonHumanoid->Reset();
    int folder = NS::kStance;
    // Models without a stance stand in their move animation, and those without that in their idle
    // one.
    if (!nonHumanoid->GetFolder(NS::kStance)) folder = nonHumanoid->GetFolder(NS::kMove) ? NS::kMove : NS::kIdle;
    const SFieldId& field = refresh ? plan.targetField : plan.field;
    jrx::SVec3 position;
    TactGame::GetTactGame()->GetShapeMng()->GetShapePosition(position, field, plan.shapeId);
    PlaceOnGround(Queue(folder, position, field, plan.stance.dir, PlanSpanOf(plan).start, 0, false), false);
}

// The stance is queued first so that the handler finds a previous position, and plan changes are
// applied before the handler appends, so that new positions follow a queue that is already cut. A
// fallen or dead unit gets no stance, since that would lift it to its feet.
void TactNonHumanoidAnimPlanner::Notify(int32_t time)
{
    const CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    if (animPosQueue.IsEmpty() && unit->IsAlive() && !falling) StancePosition(*plan, false);
    CheckPlanChange();
    if (Dispatch(*plan, time)) Store(*plan);
}

// False means that this step must not be stored as the last action, which happens for an item use
// with an empty hand.
bool TactNonHumanoidAnimPlanner::Dispatch(const CAtomicPlan& plan, int32_t time)
{
    switch (plan.action) {
    case kActionWait: Idle(time); return true;
    case kActionDying: Collapse(time); return true;
    case kActionMove:
        // One build covers several move steps up to movePTP, so the later steps of the same
        // segment have nothing left to queue. If a segment was built up to step 7, steps 5 to 7
        // return here and step 8 builds anew. CutAt lowers movePTP to force such a rebuild.
        if (unit->planner->GetPlan(animPlanInfo.movePTP) && animPlanInfo.movePTP >= unit->planner->current.planIndex)
            return true;
        animPlanInfo.movePTP = moveSegment.Build(unit, unit->planner->current.planIndex);
        // The plan as planned now is what later checks compare with.
        animPlanInfo.lastPN = unit->planner->Size() - 1;
        PlanMoves();
        return true;
    case kActionRotate: Turn(plan); return true;
    case kActionMoveEnd: Reposition(plan); return true;
    case kActionReserved10: StancePosition(plan, true); return true;
    case kActionFall: KnockDown(plan); return true;
    case kActionStandUp: GetUp(plan); return true;
    case kActionDeploy: RaiseOrAim(plan, false, false); return true;
    case kActionUndeploy: RaiseOrAim(plan, false, true); return true;
    case kActionAim: RaiseOrAim(plan, true, false); return true;
    case kActionItemUse: {
        // A weapon in a close combat mode strikes, and anything else in the hand, or an empty
        // hand, goes through Shot.
        const CItem* item = unit->GetHandItem(kHandMain);
        if (item && item->IsWeapon() && item->weapon.GetCurrentModeKind() == kCloseCombat) {
            Melee(plan);
            return true;
        }
        Shot(plan);
        return item != nullptr;
    }
    default: return true;
    }
}

// The physics unit is made before the plan is looked up, so it is there even when no plan step is
// current.
void TactNonHumanoidAnimPlanner::Update(int32_t time)
{
    MakePhysicsUnit(unit);
    const CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    if (animPosQueue.IsEmpty() && unit->IsAlive() && !falling) StancePosition(*plan, false);
    CheckPlanChange();
    PlayDuePositions(time);
    // Keeps a waiting unit supplied with idle animations: Idle returns at once while the last
    // queued position still lies ahead, and draws a new one when it has been reached.
    if (plan->action == kActionWait && time != 0) {
        Idle(time);
        Store(*plan);
    }
}

void TactNonHumanoidAnimPlanner::OnDetach()
{
    if (!skeletalSubject) return;
    skeletalSubject->ClearAll();
    // The next driver starts its assembly afresh, without smoothing toward our last pose.
    skeletalSubject->ResetTimes();
}

void TactNonHumanoidAnimPlanner::OnAttach() { OnDetach(); }

// The move segment and the plan info have to go together with the queue, because both describe
// moves whose positions are in it.
void TactNonHumanoidAnimPlanner::Reset()
{
    NonHumanoidPlannerBase::Reset();
    animPlanInfo.Reset();
    moveSegment.Clear();
}

void TactNonHumanoidAnimPlanner::BeforePhysics(int32_t /*time*/) { MakePhysicsUnit(unit); }

// The flag covers only the time the body is in motion. Once it is cleared here, FallingOrLying has
// to answer from the unit.
void TactNonHumanoidAnimPlanner::AfterPhysics(int32_t time)
{
    falling = false;
    EndUnitPhysics(unit, subject, time);
}

// Runs before each dispatch and each playback, and does work only after a move. lastPN is the
// index of the plan's last step when it was last compared, and a negative one means there is
// nothing to compare with.
void TactNonHumanoidAnimPlanner::CheckPlanChange()
{
    if (animPlanInfo.lastPA != kActionMove || animPlanInfo.lastPN < 0 || !unit) return;
    const int last = unit->planner->Size() - 1;
    const CAtomicPlan* final = unit->planner->GetPlan(last);
    // A plan ending in a fall or in getting up is left to those handlers. lastPN is not advanced
    // here, so the steps added meanwhile are still compared later.
    if (final && (final->action == kActionFall || final->action == kActionStandUp)) return;
    const int cut = FindPlanCut(*unit, moveSegment, animPlanInfo.lastPN);
    if (cut >= 0) CutAt(cut);
    animPlanInfo.lastPN = last;
}

// Ends the queued move at the start of plan step n. The positions after that moment are dropped
// and the last one left is moved to where the unit will be then.
void TactNonHumanoidAnimPlanner::CutAt(int n)
{
    const CAtomicPlan* plan = unit->planner->GetPlan(n);
    if (!plan) return;
    const int32_t at = BattleMs(plan->timeStart);
    animPosQueue.TrimAfter(at, at);
    // Step n and those after it count as unplanned from now on, so Dispatch builds a new segment
    // when step n becomes current.
    animPlanInfo.movePTP = n - 1;
    if (AnimPos* last = animPosQueue.Last()) {
        // The length changes by as much as the arrival, so the start of the motion stays put. A
        // position arriving at 2000 after 600 ms and cut at 1700 gets a length of 300 and still
        // starts at 1400.
        last->length =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{last->length} + at - last->time, INT32_MIN, INT32_MAX));
        last->time = at;
        unit->GetAtomicPlanFieldPosition(*plan, last->unitPosition);
        last->field = plan->field;
        // It may have been handed to the model already, and this makes PlayDuePositions hand it
        // over again with the new end.
        last->changed = true;
        PlaceOnGround(*last, false);
    }
    moveSegment.TrimTo(n);
}

// Divides the segment into near-equal strides and queues one position for each. The places lie on
// the straight line from the first part to the last, while the times and fields come from the
// parts themselves. Nothing is queued for fewer than two parts, a missing move animation, a stride
// that is not positive or a length that is not finite.
void TactNonHumanoidAnimPlanner::PlanMoves()
{
    if (moveSegment.Count() < 2 || !nonHumanoid->GetFolder(NS::kMove)) return;
    const float length = moveSegment.length;
    const CVYXUnit* record = nonHumanoid->GetUnit();
    const float stride = record ? record->GetCombatValues().GetBaseStride() : 0.0f;
    if (!(stride > 0.0f) || !std::isfinite(length)) return;
    const float strides = length / stride;
    // The cap is applied while the value is still a float, since converting one too large for an
    // int is undefined.
    int n = static_cast<int>(std::min(strides, static_cast<float>(MoveSegment::kMaxSteps)));
    // A left-over is spread over the strides until it exceeds kStrideLimit for each, and then one
    // more stride is added. With 2.5 strides n is 2 and each would carry 0.25 more. Testing for 0
    // first keeps the division from running with n at 0.
    if (n == 0 || (strides - static_cast<float>(n)) / static_cast<float>(n) > kStrideLimit) n += 1;
    const SegPart& first = moveSegment.Part(0);
    const jrx::SVec3 toLast = moveSegment.Part(moveSegment.Count() - 1).pos - first.pos;
    const float straight = toLast.Length();
    const jrx::SVec3 along = straight > 0.0f ? toLast * (1.0f / straight) : jrx::SVec3{0.0f, 0.0f, 0.0f};
    int32_t previous = first.time;
    int part = 1;
    for (int k = 1; k <= n; ++k) {
        // Advances to the part containing distance d. It never passes the last part, so rounding
        // at the final stride cannot run off the end, and it needs no restart because d only
        // grows.
        const float d = static_cast<float>(k) * length / static_cast<float>(n);
        while (part < moveSegment.Count() - 1 && moveSegment.Part(part).cumDistance < d) ++part;
        const SegPart& from = moveSegment.Part(part - 1);
        const SegPart& to = moveSegment.Part(part);
        // Share of the way through the part. From a distance of 100 at 1000 ms, with a part 100
        // long ending at 1600, a d of 150 gives 0.5 and a time of 1300. A part of no length would
        // divide by zero, so the plain difference is used.
        const float j = to.distance != 0.0f ? (d - from.cumDistance) / to.distance : d - from.cumDistance;
        // The final stride takes the exact time of its part, so the move ends with the plan and
        // not a rounding error beside it.
        const int32_t time = k == n
                                 ? to.time
                                 : static_cast<int32_t>(std::clamp(
                                       from.time + static_cast<double>(j) * (static_cast<double>(to.time) - from.time),
                                       static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
        // Each position lasts from the arrival of the one before, which leaves no gaps between
        // strides.
        AnimPos& pos = Queue(NS::kMove, first.pos + along * d, to.field, moveSegment.direction, time,
                             static_cast<int32_t>(int64_t{time} - previous), false);
        pos.playSound = true;
        PlaceOnGround(pos, false);
        previous = time;
    }
}

// Replaces the queue by one idle animation starting at `time`, but only once the last queued
// position has been reached, so a motion still under way is not cut off.
void TactNonHumanoidAnimPlanner::Idle(int32_t time)
{
    const AnimPos* last = animPosQueue.Last();
    if (last && last->time > time) return;
    const CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    // The body idles where it was last sent: a unit placed this tick has
    // its stance queued on its field but its body not yet there (a new
    // one's stands at the map's origin).
    const jrx::SVec3 at = last ? last->unitPosition : unit->GetPosition();
    // Such models repeat their move animation on the spot in pieces of 2500 ms. The place was
    // copied above because clearing the queue destroys the position it came from.
    if (nonHumanoid->moveInPlace) {
        animPosQueue.Clear();
        AnimPos& pos =
            Queue(NS::kMove, at, plan->field, plan->stance.dir, time + kMoveInPlaceLength, kMoveInPlaceLength, false);
        pos.soundFlag = 0;
        PlaceOnGround(pos, false);
        return;
    }
    CAnimType* idle = nonHumanoid->GetFolder(NS::kIdle);
    const int count = idle ? idle->GetChildCount() : 0;
    if (count < 1) return;
    int index = 0;
    // The draw is widened by 10 to favour the first animation when idleVariation is off. With 3
    // animations a draw of 10 or less gives 0, 11 gives 1 and 12 gives 2.
    if (count > 1) {
        const int drawn = NRand(TactAnimationRandom(), count + 10);
        index = nonHumanoid->idleVariation ? drawn : std::max(0, drawn - 10);
    }
    // The position arrives when its animation ends, and that is the moment the next Idle gets past
    // its first test.
    const int32_t length = AnimSubject::GetAnimationLength(idle, index);
    animPosQueue.Clear();
    AnimPos& pos = Queue(NS::kIdle, at, plan->field, plan->stance.dir, ClampMs(int64_t{time} + length), length, false);
    SetParamInt(pos.params, kAnimParamType, index);
    pos.soundFlag = 0;
    PlaceOnGround(pos, false);
}

// Queues a turn arriving at `end` if the unit does not already face the plan's direction, and
// returns whether it did. Callers use the answer to shorten the action that follows.
bool TactNonHumanoidAnimPlanner::TurnRecord(const CAtomicPlan& plan, int32_t end, int32_t length)
{
    const AnimPos* last = animPosQueue.Last();
    // The queue is asked first because it holds the direction the body will have by then. The
    // plan's previous stance serves only when nothing is queued.
    const int previous = last ? last->unitDirection : plan.prevStance.dir;
    if (previous == plan.stance.dir) return false;
    const int folder = nonHumanoid->GetFolder(NS::kTurn) ? NS::kTurn : NS::kMove;
    // For a turn the leg parameter carries the side: 0 for a positive difference and 1 otherwise.
    // The alternation goes on from there.
    currentLeg = DirectionDifference(previous, plan.stance.dir) > 0.0f ? 0 : 1;
    jrx::SVec3 position;
    unit->GetFootStepPosition(plan, position);
    AnimPos& pos = Queue(folder, position, plan.targetField, plan.stance.dir, end, length, false);
    pos.playSound = true;
    pos.soundFlag = 0;
    PlaceOnGround(pos, false);
    return true;
}

void TactNonHumanoidAnimPlanner::Turn(const CAtomicPlan& plan)
{
    const SPlanSpan span = PlanSpanOf(plan);
    TurnRecord(plan, span.start + span.length, span.length);
}

// Moves the body to the plan's own field position in the stance animation over the whole step.
void TactNonHumanoidAnimPlanner::Reposition(const CAtomicPlan& plan)
{
    const SPlanSpan span = PlanSpanOf(plan);
    jrx::SVec3 position;
    unit->GetAtomicPlanFieldPosition(plan, position);
    AnimPos& pos =
        Queue(NS::kStance, position, plan.field, plan.stance.dir, span.start + span.length, span.length, false);
    pos.playSound = true;
    pos.soundFlag = 0;
    PlaceOnGround(pos, false);
}

// Raises a weapon, lowers it (`continued`) or aims. Depending on the model, the whole body is
// turned to the target, the whole body plays the animation, or only the upper body does so over
// whatever the rest is doing.
void TactNonHumanoidAnimPlanner::RaiseOrAim(const CAtomicPlan& plan, bool aim, bool continued)
{
    const SPlanSpan span = PlanSpanOf(plan);
    const int folder = aim ? NS::kFireAim : NS::kFireTrans;
    jrx::SVec3 target;
    // Lowering keeps the target of the raise, so that the animation runs back along the same
    // direction. A new target is taken for everything else and when no target was found before,
    // and without a target point the plan's field position serves.
    if (!(continued && animPlanInfo.lastFTE)) {
        animPlanInfo.lastFTE = unit->GetAtomicPlanTargetPoint(plan, target);
        if (!animPlanInfo.lastFTE) unit->GetAtomicPlanFieldPosition(plan, target);
        animPlanInfo.lastFT = target;
    }
    target = animPlanInfo.lastFT;
    const int32_t end = span.start + span.length;
    if (nonHumanoid->animPosAttack) {
        const int chosen = nonHumanoid->GetFolder(static_cast<NS::EFolder>(folder)) ? folder : NS::kMove;
        AnimPos& pos = Queue(chosen, unit->GetPosition(), plan.field, plan.stance.dir, end, span.length, false);
        SetParamInt(pos.params, kAnimParamWeaponDirection, 0);
        SetParamInt(pos.params, kAnimParamWeaponHeight, 0);
        SetParamInt(pos.params, kAnimParamWeaponType,
                    nonHumanoid->GetUnit() ? nonHumanoid->GetUnit()->GetWeaponAnimTypeShoot(plan.stance.stand) : 0);
        SetParamInt(pos.params, kAnimParamWeaponMode, 0);
        // Raising and aiming tilt the body to the target, while lowering brings it back to the
        // ground.
        if (aim || !continued)
            PlaceAlignedTo(pos, target);
        else
            PlaceOnGround(pos, false);
        return;
    }
    const int32_t length = aim ? std::min(span.length, kLongestAim) : span.length;
    // The turn takes the first half of the action. For a raise of 800 ms without an upper-body
    // mask it arrives at 400, the share becomes 0.5, and the raise lasts the 400 ms up to the end.
    float turnShare = 0.0f;
    if (TurnRecord(plan, span.start + length / 2, length / 2) && (!aim || span.length <= kLongestAim))
        turnShare =
            !nonHumanoid->upperBodyMask && nonHumanoid->GetFolder(static_cast<NS::EFolder>(folder)) ? 0.5f : 1.0f;
    CAnimType* fire = nonHumanoid->GetFolder(static_cast<NS::EFolder>(folder));
    if (!fire) return;
    AnimParams params;
    // Worked out before the animation is queued, so that the last position, whose frame it uses,
    // is still the turn or the pose before it.
    AimParams(plan, target, params);
    if (!nonHumanoid->upperBodyMask) {
        const int32_t own = static_cast<int32_t>((1.0f - turnShare) * static_cast<float>(length));
        AnimPos& pos = Queue(folder, unit->GetPosition(), plan.field, plan.stance.dir, end, own, continued);
        // This replaces the whole set, including the leg written by Queue.
        pos.params = params;
        PlaceOnGround(pos, false);
        return;
    }
    PlayUpperBody(fire, &params, span.start, length, aim ? length / 4 : length / 2);
    // The upper body follows the whole body again once a continued raise ends.
    if (continued) PlayUpperBody(nullptr, nullptr, ClampMs(int64_t{span.start} + length), 0, 0);
}

// Expresses the direction from the fire point to the target in the frame of the last queued
// position, since the body will stand that way when the animation plays. That position is placed
// first if needed, because its rotation means nothing before. With an empty queue the frame is the
// identity.
void TactNonHumanoidAnimPlanner::AimParams(const CAtomicPlan& plan, const jrx::SVec3& target, AnimParams& params)
{
    jrx::SVec3 from;
    unit->GetWeaponFirePoint(from, kHandMain);
    jrx::SMat4_4 frame;
    frame.SetIdentity();
    if (AnimPos* last = animPosQueue.Last()) {
        if (!last->computed) PlaceOnGround(*last, false);
        last->bodyRotation.ToMatrix(frame);
    }
    SetAimParams(params, from, target, frame, plan.stance.stand);
}

// Puts a request on queue 1, the upper body, while the positions play on queue 0. What was there
// from `start` on is trimmed first, so the new request does not compete with it. Without params
// the description keeps its defaults.
void TactNonHumanoidAnimPlanner::PlayUpperBody(CAnimType* folder, const AnimParams* params, int32_t start,
                                               int32_t length, int32_t blendIn)
{
    nonHumanoid->TrimQueueAt(start, 1);
    SAnimRequestDesc desc;
    desc.animType = folder;
    if (params) desc.params = *params;
    desc.startTime = AnimSubject::ToAnimTime(start);
    desc.length = AnimSubject::ToAnimTime(length);
    desc.mask = nonHumanoid->upperBodyMask;
    desc.blendToPrev = AnimSubject::ToAnimTime(blendIn);
    skeletalSubject->AddRequest(1, desc, false, false);
}

// Turns if needed, then fires with the whole body or, when the model has an upper-body mask, with
// that part alone. The items held are made to fire in either case, even when the model has no
// animation for it.
void TactNonHumanoidAnimPlanner::Shot(const CAtomicPlan& plan)
{
    const SPlanSpan span = PlanSpanOf(plan);
    const int32_t end = span.start + span.length;
    TurnRecord(plan, span.start + span.length / 2, span.length / 2);
    if (nonHumanoid->moveInPlace)
        PlaceOnGround(Queue(NS::kMove, unit->GetPosition(), plan.field, plan.stance.dir, end, span.length, false),
                      false);
    int folder = NS::kFireShot;
    if (!nonHumanoid->GetFolder(NS::kFireShot)) folder = nonHumanoid->GetFolder(NS::kAttack) ? NS::kAttack : NS::kMove;
    jrx::SVec3 target;
    animPlanInfo.lastFTE = unit->GetAtomicPlanTargetPoint(plan, target);
    if (!animPlanInfo.lastFTE) unit->GetAtomicPlanFieldPosition(plan, target);
    animPlanInfo.lastFT = target;
    AnimPos* shot = nullptr;
    if (!nonHumanoid->upperBodyMask) {
        // Queued before AimParams is called, so that AimParams finds it as the last position,
        // places it on the ground and aims in its frame. No separate placing is needed for it.
        shot = &Queue(folder, unit->GetPosition(), plan.field, plan.stance.dir, end, span.length, false);
        SetParamInt(shot->params, kAnimParamType, 1);
    }
    AnimParams params;
    AimParams(plan, target, params);
    if (shot) {
        // Set again because the aim parameters replace everything stored in the position.
        SetParamInt(params, kAnimParamType, 1);
        shot->params = params;
    } else if (CAnimType* fire = nonHumanoid->GetFolder(NS::kFireShot)) {
        PlayUpperBody(fire, &params, span.start, span.length, span.length / 4);
    }
    PlayHeldItemsFire(*unit, span.start, span.length);
}

// Gives a needed turn the first three tenths and the blow the rest. Of 1000 ms the turn takes 300
// and the attack the 700 up to the end; without a turn the attack lasts all of it. A model without
// an attack animation does nothing, not even the turn.
void TactNonHumanoidAnimPlanner::Melee(const CAtomicPlan& plan)
{
    if (!nonHumanoid->GetFolder(NS::kAttack)) return;
    const SPlanSpan span = PlanSpanOf(plan);
    const int32_t end = span.start + span.length;
    const int32_t turnLength = static_cast<int32_t>(int64_t{span.length} * 3 / 10);
    const bool turned = TurnRecord(plan, span.start + turnLength, turnLength);
    jrx::SVec3 position;
    unit->GetAtomicPlanFieldPosition(plan, position);
    const int32_t length = turned ? span.length - turnLength : span.length;
    AnimPos& pos = Queue(NS::kAttack, position, plan.field, plan.stance.dir, end, length, false);
    SetParamInt(pos.params, kAnimParamType, 0);
    PlaceOnGround(pos, false);
}

bool TactNonHumanoidAnimPlanner::FallingOrLying() const { return IsFallingOrLying(unit, falling); }

// Plays a fall by animation where physics is not used: the death animation, or getting up played
// backwards for models without one. It does nothing while the unit is falling or lying, or when
// the model has neither.
void TactNonHumanoidAnimPlanner::AnimatedFall(int32_t start, int32_t length)
{
    const CAtomicPlan* plan = CurrentPlan();
    if (!plan || FallingOrLying()) return;
    int folder = NS::kDeath;
    bool inverted = false;
    if (!nonHumanoid->GetFolder(NS::kDeath)) {
        folder = NS::kStandUp;
        inverted = true;
    }
    if (!nonHumanoid->GetFolder(static_cast<NS::EFolder>(folder))) return;
    if (const AnimPos* last = animPosQueue.Last()) {
        if (last->animType == nonHumanoid->GetFolder(NS::kDeath) && last->inverted && last->time > start &&
            last->length > 0) {
            const double left = static_cast<double>(int64_t{last->time} - start) / last->length;
            start = ClampMs(int64_t{start} - static_cast<int64_t>(std::clamp(left, 0.0, 1.0) * length));
        }
    }
    // What was playing and what was queued both have to go, or the body would carry on with its
    // old motion during the fall.
    if (CAnimQueue* queue = skeletalSubject->GetQueue(0)) queue->Clear(true);
    animPosQueue.Clear();
    animPlanInfo.Reset();
    jrx::SVec3 root;
    subject->GetRootPosition(root);
    // Two positions at the root's present place, one of length 0 at the start and one at the end,
    // form the pair that HandOver needs to play the fall between them.
    PlaceOnGround(Queue(folder, root, plan->field, plan->stance.dir, start, 0, inverted), false);
    PlaceOnGround(
        Queue(folder, root, plan->field, plan->stance.dir, ClampMs(int64_t{start} + length), length, inverted), false);
    if (CUnitFallMng* fall = unit->GetFallMng()) fall->fallState = CUnitFallMng::kFalling;
    falling = true;
}

// A dying unit falls by physics when it has a root bone and its fall is shown, otherwise by
// animation. A model without a getting-up animation gets the ragdoll in both cases.
void TactNonHumanoidAnimPlanner::Collapse(int32_t time)
{
    if (FallingOrLying()) return;
    CUnitFallMng* fall = unit->GetFallMng();
    const bool physics = subject->HasBone(0) && fall && fall->IsFallShown();
    if (!physics && nonHumanoid->GetFolder(NS::kStandUp)) {
        AnimatedFall(time, kFallLength);
        return;
    }
    const int32_t start = PlanSpanOf(*CurrentPlan()).start;
    // Older physics from the start of the step on is cut, so that the ragdoll begins on its own.
    if (CAnimQueue* queue = skeletalSubject->GetPhysicsQueue()) queue->CutAt(AnimSubject::ToAnimTime(start));
    StartRagdoll(*skeletalSubject, start, false);
    falling = true;
}

// Chooses between physics and animation as Collapse does, but starts now and not at the start of
// the plan step, and takes a push from the plan's fall parameters into account.
void TactNonHumanoidAnimPlanner::KnockDown(const CAtomicPlan& plan)
{
    if (FallingOrLying()) return;
    CUnitFallMng* fall = unit->GetFallMng();
    const bool physics = subject->HasBone(0) && fall && fall->IsFallShown();
    if (!physics && nonHumanoid->GetFolder(NS::kStandUp)) {
        AnimatedFall(Now(), kFallLength);
        return;
    }
    const CFallParam* push = plan.GetFallParam();
    // The push is capped at 5, and without parameters it is 0. At 0.1 or below the body just goes
    // limp where it stands.
    const float strength = push ? std::min(push->strengthOfImpulse, 5.0f) : 0.0f;
    const int32_t now = Now();
    if (strength > 0.1f) {
        ApplyHit(now, push->sourceOfImpulse, push->hitBoneId, strength);
    } else {
        StartRagdoll(*skeletalSubject, now, false);
    }
    falling = true;
}

// A body already falling can still be pushed, but a hit without strength is ignored then.
void TactNonHumanoidAnimPlanner::ApplyHit(int32_t time, const jrx::SVec3& position, int bone, float strength)
{
    if (!subject || !skeletalSubject || (falling && strength <= 0.0f)) return;
    PushBone(*subject, *skeletalSubject, bone, position, strength, time, ClampMs(int64_t{time} + kHitRecovery), true);
}

// Gives the index of the getting-up animation that best fits the body at `time`, or -1 when the
// model has none or the matcher finds none. `root` is written only once the first test is passed,
// so it must not be relied on after an early return.
int TactNonHumanoidAnimPlanner::MatchStandUp(int32_t time, jrx::SVec3& root, int32_t& timeOffset) const
{
    CAnimType* standUp = nonHumanoid->GetFolder(NS::kStandUp);
    if (!standUp || standUp->GetChildCount() == 0) return -1;
    const PoseMatcher matcher(*nonHumanoid, "bo_spine1", "bo_spine2hrudnik", "bo_spine3ramena");
    // The skeleton is brought to `time` first, because both the root and the match read its
    // current pose.
    skeletalSubject->Update(AnimSubject::ToAnimTime(time), false, false);
    subject->GetRootPosition(root);
    float distance = 0.0f;
    return matcher.Match(*nonHumanoid, standUp, distance, timeOffset);
}

// Brings the body from where it lies to the plan's field over the step. After a physical fall the
// animation is matched to the pose in which the body came to rest; otherwise two positions lead
// from the root to the field.
void TactNonHumanoidAnimPlanner::GetUp(const CAtomicPlan& plan)
{
    CUnitFallMng* fall = unit->GetFallMng();
    if (fall) fall->fallState = CUnitFallMng::kGettingUp;
    const SPlanSpan span = PlanSpanOf(plan);
    const int32_t s = span.start;
    const int32_t l = span.length;
    jrx::SVec3 position;
    unit->GetAtomicPlanFieldPosition(plan, position);
    const int stance = nonHumanoid->GetFolder(NS::kStance) ? NS::kStance : NS::kMove;
    if (subject->IsPhysicsActiveAt(s)) {
        animPosQueue.Clear();
        if (CAnimQueue* queue = skeletalSubject->GetQueue(0)) queue->Clear(true);
        // Placed at once, since the target pose for PlayStandUp is copied from its rotation and
        // height below.
        AnimPos& pos = Queue(stance, position, plan.field, plan.stance.dir, s + l, 0, false);
        PlaceOnGround(pos, false);
        jrx::SVec3 root;
        int32_t offset = 0;
        const int type = MatchStandUp(s + l / 8, root, offset);
        if (type >= 0) {
            // PlayStandUp takes over the motion, and this keeps PlayDuePositions from handing over
            // the same position on top of it.
            pos.processed = true;
            NS::SPose pose;
            pose.bodyRotation = pos.bodyRotation;
            pose.unitPosition = pos.unitPosition;
            nonHumanoid->PlayStandUp(type, root, 0.0f, pose, s + l / 8 + offset, l - l / 8);
        } else {
            HandOverSingle(pos);
        }
        // Physics runs on past the start of the animation so that the two overlap. For a step of
        // 800 ms the pose is matched at 100 and physics ends at 200.
        if (CAnimQueue* physics = skeletalSubject->GetPhysicsQueue())
            physics->CutAt(AnimSubject::ToAnimTime(s + l / 4));
        falling = false;
        return;
    }
    if (CAnimQueue* queue = skeletalSubject->GetQueue(0)) queue->Clear(true);
    animPosQueue.Clear();
    animPlanInfo.Reset();
    const int folder = nonHumanoid->GetFolder(NS::kDeath) ? NS::kDeath : NS::kStandUp;
    jrx::SVec3 root;
    subject->GetRootPosition(root);
    PlaceOnGround(Queue(folder, root, plan.field, plan.stance.dir, s, 0, false), false);
    PlaceOnGround(Queue(folder, position, plan.field, plan.stance.dir, s + l, l, false), false);
    falling = false;
}

// Drops all physics and, for a unit on its way down or lying, puts a very short animated fall in
// its place so that it stays on the ground.
void TactNonHumanoidAnimPlanner::ResetPhysics()
{
    if (skeletalSubject)
        if (CAnimQueue* queue = skeletalSubject->GetPhysicsQueue()) queue->Clear(true);
    if (!FallingOrLying()) return;
    // AnimatedFall refuses a unit that is falling or lying, so the flag and the state are cleared
    // before the call. If no animation could be played, the old state is put back afterwards.
    falling = false;
    CUnitFallMng* fall = unit ? unit->GetFallMng() : nullptr;
    const int32_t state = fall ? fall->fallState : 0;
    if (fall) fall->fallState = CUnitFallMng::kNormal;
    // Ending at the present moment, the 3 ms fall is over as soon as it is queued, so the body
    // shows its last pose.
    AnimatedFall(ClampMs(int64_t{Now()} - 3), 3);
    if (fall && !falling) fall->fallState = state;
}

bool TactNonHumanoidAnimPlanner::GetStandUpDirection(int32_t time, int& direction)
{
    return UnitStandUpDirection(unit, subject, time, nonHumanoid->GetFolder(NS::kStandUp) != nullptr, direction);
}

void TactNonHumanoidAnimPlanner::PlaySound(AnimPos& pos)
{
    // PlayDuePositions passes the same position on many updates, and soundPlayed keeps its sound
    // from starting each time.
    if (pos.playSound && !pos.soundPlayed) PlayGroundSound(*unit, pos.field, pos.materialIndex, pos.soundPlayed);
}

// Plays a position that has no neighbour: start and end are the same place and rotation, so only
// the animation runs.
void TactNonHumanoidAnimPlanner::HandOverSingle(AnimPos& pos)
{
    if (!pos.computed) PlaceOnGround(pos, false);
    pos.processed = true;
    pos.changed = false;
    const int32_t start = ClampMs(int64_t{pos.time} - pos.length);
    nonHumanoid->TrimQueueAt(start, 0);
    AnimParams params = pos.params;
    SetParamFloat(params, kStepLength, static_cast<float>(kSingleStep));
    nonHumanoid->PlayPhysicsRecovery(pos.animType, params, start, std::max(pos.length, 0), pos.unitPosition,
                                     pos.unitPosition, pos.bodyRotation, pos.bodyRotation, pos.inverted, pos.mask,
                                     jrx::SQuat{0, 0, 0, 1}, pos.rearRotation);
}

// Plays the motion from a to b on the body's queue, replacing what was there from its start on.
// Both are placed first because their heights and rotations are the ends of that motion.
void TactNonHumanoidAnimPlanner::HandOver(AnimPos& a, AnimPos& b)
{
    if (!a.computed) PlaceOnGround(a, false);
    if (!b.computed) PlaceOnGround(b, false);
    const int32_t start = ClampMs(int64_t{b.time} - b.length);
    // The earlier position ends exactly where the motion to the next begins, whatever arrival it
    // was queued with.
    a.time = start;
    nonHumanoid->TrimQueueAt(start, 0);
    CAnimType* stance = nonHumanoid->GetFolder(NS::kStance);
    CAnimType* death = nonHumanoid->GetFolder(NS::kDeath);
    AnimParams params = b.params;
    // Death animations are kept out of the stance blend and are played as they are.
    const bool blend = stance && nonHumanoid->stanceBlend && a.animType != death && b.animType != death;
    const float distance = (b.unitPosition - a.unitPosition).Length();
    if (blend && (a.animType == stance || b.animType == stance)) {
        // Into or out of the stance the body blends from A's animation into B's.
        if (b.animType == stance) {
            const CVYXUnit* record = nonHumanoid->GetUnit();
            // Going into the stance, the step length is the unit's base stride and not the
            // distance. Leaving it, the real distance is used.
            SetParamFloat(params, kStepLength, record ? record->GetCombatValues().GetBaseStride() : 0.0f);
            // A position whose parameters were replaced by aim parameters has no leg of its own,
            // and 2 is used then.
            SetParamInt(params, kStepLeg, GetParamInt(b.params, kStepLeg, 2));
        } else {
            SetParamFloat(params, kStepLength, distance);
        }
        nonHumanoid->PlayPhysicsRecoveryBlend(a.animType, a.params, b.animType, params, start, std::max(b.length, 0),
                                              a.unitPosition, b.unitPosition, a.bodyRotation, b.bodyRotation, 0, b.mask,
                                              a.rearRotation, b.rearRotation);
    } else {
        SetParamFloat(params, kStepLength, distance);
        nonHumanoid->PlayPhysicsRecovery(b.animType, params, start, std::max(b.length, 0), a.unitPosition,
                                         b.unitPosition, a.bodyRotation, b.bodyRotation, b.inverted, b.mask,
                                         a.rearRotation, b.rearRotation);
    }
    a.processed = b.processed = true;
    a.changed = b.changed = false;
}

// Plays the sounds due, drops the positions that are past and hands over up to two motions: the
// current one and the next, so that the model has its following motion before it is needed.
void TactNonHumanoidAnimPlanner::PlayDuePositions(int32_t time)
{
    if (!unit || !nonHumanoid) return;
    for (int i = 0; i < animPosQueue.Count(); ++i) {
        AnimPos& pos = *animPosQueue.At(i);
        const bool due = pos.time <= time;
        // The first position still ahead gets its sound early, within kSoundLead of its arrival,
        // and the loop ends there because those behind it come later.
        if (due || int64_t{pos.time} - time < kSoundLead) PlaySound(pos);
        if (!due) break;
    }
    if (animPosQueue.Count() == 1) {
        AnimPos& pos = *animPosQueue.At(0);
        // A lone position waits until its motion is to begin. A pair needs no such wait.
        if ((!pos.processed || pos.changed) && int64_t{time} >= int64_t{pos.time} - pos.length) HandOverSingle(pos);
        return;
    }
    for (int dropped = 0; dropped < kMaxDropped && animPosQueue.Count() > 2; ++dropped) {
        // The front goes only when the one behind it is past as well, since the first two must
        // enclose the present. With arrivals at 100, 200 and 300 and a time of 250, the first is
        // dropped and the motion from 200 to 300 remains.
        if (animPosQueue.At(1)->time >= time) break;
        animPosQueue.PopFront();
    }
    for (int pair = 0; pair < 2 && pair + 1 < animPosQueue.Count(); ++pair) {
        AnimPos& a = *animPosQueue.At(pair);
        AnimPos& b = *animPosQueue.At(pair + 1);
        if (!b.processed || b.changed) HandOver(a, b);
    }
}

// Moves the planner to another model without losing its queue. The animations belong to the old
// model, so their names are noted while the pointers are still in place and are then looked up in
// the new one.
void TactNonHumanoidAnimPlanner::Rebind(NonHumanoidAnimSubject* newSubject, TactUnit* owner)
{
    subject = newSubject;
    unitSubject = newSubject;
    nonHumanoid = newSubject;
    skeletalSubject = newSubject ? newSubject->GetSkeletalSubject() : nullptr;
    unit = owner;
    for (int i = 0; i < animPosQueue.Count(); ++i) {
        AnimPos& pos = *animPosQueue.At(i);
        if (pos.animTypeName.GetLength() == 0 && pos.animType) pos.animTypeName = pos.animType->GetName();
    }
    ResolveLoadedPositions();
}

// Touches only positions that have a name waiting for an animation or a mask; the others keep what
// they point to.
void TactNonHumanoidAnimPlanner::ResolveLoadedPositions()
{
    const CSkeletonType* type = skeletalSubject ? skeletalSubject->GetSkeletonType() : nullptr;
    for (int i = 0; i < animPosQueue.Count(); ++i) {
        AnimPos& pos = *animPosQueue.At(i);
        if (pos.animTypeName.GetLength() > 0 || pos.maskName.GetLength() > 0) pos.Resolve(type);
    }
}

int TactNonHumanoidAnimPlanner::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                          int groupMask)
{
    // The two locals are views of the members in the form the archive takes, so they hold no state
    // of their own and are needed only during this call.
    NonHumanoidPlanInfo info{&animPlanInfo};
    PlannerQueueRecord<AnimPos> queue{animPosQueue, "AnimPosQueue", "animPoses"};
    // The quoted names identify the fields in the archive, and changing one would cut the link to
    // data stored under it.
    return jrx::MDSRecordOf(this, flags, archive, "TactNonHumanoidAnimPlanner", fieldName, groupMask,
                            jrx::MDSField("currentLeg", currentLeg), jrx::MDSField("falling", falling),
                            jrx::MDSRecordField("animPlanInfo", info), jrx::MDSRecordField("moveSegment", moveSegment),
                            jrx::MDSRecordField("animPosQueue", queue));
}

// The leg is checked because Queue flips it between 0 and 1 with an exclusive or, which would
// carry a wrong value along. Empty places must be removed before the lookup, since that
// dereferences every position.
void TactNonHumanoidAnimPlanner::OnAfterLoad(int)
{
    currentLeg = LoadedLeg(currentLeg, "TactNonHumanoidAnimPlanner");
    animPosQueue.RemoveEmpty();
    ResolveLoadedPositions();
}
