/*
 * Runs Lua test scripts inside a rebuilt game and turns what they report into test failures. Start
 * makes the script text the game's include script, rebuilds the game and installs the Hook table,
 * so it has to come before the first Call. The hook functions write straight into the fixture's
 * failures and notes. Call then reports the failures together with the script errors and empties
 * both, while the notes wait until TakeNotes fetches them.
 */
#include "StratGameLib/tests/script/BindingScriptFixture.h"

#include <fstream>
#include <sstream>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/script/StratScripts.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

std::string ReadScript(const std::string& name)
{
    std::ifstream file(std::string(VYX_BINDING_SCRIPTS) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// The vector is found through the closure's first upvalue, put there by AddHookFunction, so
// HookCheck and HookNote need no globals.
std::vector<std::string>* Target(lua_State* state)
{
    return static_cast<std::vector<std::string>*>(lua_touserdata(state, lua_upvalueindex(1)));
}

int HookCheck(lua_State* state)
{
    if (!lua_toboolean(state, 1)) Target(state)->push_back(luaL_optstring(state, 2, "?"));
    return 0;
}

int HookNote(lua_State* state)
{
    Target(state)->push_back(luaL_checkstring(state, 1));
    return 0;
}

void AddHookFunction(lua_State* state, const char* name, lua_CFunction function, std::vector<std::string>& target)
{
    // Light userdata is a bare pointer: Lua neither copies nor frees the vector, so it must
    // outlive every call of the hook. The table to fill is expected on top of the stack.
    lua_pushlightuserdata(state, &target);
    lua_pushcclosure(state, function, 1);
    lua_setfield(state, -2, name);
}

}  // namespace

void BindingScriptTest::Start(const std::string& group)
{
    // Both scripts become one chunk with Common.lua first, so the group's code can use what
    // Common.lua defines.
    const std::string text = ReadScript("Common.lua") + ReadScript(group + ".lua");
    planetFiles.files[kStratIncludeScript].assign(text.begin(), text.end());
    Rebuild();
    lua_State* state = lua_utils::get_state();
    // Hook is created after Rebuild, so script code that runs during the rebuild can't use it;
    // functions run later through Call can.
    lua_newtable(state);
    AddHookFunction(state, "Check", HookCheck, failures);
    AddHookFunction(state, "Note", HookNote, notes);
    lua_setglobal(state, "Hook");
    reports.clear();
}

void BindingScriptTest::Call(const char* name)
{
    CallStratScript(name);
    for (const std::string& label : failures) ADD_FAILURE() << name << ": check failed: " << label;
    for (const std::string& report : reports) ADD_FAILURE() << name << ": " << report;
    // Emptied so that the next Call doesn't report the same failures again.
    failures.clear();
    reports.clear();
}

std::vector<std::string> BindingScriptTest::TakeNotes()
{
    std::vector<std::string> taken;
    taken.swap(notes);
    return taken;
}

bool BindingScriptTest::TicksOn()
{
    const unsigned before = game->GetTick();
    game->Tick();
    game->GetMsgList().ProcessList();
    return game->GetTick() == before + 1;
}

}  // namespace strat_test
