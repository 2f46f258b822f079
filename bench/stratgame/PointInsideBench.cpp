// The point-in-territory test over the 64,800 one-degree grid points (the
// start-up path when the ownership table must be computed) on a generated
// planet of 60 territories, against an even-odd polygon test of the same
// border points in the longitude/lattitude plane written here.
//
// The planet: 12 columns of 30 degrees by 5 rows of 30 degrees between
// lattitudes -75 and 75; every cell is a territory bounded by four borders
// (points every 5 degrees) shared with its neighbours, and the cells of the
// outer rows border two polar territories that are not tested. Each grid
// point is tested against the cell that holds it, with fixed rays, as the
// first of the ownership tries that succeeds for most points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryBorder.h"

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 5;
constexpr float kCell = 30.0f;
constexpr float kSouth = -75.0f;
constexpr float kStep = 5.0f;

struct SPlanet {
    std::vector<CTerritoryBorder> borders;
    std::vector<CTerritory> territories;
};

int CellIndex(int column, int row) { return ((column + kColumns) % kColumns) + row * kColumns; }

// A border from `from` to `to` (one coordinate fixed) between two cells.
void AddBorder(SPlanet& planet, CGeoPoint from, const CGeoPoint& to, int first, int second)
{
    CTerritoryBorder& border = planet.borders.emplace_back();
    border.territoryIndex[0] = first;
    border.territoryIndex[1] = second;
    const float dlon = to.longitude - from.longitude;
    const float dlat = to.lattitude - from.lattitude;
    const int steps = static_cast<int>(std::lround(std::fmax(std::fabs(dlon), std::fabs(dlat)) / kStep));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        border.points.push_back({{from.longitude + dlon * t, from.lattitude + dlat * t}, false});
    }
    border.UpdateArcVectors();
}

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
    const int column = std::min(kColumns - 1, static_cast<int>((point.longitude + 180.0f) / kCell));
    const int row = std::clamp(static_cast<int>((point.lattitude - kSouth) / kCell), 0, kRows - 1);
    return CellIndex(column, row);
}

// The plain even-odd test: a horizontal ray to the east crosses the edges.
bool EvenOddInside(const CTerritory& territory, const CGeoPoint& point)
{
    bool inside = false;
    for (const CTerritoryBorder* border : territory.borderList) {
        for (size_t j = 0; j + 1 < border->points.size(); ++j) {
            const CGeoPoint& a = border->points[j].position;
            const CGeoPoint& b = border->points[j + 1].position;
            if ((a.lattitude > point.lattitude) == (b.lattitude > point.lattitude)) continue;
            const float x = a.longitude +
                            (point.lattitude - a.lattitude) * (b.longitude - a.longitude) / (b.lattitude - a.lattitude);
            if (x > point.longitude) inside = !inside;
        }
    }
    return inside;
}

template <typename Test>
void RunGrid(benchmark::State& state, Test test)
{
    const SPlanet planet = MakePlanet();
    tvk::CRandomLcg random;
    for (auto _ : state) {
        int inside = 0;
        for (int i = 0; i < 360; ++i) {
            for (int j = 0; j < 180; ++j) {
                const CGeoPoint point(static_cast<float>(i - 180) + 0.5f, static_cast<float>(j - 90) + 0.5f);
                inside += test(planet.territories[static_cast<size_t>(CellOf(point))], point, random);
            }
        }
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * 360 * 180);
}

void BM_IsPointInside(benchmark::State& state)
{
    RunGrid(state, [](const CTerritory& territory, const CGeoPoint& point, tvk::CRandomLcg& random) {
        return territory.IsPointInside(point, false, true, random);
    });
}
BENCHMARK(BM_IsPointInside)->Unit(benchmark::kMillisecond);

void BM_EvenOddPolygon(benchmark::State& state)
{
    RunGrid(state, [](const CTerritory& territory, const CGeoPoint& point, tvk::CRandomLcg&) {
        return EvenOddInside(territory, point);
    });
}
BENCHMARK(BM_EvenOddPolygon)->Unit(benchmark::kMillisecond);

}  // namespace
