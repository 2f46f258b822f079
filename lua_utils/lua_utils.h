#pragma once
// The script runtime: one global Lua 5.1 state for the whole program, the
// three managers attached to it (timed calls, events, sleeping coroutines),
// and the operations through which the game enters the scripts. Every
// failure goes to report_assertion (lua_utils/assertion.h) and is then
// ignored: the caller always continues. Main thread only.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <lua.hpp>

namespace tvk {
class CVirtualFileSystem;
}

namespace lua_utils {

// A value passed to or returned from Lua: number, string or boolean, in this
// order of alternatives.
using param = std::variant<double, std::string, bool>;
using param_vec = std::vector<param>;

// Reads a whole script. On true, `data` holds `size` bytes allocated with
// new[] that the caller frees with delete[]; on false the caller owns nothing.
using script_reader = bool (*)(const std::string& path, char*& data, int32_t& size);

class timed_manager;
class event_manager;
class sleep_manager;

// Creates the global state (create_state, register_functions) and the timed,
// event and sleep managers on it, in that order.
void init();
// Deletes the managers, closes the state; everything is null afterwards.
void shutdown();
lua_State* get_state();

// The managers; null (with a report) before init or after shutdown.
timed_manager* g_timed_manager();
event_manager* g_event_manager();
sleep_manager* g_sleep_manager();

void set_default_reader(script_reader reader);

// Runs a script file read by the default reader, by read_disk_file, or by
// the given reader. The chunk is named after the path.
void include(const std::string& path);
void include_std(const std::string& path);
void include_fun(const std::string& path, script_reader reader);

// Calls the global function `name` with `args`; when `results` is given, the
// values returned (or the error message) are appended to it.
void call(const std::string& name, const param_vec& args, param_vec* results = nullptr);

// Runs a source string as a chunk. 0 on success, -1 after a reported failure.
int eval(const std::string& source);

// Reads a file of the real disk below the working directory. Paths that are
// absolute, name a drive or climb with ".." are refused. An empty file gives
// false.
bool read_disk_file(const std::string& path, char*& data, int32_t& size);

// Reads a whole file of `files` into a new[] buffer. An empty file gives true
// with no buffer and size 0; a missing or short file, or a failed allocation,
// gives false and no buffer.
bool read_whole_file(tvk::CVirtualFileSystem& files, const std::string& path, char*& data, int32_t& size);

// A new state with the standard libraries, the persistence library "pluto",
// luabind and the classes of the module "lut".
lua_State* create_state();
// The classes and the functions of the module "lut".
void register_classes(lua_State* state);
void register_functions(lua_State* state);

namespace internal {

void include_fun(lua_State* state, const std::string& path, script_reader reader);
void call(lua_State* state, const std::string& name, const param_vec& args, param_vec* results);

// Pushes the global `name`. A failing __index of the globals (a strict mode
// script) pushes nil instead of raising outside protected mode.
void push_global(lua_State* state, const char* name);

// Message handler of protected calls: the message with debug.traceback's
// stack traceback appended, or the bare message without the debug library.
int traceback_handler(lua_State* state);

// Pushes the parameters, first one first.
void push_params(lua_State* state, const param_vec& params);
// Appends the `count` values on top of the stack, deepest first. Strings,
// numbers and booleans keep their kind; anything else becomes 0.0.
void collect_params(lua_State* state, int count, param_vec& out);

}  // namespace internal
}  // namespace lua_utils
