#include <string>
#include <vector>

#include "lua_utils/lua_utils.h"

namespace lua_utils {
namespace {

const char* const kPrecompiledRefused = "precompiled chunks are refused";
// What of the base library would reach the disk: its file loaders.
const char* const kDiskLoaders[] = {"dofile", "loadfile"};

char traceback_key = 0;  // its address keys debug.traceback in the registry

void open_library(lua_State* state, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

// Keeps debug.traceback where only the runtime finds it, then drops the
// library: scripts come from archives and saves and must not inspect or
// change other code's locals, upvalues or hooks.
void keep_traceback_only(lua_State* state)
{
    open_library(state, luaopen_debug, LUA_DBLIBNAME);
    lua_getfield(state, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    lua_pushlightuserdata(state, &traceback_key);
    lua_getfield(state, -2, "traceback");
    lua_rawset(state, LUA_REGISTRYINDEX);
    lua_pop(state, 1);
    lua_pushnil(state);
    lua_setfield(state, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    // luaL_register also listed it among the loaded modules.
    lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
    if (lua_istable(state, -1)) {
        lua_pushnil(state);
        lua_setfield(state, -2, LUA_DBLIBNAME);
    }
    lua_pop(state, 1);
}

// loadstring (text [, name]) that refuses precompiled chunks.
int checked_loadstring(lua_State* state)
{
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const char* name = luaL_optstring(state, 2, text);
    if (load_chunk(state, text, length, name) == 0) return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// load (function [, name]): the pieces are gathered first, so the first
// byte can be checked before anything is compiled.
int checked_load(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(state, 2, "=(load)");
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (;;) {
        lua_pushvalue(state, 1);
        lua_call(state, 0, 1);
        if (lua_isnil(state, -1)) {
            lua_pop(state, 1);
            break;
        }
        if (!lua_isstring(state, -1)) return luaL_error(state, "reader function must return a string");
        if (lua_objlen(state, -1) == 0) {
            lua_pop(state, 1);
            break;
        }
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    if (load_chunk(state, text, length, name) == 0) return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

}  // namespace

void open_script_libraries(lua_State* state)
{
    open_library(state, luaopen_base, "");
    open_library(state, luaopen_table, LUA_TABLIBNAME);
    open_library(state, luaopen_string, LUA_STRLIBNAME);
    open_library(state, luaopen_math, LUA_MATHLIBNAME);
    keep_traceback_only(state);
    for (const char* loader : kDiskLoaders) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, loader);
    }
    lua_pushcfunction(state, checked_loadstring);
    lua_setfield(state, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(state, checked_load);
    lua_setfield(state, LUA_GLOBALSINDEX, "load");
}

bool is_precompiled(const char* data, size_t size) { return size > 0 && data[0] == LUA_SIGNATURE[0]; }

int load_chunk(lua_State* state, const char* data, size_t size, const char* name)
{
    if (is_precompiled(data, size)) {
        lua_pushfstring(state, "%s: %s", name, kPrecompiledRefused);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(state, data, size, name);
}

namespace internal {

void push_traceback(lua_State* state)
{
    lua_pushlightuserdata(state, &traceback_key);
    lua_rawget(state, LUA_REGISTRYINDEX);
}

}  // namespace internal
}  // namespace lua_utils
