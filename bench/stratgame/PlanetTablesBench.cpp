// The planet's static tables on the generated 60-territory planet
// (GridPlanet.h):
// - the distance matrix's Compute against a breadth-first search from every
//   territory written here (goal: at most 5x);
// - reading the ownership grid, the cell-to-node grid and the 16,386-node
//   route graph from their files against computing them (the ownership
//   passes, the generated octahedron and the nearest node of every cell)
//   (goal: reading at most 0.05x);
// - the route graph's nearest-node query (through its spatial index)
//   against a plain scan of the nodes, for the 180 cells of one column.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "StratGameLib/geography/TerritoryList.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "bench/stratgame/GridPlanet.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// The planet's territories in a territory list (borders stay in `planet`).
struct SListedPlanet {
    SListedPlanet() : planet(bench_planet::MakePlanet())
    {
        list.territories = std::move(planet.territories);
        list.boundBoxes.Compute(list);
    }
    bench_planet::SPlanet planet;
    CTerritoryList list;
};

std::vector<int> BreadthFirstDistances(const std::vector<CTerritory>& territories)
{
    const int count = static_cast<int>(territories.size());
    std::vector<int> dists(static_cast<size_t>(count * count), -1);
    std::vector<int> queue;
    for (int from = 0; from < count; ++from) {
        int* row = &dists[static_cast<size_t>(from * count)];
        row[from] = 0;
        queue.assign(1, from);
        for (size_t next = 0; next < queue.size(); ++next) {
            const int at = queue[next];
            for (const CTerritoryBorder* border : territories[static_cast<size_t>(at)].borderList) {
                const int other = static_cast<int>(border->GetSecondTerritoryIndex(static_cast<unsigned>(at)));
                if (row[other] >= 0) continue;
                row[other] = row[at] + 1;
                queue.push_back(other);
            }
        }
    }
    return dists;
}

void BM_DistancesCompute(benchmark::State& state)
{
    SListedPlanet planet;
    for (auto _ : state) {
        planet.list.distances.Compute(planet.list);
        benchmark::DoNotOptimize(planet.list.distances.dists.data());
    }
}
BENCHMARK(BM_DistancesCompute)->Unit(benchmark::kMicrosecond);

void BM_DistancesBreadthFirst(benchmark::State& state)
{
    SListedPlanet planet;
    for (auto _ : state) benchmark::DoNotOptimize(BreadthFirstDistances(planet.list.territories));
}
BENCHMARK(BM_DistancesBreadthFirst)->Unit(benchmark::kMicrosecond);

void ComputeOwnership(CTerritoryList& list)
{
    list.ownership.Compute(list);
    list.ownership.FillGaps();
    list.ownership.AbsorbEnclaves();
    list.ownership.GrowBeginTerritory(0);
}

void BM_ComputeOwnership(benchmark::State& state)
{
    SListedPlanet planet;
    for (auto _ : state) ComputeOwnership(planet.list);
}
BENCHMARK(BM_ComputeOwnership)->Unit(benchmark::kMillisecond);

void BM_GenerateRouteGraph(benchmark::State& state)
{
    CGeoReCoGon graph;
    for (auto _ : state) graph.Generate();
}
BENCHMARK(BM_GenerateRouteGraph)->Unit(benchmark::kMillisecond);

void BM_ComputeCellToNode(benchmark::State& state)
{
    SListedPlanet planet;
    planet.list.reCoGon.Generate();
    for (auto _ : state) planet.list.otToReCoGon.Compute(planet.list);
}
BENCHMARK(BM_ComputeCellToNode)->Unit(benchmark::kMillisecond);

// All three as start-up computes them when their files are missing.
void BM_ComputeGridsAndGraph(benchmark::State& state)
{
    SListedPlanet planet;
    for (auto _ : state) {
        ComputeOwnership(planet.list);
        planet.list.reCoGon.Generate();
        planet.list.otToReCoGon.Compute(planet.list);
    }
}
BENCHMARK(BM_ComputeGridsAndGraph)->Unit(benchmark::kMillisecond);

int ScanNearest(const CGeoReCoGon& graph, const CGeoPoint& point)
{
    int best = -1;
    float bestDistance = 3.4028235e38f;
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
        const float distance = point.GetDistanceOnSphere(graph.nodes[i].pt);
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

template <typename Nearest>
void RunColumn(benchmark::State& state, Nearest nearest)
{
    CGeoReCoGon graph;
    graph.Generate();
    for (auto _ : state)
        for (int row = 0; row < CTerritoryGrid::kRows; ++row)
            benchmark::DoNotOptimize(nearest(graph, CTerritoryGrid::CellPoint(100, row)));
    state.SetItemsProcessed(state.iterations() * CTerritoryGrid::kRows);
}

void BM_NearestNodeIndexed(benchmark::State& state)
{
    RunColumn(state, [](const CGeoReCoGon& graph, const CGeoPoint& point) { return graph.FindNearestNode(point); });
}
BENCHMARK(BM_NearestNodeIndexed)->Unit(benchmark::kMicrosecond);

void BM_NearestNodeScan(benchmark::State& state) { RunColumn(state, ScanNearest); }
BENCHMARK(BM_NearestNodeScan)->Unit(benchmark::kMicrosecond);

template <typename Table>
void PutFile(vfstest::CMemoryFileSystem& files, const char* path, Table& table)
{
    std::string text;
    db::SaveRecordText(table, text, jrx::kMDSGroup);
    files.files[path].assign(text.begin(), text.end());
}

// The same three read from the files their writers wrote.
void BM_ReadGridsAndGraph(benchmark::State& state)
{
    SListedPlanet planet;
    CTerritoryList& list = planet.list;
    ComputeOwnership(list);
    list.reCoGon.Generate();
    list.otToReCoGon.Compute(list);
    vfstest::CMemoryFileSystem files;
    PutFile(files, CTerritoryOwnershipTable::kFile, list.ownership);
    PutFile(files, CGeoReCoGon::kFile, list.reCoGon);
    PutFile(files, CTerritoryOTToReCoGonTable::kFile, list.otToReCoGon);
    tvk::SetGlobalFileSystem(&files);
    for (auto _ : state) {
        const int failed = list.ownership.ReadFile(static_cast<int>(list.Size())) | list.reCoGon.ReadFile() |
                           list.otToReCoGon.ReadFile(static_cast<int>(list.reCoGon.nodes.size()));
        if (failed) state.SkipWithError("a file was refused");
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_ReadGridsAndGraph)->Unit(benchmark::kMillisecond);

}  // namespace
