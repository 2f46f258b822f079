#pragma once
// A generated planet for the benchmarks: 12 columns of 30 degrees by 5 rows
// of 30 degrees between lattitudes -75 and 75; every cell is a territory
// (index column + row x 12) bounded by four borders (points every 5
// degrees) shared with its neighbours, and the cells of the outer rows
// border two polar territories (60 north, 61 south) that close the globe.
#include <vector>

#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryBorder.h"

namespace bench_planet {

constexpr int kColumns = 12;
constexpr int kRows = 5;
constexpr float kCell = 30.0f;
constexpr float kSouth = -75.0f;

struct SPlanet {
    std::vector<CTerritoryBorder> borders;
    std::vector<CTerritory> territories;
};

SPlanet MakePlanet();
// The cell territory that holds `point` (the polar caps fold into the outer rows).
int CellOf(const CGeoPoint& point);

}  // namespace bench_planet
