// The script module's two costs. A call through it: one million
// Strat.GStratGame():GetTick() from Lua against as many calls of a bare
// lua_CFunction that returns a number. Its registration: RegisterStratModule
// on a fresh state (at every start of the strategic scripts) against
// luaL_openlibs on one.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/script/StratModule.h"
#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"

namespace {

constexpr int kCallsPerChunk = 1000;
constexpr int64_t kChunks = 1000;

int BareTick(lua_State* state)
{
    lua_pushnumber(state, 42);
    return 1;
}

// A game without data (its include script is missing: that report is
// expected) and the loop `source` compiled in its script state.
void RunCalls(benchmark::State& state, const std::string& call)
{
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    auto game = std::make_unique<CStratGame>();
    lua_State* L = lua_utils::get_state();
    lua_register(L, "BareTick", BareTick);
    const std::string source =
        "local n = 0 for i = 1, " + std::to_string(kCallsPerChunk) + " do n = n + " + call + " end return n";
    luaL_loadstring(L, source.c_str());
    const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
        if (lua_pcall(L, 0, 1, 0) != 0) state.SkipWithError(lua_tostring(L, -1));
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, chunk);
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
}

void BM_GetTickThroughTheModule(benchmark::State& state) { RunCalls(state, "Strat.GStratGame():GetTick()"); }
BENCHMARK(BM_GetTickThroughTheModule)->Iterations(kChunks)->Unit(benchmark::kMillisecond);

void BM_BareCFunction(benchmark::State& state) { RunCalls(state, "BareTick()"); }
BENCHMARK(BM_BareCFunction)->Iterations(kChunks)->Unit(benchmark::kMillisecond);

// A fresh state with luabind open, as the runtime gives the module.
void BM_RegisterStratModule(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        lua_State* L = luaL_newstate();
        luabind::open(L);
        state.ResumeTiming();
        RegisterStratModule(L);
        state.PauseTiming();
        lua_close(L);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterStratModule)->Unit(benchmark::kMicrosecond);

void BM_OpenLibs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        lua_State* L = luaL_newstate();
        luabind::open(L);
        state.ResumeTiming();
        luaL_openlibs(L);
        state.PauseTiming();
        lua_close(L);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLibs)->Unit(benchmark::kMicrosecond);

}  // namespace
