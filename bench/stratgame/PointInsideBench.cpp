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

#include <vector>

#include "bench/stratgame/GridPlanet.h"

namespace {

using bench_planet::CellOf;
using bench_planet::MakePlanet;
using bench_planet::SPlanet;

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
