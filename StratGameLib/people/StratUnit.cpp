/*
 * Links a person of the roster to the two places where its state lives: the campaign unit in the
 * shared barracks, found by vyxUnitId, and the home building in the base, found by its building
 * id. Both are looked up again on each use, so methods have to cope with either being absent. Heal
 * is the periodic entry point, called by the barracks for people at the base; it advances
 * training, heals, and clears the ward bed when the person is well. After a load,
 * DropUnknownValues resets what the game cannot hold.
 */
#include "StratGameLib/people/StratUnit.h"

#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

const CBasePlatBuilding* BuildingOf(const SBasePlatBuildingId& id)
{
    const CBase* base = GBase();
    return base ? base->GetBuildingById(id) : nullptr;
}

}  // namespace

void CExperienceWatcher::AddExperience(float amount)
{
    CUnitExperience* record = owner ? owner->GetExperience(career) : nullptr;
    if (!record) return;
    // Comparing the levels around the change sends one message even when several are gained: from
    // 2 to 4 it reports 4. The level message types must follow each other in career order for the
    // addition to fit.
    const int before = record->GetCurrentLevel();
    record->AddExperience(amount);
    const int after = record->GetCurrentLevel();
    if (after > before) SendMsgPeople(mptLevelMilitary + career, owner->GetId(), after);
}

CStratUnit::CStratUnit() = default;

CStratUnit::CStratUnit(int personId, int sharedUnitId) : id(personId), vyxUnitId(sharedUnitId)
{
    // Needs the base to exist already; otherwise the home stays empty.
    SetHomeToLivingQuarters();
}

CVYXUnit* CStratUnit::GetUnit() const
{
    // The result can be null at any time, for instance after loading a person whose unit is gone,
    // so callers test it.
    const CBarracks* barracks = GBarracks();
    return barracks ? barracks->Get(vyxUnitId) : nullptr;
}

void CStratUnit::SetHomeToLivingQuarters()
{
    const CBase* base = GBase();
    if (!base) return;
    std::vector<SBasePlatBuildingId> livings;
    base->FindBuiltBuildings(CBasePlatBuilding::kLivingTemplate, livings);
    // With no living quarters, or more than one, there is no clear choice and the present home is
    // kept.
    if (livings.size() == 1) home = livings.front();
}

void CStratUnit::GoHome()
{
    CBase* base = GBase();
    CBasePlatBuilding* building = base ? base->GetBuildingById(home) : nullptr;
    // The building is handed the id, not the person, so the id must be final before this call.
    if (building) building->AddStratUnitToEmptySlot(static_cast<unsigned>(id));
}

bool CStratUnit::IsInLivingQuarters() const
{
    const CBasePlatBuilding* building = BuildingOf(home);
    return building && building->IsOf(CBasePlatBuilding::kLivingTemplate);
}

void CStratUnit::LeaveWorkBuilding() const
{
    CBase* base = GBase();
    // Someone already in living quarters stays there. A person without a home does not count as
    // living there, so the removal is still called.
    if (base && !IsInLivingQuarters()) base->RemoveUnitFromBuildings(static_cast<unsigned>(id));
}

bool CStratUnit::HasRole(int kind) const
{
    // The range is tested before the lookup, so kinds outside 0 to 2 give false. A record at level
    // 0 is not a role.
    const CUnitExperience* record = kind >= 0 && kind <= 2 ? GetExperience(kind) : nullptr;
    return record && record->GetCurrentLevel() > 0;
}

bool CStratUnit::IsRobot() const
{
    const CVYXUnit* unit = GetUnit();
    return unit && unit->IsRobot();
}

bool CStratUnit::IsDead() const
{
    const CVYXUnit* unit = GetUnit();
    return unit && unit->GetHealth().IsDead();
}

CUnitExperience* CStratUnit::GetExperience(int kind) const
{
    CVYXUnit* unit = GetUnit();
    return unit ? unit->GetExperienceMng().GetExperience(kind) : nullptr;
}

CUnitHealth* CStratUnit::GetHealth() const
{
    CVYXUnit* unit = GetUnit();
    return unit ? &unit->GetHealth() : nullptr;
}

bool CStratUnit::GetHealingRate(float& rate) const
{
    const CBasePlatBuilding* building = BuildingOf(home);
    // On false the rate is left unset, so callers must test the result before using it.
    if (!building || !building->GetTemplate()) return false;
    if (!building->IsOf("Ward")) {
        rate = HealingNormal;
        return true;
    }
    std::vector<SBasePlatBuildingId> hospitals;
    // Any built "Hospital" changes the rate of all people in a "Ward", wherever it stands. The
    // base can be used without a test because the building above was found in it.
    GBase()->FindBuiltBuildings("Hospital", hospitals);
    rate = hospitals.empty() ? HealingWard : HealingHospital;
    return true;
}

void CStratUnit::Heal(unsigned ticks)
{
    // Stands before the health tests, so training goes on for robots and for people who need no
    // healing.
    trainingList.Tick(ticks);
    CVYXUnit* unit = GetUnit();
    float rate = 0.0f;
    if (!unit || unit->GetHealth().IsDead() || unit->IsRobot() || !GetHealingRate(rate)) return;
    CUnitHealth& health = unit->GetHealth();
    // Leaving here for the unhurt keeps the healed message below to the one call that removes the
    // last damage.
    if (health.GetDamage(CUnitHealth::kPermanent) <= 0) return;
    const float regeneration =
        unit->GetAttrSkillList().GetAtomicSkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kRegeneration));
    // With a maximum of 100, a rate of 0.5 and a regeneration of 1, the calls of a full day add up
    // to 50 points; each brings the share for its ticks.
    const float amount = static_cast<float>(health.GetMaximum()) * static_cast<float>(ticks) * rate /
                         static_cast<float>(CStratGame::kTicksPerDay) * regeneration;
    health.HealFractional(amount, 0.0f, 0.0f);
    if (health.GetDamage(CUnitHealth::kPermanent) > 0) return;
    SendMsgPeople(mptHealed, id);
    const CBasePlatBuilding* building = BuildingOf(home);
    if (!building || !building->IsOf("Ward")) return;
    CBase* base = GBase();
    // The person leaves before AutoWard runs, so that it works on a ward without the one just
    // healed.
    base->RemoveUnitFromBuildings(static_cast<unsigned>(id));
    base->AutoWard();
}

int CStratUnit::GetHealingTime() const
{
    const CVYXUnit* unit = GetUnit();
    float rate = 0.0f;
    if (!unit || !GetHealingRate(rate)) return 0;
    const CUnitHealth& health = unit->GetHealth();
    const float perDay = rate * static_cast<float>(health.GetMaximum());
    // A rate or maximum of zero would divide by zero below; 0 is also the answer when no rate is
    // known.
    if (perDay <= 0.0f) return 0;
    // The result is in seconds, 86400 to a day: at 75 of 100 points and a rate of 0.5, 25 / 50 of
    // a day is 43200.
    return static_cast<int>(static_cast<float>(health.GetMaximum() - health.GetCurrent()) / perDay * 86400.0f);
}

int SBasePlatBuildingId::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SBasePlatBuildingId", fieldName, objFlags,
                            jrx::MDSField("platX", platX), jrx::MDSField("platY", platY),
                            jrx::MDSField("buildingOffs", buildingOffs));
}

int CStratUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CStratUnit", fieldName, objFlags, jrx::MDSField("id", id),
                            jrx::MDSField("vyxUnitId", vyxUnitId), jrx::MDSField("retired", retired),
                            jrx::MDSRecordField("home", home), jrx::MDSField("(int&)location", location),
                            jrx::MDSRecordField("trainingList", trainingList));
}

bool CStratUnit::DropUnknownValues()
{
    const auto onGrid = [](int coordinate) { return coordinate >= 0 && coordinate < CBase::kPlatsPerSide; };
    bool dropped = false;
    // An empty home is a valid value and is not reported as dropped. Coordinates run from 0 to
    // kPlatsPerSide - 1.
    if (!home.IsNone() && !(onGrid(home.platX) && onGrid(home.platY))) {
        home = SBasePlatBuildingId();
        dropped = true;
    }
    if (location < slBase || location > slTechnicianVehicle) {
        location = slBase;
        dropped = true;
    }
    // The call stands on the left so that the training list is cleaned up even when something was
    // dropped before.
    return trainingList.DropUnknownIndices() || dropped;
}
