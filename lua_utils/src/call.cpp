#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/src/format.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/src/stack_text.h"

namespace lua_utils::internal {
namespace {

const char* const kCallFile = "lua_utils/src/call";
const char* const kFunction = "lua_utils::internal::call";

void report_call_error(int result, const std::string& name, const std::string& message)
{
    switch (result) {
    case LUA_ERRRUN:
        report_assertion(kCallFile, 77, kFunction, "result != LUA_ERRRUN",
                         format_text("%1% runtime error: %2%", name, message));
        break;
    case LUA_ERRMEM:
        report_assertion(kCallFile, 80, kFunction, "result != LUA_ERRMEM",
                         format_text("%1% memory error: %2%", name, message));
        break;
    case LUA_ERRERR:
        report_assertion(kCallFile, 83, kFunction, "result != LUA_ERRERR",
                         format_text("%1% internal error: %2%", name, message));
        break;
    default: break;
    }
}

}  // namespace

void push_params(lua_State* state, const param_vec& params)
{
    luaL_checkstack(state, static_cast<int>(params.size()) + 1, "too many parameters");
    for (const param& value : params) {
        if (const double* number = std::get_if<double>(&value))
            lua_pushnumber(state, *number);
        else if (const std::string* text = std::get_if<std::string>(&value))
            lua_pushstring(state, text->c_str());
        else
            lua_pushboolean(state, std::get<bool>(value) ? 1 : 0);
    }
}

void collect_params(lua_State* state, int count, param_vec& out)
{
    out.reserve(out.size() + static_cast<size_t>(count));
    for (int index = -count; index < 0; ++index) {
        switch (lua_type(state, index)) {
        case LUA_TSTRING: out.emplace_back(stack_text(state, index)); break;
        case LUA_TNUMBER: out.emplace_back(static_cast<double>(lua_tonumber(state, index))); break;
        case LUA_TBOOLEAN: out.emplace_back(lua_toboolean(state, index) != 0); break;
        default: out.emplace_back(0.0); break;
        }
    }
}

namespace {

int get_global(lua_State* state)
{
    lua_getfield(state, LUA_GLOBALSINDEX, static_cast<const char*>(lua_touserdata(state, 1)));
    return 1;
}

}  // namespace

void push_global(lua_State* state, const char* name)
{
    // A global that is there needs no protection: only a missing one goes
    // to the globals' __index, which may raise (a strict mode script).
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (!lua_isnil(state, -1) || !lua_getmetatable(state, LUA_GLOBALSINDEX)) return;
    lua_pop(state, 2);
    lua_pushcfunction(state, get_global);
    lua_pushlightuserdata(state, const_cast<char*>(name));
    if (lua_pcall(state, 1, 1, 0) != 0) {
        lua_pop(state, 1);
        lua_pushnil(state);
    }
}

namespace {

char handler_key = 0;  // its address keys the handler's closure in the registry

// Pushes the traceback handler, made once per state: a C closure pushed
// anew on every call would cost an allocation each.
void push_traceback_handler(lua_State* state)
{
    lua_pushlightuserdata(state, &handler_key);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_isfunction(state, -1)) return;
    lua_pop(state, 1);
    lua_pushcfunction(state, traceback_handler);
    lua_pushlightuserdata(state, &handler_key);
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

char missing_key = 0;  // its address keys the names of missing functions already reported

// True the first time a call of the missing global `name` fails in this
// state. A game calls some functions every tick: when the script that
// defines them failed to load, that was reported once, and each call would
// otherwise report again. The names live in the state, so a new state
// reports afresh.
bool first_failure_of_missing(lua_State* state, const std::string& name)
{
    lua_pushlightuserdata(state, &missing_key);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushlightuserdata(state, &missing_key);
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, -2);
    const bool first = lua_isnil(state, -1);
    lua_pop(state, 1);
    if (first) {
        lua_pushlstring(state, name.data(), name.size());
        lua_pushboolean(state, 1);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
    return first;
}

}  // namespace

int traceback_handler(lua_State* state)
{
    push_traceback(state);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 1;
    }
    lua_pushvalue(state, 1);
    lua_pushinteger(state, 2);
    lua_call(state, 2, 1);
    return 1;
}

void call(lua_State* state, const std::string& name, const param_vec& args, param_vec* results)
{
    const int height = lua_gettop(state);
    // The handler goes in first, below the function, and stays below the
    // results until the stack is cut back: no values are moved.
    const int handler_index = height + 1;
    push_traceback_handler(state);
    push_global(state, name.c_str());
    const bool missing = lua_isnil(state, -1);
    push_params(state, args);
    int result = 0;
    {
        run_limit limit(state);
        result = lua_pcall(state, static_cast<int>(args.size()), LUA_MULTRET, handler_index);
    }
    if (result != 0) {
        lua_gc(state, LUA_GCCOLLECT, 0);
        if (!missing || first_failure_of_missing(state, name)) report_call_error(result, name, stack_text(state));
    }
    if (results) {
        const int count = lua_gettop(state) - handler_index;
        if (count > 0)
            collect_params(state, count, *results);
        else
            report_assertion(kCallFile, 90, kFunction, "(retcount > 0)",
                             format_text("stack corruption, retcount = %1%.", count));
    }
    lua_settop(state, height);
}

}  // namespace lua_utils::internal
