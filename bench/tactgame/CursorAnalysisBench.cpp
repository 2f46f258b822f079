// The cursor's analysis of what a click would mean, with 60 units on a
// 200 x 200 battle grid (the seven of the player's squad, the rest unseen),
// against its own ray casts alone (the camera ray, the scene ray and the
// field pick) in the same run. Goal: at most 1.5x. The scene's collision is
// one ground plane, so the ray casts cost far less than on a map and the
// figure is mostly the per-unit visibility and coarse ray tests.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

constexpr int kSide = 200;
constexpr int kUnits = 60;
constexpr int32_t kWidth = 800, kHeight = 600;

// The ground plane z = 0 as the scene's one collision object.
class GroundPlane : public jrx::SceneNode {
public:
    jrx::SceneNode* SegmentTest(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& point, jrx::SVec3& normal,
                                int&, int&) override
    {
        if ((start.z > 0.0f) == (end.z > 0.0f)) return nullptr;
        const float t = start.z / (start.z - end.z);
        point = start + t * (end - start);
        normal = {0.0f, 0.0f, 1.0f};
        return this;
    }
    jrx::SceneNode* SegmentTestFiltered(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& point,
                                        jrx::SVec3& normal, int& material, const std::vector<int>*, int& word) override
    {
        return SegmentTest(start, end, point, normal, material, word);
    }
};

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.mission = &mission;
        game.UnSuspend();
        maptest::BuildFlat(*game.GetFieldMng(), kSide, kSide);
        game.GetShapeMng()->ComputePassWords();
        TactScene& scene = *game.CreateTactScene();
        scene.CreateScene(false);
        auto* ground = new GroundPlane;
        scene.GetScene()->GetRoot()->AddChild(ground, nullptr, false);
        scene.GetScene()->AddCollisionNode(ground);
        auto* camera = new jrx::SceneCamera;
        const float centre = kSide * 25.0f;
        camera->LookAt({centre, centre - 600.0f, 1200.0f}, {centre, centre, 0.0f}, {0.0f, 0.0f, 1.0f});
        scene.AddCameraAndSelect(camera);
        camera->Apply();
        camera->UpdateFrustum();
        game.controlState.SetWindowSize(kWidth, kHeight);
        // The squad takes the first seven; the others stay in no squad.
        TactSquad& player = game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(0), true, "player");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit* unit = game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            player.AddUnit(unit->id, -1);
            unit->Place(SFieldId{90 + 3 * (i % 10), 90 + 3 * (i / 10), 0}, 0, false, false);
        }
        game.GetSelection()->AddUnit(0);
    }
    ~SBattle()
    {
        game.Suspend();
        records.clear();
        DestroySharedData();
    }

    jrx::FakeCameraHost host;
    CSharedData* data = nullptr;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    CMission mission;
    TactGame game;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

// Cursor positions over the units' block, one per row of pixels 10 apart.
template <class Work>
void AcrossTheScreen(benchmark::State& state, Work work)
{
    Battle();
    for (auto _ : state)
        for (int32_t x = 100; x < kWidth - 100; x += 10) work(x, kHeight / 2);
    state.SetItemsProcessed(state.iterations() * ((kWidth - 200) / 10));
}

void BM_AnalyseCursor(benchmark::State& state)
{
    TactGame::SCursorTarget target;
    AcrossTheScreen(
        state, [&](int32_t x, int32_t y) { benchmark::DoNotOptimize(Battle().game.AnalyseCursor(0, x, y, target)); });
}
BENCHMARK(BM_AnalyseCursor);

void BM_CursorRaysAlone(benchmark::State& state)
{
    AcrossTheScreen(state, [&](int32_t x, int32_t y) {
        const TactGame::SCursorPicks picks = Battle().game.CastCursorRays(x, y);
        benchmark::DoNotOptimize(picks.field);
    });
}
BENCHMARK(BM_CursorRaysAlone);

}  // namespace
