// Arbitrary text as a battle's mission script and as the argument of
// load_script, in the battle's own script state with the whole script
// interface bound. A script that never ends is stopped by the run limit;
// the state must not reach the operating system (os, io, package, debug and
// loading precompiled chunks are absent or refused).
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/script/ScriptManager.h"
#include "lua_utils/run_limit.h"

namespace {

struct SBattle {
    SBattle()
    {
        lua_utils::run_limit::set_run_time(std::chrono::milliseconds(200));
        game.mission = &mission;
        game.UnSuspend();
    }
    CMission mission;
    TactGame game;
};

// Fails loudly when a fresh battle state offers what scripts must not reach.
void CheckNothingForbidden(lua_State* L)
{
    for (const char* name : {"os", "io", "package", "debug", "require", "dofile", "loadfile"}) {
        lua_getglobal(L, name);
        const bool reachable = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (reachable) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SBattle battle;
    FuzzedDataProvider in(data, size);
    battle.game.RegisterScriptInterface();
    ScriptManager& scripts = *battle.game.GetScriptMng();
    CheckNothingForbidden(scripts.GetState());
    const std::string argument = in.ConsumeRandomLengthString(64);
    const std::string script = in.ConsumeRemainingBytesAsString();
    scripts.RunString(script);
    scripts.CallGlobal("main", 0);
    lua_State* L = scripts.GetState();
    lua_getglobal(L, "load_script");
    if (lua_isfunction(L, -1)) {
        lua_pushlstring(L, argument.data(), argument.size());
        // The script may have put a function of its own in its place.
        lua_utils::run_limit limit(L);
        lua_pcall(L, 1, 0, 0);
    } else {
        lua_pop(L, 1);
    }
    lua_settop(L, 0);
    return 0;
}
