/*
 * Stores a unit's steps in a vector whose first element has the absolute index beginIndex, and
 * keeps the field reservations in step with it. Append reserves for a step once it is stored, and
 * every removal discards the step while it is still in the vector. Lookups translate between
 * absolute indices and vector offsets. PostLoad turns saved unit ids back into pointers, so the
 * units must already be in `units`.
 */
#include "TactGameLib/units/UnitPlan.h"

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/AttackParam.h"
#include "tvk/report/LogFacility.h"

namespace {

// The unit `unitId` names, or null with the id made -1 when it names none.
TactUnit* ResolveUnit(const UnitMng& units, int32_t& unitId, bool& reported)
{
    if (unitId == -1) return nullptr;
    TactUnit* unit = units.GetUnit(unitId);
    if (unit) return unit;
    if (!reported) tvk::LogPrintf("Tactical save: an attack of a plan names no unit %d; it is dropped\n", unitId);
    reported = true;
    unitId = -1;
    return nullptr;
}

}  // namespace

void UnitPlan::Append(CAtomicPlan&& step)
{
    changed = true;
    atomicPlans.push_back(std::move(step));
    if (unit) atomicPlans.back().Reserve(*unit);
}

void UnitPlan::Clear()
{
    changed = true;
    if (unit)
        for (CAtomicPlan& step : atomicPlans) step.Discard(*unit);
    atomicPlans.clear();
}

void UnitPlan::PopFront()
{
    changed = true;
    if (atomicPlans.empty()) return;
    if (unit) atomicPlans.front().Discard(*unit);
    atomicPlans.erase(atomicPlans.begin());
    ++beginIndex;
}

int32_t UnitPlan::FindLastBefore(TTick tick) const
{
    if (atomicPlans.empty()) return -1;
    // The binary search relies on the steps being sorted by timeStart. With beginIndex 4 and
    // starts 10, 20, 30, tick 25 gives offset 1 and index 5; tick 10 gives offset -1, raised to 0,
    // so index 4.
    const auto firstNotBefore = std::partition_point(atomicPlans.begin(), atomicPlans.end(),
                                                     [tick](const CAtomicPlan& step) { return step.timeStart < tick; });
    const int32_t offset = static_cast<int32_t>(firstNotBefore - atomicPlans.begin()) - 1;
    return beginIndex + std::max(offset, 0);
}

void UnitPlan::TruncateAfter(TTick tick)
{
    changed = true;
    if (Size() < 2) return;
    // At least 1, because FindLastBefore never answers below beginIndex here, so the first step
    // survives.
    const size_t keep = static_cast<size_t>(FindLastBefore(tick) - beginIndex) + 1;
    while (atomicPlans.size() > keep) {
        if (unit) atomicPlans.back().Discard(*unit);
        atomicPlans.pop_back();
    }
}

void UnitPlan::PostLoad(const UnitMng& units, bool& reported)
{
    for (CAtomicPlan& step : atomicPlans) {
        CAttackParam* attack = step.GetAttackParam();
        if (!attack) continue;
        attack->owner = unit;
        attack->targetUnit = ResolveUnit(units, attack->targetUnitId, reported);
        attack->hitTargetUnit = ResolveUnit(units, attack->hitTargetUnitId, reported);
    }
}

CAtomicPlan* UnitPlan::GetAt(int32_t index)
{
    // Widened to 64 bits so that an extreme `index` cannot overflow the subtraction.
    const int64_t offset = int64_t{index} - beginIndex;
    return offset >= 0 && offset < Size() ? &atomicPlans[static_cast<size_t>(offset)] : nullptr;
}

const CAtomicPlan* UnitPlan::GetAt(int32_t index) const { return const_cast<UnitPlan*>(this)->GetAt(index); }
