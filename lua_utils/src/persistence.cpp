// The "pluto" library and the permanents of the coroutine functions.
#include "lua_utils/persistence.h"

#include "lua_utils/assertion.h"
#include "lua_utils/src/persistence_internal.h"

namespace lua_utils {
namespace {

using namespace persistence_internal;

// Adds one coroutine function to the table on top of the stack, which stays there. For yield with
// key 1, by_value stores table[yield] = 1, otherwise table[1] = yield.
void add_permanent(lua_State* L, const char* name, int key, bool by_value, int line)
{
    lua_pushliteral(L, "coroutine");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        report_assertion("lua_utils/src/s11n", line,
                         by_value ? "lua_utils::PushIgnoredItemTableforSerializeToStack"
                                  : "lua_utils::PushIgnoredItemTableforUnSerializeToStack",
                         "lua_istable(L, -1)", "`coroutine' is not a valid color table");
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // As a table key, nil would make lua_rawset raise an error, so a missing function is skipped.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushinteger(L, key);
    // lua_rawset wants the key below the value; the swap puts the number there.
    if (!by_value) lua_insert(L, -2);
    lua_rawset(L, -3);
}

}  // namespace

void open_persistence(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"persist", pluto_persist}, {"unpersist", pluto_unpersist}, {nullptr, nullptr}};
    luaL_register(L, "pluto", functions);
    // luaL_register leaves the library table on the stack.
    lua_pop(L, 1);
}

// Keys must match those of the unserialize table, where reading looks up the key stored in the
// stream.
void PushIgnoredItemTableforSerializeToStack(lua_State* L)
{
    lua_newtable(L);
    add_permanent(L, "yield", 1, true, 14);
    add_permanent(L, "resume", 2, true, 25);
}

void PushIgnoredItemTableforUnSerializeToStack(lua_State* L)
{
    lua_newtable(L);
    add_permanent(L, "yield", 1, false, 67);
    add_permanent(L, "resume", 2, false, 78);
}

}  // namespace lua_utils
