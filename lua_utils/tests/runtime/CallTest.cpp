// Calls, evaluation and inclusion through the global state.
#include <cstring>

#include "lua_utils/tests/runtime/RuntimeFixture.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "lua_utils/coroutine.h"

namespace lua_utils::test {
namespace {

using CallTest = RuntimeTest;

// nil and a table both arrive as 0.0, so they keep their places among the results instead of
// shortening the list.
TEST_F(CallTest, ResultsAreConvertedInOrderAndTheStackIsRestored)
{
    Run("function five() return 1, 'text', true, nil, {} end\n"
        "function echo(a, b, c) return a, b, c end");
    lua_State* L = get_state();
    const int height = lua_gettop(L);
    param_vec results;
    call("five", {}, &results);
    EXPECT_EQ(results, (param_vec{1.0, std::string("text"), true, 0.0, 0.0}));
    results.clear();
    call("echo", {2.5, std::string("s"), false}, &results);
    EXPECT_EQ(results, (param_vec{2.5, std::string("s"), false}));
    EXPECT_EQ(lua_gettop(L), height);
    EXPECT_TRUE(reports.texts.empty());
}

TEST_F(CallTest, FailuresReportWithTracebackAndHandTheMessageBack)
{
    Run("function broken() error('boom') end debug_hidden = debug == nil");
    lua_State* L = get_state();
    const int height = lua_gettop(L);

    call("missing", {});
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0].rfind("missing runtime error: ", 0), 0u) << reports.texts[0];
    EXPECT_TRUE(reports.Contains("attempt to call a nil value"));
    EXPECT_TRUE(reports.Contains("File lua_utils/src/call (line 77)\nFunction lua_utils::internal::call"));
    // A function called every tick whose script failed to load is reported
    // once; its result list still gets the message.
    param_vec missingResults;
    // The first failure above was already reported, so these three add no report, but each appends
    // its message to the same list.
    for (int tick = 0; tick < 3; ++tick) call("missing", {}, &missingResults);
    EXPECT_EQ(reports.texts.size(), 1u);
    ASSERT_EQ(missingResults.size(), 3u);
    EXPECT_NE(std::get<std::string>(missingResults[2]).find("attempt to call a nil value"), std::string::npos);
    Run("function missing() error('now defined and failing') end");
    call("missing", {});
    call("missing", {});
    // One report from the undefined name plus two from the defined function make 3.
    EXPECT_EQ(reports.texts.size(), 3u) << "a function that exists is reported on every failure";

    param_vec results;
    call("broken", {}, &results);
    ASSERT_EQ(results.size(), 1u);
    const std::string message = std::get<std::string>(results[0]);
    EXPECT_NE(message.find("boom"), std::string::npos);
    EXPECT_NE(message.find("stack traceback"), std::string::npos);

    // Scripts cannot reach the debug library; the runtime keeps its traceback.
    EXPECT_EQ(std::get<bool>(Global("debug_hidden")), true);
    EXPECT_EQ(lua_gettop(L), height);
}

// Passing a result list states that values are expected, so a function that returns none is
// reported; the calls above without a list are not held to this.
TEST_F(CallTest, AResultListForAFunctionReturningNothingReportsAndStaysEmpty)
{
    Run("function nothing() end");
    param_vec results;
    call("nothing", {}, &results);
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0].rfind("stack corruption, retcount = 0.", 0), 0u);
}

TEST_F(CallTest, EvalRunsSourceAndCutsTheSourceOfAFailureTo200Characters)
{
    EXPECT_EQ(eval("evaluated = 7"), 0);
    EXPECT_EQ(Global("evaluated"), param(7.0));

    // Six characters of broken source and 294 of filler make 300, so the report must quote the
    // first 200: the six and 194 of the filler.
    const std::string source = "x = = " + std::string(294, 'y');
    ASSERT_EQ(source.size(), 300u);
    EXPECT_EQ(eval(source), -1);
    ASSERT_EQ(reports.texts.size(), 1u);
    const std::string expected = "\"" + source.substr(0, 200) + "\" ---> error: ";
    EXPECT_EQ(reports.texts[0].rfind(expected, 0), 0u) << reports.texts[0];
    EXPECT_EQ(lua_gettop(get_state()), 0);
}

// Stands in for a script reader. On success it hands over a new[] buffer without a terminating
// zero, so size alone marks the end; on failure it returns false and leaves data and size
// untouched.
bool ReadScript(const std::string& path, char*& data, int32_t& size)
{
    const char* text = nullptr;
    if (path == "good.lua")
        text = "included = (included or 0) + 1";
    else if (path == "bad.lua")
        text = "this is not lua";
    if (!text) return false;
    size = static_cast<int32_t>(std::strlen(text));
    data = new char[size];
    std::memcpy(data, text, static_cast<size_t>(size));
    return true;
}

TEST_F(CallTest, IncludeRunsWhatTheReaderGivesAndReportsWhatFails)
{
    include_fun("good.lua", ReadScript);
    set_default_reader(ReadScript);
    include("good.lua");
    // The script adds one per run, so 2 shows that both the reader passed directly and the default
    // reader were used.
    EXPECT_EQ(Global("included"), param(2.0));
    EXPECT_TRUE(reports.texts.empty());

    include("absent.lua");
    include("bad.lua");
    // A script that cannot be read and one that does not compile give different texts, one report
    // each.
    ASSERT_EQ(reports.texts.size(), 2u);
    EXPECT_EQ(reports.texts[0].rfind("Unable to load the script file \"absent.lua\".", 0), 0u);
    EXPECT_EQ(reports.texts[1].rfind("bad.lua unknown error: ", 0), 0u) << reports.texts[1];
    EXPECT_EQ(lua_gettop(get_state()), 0);
}

// Uses plain TEST without the fixture, because the point is to call in while no Lua state exists.
// The calls must report and return instead of using the null state.
TEST(RuntimeLifecycle, ManagersBeforeInitReportAndAreNull)
{
    ReportRecorder reports;
    EXPECT_EQ(get_state(), nullptr);
    EXPECT_EQ(g_sleep_manager(), nullptr);
    EXPECT_TRUE(reports.Contains("lua_utils not initialized\n\nFile lua_utils/src/lua_utils (line 78)"));
    call("anything", {});
    EXPECT_TRUE(reports.Contains("(L)\n\nFile lua_utils/src/lua_utils (line 115)"));
}

}  // namespace
}  // namespace lua_utils::test

namespace lua_utils::test {
namespace {

// The ASSERT macros need a function returning void, and a failure leaves only this helper, not the
// test that called it.
void WriteFile(const std::string& path, const std::string& text)
{
    tvk::CVirtualFileSystem disk;
    const int handle = disk.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    ASSERT_NE(handle, -1);
    ASSERT_EQ(disk.Write(handle, text.data(), static_cast<int>(text.size())), static_cast<int>(text.size()));
    disk.Close(handle);
}

TEST_F(CallTest, IncludeStdReadsOnlyNonEmptyFilesBelowTheWorkingDirectory)
{
    WriteFile("include_std_script.lua", "from_disk = 'yes'");
    WriteFile("include_std_empty.lua", "");
    include_std("include_std_script.lua");
    EXPECT_EQ(Global("from_disk"), param(std::string("yes")));
    EXPECT_TRUE(reports.texts.empty());

    // The refused names are an empty file, a path through the parent directory, an absolute path,
    // one with a drive prefix and an empty name. The reports are cleared each time, so every name
    // must produce exactly one of its own.
    for (const char* refused : {"include_std_empty.lua", "../lua_utils/include_std_script.lua", "/etc/hostname",
                                "C:include_std_script.lua", ""}) {
        reports.texts.clear();
        include_std(refused);
        ASSERT_EQ(reports.texts.size(), 1u) << refused;
        EXPECT_EQ(reports.texts[0].rfind("Unable to load the script file \"" + std::string(refused) + "\".", 0), 0u);
    }
}

}  // namespace
}  // namespace lua_utils::test

namespace lua_utils::test {
namespace {

// With this metatable even looking up an undeclared function raises an error. The lookup therefore
// has to happen inside the protected call, since an error outside one makes Lua panic and end the
// process.
TEST_F(CallTest, StrictGlobalsFailInsideTheProtectedCall)
{
    Run("setmetatable(_G, {__index = function(_, name) error('undeclared ' .. name, 2) end})");
    call("undeclared_function", {});
    EXPECT_TRUE(reports.Contains("undeclared_function runtime error: "));
    internal::coroutine co("undeclared_function");
    co.run({});
    // A coroutine whose function cannot be looked up ends as finished, so it is not taken for one
    // that is waiting to be resumed.
    EXPECT_EQ(co.get_status(), internal::coroutine::finished);
    EXPECT_EQ(lua_gettop(get_state()), 0);
}

}  // namespace
}  // namespace lua_utils::test
