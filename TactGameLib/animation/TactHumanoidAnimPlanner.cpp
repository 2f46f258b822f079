/*
 * Drives a humanoid's animation from its tactical plan. Notify hands the current plan step to the
 * handler for its action and then remembers the step, while Update keeps the queued footsteps
 * running and lets a waiting unit idle. Both first check whether the plan changed under a move
 * already queued, and the queue is then cut or its last step carried on. That check relies on
 * animPlanInfo and moveSegment describing the same move as footStepQueue, so whatever changes one
 * has to keep the others in line.
 */
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/animation/TactPlannerCommon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/types/AnimType.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/streams/MDSRecord.h"

TactHumanoidAnimPlanner::TactHumanoidAnimPlanner(HumanoidAnimSubject* subjectToDrive, TactUnit* owner)
    : HumanoidPlannerBase(subjectToDrive), unit(owner)
{}

int32_t TactHumanoidAnimPlanner::Now() const { return UnitAnimTime(unit); }

CAtomicPlan* TactHumanoidAnimPlanner::PlanAt(int index) const { return unit ? unit->planner->GetPlan(index) : nullptr; }

// The gate for Notify and Update: a result other than null also means that unit, humanoidSubject,
// humanoid and the battle exist, which the code after it uses without testing again.
CAtomicPlan* TactHumanoidAnimPlanner::CurrentPlan() const
{
    if (!unit || !humanoidSubject || !humanoid || !TactGame::GetTactGame()) return nullptr;
    return PlanAt(unit->planner->current.planIndex);
}

CAnimType* TactHumanoidAnimPlanner::Slot(int slot) const
{
    return humanoidSubject ? humanoidSubject->GetSlot(slot) : nullptr;
}

void TactHumanoidAnimPlanner::StorePlanInfo(const CAtomicPlan& plan)
{
    animPlanInfo.lastPA = plan.action;
    animPlanInfo.lastDir = plan.stance.dir;
    animPlanInfo.lastMS = plan.stance.moveStyle;
}

// The order matters. CheckPlanChange reads lastPA as left by the step handled before, so
// StorePlanInfo may only overwrite it afterwards. When a handler reports false, the old record
// stays.
void TactHumanoidAnimPlanner::Notify(int32_t time)
{
    CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    if (footStepQueue.IsEmpty()) {
        PlaceStanceFeet(*plan, false);
        PlayDueFootSteps(time);
    }
    CheckPlanChange(time);
    if (Dispatch(*plan, time)) StorePlanInfo(*plan);
}

bool TactHumanoidAnimPlanner::Dispatch(CAtomicPlan& plan, int32_t time)
{
    switch (plan.action) {
    case kActionWait: Idle(time); return true;
    case kActionDying: Collapse(time); return true;
    case kActionMove: return PlanMove(unit->planner->current.planIndex);
    case kActionRotate:
        TurnForPlan(plan, PlanSpanOf(plan).start, PlanSpanOf(plan).length, plan.stance.attack != 1);
        return true;
    case kActionEquip: Equip(plan); return true;
    case kActionMoveEnd: Reposition(plan); return true;
    case kActionReserved10: PlaceStanceFeet(plan, true); return true;
    case kActionUseDoor: Operate(plan); return true;
    case kActionFall: KnockDown(plan); return true;
    case kActionStandUp: GetUp(plan); return true;
    case kActionStandToKneel: StandToKneel(plan); return true;
    case kActionKneelToStand: KneelToStand(plan); return true;
    case kActionKneelToProne: KneelToLie(plan); return true;
    case kActionProneToKneel: LieToKneel(plan); return true;
    case kActionDeploy: RaiseOrAim(plan, false, false); return true;
    case kActionUndeploy: RaiseOrAim(plan, false, true); return true;
    case kActionAim: RaiseOrAim(plan, true, false); return true;
    case kActionItemUse: return Attack(plan);
    case kPlanRecentre: Recentre(plan); return true;
    // Actions without a handler still count as handled, so lastPA moves on and CheckPlanChange no
    // longer takes the unit for a moving one.
    default: return true;
    }
}

void TactHumanoidAnimPlanner::Update(int32_t time)
{
    MakePhysicsUnit(unit);
    CAtomicPlan* plan = CurrentPlan();
    if (!plan) return;
    if (footStepQueue.IsEmpty()) PlaceStanceFeet(*plan, false);
    // Comes before the due steps are played, so that footsteps cut by a changed plan are not
    // played first. Apart from waiting, actions are not started from here but by Notify.
    CheckPlanChange(time);
    PlayDueFootSteps(time);
    if (plan->action == kActionWait && time != 0) {
        Idle(time);
        StorePlanInfo(*plan);
    }
}

void TactHumanoidAnimPlanner::OnDetach()
{
    if (!skeletalSubject) return;
    skeletalSubject->ClearAll();
    // The next driver starts its assembly afresh, without smoothing toward our last pose.
    skeletalSubject->ResetTimes();
}

void TactHumanoidAnimPlanner::OnAttach()
{
    if (skeletalSubject) skeletalSubject->ClearAll();
    if (!unit || !unit->placed) return;
    // The empty queue makes Notify place the feet for the current stance. The reset record has
    // lastPA 0 and lastPN -1, so the change check returns at once instead of comparing with a
    // segment from before.
    footStepQueue.Clear();
    animPlanInfo.Reset();
    Notify(Now());
}

void TactHumanoidAnimPlanner::Reset()
{
    HumanoidPlannerBase::Reset();
    animPlanInfo.Reset();
    numStepsInSegment = 0;
    moveSegment.Clear();
}

void TactHumanoidAnimPlanner::BeforePhysics(int32_t /*time*/) { MakePhysicsUnit(unit); }

void TactHumanoidAnimPlanner::AfterPhysics(int32_t time)
{
    falling = false;
    EndUnitPhysics(unit, subject, time);
}

// Only matters while the last handled step was a move. With lastPN 7 and a plan now 10 steps long,
// last is 9: if the covered steps still match, the move goes on past its planned end. If they do
// not, the queue is cut at the first step that differs.
void TactHumanoidAnimPlanner::CheckPlanChange(int32_t time)
{
    if (animPlanInfo.lastPA != kActionMove || animPlanInfo.lastPN < 0 || !unit) return;
    const int last = unit->planner->Size() - 1;
    const int cut = FindPlanCut(*unit, moveSegment, animPlanInfo.lastPN);
    if (cut >= 0)
        CutQueueAt(cut);
    else if (cut == kPlanMatches && last > animPlanInfo.lastPN)
        ContinueLastStep(time);
    animPlanInfo.lastPN = last;
}

// The last queued step was laid out as the end of the move. Now that another move step follows, it
// is placed again to lead into that step's direction and style, and movePTS is cleared because the
// move no longer ends there. If the next step is not a move, the stop stands.
void TactHumanoidAnimPlanner::ContinueLastStep(int32_t time)
{
    const CAtomicPlan* planned = PlanAt(animPlanInfo.movePTP);
    const CAtomicPlan* next = PlanAt(animPlanInfo.movePTP + 1);
    FootStep* step = footStepQueue.Last();
    if (!planned || !next || next->action != kActionMove || !step) return;
    if (int64_t{RecordTime(*step)} - static_cast<int32_t>(step->length) < time) ClearQueue(0);
    step->moveDirKind = next->stance.moveStyle;
    step->moveStyle = next->stance.move;
    step->stance = next->stance.stand;
    step->unitDirection = planned->stance.dir;
    humanoidSubject->PlaceStepByCode(*step, next->stance.dir, next->stance.moveStyle, true);
    step->changed = true;
    animPlanInfo.movePTS = false;
}

// Makes the queued footsteps end when plan step n starts. For a cut at 5000 ms, a footstep
// starting at 5200 is dropped, and one running from 4700 to 5300 stays but is shortened to end at
// 5000 with a length of 300.
void TactHumanoidAnimPlanner::CutQueueAt(int n)
{
    const CAtomicPlan* plan = PlanAt(n);
    if (!plan) return;
    const int32_t at = BattleMs(plan->timeStart);
    while (FootStep* last = footStepQueue.Last()) {
        // The record time less the length is the start of the footstep. It is computed in 64 bits
        // so that extreme times cannot overflow.
        if (int64_t{RecordTime(*last)} - static_cast<int32_t>(last->length) <= at) break;
        footStepQueue.PopBack();
    }
    // Set even if no footstep is left to adjust, so that step n no longer counts as planned.
    animPlanInfo.movePTP = n - 1;
    const int count = footStepQueue.Count();
    // Two footsteps are needed because the new length is measured from the end of the previous
    // one.
    if (count >= 2) {
        FootStep& last = *footStepQueue.At(count - 1);
        const FootStep& previous = *footStepQueue.At(count - 2);
        last.endTime = AnimSubject::ToAnimTime(at);
        last.length = AnimSubject::ToAnimTime(static_cast<int32_t>(int64_t{at} - RecordTime(previous)));
        currentLeg = HumanoidAnimSubject::LegOf(last);
        unit->GetAtomicPlanFieldPosition(*plan, last.unitPosition);
        const float dir = DirectionDegrees(moveSegment.direction);
        // If step n is itself a move, the foot is placed for a turn from the old direction into
        // the new one. Otherwise both directions are the same and the footstep keeps its own
        // style.
        const bool toward = plan->action == kActionMove && plan->stance.dir >= 0;
        humanoidSubject->PlaceStep(last, dir, toward ? DirectionDegrees(plan->stance.dir) : dir,
                                   toward ? plan->stance.moveStyle : last.moveDirKind, toward);
        last.changed = true;
        // The shortened step used its own leg, so the other leg is next.
        currentLeg ^= 1;
    }
    // Has to come last: a cut before startPlan clears the segment and sets its direction to -1,
    // and the placing above still needs the old direction.
    moveSegment.TrimTo(n);
}

// Moves the planner to another subject and owner while keeping its queued footsteps. The animation
// types they point to were found for the former skeleton, so they are looked up again by name in
// the new one.
void TactHumanoidAnimPlanner::Rebind(HumanoidAnimSubject* newSubject, TactUnit* owner)
{
    subject = newSubject;
    humanoidSubject = newSubject;
    humanoid = newSubject ? newSubject->GetHumanoid() : nullptr;
    skeletalSubject = humanoid;
    unit = owner;
    for (int i = 0; i < footStepQueue.Count(); ++i) {
        FootStep& step = *footStepQueue.At(i);
        // Names must be filled in before ResolveLoadedSteps, which passes over steps without one.
        if (step.animTypeName.GetLength() == 0 && step.animType) step.animTypeName = step.animType->GetName();
    }
    ResolveLoadedSteps();
}

void TactHumanoidAnimPlanner::ResolveLoadedSteps()
{
    const CSkeletonType* type = humanoid ? humanoid->GetSkeletonType() : nullptr;
    for (int i = 0; i < footStepQueue.Count(); ++i) {
        FootStep& step = *footStepQueue.At(i);
        if (step.animTypeName.GetLength() > 0) step.ResolveAnimType(type);
    }
}

// The subject and unit pointers are not part of the record, so a loaded planner has to be given
// them separately, as Rebind does.
int TactHumanoidAnimPlanner::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                       int groupMask)
{
    PlannerQueueRecord<FootStep> queue{footStepQueue, "FootStepQueue", "footSteps"};
    return jrx::MDSRecordOf(
        this, flags, archive, "TactHumanoidAnimPlanner", fieldName, groupMask,
        jrx::MDSField("numStepsInSegment", numStepsInSegment), jrx::MDSField("nextDirection", nextDirection),
        jrx::MDSField("nextMoveStyle", nextMoveStyle), jrx::MDSField("currentLeg", currentLeg),
        jrx::MDSField("falling", falling), jrx::MDSRecordField("animPlanInfo", animPlanInfo),
        jrx::MDSRecordField("moveSegment", moveSegment), jrx::MDSRecordField("footStepQueue", queue));
}

void TactHumanoidAnimPlanner::OnAfterLoad(int)
{
    currentLeg = LoadedLeg(currentLeg, "TactHumanoidAnimPlanner");
    // Empty entries go first, so that only the footsteps that remain are resolved.
    footStepQueue.RemoveEmpty();
    ResolveLoadedSteps();
}
