#pragma once
// The strategic scripts: they run in the script runtime's global Lua state
// (lua_utils), which StartStratScripts creates and StopStratScripts closes.
// The scripts define the global functions "Include" (after inclusion),
// "BaseInit" and "NewGame" (new game), "Tick" (every tick),
// "SaveStratGameState" (before a save), "Autorun" (after a load) and
// "Shutdown" (before the state closes); a missing function or a script
// error is reported by the runtime and the game goes on. Main thread only.
#include <cstdint>
#include <string>

#include "lua_utils/lua_utils.h"

// The script every strategic start includes.
constexpr const char* kStratIncludeScript = "Game/Scripts/Strategic/Include.lua";

// Initialises the runtime with StratScriptReader as its reader, registers
// the module "Strat", includes kStratIncludeScript, calls "Include", lets
// the meeting manager watch its coroutines and turns the runtime's report
// boxes into log lines.
void StartStratScripts();
// Calls "Shutdown", then shuts the runtime down.
void StopStratScripts();
// After a load: stops a running meeting, stops and starts the scripts and
// calls "Autorun".
void RestartStratScripts();

// Protected call of a global function of the strategic scripts.
void CallStratScript(const char* name, const lua_utils::param_vec& arguments = {},
                     lua_utils::param_vec* results = nullptr);
// One pass of the runtime's timed-call, event and sleep managers, in that
// order; nothing while the runtime is not initialised.
// The design calls this StepScriptManagers.
void UpdateScriptManagers();

// Includes a script of the game's file system (the module function
// Strat.ScriptLoad).
void ScriptLoad(const char* path);
// Runs `text` as a chunk; 0, or -1 after a reported failure.
int EvalScript(const std::string& text);
// EvalScript for text from a save: under lua_utils::kSavedScriptBudget
// instructions.
int EvalSavedScript(const std::string& text);
