// The battle map of a generated configuration: a Ground part of 200 x 200
// columns carrying three buildings of three storeys (walls, storey slabs
// with their collision, floors and stairs in their dummy models).
// - The field build of the map against replaying, directly on the scene,
//   the segment queries and point classifications a build asks (recorded
//   once): what the build adds to its scene questions.
// - BuildScene and BuildCollision of the map (and BuildScene alone)
//   against loading its models alone from their files: what the build adds
//   to its file reads. The models are small, so the collision trees' and
//   the ground octree's building weighs heavily here.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/FieldGridInput.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"

namespace {

constexpr float kMapSide = 10000.0f;  // 200 columns of 50
constexpr float kBuildingSide = 1000.0f;
constexpr float kStoreyHeight = 300.0f;
constexpr int kStoreys = 3;
constexpr int32_t kConcreteFaces = 0x40;
// Lower corners: with a side of 1000 the buildings reach at most x = 9000 and y = 7000, inside the
// map and clear of one another. They are cast to int32_t for the slots, so whole numbers are kept
// exactly.
const float kBuildingCorners[3][2] = {{1500, 1500}, {5000, 6000}, {8000, 2000}};

// Passes every question on to the scene and keeps it, to be asked again.
class QueryRecorder : public CollisionQuery {
public:
    // Keeps a reference, so the answering scene must outlive the recorder.
    explicit QueryRecorder(const CollisionQuery& answering) : scene(answering) {}

    // The question is stored without the caller's hit, which is output; Replay supplies its own.
    bool SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const override
    {
        calls.push_back({kSegment, from, to, mode, 0, {}});
        return scene.SegmentTest(from, to, hit, mode);
    }
    bool RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, std::span<const int32_t> classes,
                 int mode) const override
    {
        // The classes are copied out of the span, since the caller's array may be gone by the time
        // of the replay.
        calls.push_back({kRay, from, to, mode, 0, {classes.begin(), classes.end()}});
        return scene.RayCast(from, to, hit, classes, mode);
    }
    bool AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const override
    {
        calls.push_back({kAny, from, to, mode, mask, {}});
        return scene.AnyHit(from, to, mask, mode);
    }
    int ClassifyPoint(const jrx::SVec3& point) const override
    {
        // The point fills both from and to; Replay uses from alone.
        calls.push_back({kClassify, point, point, 0, 0, {}});
        return scene.ClassifyPoint(point);
    }
    // Passed on without being recorded, so it appears neither in Count nor in Replay.
    bool PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const override
    {
        return scene.PickRay(screenX, screenY, start, end);
    }

    // The recorded questions asked again of `target`; the sum of the answers.
    int64_t Replay(const CollisionQuery& target) const
    {
        // A true answer adds 1 and a classification adds its number: two hits and a class of 3
        // make 5. Handing the sum to the caller keeps the answers in use, so the calls cannot be
        // optimized away.
        int64_t sum = 0;
        for (const SCall& call : calls) {
            // New for each call, so no answer carries over into the next question.
            SCollisionHit hit;
            switch (call.kind) {
            case kSegment: sum += target.SegmentTest(call.from, call.to, hit, call.mode); break;
            case kRay: sum += target.RayCast(call.from, call.to, hit, call.classes, call.mode); break;
            case kAny: sum += target.AnyHit(call.from, call.to, call.mask, call.mode); break;
            case kClassify: sum += target.ClassifyPoint(call.from); break;
            }
        }
        return sum;
    }
    size_t Count() const { return calls.size(); }

private:
    enum EKind { kSegment, kRay, kAny, kClassify };
    struct SCall {
        EKind kind;
        jrx::SVec3 from, to;
        int mode;
        int32_t mask;
        std::vector<int32_t> classes;
    };
    const CollisionQuery& scene;
    // Mutable because the interface's questions are const, yet asking one has to append here.
    mutable std::vector<SCall> calls;
};

// One generated map whose files and component tree are made once, while the game and scene are
// replaced by NewScene. The tree's nodes point at the ground and building members, so the object
// must stay where it is; files is built from world's window and has to be declared after it.
struct SMap {
    CGameSceneWorld world;
    mapfixture::MapFiles files{world.Window()};
    Generator generator;
    Component ground, building;
    std::unique_ptr<TactGame> game;
    TactScene* scene = nullptr;
    std::vector<std::string> modelFiles;

    SMap()
    {
        files.RegisterGroundBlend();
        // Fills modelFiles in a fixed order that the lines below index: 0 the ground, 1 the
        // building, 2 the building's dummy model.
        WriteFiles();
        ground.variants.assign(1, {});
        ground.variants.back().modelFile = modelFiles[0];
        building.levels = kStoreys;
        building.variants.assign(1, {});
        building.variants.back().modelFile = modelFiles[1];
        building.variants.back().dummyFile = modelFiles[2];
        building.variants.back().collisionFile = "maps/building.col";
        auto root = std::make_unique<GeneratorNode>();
        root->component = &ground;
        root->logicalType = GeneratorNode::ltGround;
        // The root is its own parent, so a climb along parent ends at a node that points to itself
        // and not at null.
        root->parent = root.get();
        for (const auto& corner : kBuildingCorners) {
            // subSlots, slots and chosenOptions grow together, one entry per corner, so the same
            // index means the same building in all three. Each slot holds a single node, hence
            // option 0.
            ground.subSlots.push_back({"house", int32_t(corner[0]), int32_t(corner[1]), 0, 0, 0, 0, 0, kStoreys});
            auto house = std::make_unique<GeneratorNode>();
            house->component = &building;
            house->logicalType = GeneratorNode::ltBuilding;
            house->parent = root.get();
            root->slots.emplace_back();
            root->slots.back().push_back(std::move(house));
            root->chosenOptions.push_back(0);
        }
        // Moving the unique_ptr leaves the root node at its address, so the parent pointers of the
        // houses stay valid.
        generator.GetTrees().push_back({"map", std::move(root), false});
        CameraLimits& limits = generator.GetCameraLimits();
        limits.box.min = {0, 0, -100};
        limits.box.max = {kMapSide, kMapSide, 2000};
        NewScene();
    }

    void WriteFiles()
    {
        using mapfixture::SSurface;
        modelFiles.push_back(
            files.Model("maps/ground.mdl", {{mapfixture::Quad(0, 0, kMapSide, kMapSide, 0), "ground_sand"}}));
        std::vector<SSurface> walls;
        // top is 3 x 300 = 900.
        const float s = kBuildingSide, top = kStoreyHeight * kStoreys;
        // Two walls, 10 thick, stand at x = 0 to 10 and x = 990 to 1000; the sides facing y have
        // none.
        walls.push_back({mapfixture::Box({0, 0, 0}, {10, s, top}), "wall_concrete"});
        walls.push_back({mapfixture::Box({s - 10, 0, 0}, {s, s, top}), "wall_concrete"});
        // Starts at 1, giving slabs at 280 to 300 and 580 to 600. They stop at y = 800, which
        // leaves a strip 200 deep open for the stairs.
        for (int storey = 1; storey < kStoreys; ++storey) {
            const float z = kStoreyHeight * float(storey);
            walls.push_back({mapfixture::Box({10, 0, z - 20}, {s - 10, s - 200, z}), "floor_concrete"});
        }
        modelFiles.push_back(files.Model("maps/building.mdl", walls));
        std::vector<SSurface> floors;
        // Unlike the slabs this starts at 0, so the three walkable floors lie at heights 0, 300
        // and 600, on the ground and on the slabs' upper faces.
        for (int storey = 0; storey < kStoreys; ++storey)
            floors.push_back(
                {mapfixture::Quad(10, 0, s - 10, s - 200, kStoreyHeight * float(storey)), "passableground_concrete"});
        // Two flights join three storeys, lying in the strip from y = 800 to 1000 that the slabs
        // leave open. The 15 and 20 multiply to 300, the storey height, so a change of
        // kStoreyHeight has to be carried over to them.
        for (int storey = 0; storey + 1 < kStoreys; ++storey)
            floors.push_back(
                {mapfixture::Stairs(10, s - 200, s - 10, s, kStoreyHeight * float(storey), 15, 20.0f), "stairs_metal"});
        modelFiles.push_back(files.DummyModel("maps/building_dummy.mdl", floors));
        // The solids repeat the walls and slabs of the visible model box for box; a change to one
        // list belongs in the other. The bounds passed to Collision below enclose them all.
        std::vector<mapfixture::SSolid> solids;
        solids.push_back(mapfixture::BoxSolid({0, 0, 0}, {10, s, top}, kConcreteFaces));
        solids.push_back(mapfixture::BoxSolid({s - 10, 0, 0}, {s, s, top}, kConcreteFaces));
        for (int storey = 1; storey < kStoreys; ++storey) {
            const float z = kStoreyHeight * float(storey);
            solids.push_back(mapfixture::BoxSolid({10, 0, z - 20}, {s - 10, s - 200, z}, kConcreteFaces));
        }
        files.Collision("maps/building.col", solids, {0, 0, 0}, {s, s, top});
    }

    // A fresh battle scene and the map built into it.
    void NewScene()
    {
        // The variants' models are given back and the old game destroyed before the purge, so that
        // neither still holds a model when unused ones are dropped. The scene pointer belongs to
        // the game, so a reference to the former scene is invalid after this call.
        ReleaseModels();
        game.reset();
        world.Window().GetModelManager()->PurgeUnused();
        game = std::make_unique<TactGame>();
        scene = game->CreateTactScene();
        scene->Init(false);
    }
    void Build()
    {
        generator.BuildScene(*scene);
        generator.BuildCollision(*scene);
    }
    // The variants' models given back, so that the next build reads them.
    void ReleaseModels()
    {
        for (Component* component : {&ground, &building})
            for (ModelVariant& variant : component->variants) {
                // Either pointer may be null: before the first build nothing is loaded, and the
                // ground's variant names no dummy file.
                if (variant.model) world.Window().GetModelManager()->ReleaseModel(variant.model, true);
                if (variant.dummyModel) world.Window().GetModelManager()->ReleaseModel(variant.dummyModel, true);
            }
    }
};

SMap& Map()
{
    static SMap map;
    return map;
}

void BM_FieldBuildOfTheMap(benchmark::State& state)
{
    SMap& map = Map();
    map.NewScene();
    map.Build();
    int cells = 0;
    // The scene is built once above and reused, so the loop times the field build alone, including
    // the destruction of each grid at the end of the body.
    for (auto _ : state) {
        std::unique_ptr<FieldMng> grid;
        BuildFieldGrid(map.generator, *map.scene, *map.scene->GetEngineScene(), grid);
        cells = grid ? grid->CellCount() : 0;
        benchmark::DoNotOptimize(grid.get());
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_FieldBuildOfTheMap)->Unit(benchmark::kMillisecond);

void BM_ItsSceneQueriesReplayed(benchmark::State& state)
{
    SMap& map = Map();
    map.NewScene();
    map.Build();
    QueryRecorder recorder(*map.scene);
    std::unique_ptr<FieldMng> grid;
    // The recorder stands in for the scene as the query interface during one untimed build, which
    // collects the questions that build asks.
    BuildFieldGrid(map.generator, recorder, *map.scene->GetEngineScene(), grid);
    // Replays straight on the scene and not through the recorder, so the list does not grow while
    // it is walked.
    for (auto _ : state) benchmark::DoNotOptimize(recorder.Replay(*map.scene));
    state.counters["queries"] = double(recorder.Count());
}
BENCHMARK(BM_ItsSceneQueriesReplayed)->Unit(benchmark::kMillisecond);

void BM_BuildSceneAndCollision(benchmark::State& state)
{
    SMap& map = Map();
    for (auto _ : state) {
        // Replacing the scene is not timed, but it has to happen each time so that Build starts
        // from an empty scene with the models given back.
        state.PauseTiming();
        map.NewScene();
        state.ResumeTiming();
        map.Build();
    }
}
BENCHMARK(BM_BuildSceneAndCollision)->Unit(benchmark::kMillisecond);

// The scene part alone: what of the above is not the collision trees and
// the ground geometry's octree.
void BM_BuildSceneAlone(benchmark::State& state)
{
    SMap& map = Map();
    for (auto _ : state) {
        state.PauseTiming();
        map.NewScene();
        state.ResumeTiming();
        // The set-up matches the benchmark above, so the difference between the two times is the
        // share of BuildCollision.
        map.generator.BuildScene(*map.scene);
    }
}
BENCHMARK(BM_BuildSceneAlone)->Unit(benchmark::kMillisecond);

void BM_LoadingItsModelsAlone(benchmark::State& state)
{
    SMap& map = Map();
    // Gives back models that an earlier benchmark's build left in the variants, before the same
    // files are loaded here.
    map.NewScene();
    jrx::ModelManager& models = *map.world.Window().GetModelManager();
    for (auto _ : state) {
        for (const std::string& file : map.modelFiles) {
            jrx::CBasicModel* model = models.Load(file.c_str(), true, 0);
            benchmark::DoNotOptimize(model);
            models.ReleaseModel(model, true);
        }
    }
}
BENCHMARK(BM_LoadingItsModelsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
