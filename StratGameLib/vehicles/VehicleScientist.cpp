/*
 * Defines what sets the scientists' vehicle apart from other station vehicles: its crew data, its
 * orders and the work each order leads to. An order's type is turned into a step by WorkStepOf and
 * the step into a kind of work by WorkOf, while CanDoOrder checks the order against the current
 * state of the planet.
 */
#include "StratGameLib/vehicles/VehicleScientist.h"

#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/units/UnitExperience.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The offset between an order's type and its step: order 3 gives step 5, and WorkOf takes the 2
// off again. Both directions must use the same value.
constexpr int kFirstWorkStep = 2;

const SStationCrew kScientists = {slScientistVehicle,          "Bay-s",
                                  CUnitExperience::kScientist, &scientistBuildStationExpBase,
                                  &SBuildExpBonusAmount,       &SBuildExpAmount};

}  // namespace

CVehicleScientist::CVehicleScientist() : CStationVehicle(vtScientist, kScientists) {}

std::string CVehicleScientist::GetMarkModel(bool& isMark) const
{
    isMark = true;
    return kMarkModel;
}

void CVehicleScientist::AddTerraformTask(int t)
{
    CTerritorySlot* slot = VehicleSlot(t, tsTerraform);
    const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
    if (!station) return;
    // Build or upgrade is settled here, from the station's state when the order is given;
    // CanDoOrder tests that choice separately.
    AddTask({station->GetState() == tsbsBuilt ? soTerraformUpgrade : soTerraform, t, tsTerraform});
}

int CVehicleScientist::WorkStepOf(const STask& order) const
{
    // An order type outside the enum gives -1, which WorkOf maps to swNone.
    return order.type >= soExplore && order.type <= soTerraformUpgrade ? order.type + kFirstWorkStep : -1;
}

EStationWork CVehicleScientist::WorkOf(int step) const
{
    switch (step - kFirstWorkStep) {
    case soExplore: return swGeoSonde;
    case soExcavations:
    case soTerraform: return swBuild;
    case soTerraformUpgrade: return swUpgrade;
    default: return swNone;
    }
}

// Orders from a save may name a territory outside the planet: they are
// impossible like any other.
bool CVehicleScientist::CanDoOrder(const STask& order) const
{
    switch (order.type) {
    case soExplore: {
        const CTerritory* territory = VehicleTerritory(order.territory);
        // Exploring needs a territory that exists, has no owner and holds no mission.
        return territory && territory->GetOwner() == gsNobody && !ExistMission(order.territory, true);
    }
    case soExcavations:
    case soTerraform: return CanBuild(order.territory, order.slot);
    case soTerraformUpgrade: return CanUpgrade(order.territory, order.slot);
    default: return false;
    }
}

int CVehicleScientist::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The record nests CVehicle directly, so CStationVehicle adds no level of its own to the save.
    CVehicle& base = *this;
    // No hooks here: the base record's OnAfterLoad serves the kind.
    return jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, "CVehicleScientist", fieldName, objFlags,
                            jrx::MDSRecordField("(CVehicle&)(*this)", base));
}
