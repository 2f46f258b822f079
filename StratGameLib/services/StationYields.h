#pragma once
// Stand-in for the planet's territory slots as the resources read them
// (subsystem "Planet model: globe points, territories, borders, territory
// list, terraforming and territory slots"): the number of territories and
// the yield of the slot at a position of a territory, 0 for a territory the
// player does not own. Every yield is 0 unless a test sets yields. Replace
// with the planet's own; the callers do not change.
#include <map>
#include <utility>

// Slot positions of a territory (2 fuel, 3 metal, 4 rare, 5 chemical,
// 6 crystal among them).
enum ETSlot : int {};

// Yields a test has set, by territory and position, and the number of
// territories; both empty by default.
struct SStationYieldTable {
    int territoryCount = 0;
    std::map<std::pair<int, int>, int> yields;
};

inline SStationYieldTable& StationYieldTable()
{
    static SStationYieldTable table;
    return table;
}

inline int GetStationTerritoryCount() { return StationYieldTable().territoryCount; }

inline int GetStationYield(int territoryIndex, ETSlot position)
{
    const auto& yields = StationYieldTable().yields;
    const auto found = yields.find({territoryIndex, static_cast<int>(position)});
    return found == yields.end() ? 0 : found->second;
}
