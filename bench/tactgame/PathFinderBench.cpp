// The path searches against Boost Graph on the same grid in the same run.
// FindPath corner to corner on an open 256 x 256 grid and on a maze against
// astar_search over an adjacency list built outside the timing, each link
// weighted with its step ticks, under the same octile heuristic; a second
// maze search (which resets the fields the first touched) against the same
// search after a small one; FindReachable over about 10,000 fields against
// dijkstra_shortest_paths stopped at the same cost. Goals: FindPath at most
// 1.5x Boost's A*, the second search at most 1.1x the first, FindReachable
// at most 1.5x Boost's Dijkstra.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/units/VYXUnit.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"

namespace {

constexpr int kSide = 256;
constexpr int kShape = 0;
constexpr int kHeight = 180;
constexpr int kStraight = 10;  // Q and R at speed 1
constexpr int kDiagonal = 14;
// A flood from the grid's middle to this cost covers about 10,000 fields.
constexpr TTick kReachDeadline = 560;

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = Graph::vertex_descriptor;

// A maze of 3-field corridors between walls one field thick, carved from 4 x
// 4 blocks by a depth-first walk.
void CarveMaze(FieldMng& grid)
{
    constexpr int kBlock = 4;
    constexpr int kBlocks = kSide / kBlock;
    std::vector<bool> open(kSide * kSide, false);
    auto openRoom = [&](int x0, int y0, int w, int h) {
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0; y < y0 + h; ++y) open[static_cast<size_t>(x * kSide + y)] = true;
    };
    std::vector<bool> visited(kBlocks * kBlocks, false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    visited[0] = true;
    openRoom(0, 0, 3, 3);
    std::mt19937 random(125);
    while (!stack.empty()) {
        const auto [bx, by] = stack.back();
        std::vector<int> ways;
        for (const int d : {kNorth, kEast, kSouth, kWest}) {
            const int nx = bx + kDirectionSteps[d].dx, ny = by + kDirectionSteps[d].dy;
            if (nx >= 0 && ny >= 0 && nx < kBlocks && ny < kBlocks && !visited[static_cast<size_t>(nx * kBlocks + ny)])
                ways.push_back(d);
        }
        if (ways.empty()) {
            stack.pop_back();
            continue;
        }
        const int d = ways[std::uniform_int_distribution<size_t>(0, ways.size() - 1)(random)];
        const int nx = bx + kDirectionSteps[d].dx, ny = by + kDirectionSteps[d].dy;
        visited[static_cast<size_t>(nx * kBlocks + ny)] = true;
        openRoom(nx * kBlock, ny * kBlock, 3, 3);
        // The wall between the two blocks opens over the corridor's width.
        const int lowX = std::min(bx, nx) * kBlock, lowY = std::min(by, ny) * kBlock;
        if (kDirectionSteps[d].dx != 0)
            openRoom(lowX + 3, lowY, 1, 3);
        else
            openRoom(lowX, lowY + 3, 3, 1);
        stack.push_back({nx, ny});
    }
    for (Field& cell : grid.Cells()) {
        if (open[static_cast<size_t>(cell.x * kSide + cell.y)]) continue;
        cell.passable = 0;
        for (int d = 0; d < kDirectionCount; ++d) {
            cell.pass[d] = Field::kLinkNone;
            if (Field* next = cell.neighb[d]) next->pass[OppositeDirection(d)] = Field::kLinkNone;
        }
    }
}

// The battle with one unit of the player's squad (so every step asks the
// reservations, as for the player's orders) and Boost's graph of the same
// steps.
struct SBattle {
    explicit SBattle(bool maze)
    {
        DEFAULT_GAME_SPEED = 10.0f;
        DEFAULT_STEP_TIME = kStraight;
        DEFAULT_CROSS_STEP_TIME = kDiagonal;
        game.CreateManagers(0);
        game.mission = &mission;
        game.UnSuspend();
        FieldMng& grid = *game.GetFieldMng();
        maptest::BuildFlat(grid, kSide, kSide);
        if (maze) CarveMaze(grid);
        game.GetShapeMng()->ComputePassWords();
        TactUnit& unit = *game.GetUnitMng()->CreateUnit(&record, "", -1);
        unit.GetParams()->speed = 1.0f;
        CAtomicPlan wait;
        const SStance facing{.dir = kNorthEast};
        wait.Init(kActionWait, 0, kTickNever, nullptr, facing, facing, SFieldId{}, SFieldId{}, 0, 0, false, true);
        unit.planner->plan.Append(std::move(wait));
        BuildGraph(grid);
    }

    // Every step the search may take, weighted with its ticks without turning.
    void BuildGraph(FieldMng& grid)
    {
        const std::span<Field> cells = grid.Cells();
        for (size_t i = 0; i < cells.size(); ++i) boost::add_vertex(graph);
        for (Field& cell : cells)
            for (int d = 0; d < kDirectionCount; ++d) {
                Field* next = cell.GetNeighbour(d);
                if (!next || (cell.passWord[kShape] & (1u << d)) == 0 || !next->CanStand(kShape, kHeight)) continue;
                const float move =
                    IsDiagonal(d) ? cell.stepLength[d] / 70.7107f * kDiagonal : cell.stepLength[d] / 50.0f * kStraight;
                boost::add_edge(Index(cell), Index(*next), static_cast<int>(move + 0.5f), graph);
            }
    }
    Vertex Index(const Field& cell) { return static_cast<Vertex>(&cell - game.GetFieldMng()->Cells().data()); }

    CVYXUnit record{0};
    CMission mission;
    TactGame game;
    Graph graph;
};

SFieldId Corner(int c) { return {c, c, 0}; }
// The corners of the search: inside the rooms of the maze's first and last block.
const SFieldId kStart = Corner(1);
const SFieldId kGoal = Corner(kSide - 4);

bool FindCornerToCorner(SBattle& battle, std::vector<Field*>& path)
{
    Target goal;
    goal.centerFieldId = kGoal;
    return battle.game.GetPathFinder()->FindPath(kStart, goal, 0, path, 0, 1);
}

void BM_FindPath(benchmark::State& state)
{
    SBattle battle(state.range(0) != 0);
    std::vector<Field*> path;
    for (auto _ : state) {
        if (!FindCornerToCorner(battle, path)) state.SkipWithError("no path");
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["fields"] = static_cast<double>(path.size());
    state.counters["popped"] = static_cast<double>(battle.game.GetPathFinder()->TouchedFields().size());
}
BENCHMARK(BM_FindPath)->ArgName("maze")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Boost's way out of a search: the visitor throws when the goal comes up.
struct SFoundGoal {};
class CGoalVisitor : public boost::default_astar_visitor {
public:
    explicit CGoalVisitor(Vertex goalVertex) : goal(goalVertex) {}
    void examine_vertex(Vertex v, const Graph&) const
    {
        if (v == goal) throw SFoundGoal{};
    }

private:
    Vertex goal;
};

class COctile : public boost::astar_heuristic<Graph, int> {
public:
    COctile(const FieldMng& fields, const Field& goalCell) : grid(fields), goal(goalCell) {}
    int operator()(Vertex v) const
    {
        const Field& cell = grid.Cells()[v];
        const int dx = std::abs(cell.x - goal.x), dy = std::abs(cell.y - goal.y);
        return std::min(dx, dy) * kDiagonal + (std::max(dx, dy) - std::min(dx, dy)) * kStraight;
    }

private:
    const FieldMng& grid;
    const Field& goal;
};

void BM_BoostAStar(benchmark::State& state)
{
    SBattle battle(state.range(0) != 0);
    FieldMng& grid = *battle.game.GetFieldMng();
    const Vertex start = battle.Index(*grid.GetField(kStart));
    const Field& goalCell = *grid.GetField(kGoal);
    const Vertex goal = battle.Index(goalCell);
    const size_t n = boost::num_vertices(battle.graph);
    std::vector<Vertex> parents(n);
    std::vector<int> distances(n);
    for (auto _ : state) {
        bool found = false;
        try {
            boost::astar_search(
                battle.graph, start, COctile(grid, goalCell),
                boost::predecessor_map(parents.data()).distance_map(distances.data()).visitor(CGoalVisitor(goal)));
        } catch (const SFoundGoal&) {
            found = true;
        }
        if (!found) state.SkipWithError("no path");
        benchmark::DoNotOptimize(parents.data());
    }
    state.counters["ticks"] = distances[goal];
}
BENCHMARK(BM_BoostAStar)->ArgName("maze")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The maze's search after a search of one step (almost nothing to reset)...
void BM_FirstSearchAlone(benchmark::State& state)
{
    SBattle battle(true);
    std::vector<Field*> path;
    Target near;
    near.centerFieldId = SFieldId{2, 2, 0};
    for (auto _ : state) {
        state.PauseTiming();
        battle.game.GetPathFinder()->FindPath(kStart, near, 0, path, 0, 1);
        state.ResumeTiming();
        if (!FindCornerToCorner(battle, path)) state.SkipWithError("no path");
    }
}
BENCHMARK(BM_FirstSearchAlone)->Unit(benchmark::kMillisecond);

// ... and after the same search, whose fields it resets first.
void BM_SecondSearch(benchmark::State& state)
{
    SBattle battle(true);
    std::vector<Field*> path;
    for (auto _ : state) {
        state.PauseTiming();
        FindCornerToCorner(battle, path);
        state.ResumeTiming();
        if (!FindCornerToCorner(battle, path)) state.SkipWithError("no path");
    }
}
BENCHMARK(BM_SecondSearch)->Unit(benchmark::kMillisecond);

const SFieldId kMiddle = Corner(kSide / 2);

void BM_FindReachable(benchmark::State& state)
{
    SBattle battle(false);
    PathFinder& finder = *battle.game.GetPathFinder();
    for (auto _ : state) {
        finder.FindReachable(kMiddle, 0, kReachDeadline, 0, 1);
        benchmark::DoNotOptimize(finder.ReachableFields().data());
    }
    state.counters["fields"] = static_cast<double>(finder.ReachableFields().size());
}
BENCHMARK(BM_FindReachable)->Unit(benchmark::kMicrosecond);

// Boost's Dijkstra stops at the first vertex beyond the deadline.
struct SPastDeadline {};
class CDeadlineVisitor : public boost::default_dijkstra_visitor {
public:
    CDeadlineVisitor(const std::vector<int>& costs, int& count) : distances(costs), reached(count) {}
    void examine_vertex(Vertex v, const Graph&) const
    {
        if (distances[v] > static_cast<int>(kReachDeadline)) throw SPastDeadline{};
        ++reached;
    }

private:
    const std::vector<int>& distances;
    int& reached;
};

void BM_BoostDijkstra(benchmark::State& state)
{
    SBattle battle(false);
    const Vertex start = battle.Index(*battle.game.GetFieldMng()->GetField(kMiddle));
    const size_t n = boost::num_vertices(battle.graph);
    std::vector<Vertex> parents(n);
    std::vector<int> distances(n);
    int reached = 0;
    for (auto _ : state) {
        reached = 0;
        try {
            boost::dijkstra_shortest_paths(battle.graph, start,
                                           boost::predecessor_map(parents.data())
                                               .distance_map(distances.data())
                                               .visitor(CDeadlineVisitor(distances, reached)));
        } catch (const SPastDeadline&) {
        }
        benchmark::DoNotOptimize(distances.data());
    }
    state.counters["fields"] = reached;
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMicrosecond);

}  // namespace
