/*
 * Builds a closed globe of grid cells and two polar territories, and finds the cell under a point.
 * MakePlanet lays down the borders first, each with the indices of its two territories, then gives
 * the territories pointers to them. Those pointers lead into the planet's own border vector: they
 * survive a move of the planet, but in a copy would still point at the source's borders.
 */
#include "bench/stratgame/GridPlanet.h"

#include <algorithm>
#include <cmath>

namespace bench_planet {
namespace {

constexpr float kStep = 5.0f;

// The added kColumns keeps the remainder from going negative: column -1 of row 2 gives 11 + 24 =
// 35.
int CellIndex(int column, int row) { return ((column + kColumns) % kColumns) + row * kColumns; }

// A border from `from` to `to` (one coordinate fixed) between two cells.
void AddBorder(SPlanet& planet, CGeoPoint from, const CGeoPoint& to, int first, int second)
{
    CTerritoryBorder& border = planet.borders.emplace_back();
    border.territoryIndex[0] = first;
    border.territoryIndex[1] = second;
    const float dlon = to.longitude - from.longitude;
    const float dlat = to.lattitude - from.lattitude;
    // A side of 30 degrees makes 6 steps and so 7 points, both ends included; the ends must
    // differ, as the loop divides by the steps.
    const int steps = static_cast<int>(std::lround(std::fmax(std::fabs(dlon), std::fabs(dlat)) / kStep));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        border.points.push_back({{from.longitude + dlon * t, from.lattitude + dlat * t}, false});
    }
    border.UpdateArcVectors();
}

}  // namespace

SPlanet MakePlanet()
{
    SPlanet planet;
    const int north = kColumns * kRows;
    const int south = north + 1;
    planet.borders.reserve(2 * kColumns * (kRows + 1));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const float lon = -180.0f + column * kCell;
            const float lat = kSouth + row * kCell;
            // The western edge, and the southern one (the south pole's for row 0).
            AddBorder(planet, {lon, lat}, {lon, lat + kCell}, CellIndex(column - 1, row), CellIndex(column, row));
            AddBorder(planet, {lon, lat}, {lon + kCell, lat}, row == 0 ? south : CellIndex(column, row - 1),
                      CellIndex(column, row));
            // Lower rows get their northern edge as the southern edge of the row above.
            if (row == kRows - 1)
                AddBorder(planet, {lon, lat + kCell}, {lon + kCell, lat + kCell}, CellIndex(column, row), north);
        }
    }
    planet.territories.resize(static_cast<size_t>(north + 2));
    for (CTerritoryBorder& border : planet.borders)
        for (const int index : border.territoryIndex)
            planet.territories[static_cast<size_t>(index)].borderList.push_back(&border);
    return planet;
}

int CellOf(const CGeoPoint& point)
{
    // Longitude 180 gives column 12, which CellIndex would wrap to column 0; the minimum keeps it
    // in column 11.
    const int column = std::min(kColumns - 1, static_cast<int>((point.longitude + 180.0f) / kCell));
    const int row = std::clamp(static_cast<int>((point.lattitude - kSouth) / kCell), 0, kRows - 1);
    return CellIndex(column, row);
}

}  // namespace bench_planet
