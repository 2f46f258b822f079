// The script manager on a plain-folder global file system built by the test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/script/StratScriptReader.h"
#include "jrxkit/core/app/StderrLog.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/report/LogFacility.h"
#include "lua_utils/run_limit.h"
#include "tvk/tests/FixtureFile.h"
#include "tvk/tests/KeptLog.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Runs ScriptManager on a virtual file system that SetUp installs as the global one and fills with
// small Lua scripts. The tests open a manager, feed it files, strings or records, then read Lua
// globals back through GlobalText or check the height of the Lua stack. In a save, the text
// returned by the script function save() and the list of included scripts go into one record; a
// load runs the listed scripts and then the text. The file system must be in place before Open,
// which runs utils.lua from it.
class ScriptManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tvk::SetGlobalFileSystem(&files);
        // save() and getGlobalFunctions() only hand back the globals saved_text and listed, so a
        // test chooses what the manager receives by setting these with RunString. Until then both
        // return nil.
        Write("Game/Scripts/utils.lua",
              "utils_loaded = 'yes'\n"
              "function save() return saved_text end\n"
              "function getGlobalFunctions() return listed end\n");
        Write("script_data/empty.lua", "");
        Write("script_data/broken.lua", "this is not lua");
        // Counts its own runs within one Lua state: 1 after the first, 2 after the second. The
        // tests use it to see how often a file was run.
        Write("script_data/counter.lua", "runs = (runs or 0) + 1");
    }
    // The global pointer is cleared while the file system member still exists; it would dangle
    // once the fixture is destroyed.
    void TearDown() override { tvk::SetGlobalFileSystem(nullptr); }

    void Write(const std::string& path, const std::string& text) { tvk::test::WriteFixtureOnce(files, path, text); }

    // Reads a global as text and leaves the stack as it was. Strings and numbers come back as
    // text, so 17 gives "17"; nil gives "nil" and any other type, such as a table, "?".
    std::string GlobalText(ScriptManager& manager, const char* name)
    {
        lua_State* L = manager.GetState();
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        // Copied before the pop, because Lua may free the string once it is off the stack.
        std::string value = text ? text : (lua_isnil(L, -1) ? "nil" : "?");
        lua_pop(L, 1);
        return value;
    }

    tvk::CVirtualFileSystem files;
};

TEST_F(ScriptManagerTest, RunsFilesAndStringsWithoutLeavingValues)
{
    ScriptManager manager;
    manager.Open();
    ASSERT_TRUE(manager.IsOpen());
    EXPECT_EQ(GlobalText(manager, "utils_loaded"), "yes");
    lua_State* L = manager.GetState();
    // An empty file counts as a success; a missing or malformed one gives false.
    EXPECT_TRUE(manager.RunFile("script_data/empty.lua"));
    EXPECT_FALSE(manager.RunFile("script_data/missing.lua"));
    EXPECT_FALSE(manager.RunFile("script_data/broken.lua"));
    EXPECT_TRUE(manager.RunFile("script_data/counter.lua"));
    // Three results and, on the next line, an error message: the manager must drop both, which the
    // stack height of 0 then confirms.
    EXPECT_TRUE(manager.RunString("return 1, 2, 3"));
    EXPECT_FALSE(manager.RunString("error('x')"));
    EXPECT_EQ(lua_gettop(L), 0);
    // The second argument is the number of results wanted, and these stay on the stack for the
    // caller to remove. save() returns a single nil here, and Lua fills up to the 2 asked for.
    EXPECT_TRUE(manager.CallGlobal("save", 2));
    EXPECT_EQ(lua_gettop(L), 2);
    lua_settop(L, 0);
    // A global that does not exist leaves nothing behind, even though one result was asked for.
    EXPECT_FALSE(manager.CallGlobal("absent", 1));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptManagerTest, SavedGlobalsComeFromSaveWhenItGivesText)
{
    ScriptManager manager;
    manager.Open();
    // saved_text is still nil at this point, so no text is held.
    manager.SaveGlobals();
    EXPECT_EQ(manager.GetSavedGlobals(), "");
    manager.RunString("saved_text = 42");
    manager.SaveGlobals();
    EXPECT_EQ(manager.GetSavedGlobals(), "42");
    // A table is not text, so the "42" taken before, converted from a number, stays as it is
    // instead of being cleared.
    manager.RunString("saved_text = {}");
    manager.SaveGlobals();
    EXPECT_EQ(manager.GetSavedGlobals(), "42");
    // The hook after a save drops the held text.
    manager.OnAfterSave(jrx::kMDSGroup);
    EXPECT_EQ(manager.GetSavedGlobals(), "");
    EXPECT_TRUE(manager.RestoreGlobals());  // the empty chunk
}

TEST_F(ScriptManagerTest, GlobalFunctionNamesKeepTextAndNumbers)
{
    ScriptManager manager;
    manager.Open();
    // The number becomes "5" and the inner table is skipped without ending the walk, so the last
    // entry still arrives.
    manager.RunString("listed = {'first', 5, {}, 'last'}");
    // The stale entry shows that the vector is emptied first, not appended to.
    std::vector<std::string> names{"stale"};
    manager.GetGlobalFunctions(names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "5", "last"}));
    EXPECT_EQ(lua_gettop(manager.GetState()), 0);
}

TEST_F(ScriptManagerTest, SavedGlobalsRunSetGlobalsButCannotReachTheSystem)
{
    ScriptManager manager;
    manager.Open();
    // After the escapes are resolved, saved_text is a chunk of two lines: the first sets restored,
    // the second joins the text of five names into reach.
    manager.RunString(
        "saved_text = 'restored = 5\\n"
        "reach = tostring(os) .. tostring(io) .. tostring(_G) .. tostring(loadstring) .. tostring(getfenv)'");
    manager.SaveGlobals();
    // Restoring works from the copy the manager took, so clearing the Lua global makes no
    // difference.
    manager.RunString("saved_text = nil");
    EXPECT_TRUE(manager.RestoreGlobals());
    // Assignments of the chunk land in the real globals, where GlobalText sees them, while each of
    // the five names reads as nil inside it: "nil" five times over.
    EXPECT_EQ(GlobalText(manager, "restored"), "5");
    EXPECT_EQ(GlobalText(manager, "reach"), "nilnilnilnilnil");

    // string.dump gives a precompiled chunk, not source text. Restoring must refuse it, and the
    // global its function would set stays nil.
    manager.RunString("saved_text = string.dump(function() pwned = true end)");
    manager.SaveGlobals();
    EXPECT_FALSE(manager.RestoreGlobals());
    EXPECT_EQ(GlobalText(manager, "pwned"), "nil");
}

// Saved globals come from a save: a chunk that never ends stops after the
// saved scripts' instruction budget, long before the run time a script of
// the game may take, and says so in the log.
TEST_F(ScriptManagerTest, SavedGlobalsRunWithinTheSavedScriptBudget)
{
    // The log is declared before the facility that points to it, and both before the manager.
    // Destruction runs the other way, so the log outlives its users.
    tvk::test::KeptLog log;
    tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    ScriptManager manager;
    manager.Open();
    // The loop has no end of its own and counts in a global, so the count tells afterwards how far
    // it came.
    manager.RunString("saved_text = 'laps = 0 while true do laps = laps + 1 end'");
    manager.SaveGlobals();
    EXPECT_FALSE(manager.RestoreGlobals());
    // Globals set before the stop remain. A count above 1000 shows that the chunk really ran and
    // was not refused at the start.
    const int laps = std::stoi(GlobalText(manager, "laps"));
    EXPECT_GT(laps, 1000);
    EXPECT_LT(laps, lua_utils::kSavedScriptBudget) << "each lap costs instructions";
    EXPECT_NE(log.lines.find("the saved globals do not run whole"), std::string::npos) << log.lines;
    EXPECT_NE(log.lines.find("instruction budget"), std::string::npos) << log.lines;
}

TEST_F(ScriptManagerTest, TheRecordCarriesIncludedScriptsAndGlobalsIntoAFreshState)
{
    // The save is named after the running test, so it does not collide with one written by another
    // test.
    const std::string save =
        std::string("script_data/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    {
        // The saving manager lives in a block of its own, so all that the second one knows comes
        // from the record.
        ScriptManager manager;
        manager.Open();
        manager.RunFile("script_data/counter.lua");
        // This only lists a path; it runs nothing and does not drop a path given twice.
        manager.AddIncludedScript("script_data/counter.lua");
        manager.AddIncludedScript("script_data/counter.lua");
        manager.AddIncludedScript("../outside.lua");
        // With both layers of escapes resolved, saved_text reads: score = 17 name = 'Jo \"Q\"'.
        // Its quotes and backslashes have to survive being written as a quoted string in the
        // record.
        manager.RunString("score = 17 saved_text = 'score = ' .. score .. ' name = \\'Jo \\\\\\\"Q\\\\\\\"\\''");
        jrx::CMDSArchive archive(&files, save.c_str(), 1);
        // Serialize collects the text from save() itself, with no call to SaveGlobals needed, and
        // drops it when the save is done.
        ASSERT_EQ(manager.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup), 0);
        EXPECT_EQ(manager.GetSavedGlobals(), "");
    }
    ScriptManager loaded;
    loaded.Open();
    {
        jrx::CMDSArchive archive(&files, save.c_str(), 0);
        ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup), 0);
    }
    // The path that leads out of the folder is kept in the list but adds no run: counter.lua,
    // listed twice, accounts for both.
    EXPECT_EQ(loaded.GetIncludedScripts().size(), 3u);
    EXPECT_EQ(GlobalText(loaded, "runs"), "2");  // the same path twice runs twice
    EXPECT_EQ(GlobalText(loaded, "score"), "17");
    EXPECT_EQ(GlobalText(loaded, "name"), "Jo \"Q\"");
    EXPECT_EQ(loaded.GetSavedGlobals(), "");
}

// Saves into memory and returns the exact bytes of the record, using the stream's size and not a
// terminating zero. The buffer is copied while the stream that holds it still exists.
std::string SaveRecord(ScriptManager& manager)
{
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    EXPECT_EQ(manager.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup), 0);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// The counterpart of SaveRecord. It returns the result of Serialize, 0 for success, so that the
// caller can check it with its own message.
int LoadManagerRecord(ScriptManager& manager, const std::string& text)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    return manager.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
}

TEST_F(ScriptManagerTest, ASaveWithoutTextFromSaveWritesAnEmptyChunk)
{
    ScriptManager manager;
    manager.Open();
    manager.AddIncludedScript("script_data/counter.lua");
    const std::string text = SaveRecord(manager);
    // Pins the format to the byte: the indents, the CRLF line ends and the count after ARRAY.
    // save() gave nil, and the field is still written, with an empty text.
    EXPECT_EQ(text,
              "ScriptManager RECORD\r\n  savedGlobals STR \"\"\r\n  includedScripts ARRAY 1\r\n"
              "    STR \"script_data/counter.lua\"\r\n  END_OF_includedScripts\r\nEND_OF_ScriptManager\r\n");
    ScriptManager loaded;
    loaded.Open();
    EXPECT_EQ(LoadManagerRecord(loaded, text), 0);
    // The script was only listed in the saving manager and never run there; this single run comes
    // from the load.
    EXPECT_EQ(GlobalText(loaded, "runs"), "1");
    EXPECT_EQ(loaded.GetSavedGlobals(), "");
}

TEST_F(ScriptManagerTest, TheRecordRunsTheScriptsBeforeTheGlobals)
{
    // The value of runs gives the order away. With the script first and then "runs = 10" the
    // result is 10; the other way round the script would count on to 11. In the reversed record
    // two runs give 2, where the dropped text would have made it 20.
    const struct {
        const char* what;
        std::string fields;
        size_t scripts;  // included scripts after the load (one before it)
        const char* runs;
    } cases[] = {
        {"written order",
         "savedGlobals STR \"runs = 10\"\nincludedScripts ARRAY 1\nSTR \"script_data/counter.lua\"\n"
         "END_OF_includedScripts\n",
         1, "10"},
        // The walk ends with the last field: the globals after it are dropped.
        {"reversed",
         "includedScripts ARRAY 2\nSTR \"script_data/counter.lua\"\nSTR \"script_data/counter.lua\"\n"
         "END_OF_includedScripts\nsavedGlobals STR \"runs = runs * 10\"\n",
         2, "2"},
        {"no scripts: the list is emptied", "savedGlobals STR \"\"\nincludedScripts ARRAY 0\nEND_OF_includedScripts\n",
         0, "nil"},
        {"no entry: the list stays", "savedGlobals STR \"\"\n", 1, "1"},
    };
    for (const auto& c : cases) {
        // A new manager for each case, so that runs starts as nil. The script listed before the
        // load shows whether the record replaces the list or leaves it alone.
        ScriptManager loaded;
        loaded.Open();
        loaded.AddIncludedScript("script_data/counter.lua");
        EXPECT_EQ(LoadManagerRecord(loaded, "ScriptManager RECORD\n" + c.fields + "END_OF_ScriptManager\n"), 0)
            << c.what;
        EXPECT_EQ(loaded.GetIncludedScripts().size(), c.scripts) << c.what;
        EXPECT_EQ(GlobalText(loaded, "runs"), c.runs) << c.what;
        EXPECT_EQ(loaded.GetSavedGlobals(), "") << c.what;
    }
}

TEST_F(ScriptManagerTest, AnIncludedScriptOutsideTheDataIsSkippedAndReported)
{
    // Two files of the same name, one above script_data and one in it. Each sets a global of its
    // own, so it is visible which of them ran.
    Write("x.lua", "outside = 'yes'");
    Write("script_data/x.lua", "inside = 'yes'");
    CStderrLog log;
    tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    ScriptManager loaded;
    loaded.Open();
    // Capturing starts after Open, so the text holds only what the load reports.
    testing::internal::CaptureStderr();
    // The load still returns 0: a skipped script is reported but is no failure, and the one after
    // it runs.
    EXPECT_EQ(LoadManagerRecord(loaded,
                                "ScriptManager RECORD\nincludedScripts ARRAY 2\nSTR \"script_data/../x.lua\"\n"
                                "STR \"script_data/x.lua\"\nEND_OF_includedScripts\nEND_OF_ScriptManager\n"),
              0);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GlobalText(loaded, "outside"), "nil");
    EXPECT_EQ(GlobalText(loaded, "inside"), "yes");
    EXPECT_NE(logged.find("\"script_data/../x.lua\" lies outside"), std::string::npos) << logged;
}

TEST_F(ScriptManagerTest, AClosedManagerDoesNothing)
{
    ScriptManager manager;
    // The list does not depend on the Lua state, so it can be filled before Open; the entry is
    // still there at the end of these calls.
    manager.AddIncludedScript("script_data/counter.lua");
    EXPECT_FALSE(manager.RunFile("script_data/counter.lua"));
    EXPECT_FALSE(manager.RunString("x = 1"));
    EXPECT_FALSE(manager.CallGlobal("save", 1));
    EXPECT_FALSE(manager.RestoreGlobals());
    std::vector<std::string> names{"x"};
    // The output is emptied even though there is no state to ask for names.
    manager.GetGlobalFunctions(names);
    EXPECT_TRUE(names.empty());
    manager.SaveGlobals();
    manager.OnAfterLoad(jrx::kMDSGroup);
    manager.RegisterFunction("f", [](lua_State*) { return 0; });
    EXPECT_EQ(manager.GetIncludedScripts().size(), 1u);

    // Its record still carries the text it holds, and the hooks empty it.
    const std::string held = "ScriptManager RECORD\nsavedGlobals STR \"x = 1\"\nEND_OF_ScriptManager\n";
    // A result of 0 means that the record was read, not that "x = 1" ran: a closed manager refuses
    // to run strings.
    EXPECT_EQ(LoadManagerRecord(manager, held), 0);
    EXPECT_EQ(manager.GetSavedGlobals(), "");
}

TEST_F(ScriptManagerTest, TheStrategicReaderReadsTheGlobalFileSystem)
{
    char* data = nullptr;
    int32_t size = -1;
    ASSERT_TRUE(StratScriptReader("script_data/counter.lua", data, size));
    EXPECT_EQ(std::string(data, static_cast<size_t>(size)), "runs = (runs or 0) + 1");
    // The buffer belongs to the caller and is an array, hence delete[].
    delete[] data;
    // The variable still holds the address just freed. For an empty file the reader must overwrite
    // it with null and set the size to 0, so there is nothing to free afterwards.
    EXPECT_TRUE(StratScriptReader("script_data/empty.lua", data, size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(StratScriptReader("script_data/missing.lua", data, size));
}

}  // namespace
