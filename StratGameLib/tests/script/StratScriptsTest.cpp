// The scripts' state: what the libraries leave out, precompiled chunks
// refused on every way in, and the script managers' pass.
#include <string>
#include <vector>

#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "lua_utils/assertion.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/timer.h"
#include "platform/Clock.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace strat_test {
namespace {

// Helpers that look into a Lua state from outside: what an expression's type is, and how a source
// text looks once compiled.
class StratScriptsTest : public StratGameTest {
protected:
    // The type name of the expression in `L`.
    static std::string TypeOf(lua_State* L, const std::string& expression)
    {
        // An absent global gives "nil", but indexing an absent table raises an error and gives
        // "error", so a missing module and a missing member read differently. Both paths pop the
        // one value left on the stack.
        const std::string source = "return type(" + expression + ")";
        if (luaL_loadstring(L, source.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            lua_pop(L, 1);
            return "error";
        }
        std::string type = lua_tostring(L, -1);
        lua_pop(L, 1);
        return type;
    }

    // A precompiled chunk of `source`, made with string.dump.
    static std::string Precompiled(lua_State* L, const std::string& source)
    {
        luaL_loadstring(L, source.c_str());
        lua_getglobal(L, "string");
        lua_getfield(L, -1, "dump");
        // The stack holds the compiled function, the string table and dump, so the function is at
        // -3. The call replaces dump and its argument with the bytes, which leaves three values to
        // pop.
        lua_pushvalue(L, -3);
        lua_call(L, 1, 1);
        // Bytecode holds zero bytes, so the length comes from lua_objlen and not from the end of a
        // C string.
        std::string bytes(lua_tostring(L, -1), lua_objlen(L, -1));
        lua_pop(L, 3);
        return bytes;
    }
};

TEST_F(StratScriptsTest, NeitherStateReachesTheSystemOrOtherCode)
{
    CStratGame game;
    // The shared state and the script manager's own state are set up apart, so both are tried
    // against the same two lists.
    for (lua_State* L : {lua_utils::get_state(), game.GetScriptManager().GetState()}) {
        for (const char* hidden :
             {"os", "io", "package", "debug", "dofile", "loadfile", "require", "module", "newproxy"})
            EXPECT_EQ(TypeOf(L, hidden), "nil") << hidden;
        for (const char* kept :
             {"coroutine", "string", "table", "math", "pairs", "pcall", "loadstring", "load", "setmetatable"})
            EXPECT_NE(TypeOf(L, kept), "nil") << kept;
    }
}

TEST_F(StratScriptsTest, TheStrategicModuleHoldsTheMissionClass)
{
    CStratGame game;
    EXPECT_EQ(TypeOf(lua_utils::get_state(), "Strat.ScriptLoad"), "function");
    EXPECT_EQ(TypeOf(lua_utils::get_state(), "Strat.CMission"), "userdata");
}

TEST_F(StratScriptsTest, PrecompiledChunksAreRefusedOnEveryPath)
{
    CStratGame game;
    lua_State* L = lua_utils::get_state();
    // The chunk counts its own runs in the global `ran`; as long as `ran` is nil, no path has run
    // it.
    const std::string bytes = Precompiled(L, "ran = (ran or 0) + 1");
    Write("Game/Scripts/Strategic/Precompiled.lua", bytes);
    Write("Game/Scripts/Strategic/Plain.lua", "ran = (ran or 0) + 1");

    reports.clear();
    ScriptLoad("Game/Scripts/Strategic/Precompiled.lua");
    EXPECT_EQ(EvalScript(bytes), -1);
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, "bytes");
    // load calls its reader until it gets nil. The reader hands out `bytes` once and clears it, so
    // the second call ends the input; loadstring must therefore come first. Both return nil and a
    // message instead of raising an error.
    Run("a, b = loadstring(bytes) c, d = load(function() local s = bytes bytes = nil return s end)");
    EXPECT_EQ(TypeOf(L, "a"), "nil");
    EXPECT_EQ(TypeOf(L, "c"), "nil");
    Run("assert(b:find('precompiled chunks are refused')) assert(d:find('precompiled chunks are refused'))");
    EXPECT_EQ(TypeOf(L, "ran"), "nil");
    // One report from ScriptLoad and one from EvalScript; the refusals of loadstring and load came
    // back as return values.
    ASSERT_EQ(reports.size(), 2u);
    for (const std::string& report : reports)
        EXPECT_NE(report.find("precompiled chunks are refused"), std::string::npos) << report;

    ScriptManager& manager = game.GetScriptManager();
    EXPECT_FALSE(manager.RunFile("Game/Scripts/Strategic/Precompiled.lua"));
    // The manager has its own globals, so the chunk is compiled in its state and `ran` is looked
    // up there.
    EXPECT_FALSE(manager.RunString(Precompiled(manager.GetState(), "ran = 1")));
    EXPECT_EQ(TypeOf(manager.GetState(), "ran"), "nil");

    // Source text still loads on each path.
    ScriptLoad("Game/Scripts/Strategic/Plain.lua");
    EXPECT_EQ(EvalScript("ran = ran + 1"), 0);
    Run("loadstring('ran = ran + 1')() source = 'ran = ran + 1' "
        "load(function() local s = source source = nil return s end)()");
    lua_getglobal(L, "ran");
    // ScriptLoad makes it 1, EvalScript 2, loadstring 3 and load 4, so a path that silently did
    // nothing would show in the sum.
    EXPECT_EQ(lua_tonumber(L, -1), 4);
    lua_pop(L, 1);
    EXPECT_TRUE(manager.RunFile("Game/Scripts/Strategic/Plain.lua"));
    EXPECT_TRUE(manager.RunString("ran = ran + 1"));
    lua_getglobal(manager.GetState(), "ran");
    EXPECT_EQ(lua_tonumber(manager.GetState(), -1), 2);
    lua_pop(manager.GetState(), 1);
}

TEST_F(StratScriptsTest, ScriptManagersRunOnlyWhileTheRuntimeExists)
{
    // No game exists yet, so this pass has to end without a report.
    UpdateScriptManagers();
    EXPECT_TRUE(reports.empty());
    plat::ManualClock clock{0};
    lua_utils::set_runtime_clock(&clock);
    {
        // The inner block ends the game while the clock is still installed; only then is the
        // runtime's pointer to this local clock taken back.
        CStratGame game;
        Run("lut.g_timed_manager():register_func('Tick', 0, lut.param_vec())");
        clock.Advance(10);
        // Drops what was reported so far, so the next Take() shows the managers' pass alone.
        Take();
        UpdateScriptManagers();
        EXPECT_EQ(Take(), (std::vector<std::string>{"script.Tick"}));
    }
    lua_utils::set_runtime_clock(nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST(ShippedStratScripts, AGameStartsTicksSavesLoadsAndEndsWithoutAReport)
{
    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    ASSERT_TRUE(archive.IsOpen());
    tvk::SetGlobalFileSystem(&archive);
    std::vector<std::string> reports;
    lua_utils::set_assertion_dialog_hook([&](const std::string&, const std::string& text) {
        reports.push_back(text);
        return 2;
    });
    {
        // The game also ends inside the block, with the hook and the archive still in place, so a
        // report made by its destructor is caught too.
        CStratGame game;
        game.NewGame();
        game.Tick();
        game.OnBeforeSave(jrx::kMDSGroup);
        game.OnAfterLoad(jrx::kMDSGroup);
    }
    // The hook refers to the local `reports` and the file system to the local `archive`, so both
    // are taken out before the locals die.
    lua_utils::set_assertion_dialog_hook(nullptr);
    tvk::SetGlobalFileSystem(nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace strat_test
