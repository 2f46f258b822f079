// A mission script's "main" calling 20 functions of the tactical script
// interface (argument checks, lookups of the battle and the mission), run
// 10,000 times, against the same "main" calling 20 bare registered
// functions that answer a constant. The goal is at most three times the
// floor.
#include <memory>

#include <benchmark/benchmark.h>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/script/ScriptManager.h"

namespace {

constexpr int64_t kRuns = 10000;

// Twenty calls of the interface, mixing flag, text and number results.
const char* const kInterfaceMain = R"(function main()
  local t = get_script_tick()
  local a = timer(5) local b = timer(3) local c = get_enemy_power() local d = get_passed_days()
  local e = get_item_id() local f = get_unit_to_capture() local g = get_character_person()
  local h = get_enemy_person() local i = get_objective() local j = is_dead('nobody')
  local k = get_hp('nobody') local l = get_squad_side('player') local m = timer(2)
  local n = get_constant('NoSuchConstant') local o = get_relationship('a', 'b')
  local p = is_squad_dead('player') local q = side_exists('x') local r = get_enemy_side()
  local s = get_friendly_side()
end)";

// The same calls against bare functions of the same names.
const char* const kBareMain = R"(function main()
  local t = bare0()
  local a = bare1(5) local b = bare1(3) local c = bare0() local d = bare0()
  local e = bare0() local f = bare0() local g = bare0()
  local h = bare0() local i = bare0() local j = bare1('nobody')
  local k = bare1('nobody') local l = bare1('player') local m = bare1(2)
  local n = bare1('NoSuchConstant') local o = bare2('a', 'b')
  local p = bare1('player') local q = bare1('x') local r = bare0()
  local s = bare0()
end)";

int Constant(lua_State* L)
{
    lua_pushboolean(L, 1);
    return 1;
}

struct SBattle {
    SBattle()
    {
        DEFAULT_GAME_SPEED = 10.0f;
        game.mission = &mission;
        game.UnSuspend();
        ScriptManager& scripts = *game.GetScriptMng();
        for (const char* name : {"bare0", "bare1", "bare2"}) scripts.RegisterFunction(name, Constant);
    }
    CMission mission;
    TactGame game;
};

void RunMain(benchmark::State& state, const char* main)
{
    SBattle battle;
    ScriptManager& scripts = *battle.game.GetScriptMng();
    scripts.RunString(main);
    for (auto _ : state) {
        scripts.CallGlobal("main", 0);
    }
    state.SetItemsProcessed(state.iterations() * 20);
}

void BM_InterfaceMain(benchmark::State& state) { RunMain(state, kInterfaceMain); }
BENCHMARK(BM_InterfaceMain)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_BareMain(benchmark::State& state) { RunMain(state, kBareMain); }
BENCHMARK(BM_BareMain)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace
