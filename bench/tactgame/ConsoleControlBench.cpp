// The battle console and the input controller against the plain work at
// their core, in the same run:
// - 100,000 lines of the last registered command ("sound_debug") through
//   the console against std::strcmp of its word over the 108 names (goal:
//   at most 3x);
// - releasing a selection rectangle over 200 squad units against
//   projecting their 400 reference points alone (goal: at most 1.5x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

// Two pairs of benchmarks, each a full operation and the bare loop it is measured against, report
// the same item unit within a pair so that their rates compare directly. The console pair needs no
// battle. The rectangle pair builds its own battle in each benchmark call, before the timed loop,
// and tears it down at the end, since the battle creates and destroys the shared data. The release
// goes through the game's control state, the projection straight to the engine scene.
constexpr int kLines = 100000;
constexpr int kGridSide = 32;
constexpr int kUnits = 200;
constexpr int kRowLength = 16;
constexpr int32_t kWidth = 800, kHeight = 600;

// A battle of 200 placed squad units on a flat grid under a camera looking
// straight down at all of them.
struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", i % 7);
            // Every second field is used, 16 units to a row. Unit 199 gets x = 1 + 2 * 7 = 15 and
            // y = 1 + 2 * 12 = 25; the largest x is 31, the last column of the 32-wide grid.
            unit.Place(SFieldId{1 + 2 * (i % kRowLength), 1 + 2 * (i / kRowLength), 0}, i % 8, false, false);
        }
        TactScene& scene = *game.CreateTactScene();
        scene.CreateScene(false);
        auto* camera = new jrx::SceneCamera;
        // The view runs along the z axis, so the up vector has to lie in the ground plane; a z-up
        // vector would be parallel to the view and fix no orientation.
        camera->LookAt({800.0f, 800.0f, 4000.0f}, {800.0f, 800.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        scene.AddCameraAndSelect(camera);
        camera->Apply();
        camera->UpdateFrustum();
        game.controlState.SetWindowSize(kWidth, kHeight);
        // Each position goes in twice, giving the 400 projections of two points per unit without
        // asking the units for distinct points.
        for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits()) {
            points.push_back(unit->GetPosition());
            points.push_back(unit->GetPosition());
        }
    }
    ~SBattle()
    {
        // The units were created with raw pointers to the records, so the battle is suspended
        // before the records are freed.
        game.Suspend();
        records.clear();
        DestroySharedData();
    }

    jrx::FakeCameraHost host;
    CSharedData* data = nullptr;
    TactGame game;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<jrx::SVec3> points;
};

void BM_DispatchTheLastCommand(benchmark::State& state)
{
    TactCmdTerminal console;
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) benchmark::DoNotOptimize(console.Execute("sound_debug"));
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_CompareTheWordWithEveryName(benchmark::State& state)
{
    // 108 names, the word the last of them.
    std::vector<std::string> names;
    // The loop starts at 1 and so adds one name fewer than kCommandCount, leaving room for the
    // real word at the end. The filler names begin with 'c' and the word with 's', so each failed
    // comparison is decided at the first character.
    for (int i = 1; i < TactCmdTerminal::kCommandCount; ++i) names.push_back("command_" + std::to_string(i));
    names.push_back("sound_debug");
    const char* word = "sound_debug";
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i)
            for (const std::string& name : names)
                if (std::strcmp(word, name.c_str()) == 0) {
                    benchmark::DoNotOptimize(name.data());
                    // Leaves only the loop over the names; the next line starts again from the
                    // first name.
                    break;
                }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ReleaseTheRectangle(benchmark::State& state)
{
    SBattle battle;
    TactControlState& control = battle.game.controlState;
    for (auto _ : state) {
        // The press at (0, 0) and the release at (800, 600) span the whole window. The press and
        // the move are timed along with the release, because each iteration needs a new rectangle.
        control.OnActionPressed(94, 0, 0);
        control.OnCursorMoved(96, kWidth, kHeight);
        control.OnActionReleased(94, kWidth, kHeight);
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}

void BM_ProjectTheReferencePoints(benchmark::State& state)
{
    SBattle battle;
    const jrx::UScene& scene = *TactGame::GetEngineScene();
    for (auto _ : state) {
        for (const jrx::SVec3& point : battle.points) {
            float x = 0.0f, y = 0.0f, depth = 0.0f;
            scene.ProjectToScreen(point, x, y, depth);
            benchmark::DoNotOptimize(x + y);
        }
    }
    // An iteration projects 400 points but counts 200 items, so the rate is per unit, as in the
    // rectangle benchmark.
    state.SetItemsProcessed(state.iterations() * kUnits);
}

}  // namespace

BENCHMARK(BM_DispatchTheLastCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareTheWordWithEveryName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleaseTheRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectTheReferencePoints)->Unit(benchmark::kMicrosecond);
