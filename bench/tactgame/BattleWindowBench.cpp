// 1,000 frames of the battle window on the battle double with 7 soldiers
// and 30 units in all (its per-frame update: the tick, the controls, the
// panel row, the cursor and the end check), against the same frames with
// the battle frozen, where the window only hands the tick on and syncs
// nothing; same run, same headless desktop. The battle ticks nothing in
// either (its clock is the harness's still application clock), so the
// difference is the window's own work.
#include <benchmark/benchmark.h>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/tests/support/BattleWindowDouble.h"
#include "TactGameLib/tests/support/PanelBattle.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/tests/support/WindowHarness.h"

namespace {

constexpr int kSoldiers = 7;
constexpr int kUnits = 30;
constexpr int kFrames = 1000;

struct SBench {
    SBench()
    {
        paneltest::GiveMissionScene(battle);
        for (int slot = 0; slot < kSoldiers; ++slot) battle.AddSoldier(slot);
        for (int i = kSoldiers; i < kUnits; ++i) battle.AddEnemy();
        // No opening objectives: their dialog would wait for an answer.
        battle.Game().objectivePending = false;
        window = new CTactGameWnd(CTactGameWnd::kWindowFile, &harness.GetDesktop());
        window->Show();
        harness.StepFrames(20);
    }
    ~SBench()
    {
        for (CUnitPanel* panel : window->GetUnitPanels()) panel->ClearUnit();
    }

    wndtest::CWindowHarness harness;
    paneltest::CPanelBattle battle;
    TutorialManager tutorials;
    paneltest::CRecordingInput input;
    CTactGameWnd* window = nullptr;
};

SBench& Bench()
{
    static SBench bench;
    return bench;
}

void RunFrames(SBench& bench, benchmark::State& state)
{
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) bench.window->Update();
        bench.input.Take();
    }
}

void BM_BattleWindowFrames(benchmark::State& state) { RunFrames(Bench(), state); }
BENCHMARK(BM_BattleWindowFrames)->Unit(benchmark::kMillisecond);

void BM_FrozenBattleWindowFrames(benchmark::State& state)
{
    // Last: a battle woken again would be set up anew.
    SBench& bench = Bench();
    bench.battle.Game().Suspend();
    RunFrames(bench, state);
}
BENCHMARK(BM_FrozenBattleWindowFrames)->Unit(benchmark::kMillisecond);

}  // namespace
