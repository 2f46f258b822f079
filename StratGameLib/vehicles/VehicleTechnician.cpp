/*
 * Turns each build or upgrade order into a slot position, a work step and a kind of work by plain
 * arithmetic on the order's number. AddStationTask looks at the slot to choose between the two
 * orders of a pair, CanDoOrder tests an order against the same position, and WorkStepOf and WorkOf
 * convert between order and step. IsOrder guards these conversions, so a number outside the range
 * gives -1, swNone or false.
 */
#include "StratGameLib/vehicles/VehicleTechnician.h"

#include "StratGameLib/geography/TerritorySlot.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/units/UnitExperience.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int kWorkStepOffset = 2;
// The slot positions of the build orders 4, 6, ... 14.
constexpr int kPositions[] = {tsMetal, tsFuel, tsMilitary, tsChemical, tsCrystal, tsRare};

const SStationCrew kTechnicians = {slTechnicianVehicle,          "Bay-t",
                                   CUnitExperience::kTechnician, &technicianBuildStationExpBase,
                                   &TBuildExpBonusAmount,        &TBuildExpAmount};

bool IsOrder(int order) { return order >= CVehicleTechnician::kFirstOrder && order <= CVehicleTechnician::kLastOrder; }

}  // namespace

CVehicleTechnician::CVehicleTechnician() : CStationVehicle(vtTechnician, kTechnicians) {}

std::string CVehicleTechnician::GetMarkModel(bool& isMark) const
{
    isMark = true;
    return kMarkModel;
}

// The division drops the odd bit, so both orders of a pair share a position: 10 and 11 each give
// index 3, tsChemical.
int CVehicleTechnician::PositionOf(int order) { return IsOrder(order) ? kPositions[(order - kFirstOrder) / 2] : -1; }

void CVehicleTechnician::AddStationTask(int t, int buildOrder)
{
    const int position = PositionOf(buildOrder);
    CTerritorySlot* slot = VehicleSlot(t, position);
    const CTSBuildable* station = slot ? slot->AsBuildable() : nullptr;
    // A null slot, a slot without a buildable and any state but tsbsBuilt all lead to the build
    // order; a built station turns 8 into 9.
    const bool built = station && station->GetState() == tsbsBuilt;
    AddTask({built ? buildOrder + 1 : buildOrder, t, position});
}

int CVehicleTechnician::WorkStepOf(const STask& order) const
{
    return IsOrder(order.type) ? order.type + kWorkStepOffset : -1;
}

EStationWork CVehicleTechnician::WorkOf(int step) const
{
    // Undoes WorkStepOf: step 9 is order 7, which is odd and so an upgrade.
    if (!IsOrder(step - kWorkStepOffset)) return swNone;
    return (step - kWorkStepOffset) % 2 == 0 ? swBuild : swUpgrade;
}

bool CVehicleTechnician::CanDoOrder(const STask& order) const
{
    if (!IsOrder(order.type)) return false;
    const int position = PositionOf(order.type);
    return order.type % 2 == 0 ? CanBuild(order.territory, position) : CanUpgrade(order.territory, position);
}

int CVehicleTechnician::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    CVehicle& base = *this;
    // No hooks here: the base record's OnAfterLoad serves the kind.
    return jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, "CVehicleTechnician", fieldName, objFlags,
                            jrx::MDSRecordField("(CVehicle&)(*this)", base));
}
