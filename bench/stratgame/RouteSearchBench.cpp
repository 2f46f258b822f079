// FindRoute across the full generated route graph (16,386 nodes) of the
// generated 60-territory planet (GridPlanet.h), between 100 random pairs of
// globe points, against the search as first designed: one open-list vector,
// re-sorted by g + h after every expansion, whose membership test scans the
// list (goal: FindRoute at most 0.2x). Both run over the same graph and
// edge costs (no strategic game, so no territory adds a penalty). Before
// timing, both search every pair once: a pair that only one of them finds a
// route for fails the benchmark; pairs whose route cost differs (equal keys
// may come out in another order) are counted in "costDiffers".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/vehicles/RouteSearch.h"
#include "bench/stratgame/GridPlanet.h"

namespace {

constexpr int kPairs = 100;

struct SRoutePlanet {
    SRoutePlanet() : planet(bench_planet::MakePlanet())
    {
        list.territories = std::move(planet.territories);
        list.boundBoxes.Compute(list);
        list.ownership.Compute(list);
        list.ownership.FillGaps();
        list.reCoGon.Generate();
        list.otToReCoGon.Compute(list);
        std::mt19937 random(142);
        std::uniform_real_distribution<float> longitude(-180.0f, 180.0f);
        std::uniform_real_distribution<float> lattitude(-85.0f, 85.0f);
        for (int i = 0; i < kPairs; ++i) {
            const CGeoPoint start(longitude(random), lattitude(random));
            pairs.push_back({start, {longitude(random), lattitude(random)}});
        }
    }
    bench_planet::SPlanet planet;
    CTerritoryList list;
    std::vector<std::pair<CGeoPoint, CGeoPoint>> pairs;
};

SRoutePlanet& Planet()
{
    static const std::unique_ptr<SRoutePlanet> planet = std::make_unique<SRoutePlanet>();
    return *planet;
}

// The search as first designed, over the same graph, marks and costs.
struct SEntry {
    int from;
    int node;
    float g;
    float h;
};

void SortOpen(std::vector<SEntry>& open)
{
    std::sort(open.begin(), open.end(), [](const SEntry& a, const SEntry& b) { return a.g + a.h < b.g + b.h; });
}

bool Turns(const CGeoPoint& before, const CGeoPoint& at, const CGeoPoint& next)
{
    const CGeoPoint d1 = at.GetOffsetTo(next), d2 = before.GetOffsetTo(at);
    const float l1 = std::sqrt(d1.longitude * d1.longitude + d1.lattitude * d1.lattitude);
    const float l2 = std::sqrt(d2.longitude * d2.longitude + d2.lattitude * d2.lattitude);
    const float dot = (l1 > 0 ? d1.longitude / l1 : 0) * (l2 > 0 ? d2.longitude / l2 : 0) +
                      (l1 > 0 ? d1.lattitude / l1 : 0) * (l2 > 0 ? d2.lattitude / l2 : 0);
    return std::fabs(dot - 1.0f) > kRouteTurnTolerance;
}

void SortedVectorRoute(CTerritoryList& list, const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track)
{
    CGeoReCoGon& graph = list.reCoGon;
    graph.ClearReached();
    const int s = list.otToReCoGon.GetCell(start), t = list.otToReCoGon.GetCell(target);
    const int targetTerritory = list.ownership.GetCell(target);
    if (s == t || s < 0 || t < 0) return;
    std::vector<SEntry> open;
    for (const int n : graph.nodes[s].edges)
        open.push_back({s, n, graph.GetEdgeCost(s, n, targetTerritory), graph.nodes[n].pt.GetDistanceOnSphere(target)});
    SortOpen(open);
    bool found = false;
    while (!open.empty()) {
        const SEntry e = open.front();
        const SRCGNode& at = graph.nodes[e.node];
        for (const int n : at.edges) {
            float g = e.g + graph.GetEdgeCost(e.node, n, targetTerritory);
            if (Turns(graph.nodes[e.from].pt, at.pt, graph.nodes[n].pt)) g += kRouteTurnPenalty;
            const bool listed = std::any_of(open.begin(), open.end(), [n](const SEntry& o) { return o.node == n; });
            if (!listed && !graph.nodes[n].searchReached)
                open.push_back({e.node, n, g, graph.nodes[n].pt.GetDistanceOnSphere(target)});
        }
        MarkRouteNode(graph.nodes[e.node], e.from, e.g);
        if (e.node == t) {
            found = true;
            break;
        }
        open.erase(open.begin());
        SortOpen(open);
    }
    if (!found) return;
    track.push_back({target});
    for (int p = graph.nodes[t].searchParent; p != s; p = graph.nodes[p].searchParent)
        track.push_back({graph.nodes[p].pt});
    track.push_back({start});
    std::reverse(track.begin(), track.end());
}

// Each pair searched once by both: false when only one finds a route.
bool CompareSearches(int& costDiffers)
{
    SRoutePlanet& planet = Planet();
    costDiffers = 0;
    for (const auto& [start, target] : planet.pairs) {
        TPathPointList heap, sorted;
        FindRoute(planet.list, start, target, heap);
        const int t = planet.list.otToReCoGon.GetCell(target);
        const float heapCost = planet.list.reCoGon.nodes[t].searchCost;
        SortedVectorRoute(planet.list, start, target, sorted);
        if (heap.empty() != sorted.empty()) return false;
        if (!heap.empty() && planet.list.reCoGon.nodes[t].searchCost != heapCost) {
            std::fprintf(stderr, "route cost differs: (%g, %g) to (%g, %g): %g against %g\n", start.longitude,
                         start.lattitude, target.longitude, target.lattitude, heapCost,
                         planet.list.reCoGon.nodes[t].searchCost);
            ++costDiffers;
        }
    }
    return true;
}

template <typename Search>
void RunPairs(benchmark::State& state, Search search)
{
    static int costDiffers = 0;
    static const bool agree = CompareSearches(costDiffers);
    if (!agree) {
        state.SkipWithError("the searches disagree on which pairs have a route");
        return;
    }
    SRoutePlanet& planet = Planet();
    for (auto _ : state) {
        for (const auto& [start, target] : planet.pairs) {
            TPathPointList track;
            search(planet.list, start, target, track);
            benchmark::DoNotOptimize(track.data());
        }
    }
    state.counters["costDiffers"] = costDiffers;
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_FindRoute(benchmark::State& state)
{
    RunPairs(state, [](CTerritoryList& list, const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track) {
        FindRoute(list, start, target, track);
    });
}
BENCHMARK(BM_FindRoute)->Unit(benchmark::kMillisecond);

void BM_SortedVectorRoute(benchmark::State& state) { RunPairs(state, SortedVectorRoute); }
BENCHMARK(BM_SortedVectorRoute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
