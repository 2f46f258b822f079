#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lua_utils/lua_utils.h"

namespace lua_utils {
namespace {

const char* const kPrecompiledRefused = "precompiled chunks are refused";
// What of the base library would reach the disk: its file loaders.
const char* const kDiskLoaders[] = {"dofile", "loadfile"};
// newproxy makes userdata whose finalizers run outside every error handler
// and run limit.
const char* const kUnsafeBaseFunctions[] = {"newproxy"};

// The string library's matcher recurses once per quantifier and capture,
// with no limit of its own: a long enough pattern overflows the C stack.
constexpr size_t kMaxPatternNesting = 200;
// string.rep and table.concat build their result in one call, which can ask
// for gigabytes from a few small values: the longest string they build. The
// library joins its pieces again and again, so the time of a build grows
// with the square of its length: well under the run limit at 16 MiB, many
// seconds at 64 MiB (and the run limit stops a build that runs past it).
constexpr size_t kMaxBuiltLength = size_t{16} << 20;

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

// The string library's functions that take a pattern as their second
// argument, and what they were before they were wrapped.
struct pattern_function {
    const char* name;
    lua_CFunction original;
};
pattern_function pattern_functions[] = {{"find", nullptr}, {"match", nullptr}, {"gmatch", nullptr}, {"gsub", nullptr}};
lua_CFunction original_rep = nullptr;
lua_CFunction original_concat = nullptr;

// Every character that can open a level of the matcher's recursion counts,
// escaped or not: a few false counts cost nothing.
size_t pattern_nesting(const char* pattern, size_t length)
{
    size_t nesting = 0;
    for (size_t i = 0; i < length; ++i) {
        switch (pattern[i]) {
        case '(':
        case ')':
        case '?':
        case '*':
        case '+':
        case '-': ++nesting; break;
        default: break;
        }
    }
    return nesting;
}

template <size_t Index>
int checked_pattern_function(lua_State* state)
{
    size_t length = 0;
    const char* pattern = luaL_checklstring(state, 2, &length);
    // string.find with a true fourth argument searches plain text.
    const bool plain = Index == 0 && lua_toboolean(state, 4);
    if (!plain && pattern_nesting(pattern, length) > kMaxPatternNesting)
        return luaL_error(state, "pattern too complex");
    return pattern_functions[Index].original(state);
}

int checked_rep(lua_State* state)
{
    size_t length = 0;
    luaL_checklstring(state, 1, &length);
    const lua_Integer count = luaL_checkinteger(state, 2);
    if (count > 0 && length > 0 && static_cast<size_t>(count) > kMaxBuiltLength / length)
        return luaL_error(state, "resulting string too large");
    return original_rep(state);
}

// table.concat (list [, separator [, first [, last]]]): the length of the
// result is added up before anything is built. At the first value that is
// no string or number the library's own error takes over.
int checked_concat(lua_State* state)
{
    size_t separator = 0;
    luaL_optlstring(state, 2, "", &separator);
    luaL_checktype(state, 1, LUA_TTABLE);
    const int first = luaL_optint(state, 3, 1);
    const int last = luaL_opt(state, luaL_checkint, 4, static_cast<int>(lua_objlen(state, 1)));
    size_t total = 0;
    for (int i = first; i <= last; ++i) {
        lua_rawgeti(state, 1, i);
        const bool text = lua_isstring(state, -1) != 0;
        const size_t length = text ? lua_objlen(state, -1) : 0;
        lua_pop(state, 1);
        if (!text) break;
        total += length + (i < last ? separator : 0);
        if (total > kMaxBuiltLength) return luaL_error(state, "resulting string too large");
        // The last index can be the largest int.
        if (i == last) break;
    }
    return original_concat(state);
}

template <size_t... Index>
void wrap_pattern_functions(lua_State* state, std::index_sequence<Index...>)
{
    const lua_CFunction wrappers[] = {checked_pattern_function<Index>...};
    for (size_t i = 0; i < sizeof...(Index); ++i) {
        // The library's functions are the same in every state: the first
        // state's are kept, so a table wrapped twice never calls itself.
        lua_getfield(state, -1, pattern_functions[i].name);
        if (!pattern_functions[i].original) pattern_functions[i].original = lua_tocfunction(state, -1);
        lua_pop(state, 1);
        lua_pushcfunction(state, wrappers[i]);
        lua_setfield(state, -2, pattern_functions[i].name);
    }
}

// Keeps the original of `table[name]` (the first state's, see
// wrap_pattern_functions) and puts `checked` in its place; the table is on
// top of the stack.
void wrap_function(lua_State* state, const char* name, lua_CFunction& original, lua_CFunction checked)
{
    lua_getfield(state, -1, name);
    if (!original) original = lua_tocfunction(state, -1);
    lua_pop(state, 1);
    lua_pushcfunction(state, checked);
    lua_setfield(state, -2, name);
}

// Limits what one call of the string and table libraries can demand of the
// stack and of memory. The library's string metatable indexes the same
// table, so method calls on strings are covered too.
void limit_string_library(lua_State* state)
{
    lua_getfield(state, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    wrap_pattern_functions(state, std::make_index_sequence<std::size(pattern_functions)>());
    wrap_function(state, "rep", original_rep, checked_rep);
    lua_pop(state, 1);
    lua_getfield(state, LUA_GLOBALSINDEX, LUA_TABLIBNAME);
    wrap_function(state, "concat", original_concat, checked_concat);
    lua_pop(state, 1);
}

}  // namespace

void open_script_libraries(lua_State* state)
{
    open_library(state, luaopen_base, "");
    open_library(state, luaopen_table, LUA_TABLIBNAME);
    open_library(state, luaopen_string, LUA_STRLIBNAME);
    open_library(state, luaopen_math, LUA_MATHLIBNAME);
    keep_traceback_only(state);
    limit_string_library(state);
    for (const char* loader : kDiskLoaders) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, loader);
    }
    for (const char* unsafe : kUnsafeBaseFunctions) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, unsafe);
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
