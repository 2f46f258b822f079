// The first battle's save entry "tact_game" read with its rebuild into the
// battle set up again, against that set-up (the step before every load:
// managers, map, squads, script), in the same run. Goal: the load takes at
// most as long as the set-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kConfig = "Game/Maps/humans_excavation_01.cfg";

struct SBattle {
    CGameSceneWorld world;
    mapfixture::OverlayFileSystem files{tvk::GetGlobalFileSystem()};
    CMission mission;
    std::unique_ptr<TactGame> game;
    std::string entry;

    SBattle()
    {
        tvk::SetGlobalFileSystem(&files);
        CreateSharedData(nullptr)->LoadAll();
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kConfig);
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->SetUpSavedBattle();
        entry = recordtest::SaveText(*game);
    }
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_SetUpSavedBattle(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) battle.game->SetUpSavedBattle();
}
BENCHMARK(BM_SetUpSavedBattle)->Unit(benchmark::kMillisecond);

void BM_LoadTactGameEntry(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        state.PauseTiming();
        battle.game->SetUpSavedBattle();
        state.ResumeTiming();
        benchmark::DoNotOptimize(recordtest::LoadText(*battle.game, battle.entry));
    }
}
// Each load needs the battle set up afresh, which takes hundreds of times
// as long as the load and is not timed: a fixed number of loads keeps the
// run to seconds instead of the thousands the timer would ask for.
constexpr int kLoads = 20;
BENCHMARK(BM_LoadTactGameEntry)->Unit(benchmark::kMillisecond)->Iterations(kLoads);

}  // namespace
