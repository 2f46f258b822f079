#include "TactGameLib/services/UnitManagers.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kFalling = 1, kFinished = 3;
constexpr int32_t kPlayerSlots = 7;
constexpr int32_t kReactionFall = 5, kReactionEndFall = 7, kReactionDeath = 8;

}  // namespace

TactUnit& UnitMng::AddUnit()
{
    units.push_back(std::make_unique<TactUnit>());
    units.back()->id = static_cast<int32_t>(units.size()) - 1;
    return *units.back();
}

TactUnit* UnitMng::GetUnit(int index) const
{
    return index >= 0 && index < GetUnitCount() ? units[static_cast<size_t>(index)].get() : nullptr;
}

int32_t UnitMng::FindFreePlayerSlot() const
{
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        if (std::none_of(units.begin(), units.end(), [slot](const auto& unit) { return unit->slot == slot; }))
            return slot;
    return -1;
}

void UnitMng::ClearTickFlags()
{
    for (const std::unique_ptr<TactUnit>& unit : units) unit->tickFlag = false;
}

void UnitMng::CallFor(const char* what, const TactUnit& unit) const
{
    if (tactstandin::IsRecording()) Call((std::string(what) + " " + std::to_string(unit.id)).c_str());
}

void UnitMng::StartFall(TactUnit& unit, const jrx::SVec3& /*source*/, float /*strength*/)
{
    const bool falling = unit.GetFallMng()->state == kFalling;
    unit.PlayReaction(unit.IsAlive() && !falling ? kReactionFall : kReactionDeath);
    unit.GetFallMng()->state = kFalling;
    CallFor("StartFall", unit);
}

void UnitMng::EndFall(TactUnit& unit)
{
    unit.PlayReaction(kReactionEndFall);
    unit.GetFallMng()->state = kFinished;
    unit.fieldPosition = unit.fieldAfterFall;
    CallFor("EndFall", unit);
}

void UnitMng::RecordDeath(TactUnit& unit)
{
    unit.dead = true;
    CallFor("RecordDeath", unit);
}

void UnitMng::PlanWaitAgain(TactUnit& unit)
{
    unit.lastWaitingStandStance = unit.planingStandStanceMode;
    CallFor("PlanWaitAgain", unit);
}

bool UnitMng::OrderAttack(TactUnit& unit, const TactUnit& target)
{
    CallFor(("OrderAttack " + std::to_string(target.id)).c_str(), unit);
    return unit.acceptsOrders;
}

bool UnitMng::OrderMove(TactUnit& unit, const SFieldId& field, float /*moveParameter*/)
{
    CallFor(("OrderMove " + std::to_string(field.x) + "," + std::to_string(field.y)).c_str(), unit);
    return unit.acceptsOrders;
}

void UnitMng::OrderWait(TactUnit& unit, int32_t ticks)
{
    CallFor(("OrderWait " + std::to_string(ticks)).c_str(), unit);
}

bool CSelection::Contains(const TactUnit* unit) const
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

void CSelection::Remove(const TactUnit* unit) { std::erase(units, unit); }

void TactEquipSlots::DropItems(TactUnit& unit)
{
    unit.hasSavedInventory = true;
    Call(("DropItems " + std::to_string(unit.id)).c_str());
}

