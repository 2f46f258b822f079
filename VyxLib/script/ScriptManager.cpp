/*
 * Keeps one Lua state and sends script execution through a single protected-call helper that
 * applies the run limit. Code arrives as a file or a string, is loaded as a chunk and run, and the
 * stack is then cut back to its height on entry. Calls of named globals use the same helper but
 * hand their results to the caller. Around a save, the text returned by the script's "save" is
 * held in savedGlobals; after a load the included files run first and that text runs on top of
 * them in its own environment.
 */
#include "VyxLib/script/ScriptManager.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/streams/MDSRecord.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/run_limit.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

const char* const kUtilsScript = "Game/Scripts/utils.lua";

// What a saved-globals chunk may not reach: the system libraries, and every
// way back to the real globals or to loading other code.
const char* const kHiddenFromSaves[] = {"os",      "io",   "package",    "debug",    "loadlib", "_G",      "getfenv",
                                        "setfenv", "load", "loadstring", "loadfile", "dofile",  "require", "module"};

// Lua calls this with the environment table at 1 and the key at 2; upvalue 1 is the real globals
// table. Returning no result makes a hidden name read as nil.
int SandboxIndex(lua_State* L)
{
    // Tests the exact type, because lua_tostring would turn a number key into a string in place
    // and the lookup below would then use the wrong key.
    if (lua_type(L, 2) == LUA_TSTRING) {
        const char* key = lua_tostring(L, 2);
        for (const char* hidden : kHiddenFromSaves) {
            if (std::strcmp(key, hidden) == 0) return 0;
        }
    }
    // lua_gettable takes its key from the top of the stack, so the key must be the last value
    // there.
    lua_settop(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    return 1;
}

// Runs the function below `args` arguments in protected mode under the
// script run limit, and within `budget` instructions when that is above 0;
// true when it returned.
bool Run(lua_State* L, int args, int results, int handler, int64_t budget = 0)
{
    // A named local, so that the limit lives until lua_pcall has returned.
    lua_utils::run_limit limit(L, budget);
    return lua_pcall(L, args, results, handler) == 0;
}

// Pushes an environment that reads the globals through SandboxIndex and
// writes straight into them.

void PushSaveSandbox(lua_State* L)
{
    // This table stays empty, so reads and writes of globals miss it and reach the metatable. A
    // chunk with x = 5 stores x in the real globals, and a later read of x finds it there through
    // SandboxIndex.
    lua_newtable(L);
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushcclosure(L, SandboxIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
}

}  // namespace

ScriptManager::~ScriptManager() { Close(); }

void ScriptManager::Open()
{
    // Without this, a second Open would overwrite the pointer and leak the earlier state.
    Close();
    state = luaL_newstate();
    if (!state) return;
    lua_utils::open_script_libraries(state);
    // The result is not looked at: the state stays open even when the utility script is missing or
    // fails.
    RunFile(kUtilsScript);
}

void ScriptManager::Close()
{
    if (state) lua_close(state);
    // Null marks the manager as closed, so the destructor can follow an explicit Close without
    // closing the state twice.
    state = nullptr;
}

void ScriptManager::RegisterFunction(const char* name, lua_CFunction function)
{
    if (!state) return;
    lua_pushcfunction(state, function);
    lua_setfield(state, LUA_GLOBALSINDEX, name);
}

bool ScriptManager::RunFile(const std::string& path)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    if (!state || !files) return false;
    char* data = nullptr;
    int32_t size = 0;
    if (!lua_utils::read_whole_file(*files, path, data, size)) return false;
    // Takes over the new[] buffer, so every return below frees it.
    const std::unique_ptr<char[]> buffer(data);
    if (size == 0) return true;
    const int height = lua_gettop(state);
    const bool ran =
        lua_utils::load_chunk(state, buffer.get(), static_cast<size_t>(size), path.c_str()) == 0 && Run(state, 0, 0, 0);
    // Drops whatever is left above the entry height, be it an error message or nothing, so neither
    // outcome needs its own cleanup.
    lua_settop(state, height);
    return ran;
}

bool ScriptManager::RunString(const std::string& source)
{
    if (!state) return false;
    const int height = lua_gettop(state);
    // The text ends at its first zero byte and also serves as the chunk's name. Values the chunk
    // returns are accepted and then dropped with the stack reset.
    const bool ran = lua_utils::load_chunk(state, source.c_str(), std::strlen(source.c_str()), source.c_str()) == 0 &&
                     Run(state, 0, LUA_MULTRET, 0);
    lua_settop(state, height);
    return ran;
}

bool ScriptManager::CallGlobal(const char* name, int resultCount)
{
    if (!state) return false;
    const int height = lua_gettop(state);
    lua_pushcfunction(state, lua_utils::internal::traceback_handler);
    lua_utils::internal::push_global(state, name);
    // With an entry height of 3 the traceback handler sits at 4 and the function at 5. One result
    // replaces the function at 5 and moves down to 4 once the handler is removed.
    if (!Run(state, 0, resultCount, height + 1)) {
        lua_settop(state, height);
        lua_gc(state, LUA_GCCOLLECT, 0);
        return false;
    }
    lua_remove(state, height + 1);
    return true;
}

void ScriptManager::SaveGlobals()
{
    // When the call fails or gives no string, savedGlobals keeps its earlier text.
    if (!CallGlobal("save", 1)) return;
    size_t length = 0;
    if (lua_isstring(state, -1)) {
        const char* text = lua_tolstring(state, -1, &length);
        // Copies before the pop, since Lua may collect the string once it is off the stack. The
        // explicit length keeps embedded zero bytes.
        savedGlobals.assign(text, length);
    }
    lua_pop(state, 1);
}

bool ScriptManager::RestoreGlobals()
{
    if (!state) return false;
    const int height = lua_gettop(state);
    bool ran = lua_utils::load_chunk(state, savedGlobals.data(), savedGlobals.size(), "savedglobals") == 0;
    if (ran) {
        PushSaveSandbox(state);
        // Pops the environment and attaches it to the loaded function just below, which leaves
        // that function on top for Run.
        lua_setfenv(state, -2);
        // The text comes from a save: it runs within the saved scripts'
        // instruction budget, not the run time a script of the game gets.
        ran = Run(state, 0, 0, 0, lua_utils::kSavedScriptBudget);
    }
    if (!ran) {
        // Checks the height first, as a failure without a message would otherwise read a value
        // belonging to the caller. The text must be logged before the stack is reset.
        const char* error = lua_gettop(state) > height ? lua_tostring(state, -1) : nullptr;
        tvk::LogPrintf("script: the saved globals do not run whole (%s)\n", error ? error : "not a chunk");
    }
    lua_settop(state, height);
    return ran;
}

void ScriptManager::RunIncludedScripts()
{
    for (const std::string& path : includedScripts) {
        // Included paths come from save games: they must stay inside the data.
        if (tvk::IsRelativePathBelow(path.c_str()))
            RunFile(path);
        else
            tvk::LogPrintf("script: the saved script \"%s\" lies outside the game's data and is not run\n",
                           path.c_str());
    }
}

// Only records the path, duplicates included; the file is not run here.
void ScriptManager::AddIncludedScript(const std::string& path) { includedScripts.push_back(path); }

void ScriptManager::GetGlobalFunctions(std::vector<std::string>& names)
{
    names.clear();
    if (!CallGlobal("getGlobalFunctions", 1)) return;
    if (lua_istable(state, -1)) {
        const size_t count = lua_objlen(state, -1);
        names.reserve(count);
        for (size_t i = 1; i <= count; ++i) {
            lua_rawgeti(state, -1, static_cast<int>(i));
            size_t length = 0;
            // lua_isstring accepts numbers; lua_tolstring converts them.
            if (lua_isstring(state, -1)) {
                // A number is converted in the pushed copy, so the script's table keeps its own
                // element.
                const char* text = lua_tolstring(state, -1, &length);
                names.emplace_back(text, length);
            }
            lua_pop(state, 1);
        }
    }
    lua_pop(state, 1);
}

void ScriptManager::OnBeforeSave(int /*objFlags*/) { SaveGlobals(); }

void ScriptManager::OnAfterSave(int /*objFlags*/) { savedGlobals.clear(); }

// The order matters: the included files set their initial values first and the saved globals then
// overwrite them. Reversed, the files could reset what was restored.
void ScriptManager::OnAfterLoad(int /*objFlags*/)
{
    RunIncludedScripts();
    RestoreGlobals();
    savedGlobals.clear();
}

int ScriptManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "ScriptManager", name, objFlags,
                            jrx::MDSField("savedGlobals", savedGlobals),
                            jrx::MDSField("includedScripts", includedScripts, true));
}
