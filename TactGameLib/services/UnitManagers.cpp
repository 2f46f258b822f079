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

void DropItems(TactUnit& unit)
{
    unit.savedInventory = std::make_unique<Inventory>();
    CallFor("DropItems", unit);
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

int32_t aiOrderResults[6] = {};

int32_t PlanAIMove(TactUnit& unit, const Target& target)
{
    const SFieldId& c = target.centerFieldId;
    CallFor("PlanMove " + std::to_string(c.x) + "," + std::to_string(c.y), unit);
    return c == unit.GetFieldId() ? 5 : aiOrderResults[kAIMove];
}

int32_t PlanAIAttack(TactUnit& unit, const TactUnit& target, bool weaponChangePlanned)
{
    CallFor("PlanAttackUnit " + std::to_string(target.id) + (weaponChangePlanned ? " changed" : ""), unit);
    return aiOrderResults[kAIAttack];
}

int32_t PlanAIUse(TactUnit& unit, const TactUnit& target)
{
    CallFor("PlanUseItemOnUnit " + std::to_string(target.id), unit);
    return aiOrderResults[kAIUse];
}

int32_t PlanAIEquip(TactUnit& unit, int32_t slotIndex, int32_t index)
{
    CallFor("PlanEquip " + std::to_string(slotIndex) + "," + std::to_string(index), unit);
    return aiOrderResults[kAIEquip];
}

int32_t PlanAIChangeMode(TactUnit& unit, int32_t mode)
{
    CallFor("PlanChangeWeaponMode " + std::to_string(mode), unit);
    return aiOrderResults[kAIChangeMode];
}

int32_t PlanAIPickUp(TactUnit& unit, const SFieldId& field, int32_t itemId)
{
    CallFor("PlanPickUp " + std::to_string(field.x) + "," + std::to_string(field.y) + " " + std::to_string(itemId),
            unit);
    return aiOrderResults[kAIPickUp];
}

}  // namespace unitstandin
