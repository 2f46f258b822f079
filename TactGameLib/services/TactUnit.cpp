#include "TactGameLib/services/TactUnit.h"

#include <map>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/animation/AnimSubject.h"

namespace {

TTick CurrentTick() { return TactGame::Exists() ? static_cast<TTick>(TactGame::GetTactGame()->gameTick) : 0; }

}  // namespace

TactUnitPlanner::TactUnitPlanner(TactUnit& owner)
    : plan(&owner), taskList(&plan), current(&owner, nullptr, nullptr, nullptr), unit(owner)
{}

void TactUnitPlanner::ResetPlan()
{
    plan.Clear();
    current.planIndex = plan.beginIndex;
    planned.planIndex = plan.beginIndex;
}

void TactUnitPlanner::SetField(const SFieldId& field, int32_t direction)
{
    plan.Clear();
    current.field = current.targetField = field;
    current.stance.dir = direction;
    current.shapeId = unit.defaultShapeId;
    current.tick = CurrentTick();
    AppendWaitForOrders();
    current.planIndex = plan.GetLastIndex();
    CopyCurrentToPlanned();
}

void TactUnitPlanner::ForgetPlanAndField()
{
    plan.Clear();
    current.field = current.targetField = SFieldId{};
    current.planIndex = plan.beginIndex;
    CopyCurrentToPlanned();
}

void TactUnitPlanner::NotifyStepBegin(int index)
{
    const CAtomicPlan* step = GetPlan(index);
    if (!step) return;
    current.planIndex = index;
    current.tick = step->timeStart;
    current.stance.dir = step->stance.dir;
    const TactGame* game = TactGame::GetTactGame();
    if (UnitAnimSubject* subject = unit.GetSubject(); subject && game)
        subject->NotifyDriver(PlanTicksToMs(step->timeStart, game->baseTickLength));
}

bool TactUnitPlanner::IsBusy() const
{
    const UnitPredictData& data = unit.placed && unit.IsInPlayerSquad() ? planned : current;
    const CAtomicPlan* step = plan.GetAt(data.planIndex);
    if (!step) return false;
    const TTick end = step->GetTimeEnd();
    const TTick next = AddTime(data.tick, 1);
    if (end == kTickNever) return step->timeStart == next;
    if (end != next) return true;
    const CAtomicPlan* following = plan.GetAt(data.planIndex + 1);
    return following && following->action != kActionUndefined && following->action != kActionWaitForOrders;
}

void TactUnitPlanner::ReleaseAll()
{
    for (const CAtomicPlan& step : plan.atomicPlans) step.Release(unit);
    RecordUnitCall("TactUnitPlanner ReleaseAll", unit.id);
}

void TactUnitPlanner::ReserveAll()
{
    for (const CAtomicPlan& step : plan.atomicPlans) step.Reserve(unit);
    RecordUnitCall("TactUnitPlanner ReserveAll", unit.id);
}

CAtomicPlan& TactUnitPlanner::AppendStep(int32_t action, TTick length)
{
    const CAtomicPlan* last = plan.Last();
    const TTick start = last && last->GetTimeEnd() != kTickNever ? last->GetTimeEnd() : current.tick;
    const SFieldId field = last ? last->targetField : current.targetField;
    SStance stance = last ? last->stance : current.stance;
    stance.move = 0;
    const int32_t shape = last ? last->shapeId : current.shapeId;
    CAtomicPlan step;
    step.Init(action, start, length, nullptr, stance, stance, field, field, shape, shape, false, false);
    plan.Append(std::move(step));
    return *plan.Last();
}

void TactUnitPlanner::TruncateAtNextTick(bool /*cutTasks*/)
{
    plan.TruncateAfter(AddTime(CurrentTick(), 1));
    if (CAtomicPlan* last = plan.Last(); last && last->GetTimeEnd() == kTickNever)
        last->SetEnd(AddTime(CurrentTick(), 1), unit);
    RecordUnitCall("TactUnitPlanner TruncateAtNextTick", unit.id);
}

void TactUnitPlanner::CutPlan(bool append, bool cutTasks)
{
    if (!append) TruncateAtNextTick(cutTasks);
}

bool TactUnitPlanner::ChangeStance(int32_t standStance)
{
    RecordUnitCall(("TactUnitPlanner ChangeStance " + std::to_string(standStance)).c_str(), unit.id);
    return true;
}

bool TactUnitPlanner::ChangeStanceToWaiting() { return ChangeStance(unit.planingStandStanceMode); }

void TactUnitPlanner::AppendWait(TTick ticks) { AppendStep(kActionWait, ticks); }

void TactUnitPlanner::AppendWaitForOrders()
{
    if (const CAtomicPlan* last = plan.Last(); last && last->GetTimeEnd() == kTickNever) return;
    AppendStep(kActionWaitForOrders, kTickNever);
}

void TactUnitPlanner::AppendDying() { RecordUnitCall("TactUnitPlanner AppendDying", unit.id); }

void TactUnitPlanner::AppendDead() { RecordUnitCall("TactUnitPlanner AppendDead", unit.id); }

std::string TactUnitPlanner::DescribePlan() const
{
    return "step " + std::to_string(current.planIndex) + " of " + std::to_string(Size());
}

bool CUnitFallMng::CanUsePhysics() const
{
    const TactGame* game = TactGame::GetTactGame();
    const UnitAnimSubject* subject = unit.GetSubject();
    return unit.placed && game && !game->debugInfo.noPhysicsFalls && subject && subject->HasBone(0) &&
           (unit.IsInPlayerSquad() || unit.GetVisMng()->IsSeenByPlayer());
}

void CUnitFallMng::StartFall()
{
    state = kFalling;
    lastValidPosition = unit.GetPosition();
}

bool CUnitFallMng::AcceptRootPosition(const jrx::SVec3& position)
{
    if (acceptor && !acceptor(position)) return false;
    lastValidPosition = position;
    return true;
}

namespace {

std::map<const TactUnit*, SBodyPartSight>& Sights()
{
    static std::map<const TactUnit*, SBodyPartSight> sights;
    return sights;
}

}  // namespace

SBodyPartSight& BodyPartSightOf(const TactUnit& unit) { return Sights()[&unit]; }

void ResetBodyPartSight() { Sights().clear(); }

int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& /*eyes*/)
{
    SBodyPartSight& sight = BodyPartSightOf(target);
    ++sight.partTests;
    return sight.visibleParts;
}

void CUnitFallMng::RequestFall(const jrx::SVec3& source, float strength)
{
    fallRequest = true;
    requestedSource = source;
    requestedStrength = strength;
    RecordUnitCall("CUnitFallMng RequestFall", unit.id);
}
