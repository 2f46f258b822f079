// One million calls of a small script function: through lua_utils::call
// (global lookup, parameter conversion, traceback handler, result collection)
// and through a bare protected call.
#include <benchmark/benchmark.h>

#include "lua_utils/lua_utils.h"

namespace {

// Times one Lua addition through two routes. Each benchmark sets up the shared lua_utils state
// with Prepare, runs a fixed number of iterations and shuts the state down again. Because that
// state is global, the two cannot overlap, and a pointer taken from get_state must not be used
// after shutdown.
constexpr int64_t kCalls = 1000000;

void Prepare()
{
    lua_utils::init();
    luaL_dostring(lua_utils::get_state(), "function small(a, b) return a + b end");
}

void BM_LuaUtilsCall(benchmark::State& state)
{
    Prepare();
    const lua_utils::param_vec args{1.0, 2.0};
    lua_utils::param_vec results;
    for (auto _ : state) {
        results.clear();
        lua_utils::call("small", args, &results);
        benchmark::DoNotOptimize(results.data());
    }
    lua_utils::shutdown();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LuaUtilsCall)->Iterations(kCalls)->Unit(benchmark::kMillisecond);

void BM_RawPcall(benchmark::State& state)
{
    Prepare();
    lua_State* L = lua_utils::get_state();
    double sum = 0;
    for (auto _ : state) {
        // Looks the function up by name inside the loop, so this route pays for the global lookup
        // too.
        lua_getfield(L, LUA_GLOBALSINDEX, "small");
        lua_pushnumber(L, 1.0);
        lua_pushnumber(L, 2.0);
        lua_pcall(L, 2, 1, 0);
        sum += lua_tonumber(L, -1);
        // lua_pcall leaves one value here, a result or an error message; unpopped, they would pile
        // up on the stack.
        lua_pop(L, 1);
    }
    benchmark::DoNotOptimize(sum);
    lua_utils::shutdown();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawPcall)->Iterations(kCalls)->Unit(benchmark::kMillisecond);

}  // namespace
