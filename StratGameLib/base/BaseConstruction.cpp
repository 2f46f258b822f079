// The construction queue of the base and the construction bay's crew.
#include <algorithm>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/WorkCrew.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr float kTimerTicksPerHour = 36.0f;
constexpr float kHoursPerDay = 24.0f;

// Technician experience for every person in the filled slots of `bay`.
void GiveTechnicianExperience(const CBasePlatBuilding& bay, float amount)
{
    std::vector<int> crew;
    for (unsigned id : bay.people)
        if (id != CBasePlatBuilding::kFreeSlot) crew.push_back(static_cast<int>(id));
    GiveExperience(crew, CUnitExperience::kTechnician, amount);
}

}  // namespace

// Without a construction bay the rate is 0 and `best` is not written, so a caller sets its pointer
// to null beforehand, as ApplyBuiltStory does.
float CBase::GetConstructionRate(CStratUnit** best)
{
    const CBasePlatBuilding* bay = FindConstructionBay();
    if (!bay) return 0.0f;
    return CrewRate(
        bay, CUnitExperience::kTechnician,
        [](const CVYXUnit& unit) { return unit.GetEffectMng().GetBuildingInBaseFactor(); },
        {technicianBuildBaseExpBase, 1.0f, buildBaseBoosterEffectBase}, best);
}

void CBase::AddConstructionExperience(float amount)
{
    // `amount` counts ticks: half a day's worth passes on half of TCivilExpAmount, however many
    // people work in the bay.
    if (const CBasePlatBuilding* bay = FindConstructionBay())
        GiveTechnicianExperience(*bay, TCivilExpAmount * amount / kFloatTicksPerDay);
}

void CBase::AddConstructionBonusExperience(float days)
{
    const CBasePlatBuilding* bay = FindConstructionBay();
    // A bay of 4 slots with 1 free gives 3, so the bonus is divided by 3. A missing bay gives 0,
    // and the test below then guards both the null pointer and the division.
    const int filled = bay ? static_cast<int>(bay->people.size()) - bay->GetFreeSlotCount() : 0;
    if (filled > 0) GiveTechnicianExperience(*bay, TCivilExpBonusAmount * days / static_cast<float>(filled));
}

void CBase::AddDeployTimer(int platX, int platY, int buildingOffs)
{
    CBasePlatBuilding* building = GetBuildingById({platX, platY, buildingOffs});
    if (!building) return;
    building->buildingProgress = 0.0f;
    if (!building->GetTemplate()) return;
    // A buildingtime of 10 hours gives 360 ticks. The timer joins the back of the queue and only
    // the front one advances, so buildings are finished one after another.
    const int ticks = static_cast<int>(building->GetTemplate()->buildingtime * kTimerTicksPerHour);
    deployTimers.push_back({platX, platY, buildingOffs, ticks, ticks});
}

void CBase::RemoveDeployTimers(int platX, int platY, int buildingOffs)
{
    std::erase_if(deployTimers, [&](const STimer& timer) {
        return timer.platX == platX && timer.platY == platY && timer.buildingOffs == buildingOffs;
    });
}

void CBase::ProgressDeployTimers(float amount)
{
    if (deployTimers.empty()) return;
    const float rate = GetConstructionRate();
    STimer& timer = deployTimers.front();
    // Copied because the queue entry is erased before the method has finished with the id.
    const SBasePlatBuildingId id{timer.platX, timer.platY, timer.buildingOffs};
    CBasePlatBuilding* building = GetBuildingById(id);
    if (!building || !building->GetTemplate()) {
        // Erase drops the timers of its building, so this is a damaged queue.
        deployTimers.erase(deployTimers.begin());
        return;
    }
    // At rate 2, an amount of 50 takes 100 ticks: 360 of 360 becomes 260, and the progress about
    // 0.28. The cast drops fractions, so 99.5 is kept as 99.
    timer.ticksRemaining = static_cast<int>(static_cast<float>(timer.ticksRemaining) - rate * amount);
    if (timer.ticksRemaining > 0) {
        AddConstructionExperience(amount);
        building->buildingProgress =
            1.0f - static_cast<float>(timer.ticksRemaining) / static_cast<float>(std::max(1, timer.ticksTotal));
        return;
    }
    const float leftover = static_cast<float>(-timer.ticksRemaining);
    // Refers to the template, not to the building or its timer, so it can still be read after the
    // erasing below.
    const CBuildingTemplate& finished = *building->GetTemplate();
    building->SetMode(CBasePlatBuilding::emBuilt);
    SendMsgBuilding(id);
    if (finished.type == "cupola") {
        // Inner first: the platform then erases its cupola the way it keeps
        // for a finished one, and the "Cupola" story entity stays active.
        CBasePlat& plat = GetPlat(static_cast<unsigned>(id.platX), static_cast<unsigned>(id.platY));
        plat.SetType(bptInner);
        // Erase also drops the building's timer, which is why only the other branch removes the
        // front entry itself.
        plat.Erase(static_cast<unsigned>(id.buildingOffs));
    } else {
        deployTimers.erase(deployTimers.begin());
    }
    AddConstructionBonusExperience(finished.buildingtime / kHoursPerDay);
    // A timer of zero ticks finishes even at rate 0, where the division below has no meaning.
    if (rate == 0.0f) return;
    // With 40 ticks left, rate 2 and amount 50, the leftover is 60 and `unused` is 30: the crew is
    // credited for 20, and the next timer in the queue gets the other 30.
    const float unused = leftover / rate;
    AddConstructionExperience(amount - unused);
    ProgressDeployTimers(unused);
}
