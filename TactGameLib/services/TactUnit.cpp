#include "TactGameLib/services/TactUnit.h"

#include "VyxLib/animation/AnimSubject.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/AttackParam.h"

namespace {

void RecordFor(const char* what, int32_t unitId)
{
    if (tactstandin::IsRecording()) tactstandin::Record(std::string(what) + " " + std::to_string(unitId));
}

void FieldPosition(const SFieldId& field, int shapeId, jrx::SVec3& out)
{
    out = {0.0f, 0.0f, 0.0f};
    if (TactGame* game = TactGame::GetTactGame()) game->GetShapeMng()->GetShapePosition(out, field, shapeId);
}

}  // namespace

void TactUnitPlanner::NotifyStepBegin(int index)
{
    const CAtomicPlan* step = GetPlan(index);
    if (!step) return;
    unit.currentPredict.planIndex = index;
    unit.currentPredict.tick = step->timeStart;
    unit.currentPredict.stance.dir = step->stance.dir;
    const TactGame* game = TactGame::GetTactGame();
    if (unit.subject && game) unit.subject->NotifyDriver(PlanTicksToMs(step->timeStart, game->baseTickLength));
}

bool TactUnitPlanner::IsBusy() const
{
    const UnitPredictData& data = unit.placed && unit.IsInPlayerSquad() ? unit.plannedPredict : unit.currentPredict;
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
    RecordFor("TactUnitPlanner ReleaseAll", unit.id);
}

void TactUnitPlanner::ReserveAll()
{
    for (const CAtomicPlan& step : plan.atomicPlans) step.Reserve(unit);
    RecordFor("TactUnitPlanner ReserveAll", unit.id);
}

void TactUnit::CreatePlayerDisplays() { RecordFor("TactUnit CreatePlayerDisplays", id); }

void TactUnit::DestroyPlayerDisplays(bool hide)
{
    RecordFor(hide ? "TactUnit DestroyPlayerDisplays hide" : "TactUnit DestroyPlayerDisplays", id);
}

void TactUnit::ResetAI() { RecordFor("UnitAI Reset", id); }

bool CUnitFallMng::CanUsePhysics() const
{
    const TactGame* game = TactGame::GetTactGame();
    const UnitAnimSubject* subject = unit.GetSubject();
    return unit.placed && game && !game->debugInfo.noPhysicsFalls && subject && subject->HasBone(0) &&
           (unit.IsInPlayerSquad() || UnitVisibilityMng::IsSeenByPlayer(unit));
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

TactUnit::TactUnit() : planner(*this), fallMng(std::make_unique<CUnitFallMng>(*this)) {}
TactUnit::~TactUnit() = default;

void TactUnit::GetFootStepPosition(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    FieldPosition(plan.targetField, shapeId, out);
}

void TactUnit::GetPlanStepFieldPosition(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    FieldPosition(plan.field, plan.shapeId, out);
}

void TactUnit::GetWeaponFirePoint(jrx::SVec3& out, int /*hand*/) const
{
    out = position + jrx::SVec3{0.0f, 30.0f, 100.0f};
}

bool TactUnit::GetAttackTargetPoint(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    const CAttackParam* attack = plan.GetAttackParam();
    if (!attack) return false;
    if (attack->toDo == CAttackParam::kField || attack->toDo == CAttackParam::kPoint) {
        out = attack->targetPoint;
        return true;
    }
    if (!attack->targetUnit) return false;
    out = attack->targetUnit->GetPosition() + jrx::SVec3{0.0f, 0.0f, 100.0f};
    return true;
}

bool UnitVisibilityMng::IsSeenByPlayer(const TactUnit& unit) { return unit.seenByPlayer; }

std::string TactUnit::DescribePlan() const
{
    return "step " + std::to_string(currentPredict.planIndex) + " of " + std::to_string(planner.Size());
}

int TactUnit::GetPlannedShape() const { return planner.plan.IsEmpty() ? shapeId : planner.plan.Last()->shapeId; }

int TactUnit::GetPlannedFacing() const
{
    if (planner.plan.IsEmpty()) return 0;
    const int dir = planner.plan.Last()->stance.dir;
    return IsDirection(dir) ? dir : 0;
}

bool TactUnit::IsFootprintNear(const jrx::SVec3& point, int shape, float limit) const
{
    const TactGame* game = TactGame::GetTactGame();
    if (!game) return false;
    const FieldMng& grid = *game->GetFieldMng();
    return game->GetShapeMng()->FootprintDistance(grid.GetNearestFieldAtPosition(point), shape,
                                                  grid.GetField(fieldPosition), shapeId) < limit;
}
