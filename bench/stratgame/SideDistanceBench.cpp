// GetSideDistance for every ordered pair of the ten sides on the generated
// 62-territory planet (GridPlanet.h, owners spread over the sides) against
// a multi-source breadth-first search over the border graph written here
// (goal: at most 3x).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/GameConstants.h"
#include "bench/stratgame/GridPlanet.h"
#include "lua_utils/assertion.h"

namespace {

// A game on stand-in members whose territory list holds the generated
// planet with its distance matrix; the borders stay in `planet`.
struct SPlanetGame {
    SPlanetGame() : planet(bench_planet::MakePlanet())
    {
        // Without game data the include script is missing; that report is expected.
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        game = std::make_unique<CStratGame>();
        CTerritoryList& list = game->GetTerritoryList();
        list.territories = std::move(planet.territories);
        for (size_t i = 0; i < list.territories.size(); ++i) {
            list.territories[i].offs = static_cast<int>(i);
            list.territories[i].owner = static_cast<int>(i * 7 % gsLast);
        }
        list.distances.Compute(list);
    }
    bench_planet::SPlanet planet;
    std::unique_ptr<CStratGame> game;
};

// The border steps from a territory of `a` to the nearest of `b`, all ones without a pair.
unsigned BreadthFirstSideDistance(const std::vector<CTerritory>& territories, int a, int b)
{
    std::vector<int> steps(territories.size(), -1);
    std::vector<int> queue;
    for (const CTerritory& territory : territories)
        if (territory.owner == a) {
            steps[static_cast<size_t>(territory.offs)] = 0;
            queue.push_back(territory.offs);
        }
    for (size_t next = 0; next < queue.size(); ++next) {
        const int at = queue[next];
        if (territories[static_cast<size_t>(at)].owner == b)
            return static_cast<unsigned>(steps[static_cast<size_t>(at)]);
        for (const CTerritoryBorder* border : territories[static_cast<size_t>(at)].borderList) {
            const int other = static_cast<int>(border->GetSecondTerritoryIndex(static_cast<unsigned>(at)));
            if (steps[static_cast<size_t>(other)] >= 0) continue;
            steps[static_cast<size_t>(other)] = steps[static_cast<size_t>(at)] + 1;
            queue.push_back(other);
        }
    }
    return kNoSideDistance;
}

void BM_GetSideDistanceAllPairs(benchmark::State& state)
{
    SPlanetGame planet;
    for (auto _ : state)
        for (int a = 0; a < gsLast; ++a)
            for (int b = 0; b < gsLast; ++b)
                benchmark::DoNotOptimize(GetSideDistance(static_cast<EGameSide>(a), static_cast<EGameSide>(b), false));
    state.SetItemsProcessed(state.iterations() * gsLast * gsLast);
}
BENCHMARK(BM_GetSideDistanceAllPairs)->Unit(benchmark::kMicrosecond);

void BM_BreadthFirstSideDistanceAllPairs(benchmark::State& state)
{
    SPlanetGame planet;
    const std::vector<CTerritory>& territories = planet.game->GetTerritoryList().territories;
    for (auto _ : state)
        for (int a = 0; a < gsLast; ++a)
            for (int b = 0; b < gsLast; ++b) benchmark::DoNotOptimize(BreadthFirstSideDistance(territories, a, b));
    state.SetItemsProcessed(state.iterations() * gsLast * gsLast);
}
BENCHMARK(BM_BreadthFirstSideDistanceAllPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
