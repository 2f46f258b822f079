// A speed-3 battle frame (eight ticks) with 200 units, every unit
// phase and an empty Lua "main", against its floor: eight lua_pcall of the
// same "main" plus one plain walk of the 200 units per phase. The goal is a
// frame within twice the floor.
#include <memory>

#include <benchmark/benchmark.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kUnits = 200;
constexpr int kGridSide = 24;
constexpr int kRowLength = 20;  // units per row, kept off the grid's edge cells
constexpr int kPhases = 10;
constexpr int kTicks = 8;
constexpr int32_t kFrameMs = 400;  // eight 50 ms ticks at speed 3

struct SBattle {
    SBattle()
    {
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        game.mission = &mission;
        game.UnSuspend();
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        TactSquad& player = game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(0), true, "player");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(std::make_unique<CVYXUnit>(i));
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            if (i < 7) player.AddUnit(unit.id, -1);
            unit.Place(SFieldId{2 + i % kRowLength, 2 + i / kRowLength, 0}, 0, false, false);
        }
        game.GetScriptMng()->RunString("function main() end");
        game.SetSpeed(3);
    }

    std::vector<std::unique_ptr<CVYXUnit>> records;
    CMission mission;
    TactGame game;
};

void BM_SpeedThreeFrame(benchmark::State& state)
{
    SBattle battle;
    int32_t time = 0;
    for (auto _ : state) {
        time += kFrameMs;
        battle.game.FrameUpdate(time);
    }
    if (battle.game.gameTick != static_cast<int32_t>(state.iterations()) * kTicks) state.SkipWithError("ticks lost");
    int alive = 0;
    for (const std::unique_ptr<TactUnit>& unit : battle.game.GetUnitMng()->GetUnits()) alive += unit->IsAlive();
    state.counters["alive"] = alive;
}
BENCHMARK(BM_SpeedThreeFrame);

void BM_FloorOfAFrame(benchmark::State& state)
{
    SBattle battle;
    lua_State* lua = battle.game.GetScriptMng()->GetState();
    const std::vector<std::unique_ptr<TactUnit>>& units = battle.game.GetUnitMng()->GetUnits();
    for (auto _ : state) {
        int alive = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            for (int phase = 0; phase < kPhases; ++phase)
                for (const std::unique_ptr<TactUnit>& unit : units) alive += unit->placed && unit->IsAlive();
            lua_getglobal(lua, "main");
            lua_pcall(lua, 0, 0, 0);
        }
        benchmark::DoNotOptimize(alive);
    }
}
BENCHMARK(BM_FloorOfAFrame);

}  // namespace
