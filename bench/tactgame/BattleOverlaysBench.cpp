// 1,000 graphics updates of the battle window (screen texts, a target
// information panel per shown unit, the ground marker) and of its minimap
// (marks and camera outline) on the battle double with 64 units shown and
// seen, against the same updates once every unit is off the map (no panel,
// no mark); same run, same headless desktop, a camera looking down on the
// grid. The difference is the overlays' work for 64 units.
#include <benchmark/benchmark.h>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/support/BattleWindowDouble.h"
#include "TactGameLib/tests/support/PanelBattle.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

constexpr int kUnits = 64;
constexpr int kFrames = 1000;

struct SBench {
    SBench()
    {
        paneltest::GiveMissionScene(battle);
        for (int i = 0; i < kUnits; ++i) {
            TactUnit& unit = i < 7 ? battle.AddSoldier(i) : battle.AddEnemy();
            battle.SetSeenByPlayer(unit, 1);
            units.push_back(&unit);
        }
        battle.Game().objectivePending = false;
        // A map without pictures: the marks and the outline still run.
        battle.Game().minimapPath = "Interface/Textures/MiniMaps/Bench";
        TactScene& scene = *battle.Game().CreateTactScene();
        scene.CreateScene(false);
        auto* camera = new jrx::SceneCamera;
        camera->LookAt({200.0f, 200.0f, 1500.0f}, {200.0f, 200.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        scene.AddCameraAndSelect(camera);
        camera->Apply();
        camera->UpdateFrustum();
        jrx::SAABox3 bounds;
        bounds.Set({0.0f, 0.0f, 0.0f}, {400.0f, 400.0f, 500.0f});
        TactGame::GetCameraMng()->SetCameraLimits(bounds);
        window = new CTactGameWnd(CTactGameWnd::kWindowFile, &harness.GetDesktop());
        window->Show();
        harness.StepFrames(5);
    }
    ~SBench()
    {
        for (CUnitPanel* panel : window->GetUnitPanels()) panel->ClearUnit();
    }

    jrx::FakeCameraHost host;
    wndtest::CWindowHarness harness;
    paneltest::CPanelBattle battle;
    TutorialManager tutorials;
    paneltest::CRecordingInput input;
    std::vector<TactUnit*> units;
    CTactGameWnd* window = nullptr;
};

SBench& Bench()
{
    static SBench bench;
    return bench;
}

void RunUpdates(SBench& bench, benchmark::State& state)
{
    CMiniMapPanel* minimap = bench.window->GetMiniMap();
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame) {
            bench.window->UpdateHook();
            if (minimap) minimap->UpdateHook();
        }
}

void BM_OverlaysWith64Units(benchmark::State& state) { RunUpdates(Bench(), state); }
BENCHMARK(BM_OverlaysWith64Units)->Unit(benchmark::kMillisecond);

void BM_OverlaysWithoutUnits(benchmark::State& state)
{
    SBench& bench = Bench();
    for (TactUnit* unit : bench.units) unit->placed = false;
    RunUpdates(bench, state);
}
BENCHMARK(BM_OverlaysWithoutUnits)->Unit(benchmark::kMillisecond);

}  // namespace
