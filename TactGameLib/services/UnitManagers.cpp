#include "TactGameLib/services/UnitManagers.h"

#include <algorithm>
#include <string>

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

void CreateShadowMaterials() { Call("CreateShadowMaterials"); }
void ReleaseShadowMaterials() { Call("ReleaseShadowMaterials"); }
void RefreshModels() { Call("RefreshModels"); }
void RefreshAfterLevelChange() { Call("RefreshAfterLevelChange"); }
void ReplanAfterMapChange() { Call("ReplanAfterMapChange"); }

void StartFall(TactUnit& unit, const jrx::SVec3& /*source*/, float /*strength*/)
{
    CUnitFallMng& fall = *unit.GetFallMng();
    const bool falling = fall.state == kFalling;
    unit.GetSounds()->PlayReaction(unit.IsAlive() && !falling ? kReactionFall : kReactionDeath);
    fall.state = kFalling;
    CallFor("StartFall", unit);
}

void EndFall(TactUnit& unit)
{
    CUnitFallMng& fall = *unit.GetFallMng();
    unit.GetSounds()->PlayReaction(kReactionEndFall);
    fall.state = kFinished;
    unit.planner->current.field = unit.planner->current.targetField = fall.fieldAfterFall;
    CallFor("EndFall", unit);
}

void PlanWaitAgain(TactUnit& unit)
{
    unit.lastWaitingStandStance = unit.planingStandStanceMode;
    CallFor("PlanWaitAgain", unit);
}

bool OrderAttack(TactUnit& unit, const TactUnit& target)
{
    CallFor("OrderAttack " + std::to_string(target.id), unit);
    return unit.GetAI()->acceptsOrders;
}

bool OrderMove(TactUnit& unit, const SFieldId& field, float /*moveParameter*/)
{
    CallFor("OrderMove " + std::to_string(field.x) + "," + std::to_string(field.y), unit);
    return unit.GetAI()->acceptsOrders;
}

void OrderWait(TactUnit& unit, int32_t ticks) { CallFor("OrderWait " + std::to_string(ticks), unit); }

}  // namespace unitstandin

bool CSelection::Contains(const TactUnit* unit) const
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

void CSelection::Remove(const TactUnit* unit) { std::erase(units, unit); }

void TactEquipSlots::DropItems(TactUnit& unit)
{
    unit.savedInventory = std::make_unique<Inventory>();
    Call(("DropItems " + std::to_string(unit.id)).c_str());
}
