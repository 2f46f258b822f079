#include "VyxLib/database/StationList.h"

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TerritorySlots.h"

namespace {

// Indexed by ETerritorySlotType up to tstMilitary: the station at a minor
// and at a major build; the data names them. Null for none.
struct SStationNames {
    const char* minor;
    const char* major;
};
// The geo-sonde and the excavations have one station at every level (see
// StationName), the main base none.
constexpr SStationNames kStationNames[] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"MineFuelMinor", "MineFuelMajor"},
    {"MineMetalMinor", "MineMetalMajor"},
    {"MineNobleMinor", "MineNobleMajor"},
    {"MineChemicalsMinor", "MineChemicalsMajor"},
    {"MineCrystalMinor", "MineCrystalMajor"},
    {"TerraformMinor", "TerraformMajor"},
    {"MilitaryMinor", "MilitaryMajor"},
};

const char* StationName(int slotKind, int buildLevel)
{
    if (slotKind == tstGeoSonde) return "Geosonde";
    if (slotKind == tstExcavations) return "Excavations";
    if (slotKind < 0 || slotKind > tstMilitary) return nullptr;
    const SStationNames& names = kStationNames[slotKind];
    if (buildLevel == CStationList::kMinorLevel) return names.minor;
    if (buildLevel == CStationList::kMajorLevel) return names.major;
    return nullptr;
}

}  // namespace

int CStationList::FindStationIndex(int slotKind, int buildLevel) const
{
    const char* name = StationName(slotKind, buildLevel);
    return name ? FindIndex(name) : -1;
}

const SubStation* CStationList::FindStationForPosition(int position, int buildLevel) const
{
    return FindStation(SourceToSlotType(position), buildLevel);
}
