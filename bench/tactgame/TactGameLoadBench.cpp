// The first battle's save entry "tact_game" read with its rebuild into the
// battle set up once, against that set-up (the step before every load:
// managers, map, squads, script), in the same run. Goal: the load takes at
// most as long as the set-up. The map's models go through the renderer's
// material manager, so the bench opens a hidden window: it needs a display
// (tools/with-display gives one).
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
// A few set-ups give the yardstick; the timer would ask for dozens.
constexpr int kSetUps = 5;
BENCHMARK(BM_SetUpSavedBattle)->Unit(benchmark::kMillisecond)->Iterations(kSetUps);

void BM_LoadTactGameEntry(benchmark::State& state)
{
    SBattle& battle = Battle();
    // Each read replaces what the last one read: the managers, units,
    // squads and the rest come from the entry alone, so the set-up is made
    // once and the loop times the load by itself.
    for (auto _ : state)
        if (recordtest::LoadText(*battle.game, battle.entry) != 0) {
            state.SkipWithError("the entry does not load into the battle");
            break;
        }
}
BENCHMARK(BM_LoadTactGameEntry)->Unit(benchmark::kMillisecond);

}  // namespace
