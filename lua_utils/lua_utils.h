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
// A `budget` above 0 stops the chunk with an error after about that many
// virtual machine instructions, counted over every coroutine it runs, or
// after two seconds, so text from a save cannot hang the game.
int eval(const std::string& source, int32_t budget = 0);

// Reads a file of the real disk below the working directory. Paths that are
// absolute, name a drive or climb with ".." are refused. An empty file gives
// false.
bool read_disk_file(const std::string& path, char*& data, int32_t& size);

// Reads a whole file of `files` into a new[] buffer. An empty file gives true
// with no buffer and size 0; a missing or short file, or a failed allocation,
// gives false and no buffer.
bool read_whole_file(tvk::CVirtualFileSystem& files, const std::string& path, char*& data, int32_t& size);

// A new state with the script libraries (open_script_libraries), the
// persistence library "pluto", luabind and the classes of the module "lut",
// within the memory limit of memory_limit.h. Null when the state cannot be
// allocated.
lua_State* create_state();

// Opens what game scripts may use: the base library with coroutines, string,
// table and math. Scripts come from patchable archives and save games, so
// nothing reaches the disk, the process or other code's internals: no os,
// io, package or debug, no dofile or loadfile, and load and loadstring
// refuse precompiled chunks. No userdata with finalizers (no newproxy), and
// one string call cannot overflow the stack (patterns of more than 200
// quantifiers and captures are refused) or build more than 16 MiB
// (string.rep, table.concat). Every run of script code is limited in time
// (run_limit.h).
void open_script_libraries(lua_State* state);
// True when the chunk begins with the signature byte of precompiled Lua.
bool is_precompiled(const char* data, size_t size);
// luaL_loadbuffer for source text only: a precompiled chunk is refused with
// LUA_ERRSYNTAX and a message naming `name` on the stack. Precompiled chunks
// bypass the loader's checks and can corrupt the state.
int load_chunk(lua_State* state, const char* data, size_t size, const char* name);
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
// stack traceback appended (kept by open_script_libraries although scripts
// do not see the debug library), or the bare message in a state without it.
int traceback_handler(lua_State* state);
// Pushes the kept debug.traceback, or nil.
void push_traceback(lua_State* state);

// Pushes the parameters, first one first.
void push_params(lua_State* state, const param_vec& params);
// Appends the `count` values on top of the stack, deepest first. Strings,
// numbers and booleans keep their kind; anything else becomes 0.0.
void collect_params(lua_State* state, int count, param_vec& out);

}  // namespace internal
}  // namespace lua_utils
