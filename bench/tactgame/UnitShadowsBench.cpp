// The blob shadows of 60 soldiers walking on a battle floor, one frame of
// them: every soldier's model stepped a unit on and two up (or back), then
// its shadows refitted to the ground under their parts, against the same
// step with the same shadow nodes given the transforms and materials that
// fit computed beforehand. The goal: the fit within twice the direct one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/support/FloorBattle.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

constexpr const char* kConfig = "maps/shadows/base.cfg";
constexpr const char* kFloor = "maps/shadows/floor.mdl";
constexpr int kColumns = 12;
constexpr int kRows = 5;  // every other row inside the floor's edge

// A walking soldier's two poses: its body's model node (which the
// animation places; the model's root above it stays put) where it stands
// and a step on.
struct SWalker {
    TactUnit* unit = nullptr;
    jrx::SceneNode* body = nullptr;
    jrx::SMat4_4 poses[2];
};

struct SShadowState {
    jrx::SceneNode* node = nullptr;
    std::vector<jrx::SceneDummyModelLeaf*> leaves;
    jrx::SMat4_4 local[2];
    int material[2] = {-1, -1};
};

struct SWalkingSquad {
    CGameSceneWorld world;
    mapfixture::MapFiles files{world.Window()};
    CMission mission;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<TactGame> game;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<SWalker> walkers;

    SWalkingSquad()
    {
        files.RegisterGroundBlend();
        files.Model(kFloor, {{mapfixture::Quad(0, 0, 700, 550, 0.0f), "ground_sand"}});
        files.Write(kConfig, battletest::FloorMap(kFloor, 700, 550));
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        battletest::AddSoldierRows(data);
        battletest::AddBattleRows(data);
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        game = battletest::LoadBattle(mission, kConfig);
        for (int row = 0; row < kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) Enlist(column, 1 + 2 * row);
    }
    ~SWalkingSquad()
    {
        game.reset();
        records.clear();
        items.reset();
        CBasicAnimSystem::Destroy();
        DestroySharedData();
    }

    void Enlist(int x, int y)
    {
        records.push_back(unittest::MakeBareUnit(unittest::kMan));
        records.back()->EquipArmour(itemtest::kCombatArmour);
        TactUnit* unit = game->GetUnitMng()->CreateUnit(records.back().get(), "soldier", -1);
        if (!unit->Place(SFieldId{x, y, 0}, 2, false, false)) return;
        unit->UpdateAnimation();
        SWalker walker;
        walker.unit = unit;
        walker.body = unit->GetModel()->GetBody().GetNode();
        const jrx::SMat4_4* placed = walker.body ? TactScene::GetNodeMatrix(walker.body) : nullptr;
        if (!placed) return;
        walker.poses[0] = *placed;
        walker.poses[1] = walker.poses[0];
        walker.poses[1] *= jrx::SMat4_4(1.0f, 0.0f, 2.0f);
        walkers.push_back(walker);
    }
    // Every soldier in pose `pose`.
    void Step(int pose) const
    {
        TactScene& scene = *TactGame::GetTactScene();
        for (const SWalker& walker : walkers) scene.SetNodeTransform(walker.body, &walker.poses[pose]);
    }
    size_t ShadowCount() const
    {
        size_t count = 0;
        for (const SWalker& walker : walkers) count += walker.unit->GetShadows()->GetShadows().size();
        return count;
    }
};

SWalkingSquad& Squad()
{
    static SWalkingSquad squad;
    return squad;
}

void BM_UpdateWalkingShadows(benchmark::State& state)
{
    SWalkingSquad& squad = Squad();
    int pose = 0;
    for (auto _ : state) {
        pose = 1 - pose;
        squad.Step(pose);
        for (const SWalker& walker : squad.walkers) walker.unit->GetShadows()->Update();
    }
    if (squad.ShadowCount() == 0) state.SkipWithError("no shadows were made");
    state.counters["units"] = double(squad.walkers.size());
    state.counters["shadows"] = double(squad.ShadowCount());
}
BENCHMARK(BM_UpdateWalkingShadows);

template <typename Visit>
void ForMeshLeaves(jrx::SceneNode* node, const Visit& visit)
{
    if ((node->GetKind() & jrx::SceneNode::kMeshLeaf) != 0) visit(static_cast<jrx::SceneDummyModelLeaf*>(node));
    for (int i = 0; i < node->GetChildCount(); ++i) ForMeshLeaves(node->GetChild(i), visit);
}

// The floor: the same step, and the same shadow nodes given the
// transforms and materials the fit gave them in each pose.
void BM_ShadowNodesDirect(benchmark::State& state)
{
    SWalkingSquad& squad = Squad();
    TactScene& scene = *TactGame::GetTactScene();
    std::vector<SShadowState> shadows;
    for (const SWalker& walker : squad.walkers)
        for (const auto& shadow : walker.unit->GetShadows()->GetShadows()) {
            SShadowState& s = shadows.emplace_back();
            s.node = shadow->GetNode();
            ForMeshLeaves(s.node, [&s](jrx::SceneDummyModelLeaf* leaf) { s.leaves.push_back(leaf); });
        }
    for (int pose = 0; pose < 2; ++pose) {
        squad.Step(pose);
        for (const SWalker& walker : squad.walkers) walker.unit->GetShadows()->Update();
        for (SShadowState& s : shadows) {
            const jrx::SMat4_4* local = s.node->GetLocalMatrix();
            s.local[pose] = local ? *local : jrx::SMat4_4(1.0f);
            s.material[pose] = s.leaves.empty() ? -1 : s.leaves[0]->GetMaterial();
        }
    }
    int pose = 0;
    for (auto _ : state) {
        pose = 1 - pose;
        squad.Step(pose);
        for (SShadowState& s : shadows) {
            scene.SetNodeTransform(s.node, &s.local[pose]);
            scene.ShowNode(s.node);
            for (jrx::SceneDummyModelLeaf* leaf : s.leaves) leaf->SetMaterial(s.material[pose], false);
        }
    }
    state.counters["shadows"] = double(shadows.size());
}
BENCHMARK(BM_ShadowNodesDirect);

}  // namespace

BENCHMARK_MAIN();
