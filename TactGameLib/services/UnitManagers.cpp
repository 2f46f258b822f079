#include "TactGameLib/services/UnitManagers.h"

#include <string>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/items/Inventory.h"

namespace {

constexpr int32_t kFalling = 1, kFinished = 3;
constexpr int32_t kReactionFall = 5, kReactionEndFall = 7, kReactionDeath = 8;

}  // namespace

namespace unitstandin {
namespace {

void Call(const std::string& what)
{
    if (tactstandin::IsRecording()) tactstandin::Record("UnitMng " + what);
}

void CallFor(const std::string& what, const TactUnit& unit)
{
    if (tactstandin::IsRecording()) Call(what + " " + std::to_string(unit.id));
}

}  // namespace

void RefreshModels() { Call("RefreshModels"); }
void RefreshAfterLevelChange() { Call("RefreshAfterLevelChange"); }
void ReplanAfterMapChange() { Call("ReplanAfterMapChange"); }

void StartFall(TactUnit& unit, const jrx::SVec3& /*source*/, float /*strength*/)
{
    CUnitFallMng& fall = *unit.GetFallMng();
    const bool falling = fall.fallState == kFalling;
    unit.GetSpeech()->PlayReaction(unit.IsAlive() && !falling ? kReactionFall : kReactionDeath);
    fall.fallState = kFalling;
    CallFor("StartFall", unit);
}

void EndFall(TactUnit& unit)
{
    CUnitFallMng& fall = *unit.GetFallMng();
    unit.GetSpeech()->PlayReaction(kReactionEndFall);
    fall.fallState = kFinished;
    unit.planner->current.field = unit.planner->current.targetField = fall.fieldAfterFall;
    CallFor("EndFall", unit);
}

void PlanWaitAgain(TactUnit& unit)
{
    unit.lastWaitingStandStance = unit.planingStandStanceMode;
    CallFor("PlanWaitAgain", unit);
}

}  // namespace unitstandin
