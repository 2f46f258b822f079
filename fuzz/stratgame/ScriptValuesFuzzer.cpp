// Runs arbitrary bytes as the script values of a loaded strategic game: the
// scripts restart, the text runs under its instruction budget and the
// message list is cleared. The text must end in an error or in whatever it
// does within the budget; it must not reach the system (the forbidden
// libraries and loaders stay out of every state it can touch) and must not
// hang or break the Lua state. One game serves every input, as a long game
// loads many saves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"

namespace {

const char* const kForbidden[] = {"os", "io", "package", "debug", "dofile", "loadfile", "require", "module"};

CStratGame& Game()
{
    static CStratGame* game = [] {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        return new CStratGame();
    }();
    return *game;
}

// The text may put values of its own under the forbidden names, but no
// library of those names may have been opened: the registry's list of
// loaded libraries, which scripts cannot reach, must not hold one.
void CheckNothingForbiddenIsOpen(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    for (const char* name : kForbidden) {
        lua_getfield(L, -1, name);
        if (!lua_isnil(L, -1)) std::abort();
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStratGame& game = Game();
    game.SetScriptValues(std::string(reinterpret_cast<const char*>(data), size));
    game.OnAfterLoad(jrx::kMDSGroup);
    CheckNothingForbiddenIsOpen(lua_utils::get_state());
    return 0;
}
