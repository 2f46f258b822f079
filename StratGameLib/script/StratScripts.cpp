/*
 * Drives one shared Lua runtime through its life: start it, run the scripts' global functions and
 * managers in it, close it. A restart is a full stop and start followed by Autorun, so script
 * state in Lua does not carry over.
 */
#include "StratGameLib/script/StratScripts.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/script/StratModule.h"
#include "VyxLib/script/StratScriptReader.h"
#include "lua_utils/assertion.h"
#include "lua_utils/event_manager.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/sleep_manager.h"
#include "lua_utils/timed_manager.h"

void StartStratScripts()
{
    lua_utils::init();
    lua_utils::set_default_reader(StratScriptReader);
    // The module goes in before the include script runs, so that code can already use Strat while
    // it loads.
    RegisterStratModule(lua_utils::get_state());
    lua_utils::include_fun(kStratIncludeScript, StratScriptReader);
    CallStratScript("Include");
    if (CMeetingManager* meetings = GMeetingManager()) meetings->RegisterCoroutineEndHandler();
    lua_utils::set_assertion_dialogs(false);
}

void StopStratScripts()
{
    // Shutdown is a Lua function and needs the state that the next line closes.
    CallStratScript("Shutdown");
    lua_utils::shutdown();
}

void RestartStratScripts()
{
    CMeetingManager* meetings = GMeetingManager();
    // The meeting is stopped while the state its coroutines run in still exists.
    if (meetings && meetings->IsMeetingRunning()) meetings->StopMeeting();
    StopStratScripts();
    StartStratScripts();
    CallStratScript("Autorun");
}

void CallStratScript(const char* name, const lua_utils::param_vec& arguments, lua_utils::param_vec* results)
{
    lua_utils::call(name, arguments, results);
}

void UpdateScriptManagers()
{
    if (!lua_utils::get_state()) return;
    lua_utils::g_timed_manager()->tick();
    lua_utils::g_event_manager()->tick();
    lua_utils::g_sleep_manager()->tick();
}

void ScriptLoad(const char* path) { lua_utils::include_fun(path, StratScriptReader); }

int EvalScript(const std::string& text) { return lua_utils::eval(text); }

int EvalSavedScript(const std::string& text) { return lua_utils::eval(text, lua_utils::kSavedScriptBudget); }
