#pragma once
// A Lua 5.1 state of its own for a game object that wants a script
// environment (the strategic and the tactical game each hold one). Opens the
// script libraries (lua_utils::open_script_libraries) and "Game/Scripts/utils.lua", runs script files of the
// global file system, registers C functions, calls global functions by name,
// and carries two pieces of script state through save games: the script
// files run into the state after opening it, and a chunk of Lua source made
// by the script's global function "save" that restores its globals.
//
// Script contract: "save" () -> string of Lua source; "getGlobalFunctions" ()
// -> array of names.
//
// Every operation leaves the stack as it found it (except CallGlobal, whose
// results belong to the caller); failures end in false or no effect and the
// error message is dropped. Operations on a closed manager do nothing.
#include <string>
#include <vector>

#include <lua.hpp>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class ScriptManager {
public:
    ScriptManager() = default;
    ~ScriptManager();
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    // Replaces an open state with a new one (script libraries and the
    // utility script). The two saved fields survive.
    void Open();
    void Close();
    bool IsOpen() const { return state != nullptr; }
    lua_State* GetState() const { return state; }

    void RegisterFunction(const char* name, lua_CFunction function);
    // Runs a script file of the global file system; an empty file runs
    // nothing and succeeds. Both refuse precompiled chunks (false).
    bool RunFile(const std::string& path);
    bool RunString(const std::string& source);
    // Calls the global function with no arguments in protected mode and
    // leaves `resultCount` results on the stack for the caller. A failure
    // collects garbage and leaves nothing.
    bool CallGlobal(const char* name, int resultCount);

    // Fills savedGlobals from the script's "save" when it returns a string.
    void SaveGlobals();
    // Runs savedGlobals (chunk "savedglobals"). The text comes from save
    // games: a precompiled chunk is refused, it runs within
    // lua_utils::kSavedScriptBudget instructions, and where it can set
    // globals but cannot reach os, io, package, debug, loadlib or the ways
    // around them (_G, getfenv, setfenv, load, loadstring, loadfile, dofile,
    // require, module). A chunk that does not run whole is a line in the
    // log; what it set stays.
    bool RestoreGlobals();
    // RunFile for every included script in order; failures are skipped. A
    // name that leaves the data ("..", a root, a drive) is skipped with a
    // line in the log.
    void RunIncludedScripts();
    void AddIncludedScript(const std::string& path);
    // The script's "getGlobalFunctions" as text (numbers converted, other
    // elements skipped).
    void GetGlobalFunctions(std::vector<std::string>& names);

    // Hook points of the record: before saving the script's "save" fills
    // savedGlobals (SaveGlobals), after saving it is emptied; after loading
    // the included scripts run, then savedGlobals, which is then emptied.
    void OnBeforeSave(int objFlags);
    void OnAfterSave(int objFlags);
    void OnAfterLoad(int objFlags);

    // The record "ScriptManager": "savedGlobals" (STR), "includedScripts"
    // (ARRAY of STR, emptied before it is read), order-tolerant. Returns the
    // serialization scheme's result code.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    const std::string& GetSavedGlobals() const { return savedGlobals; }
    const std::vector<std::string>& GetIncludedScripts() const { return includedScripts; }

private:
    lua_State* state = nullptr;
    std::string savedGlobals;
    std::vector<std::string> includedScripts;
};
