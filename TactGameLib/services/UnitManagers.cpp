#include "TactGameLib/services/UnitManagers.h"

#include <string>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/items/Inventory.h"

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

void PlanWaitAgain(TactUnit& unit)
{
    unit.lastWaitingStandStance = unit.planingStandStanceMode;
    CallFor("PlanWaitAgain", unit);
}

}  // namespace unitstandin
