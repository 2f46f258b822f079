#include "lua_utils/coroutine.h"

#include <algorithm>

#include "lua_utils/assertion.h"
#include "lua_utils/src/format.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/src/stack_text.h"

namespace lua_utils::internal {
namespace {

const char* const kCoroutineFile = "lua_utils/src/coroutine";
const char* const kCoroutineRun = "lua_utils::internal::coroutine::run";

void report_resume_error(int result, const std::string& name, const std::string& message)
{
    if (result == LUA_ERRRUN)
        report_assertion(kCoroutineFile, 130, kCoroutineRun, "result != LUA_ERRRUN",
                         format_text("%1% runtime error: %2%", name, message));
    if (result == LUA_ERRMEM)
        report_assertion(kCoroutineFile, 134, kCoroutineRun, "result != LUA_ERRMEM",
                         format_text("%1% memory error: %2%", name, message));
    if (result == LUA_ERRERR)
        report_assertion(kCoroutineFile, 138, kCoroutineRun, "result != LUA_ERRERR",
                         format_text("%1% internal error: %2%", name, message));
    report_assertion(kCoroutineFile, 142, kCoroutineRun, "result == 0 || result == LUA_YIELD",
                     format_text("%1% unknown error: %2%", name, message));
}

}  // namespace

void push_coroutines_table(lua_State* state)
{
    // Raw access: metamethods of the globals (a strict mode) must not raise
    // outside protected mode.
    lua_pushliteral(state, "coroutines");
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (!lua_isnil(state, -1)) return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushinteger(state, 0);
    lua_setfield(state, -2, "n");
    lua_pushliteral(state, "coroutines");
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

coroutine::coroutine(lua_State* parent, const std::string& function_name) : name(function_name)
{
    push_coroutines_table(parent);
    if (lua_type(parent, -1) != LUA_TTABLE) {
        // Without the table the thread could not be kept alive: stay empty.
        report_assertion(kCoroutineFile, 41, "lua_utils::internal::coroutine::coroutine",
                         "((lua_type(parent_state, (-2)) == 5))", "");
        lua_pop(parent, 1);
        return;
    }
    parent_state = parent;
    state = lua_newthread(parent);
    reference = luaL_ref(parent, -2);
    lua_pop(parent, 1);
    push_global(parent, name.c_str());
    lua_xmove(parent, state, 1);
    status = created;
}

coroutine::coroutine(const std::string& function_name) : coroutine(lua_utils::get_state(), function_name) {}

coroutine::coroutine() = default;

coroutine::coroutine(const coroutine& other) : coroutine() { *this = other; }

coroutine& coroutine::operator=(const coroutine& other)
{
    if (this == &other) return *this;
    release_reference(76, "lua_utils::internal::coroutine::operator`='", "lua_istable(parent_state, -1)");
    name = other.name;
    state = other.state;
    parent_state = other.parent_state;
    reference = other.reference;
    status = other.status;
    if (!parent_state) return *this;
    push_coroutines_table(parent_state);
    if (!lua_istable(parent_state, -1)) {
        report_assertion(kCoroutineFile, 94, "lua_utils::internal::coroutine::operator`='",
                         "lua_istable(parent_state, -2)", "");
        lua_pop(parent_state, 1);
        reference = LUA_NOREF;
        return *this;
    }
    lua_rawgeti(parent_state, -1, other.reference);
    reference = luaL_ref(parent_state, -2);
    lua_pop(parent_state, 1);
    return *this;
}

coroutine::~coroutine()
{
    release_reference(65, "lua_utils::internal::coroutine::~coroutine", "((lua_type(parent_state, (-1)) == 5))");
}

void coroutine::release_reference(int line, const char* function, const char* condition)
{
    if (reference == LUA_NOREF || !parent_state) return;
    push_coroutines_table(parent_state);
    if (lua_istable(parent_state, -1))
        luaL_unref(parent_state, -1, reference);
    else
        report_assertion(kCoroutineFile, line, function, condition, "");
    lua_pop(parent_state, 1);
    reference = LUA_NOREF;
}

void coroutine::set_state(lua_State* thread)
{
    if (state) {
        report_assertion(kCoroutineFile, 200, "lua_utils::internal::coroutine::set_state", "(state == 0)", "");
        return;
    }
    if (!parent_state || !thread) return;
    push_coroutines_table(parent_state);
    if (!lua_istable(parent_state, -1)) {
        report_assertion(kCoroutineFile, 223, "lua_utils::internal::coroutine::set_state",
                         "((lua_type(parent_state, (-2)) == 5))", "");
        lua_pop(parent_state, 1);
        return;
    }
    state = thread;
    lua_pushthread(thread);
    lua_xmove(thread, parent_state, 1);
    reference = luaL_ref(parent_state, -2);
    lua_pop(parent_state, 1);
}

void coroutine::run(const param_vec& args, param_vec* results)
{
    if (!parent_state || !state) return;
    const int parent_height = lua_gettop(parent_state);
    // The thread stays on the parent's stack for the run, so nothing the
    // script does to "coroutines" can collect it under our feet.
    push_coroutines_table(parent_state);
    if (lua_istable(parent_state, -1))
        lua_rawgeti(parent_state, -1, reference);
    else
        lua_pushnil(parent_state);
    const int base = lua_gettop(state) - (status == suspended ? 0 : 1);
    status = running;
    push_params(state, args);
    int result = 0;
    {
        run_limit limit(state);
        result = lua_resume(state, static_cast<int>(args.size()));
    }
    if (result == LUA_YIELD) {
        status = suspended;
    } else if (result == 0) {
        status = finished;
    } else {
        report_resume_error(result, name, stack_text(state));
        status = finished;
    }
    if (results) {
        const int retcount = lua_gettop(state) - base;
        if (retcount < 0) {
            report_assertion(kCoroutineFile, 158, kCoroutineRun, "(retcount >= 0)", "stack corruption.");
        } else {
            const int available = std::min(retcount, lua_gettop(state));
            if (available < retcount)
                report_assertion(kCoroutineFile, 161, kCoroutineRun, "lua_gettop(get_state()) >= retcount", "");
            collect_params(state, available, *results);
            lua_pop(state, available);
        }
    }
    if (lua_gettop(parent_state) - parent_height < 2)
        report_assertion(kCoroutineFile, 166, kCoroutineRun, "lua_gettop(parent_state) >= 2", "");
    lua_settop(parent_state, parent_height);
}

}  // namespace lua_utils::internal
