// The map objects' hot paths against plain work on the same grid in the
// same run, on a 200 x 200 battle grid with 50 walled buildings of 1,000
// map objects in all (each building, its storey and 18 destructible wall
// pieces):
// - DamageBox destroying one wall piece, with its field update, pass words
//   and passages, against ComputePassWords of the whole grid. Goal: at most
//   0.1x.
// - LogicNodeTree::Rebuild(true) against a plain breadth-first labelling of
//   the grid's connected regions. Goal: at most 5x.
#include <deque>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

constexpr int kSide = 200;
// Buildings of kBlock x kBlock fields, one per block of the grid's 10 x 5.
constexpr int kColumns = 10, kRows = 5;
// A block is 200 / 10 = 20 fields in x and 200 / 5 = 40 in y.
constexpr int kBlockX = kSide / kColumns, kBlockY = kSide / kRows;
// Buildings start 2 fields into their block, so this plus 2 must not exceed the smaller block
// side: 18 of 20 here.
constexpr int kBuilding = 16;
constexpr int kWallPieces = 18;
constexpr float kCell = 50.0f;

struct SMap {
    // The order matters: the grid and the scene must exist before the nodes, which write to grid
    // cells and hang scene nodes. The node tree is complete before Init, and the pass words and
    // the logic tree are computed last, over the finished map.
    SMap()
    {
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        game.mission = &mission;
        game.UnSuspend();
        maptest::BuildFlat(*game.GetFieldMng(), kSide, kSide);
        game.CreateTactScene()->CreateScene(false);
        auto root = std::make_unique<NodeInfo>();
        root->name = "map";
        root->sceneNode = Node(nullptr, 0, 0, kSide, kSide);
        auto ground = std::make_unique<NodeInfo>();
        ground->name = "ground";
        ground->logInfo = NodeInfo::ltGround;
        ground->sceneNode = Node(root->sceneNode, 0, 0, kSide, kSide);
        // Gives every field to the ground first; AddBuilding then takes over the fields of its
        // storey and walls. It also has to run before ground is moved into the root, which leaves
        // the pointer null.
        for (Field& field : game.GetFieldMng()->Cells()) field.node = ground->sceneNode;
        root->AddChild(std::move(ground));
        // The last building starts at (182, 162) and ends at (197, 177), still inside the grid.
        for (int bx = 0; bx < kColumns; ++bx)
            for (int by = 0; by < kRows; ++by) AddBuilding(*root, bx * kBlockX + 2, by * kBlockY + 2);
        NodesInfoMng& nodes = *game.GetNodesInfoMng();
        nodes.SetRoot(std::move(root));
        nodes.Init();
        game.GetFieldMng()->ApplyNodeLogicTypes();
        game.GetShapeMng()->ComputePassWords();
        game.GetLogicNodeTree()->Rebuild(true);
    }

    // A scene node over the columns x0..x1, y0..y1 (exclusive), 300 high.
    jrx::SceneNode* Node(jrx::SceneNode* parent, int x0, int y0, int x1, int y1)
    {
        // Without a parent the node goes into the scene itself, as for the map's root.
        jrx::SceneNode* node = parent ? parent->AddChild(new jrx::SceneNode, nullptr, false)
                                      : game.GetTactScene()->GetScene()->AddNode(new jrx::SceneNode, nullptr);
        jrx::SAABox3 box;
        // Field indices become world units: columns 2 to 18 span 100 to 900.
        box.Set({x0 * kCell, y0 * kCell, 0.0f}, {x1 * kCell, y1 * kCell, 300.0f});
        node->SetBoundBox(box);
        return node;
    }

    // A building whose border ring of fields is walls (impassable but for a
    // doorway), cut into wall pieces along the ring.
    void AddBuilding(NodeInfo& root, int x0, int y0)
    {
        auto building = std::make_unique<NodeInfoBuilding>();
        building->name = "house";
        building->logInfo = NodeInfo::ltBuilding;
        building->sceneNode = Node(root.sceneNode, x0, y0, x0 + kBuilding, y0 + kBuilding);
        auto storey = std::make_unique<NodeInfo>();
        storey->name = "storey";
        storey->sceneNode = Node(building->sceneNode, x0 + 1, y0 + 1, x0 + kBuilding - 1, y0 + kBuilding - 1);
        // The storey takes the 14 x 14 fields inside the ring, leaving the ring to the wall
        // pieces.
        for (int x = x0 + 1; x < x0 + kBuilding - 1; ++x)
            for (int y = y0 + 1; y < y0 + kBuilding - 1; ++y)
                maptest::At(*game.GetFieldMng(), x, y).node = storey->sceneNode;
        building->AddChild(std::move(storey));
        // The ring's 60 fields in order, kWallPieces pieces along it.
        std::vector<std::pair<int, int>> ring;
        // Each side adds 15 fields and leaves its last corner to the next side, so 4 x 15 = 60
        // fields go in with no corner twice.
        for (int i = 0; i < kBuilding - 1; ++i) ring.push_back({x0 + i, y0});
        for (int i = 0; i < kBuilding - 1; ++i) ring.push_back({x0 + kBuilding - 1, y0 + i});
        for (int i = 0; i < kBuilding - 1; ++i) ring.push_back({x0 + kBuilding - 1 - i, y0 + kBuilding - 1});
        for (int i = 0; i < kBuilding - 1; ++i) ring.push_back({x0, y0 + kBuilding - 1 - i});
        // Rounds up, so kWallPieces is an upper limit: (60 + 17) / 18 = 4 fields per piece, which
        // cuts the ring into 15 pieces.
        const size_t perPiece = (ring.size() + kWallPieces - 1) / kWallPieces;
        for (size_t first = 0; first < ring.size(); first += perPiece) {
            auto wall = std::make_unique<NodeInfoDestruct>();
            wall->name = "wall";
            wall->hp = wall->hpMax = 10;
            // The minimum starts above and the maximum at the bottom of the index range, so the
            // first field sets both.
            int minX = kSide, minY = kSide, maxX = 0, maxY = 0;
            for (size_t i = first; i < std::min(ring.size(), first + perPiece); ++i) {
                minX = std::min(minX, ring[i].first), maxX = std::max(maxX, ring[i].first);
                minY = std::min(minY, ring[i].second), maxY = std::max(maxY, ring[i].second);
            }
            // One is added because Node takes exclusive ends. A piece that turns a corner gets a
            // box larger than its fields: ring entries 28 to 31 are 4 fields in a box of 2 x 3.
            // Ownership is therefore set field by field below, not from the box.
            wall->sceneNode = Node(building->sceneNode, minX, minY, maxX + 1, maxY + 1);
            wall->damageModels.push_back(wall->sceneNode->AddChild(new jrx::SceneModelNode, nullptr, false));
            for (size_t i = first; i < std::min(ring.size(), first + perPiece); ++i) {
                Field& field = maptest::At(*game.GetFieldMng(), ring[i].first, ring[i].second);
                field.node = wall->sceneNode;
                // Opens all four fields of the first piece, x0 to x0 + 3 along the y0 side, so the
                // inside can be reached from the ground.
                field.passable = first == 0 ? 1 : 0;  // the first piece holds the doorway
            }
            // The raw pointer is taken before the move; the node tree owns the piece, so the list
            // is valid as long as that tree stands.
            walls.push_back(wall.get());
            building->AddChild(std::move(wall));
        }
        root.AddChild(std::move(building));
    }

    // Declared before game, which holds a pointer to it, so it is destroyed after the game.
    CMission mission;
    TactGame game;
    std::vector<NodeInfoDestruct*> walls;
};

SMap& Map()
{
    static SMap map;
    return map;
}

void BM_DamageBoxDestroysAWall(benchmark::State& state)
{
    SMap& map = Map();
    // With 50 x 15 = 750 pieces this is index 375, the first piece of building 25.
    NodeInfoDestruct& wall = *map.walls[map.walls.size() / 2];
    for (auto _ : state) {
        // Puts the wall back untimed: damage cleared, its first model shown, its fields closed.
        // Without this, later iterations would strike a wall that is already down.
        state.PauseTiming();
        wall.ResetDamage();
        wall.activeModel = 0;
        wall.damageModels.front()->Enable();
        for (Field* field : wall.fields) field->passable = 0;
        state.ResumeTiming();
        // Strikes the middle of the wall's bounds in x and y, at height 100 within the node's 0 to
        // 300.
        map.game.GetNodesInfoMng()->DamageBox(
            jrx::SVec3{(wall.bounds[0] + wall.bounds[3]) * 0.5f, (wall.bounds[1] + wall.bounds[4]) * 0.5f, 100.0f}, 100,
            20.0f);
    }
    benchmark::DoNotOptimize(wall.isDestroyedNow);
}
BENCHMARK(BM_DamageBoxDestroysAWall)->Unit(benchmark::kMicrosecond);

void BM_ComputePassWordsOfTheGrid(benchmark::State& state)
{
    SMap& map = Map();
    for (auto _ : state) map.game.GetShapeMng()->ComputePassWords();
}
BENCHMARK(BM_ComputePassWordsOfTheGrid)->Unit(benchmark::kMicrosecond);

void BM_LogicNodeTreeRebuild(benchmark::State& state)
{
    SMap& map = Map();
    for (auto _ : state) map.game.GetLogicNodeTree()->Rebuild(true);
    state.counters["nodes"] = static_cast<double>(map.game.GetLogicNodeTree()->Nodes().size());
}
BENCHMARK(BM_LogicNodeTreeRebuild)->Unit(benchmark::kMicrosecond);

// Connected regions of passable fields over walkable orthogonal links.
void BM_BreadthFirstRegions(benchmark::State& state)
{
    SMap& map = Map();
    const std::span<Field> cells = map.game.GetFieldMng()->Cells();
    // One label per field, indexed by its offset from cells.data(). This relies on the cells being
    // contiguous and on neighbour pointers leading into the same array.
    std::vector<int> label(cells.size());
    std::deque<const Field*> queue;
    int regions = 0;
    for (auto _ : state) {
        std::fill(label.begin(), label.end(), -1);
        // Reset each round, so the counter reports one round's regions and not a running total.
        regions = 0;
        for (const Field& start : cells) {
            // A labelled field was reached from an earlier start, so a flood begins once per
            // region.
            if (!start.passable || label[static_cast<size_t>(&start - cells.data())] >= 0) continue;
            label[static_cast<size_t>(&start - cells.data())] = regions;
            queue.assign(1, &start);
            while (!queue.empty()) {
                const Field* field = queue.front();
                queue.pop_front();
                for (const int d : {0, 2, 4, 6}) {
                    const Field* next = field->GetNeighbour(d);
                    if (!next || !next->passable) continue;
                    int& mark = label[static_cast<size_t>(next - cells.data())];
                    if (mark >= 0) continue;
                    // Marked when queued and not when taken out, so a field reachable from two
                    // sides enters the queue once.
                    mark = regions;
                    queue.push_back(next);
                }
            }
            // Raised after the flood, so labels run from 0 and the final value is the number of
            // regions.
            ++regions;
        }
    }
    state.counters["regions"] = regions;
}
BENCHMARK(BM_BreadthFirstRegions)->Unit(benchmark::kMicrosecond);

}  // namespace
