// The plan markers of seven units of the player's squad with 20-step plans
// on the first battle's map of the packed archive: rebuilding every
// display, against deleting and adding the same number of marker nodes
// directly at the places their layout gives, in the same run. The goal: the
// displays within 1.5 times the nodes alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/MarkerModels.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/UnitPlan.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

constexpr const char* kConfig = "Game/Maps/humans_excavation_01.cfg";
constexpr int kUnits = 7;
constexpr int kSteps = 20;

// A walk east along row `row` of the open ground west of the house: a
// wait, moves, a turn and the wait for orders.
UnitPlan WalkAlong(int row)
{
    UnitPlan plan;
    SStance stance;
    stance.dir = 2;
    for (int i = 0; i < kSteps; ++i) {
        const int action = i == 0            ? kActionWait
                           : i == kSteps - 2 ? kActionRotate
                           : i == kSteps - 1 ? kActionWaitForOrders
                                             : kActionMove;
        const int x = std::min(i, kSteps - 3);
        const SFieldId from{x, row, 0}, to{action == kActionMove ? x + 1 : x, row, 0};
        CAtomicPlan step;
        step.Init(action, i, 1, nullptr, stance, stance, from, to, 0, 0, false, false);
        plan.Append(std::move(step));
    }
    return plan;
}

struct SMarkedMap {
    CGameSceneWorld world;
    mapfixture::OverlayFileSystem files{tvk::GetGlobalFileSystem()};
    CMission mission;
    std::unique_ptr<TactGame> game;
    std::vector<UnitPlan> plans;
    std::vector<std::unique_ptr<PlanDisplay>> displays;

    SMarkedMap()
    {
        tvk::SetGlobalFileSystem(&files);
        CreateSharedData(nullptr)->LoadAll();
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kConfig);
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        game->LoadMap(kConfig, 0);
        for (int slot = 0; slot < kUnits; ++slot) {
            plans.push_back(WalkAlong(2 + 2 * slot));
            displays.push_back(std::make_unique<PlanDisplay>());
        }
    }
};

SMarkedMap& Map()
{
    static SMarkedMap map;
    return map;
}

void BM_RebuildPlanMarkers(benchmark::State& state)
{
    SMarkedMap& map = Map();
    size_t markers = 0;
    for (auto _ : state) {
        markers = 0;
        for (int slot = 0; slot < kUnits; ++slot) {
            map.displays[size_t(slot)]->Rebuild(map.plans[size_t(slot)], 0, slot);
            markers += map.displays[size_t(slot)]->GetMarkers().size();
        }
    }
    if (markers == 0) state.SkipWithError("no markers were made");
    state.counters["markers"] = double(markers);
}
BENCHMARK(BM_RebuildPlanMarkers);

// The floor: the same nodes deleted and made again from the same models at
// the same places, the layouts computed beforehand.
void BM_MarkerNodesDirect(benchmark::State& state)
{
    SMarkedMap& map = Map();
    TactScene& scene = *TactGame::GetTactScene();
    struct SNode {
        jrx::CBasicModel* model;
        jrx::SceneNode* parent;
        jrx::SMat4_4 local;
    };
    std::vector<SNode> places;
    for (int slot = 0; slot < kUnits; ++slot) {
        map.displays[size_t(slot)]->Clear();
        for (const PlanDisplay::SPlace& place : PlanDisplay::Layout(map.plans[size_t(slot)], 0, slot))
            places.push_back({map.displays[0]->GetTemplate(place.kind), place.cell->node,
                              markers::RelativeTo(place.cell->node, place.world)});
    }
    std::vector<jrx::SceneNode*> nodes(places.size(), nullptr);
    for (auto _ : state)
        for (size_t i = 0; i < places.size(); ++i) {
            if (nodes[i]) scene.DeleteNode(nodes[i]);
            nodes[i] = scene.AddModel(places[i].model, places[i].parent, &places[i].local, 0, false, false, true);
            scene.ShowNode(nodes[i]);
        }
    for (jrx::SceneNode* node : nodes) scene.DeleteNode(node);
    state.counters["markers"] = double(places.size());
}
BENCHMARK(BM_MarkerNodesDirect);

}  // namespace

BENCHMARK_MAIN();
