#include "TactGameLib/services/TactUnit.h"

#include <map>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/animation/AnimSubject.h"

// The planner's playing operations, until the plan is carried out tick by tick.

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
