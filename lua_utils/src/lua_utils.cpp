/*
 * Holds one Lua state and its three managers for the whole program and forwards the public calls
 * to them. init creates the state before the managers, since each is constructed on it, and
 * shutdown releases them in the opposite order. Between the two, the include functions, call and
 * eval first test the state; without one they report an assertion and do nothing, and eval returns
 * -1.
 */
#include "lua_utils/lua_utils.h"

#include <cstring>
#include <memory>

#include "lua_utils/assertion.h"
#include "lua_utils/event_manager.h"
#include "lua_utils/sleep_manager.h"
#include "lua_utils/src/format.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/src/stack_text.h"
#include "lua_utils/timed_manager.h"

namespace lua_utils {
namespace {

const char* const kLuaUtilsFile = "lua_utils/src/lua_utils";
constexpr size_t kEvalSourceShown = 200;

lua_State* L = nullptr;
std::unique_ptr<timed_manager> timed;
std::unique_ptr<event_manager> event;
std::unique_ptr<sleep_manager> sleep;
script_reader default_reader = nullptr;

// Reports "(L)" for `function` at `line` when the runtime is not initialised.
bool has_state(int line, const char* function)
{
    if (L) return true;
    report_assertion(kLuaUtilsFile, line, function, "(L)", "");
    return false;
}

// Reports an empty manager but still returns its null pointer, so callers of the g_ functions must
// be ready for null before init and after shutdown.
template <typename Manager>
Manager* checked_manager(const std::unique_ptr<Manager>& manager, int line, const char* function, const char* condition)
{
    if (!manager) report_assertion(kLuaUtilsFile, line, function, condition, "lua_utils not initialized");
    return manager.get();
}

}  // namespace

void init()
{
    L = create_state();
    // Without memory for a state the runtime stays uninitialised, and every
    // operation reports so.
    if (!L) return;
    register_functions(L);
    timed = std::make_unique<timed_manager>(L);
    event = std::make_unique<event_manager>(L);
    sleep = std::make_unique<sleep_manager>(L);
}

void shutdown()
{
    // The managers hold references into the state, so they go first.
    timed.reset();
    event.reset();
    sleep.reset();
    if (L) lua_close(L);
    L = nullptr;
}

// Null outside init and shutdown, and unlike the manager getters it reports nothing.
lua_State* get_state() { return L; }

timed_manager* g_timed_manager() { return checked_manager(timed, 64, "lua_utils::g_timed_manager", "timed"); }

event_manager* g_event_manager() { return checked_manager(event, 71, "lua_utils::g_event_manager", "event"); }

sleep_manager* g_sleep_manager() { return checked_manager(sleep, 78, "lua_utils::g_sleep_manager", "sleep"); }

void set_default_reader(script_reader reader) { default_reader = reader; }

void include(const std::string& path)
{
    if (has_state(86, "lua_utils::include")) internal::include_fun(L, path, default_reader);
}

void include_fun(const std::string& path, script_reader reader)
{
    if (has_state(95, "lua_utils::include_fun")) internal::include_fun(L, path, reader);
}

void include_std(const std::string& path)
{
    if (has_state(104, "lua_utils::include_std")) internal::include_fun(L, path, read_disk_file);
}

void call(const std::string& name, const param_vec& args, param_vec* results)
{
    if (has_state(115, "lua_utils::call")) internal::call(L, name, args, results);
}

int eval(const std::string& source, int32_t budget)
{
    if (!has_state(123, "lua_utils::eval")) return -1;
    // Whatever the chunk returns or leaves as an error lies above this height and is dropped at
    // the end.
    const int height = lua_gettop(L);
    // The chunk ends at the first zero byte, as a C string does.
    int result = load_chunk(L, source.c_str(), std::strlen(source.c_str()), source.c_str());
    if (result == 0) {
        // The limit covers only the run: its scope closes before a failure is reported.
        run_limit limit(L, budget);
        result = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    if (result != 0) {
        lua_gc(L, LUA_GCCOLLECT, 0);
        // Must precede the lua_settop below, which discards the error value. A source of 1000
        // characters is quoted by its first 200.
        report_assertion(kLuaUtilsFile, 139, "lua_utils::eval", "false",
                         format_text("\"%1%\" ---> error: %2%", source.substr(0, kEvalSourceShown), stack_text(L)));
    }
    lua_settop(L, height);
    return result == 0 ? 0 : -1;
}

}  // namespace lua_utils
