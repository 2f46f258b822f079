// What a script may take: memory up to the state's limit, strings of the
// libraries up to 16 MiB, and time up to the run limit, also inside library
// calls. Past any of them the script ends in its error and the runtime goes
// on.
#include <fstream>
#include <sstream>
#include <string>

#include "lua_utils/memory_limit.h"
#include "lua_utils/run_limit.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"

namespace lua_utils::test {
namespace {

using LimitsTest = RuntimeTest;

std::string HostileScript(const std::string& name)
{
    std::ifstream file(std::string(VYX_SCRIPT_VALUE_SEEDS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Lines that ask for gigabytes end in their error at once (long before the
// run limit, whose error would be another), their memory is collected, and
// the next call runs.
TEST_F(LimitsTest, ScriptsAskingForGigabytesEndInTheirErrors)
{
    const struct {
        const char* file;
        const char* kind;
        const char* error;
    } cases[] = {
        {"huge_concat.lua", "hostile runtime error: ", "resulting string too large"},
        {"growing_strings.lua", "hostile memory error: ", "not enough memory"},
    };
    lua_State* L = get_state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string script = HostileScript(c.file);
        ASSERT_FALSE(script.empty());
        Run("function hostile() " + script + " end");
        reports.texts.clear();
        call("hostile", {});
        ASSERT_EQ(reports.texts.size(), 1u);
        EXPECT_EQ(reports.texts[0].rfind(c.kind, 0), 0u) << reports.texts[0];
        EXPECT_NE(reports.texts[0].find(c.error), std::string::npos) << reports.texts[0];
        EXPECT_LT(static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) << 10, memory_limit::kMemoryLimit / 4);
        Run("ok = #table.concat({'a', 'b'}, ', ')");
        EXPECT_EQ(std::get<double>(Global("ok")), 4.0);
    }
}

TEST_F(LimitsTest, TheLimitIsTheSettingOfTheStatesMadeAfterIt)
{
    for (int mib : {16, 0}) {
        SCOPED_TRACE(mib);
        memory_limit::set_limit_mib(mib);
        lua_State* state = create_state();
        memory_limit::set_limit_mib(0);
        ASSERT_EQ(luaL_dostring(state, "function big() local s = 'x' for _ = 1, 25 do s = s .. s end return #s end"),
                  0);
        param_vec results;
        reports.texts.clear();
        internal::call(state, "big", {}, &results);
        ASSERT_EQ(results.size(), 1u);
        if (mib > 0) {
            EXPECT_TRUE(reports.Contains("big memory error: not enough memory"));
        } else {
            EXPECT_TRUE(reports.texts.empty());
            EXPECT_EQ(std::get<double>(results[0]), 33554432.0);
        }
        lua_close(state);
    }
    EXPECT_EQ(memory_limit::get_limit(), memory_limit::kMemoryLimit);
}

// A library call past the run limit ends in a memory error; a script that
// catches it ends at its next look at the limit.
TEST_F(LimitsTest, LibraryCallsEndAtTheRunLimit)
{
    run_limit::set_run_time(std::chrono::milliseconds(0));
    Run("function builds() return #string.rep('x', 2 ^ 23) end "
        "function catches() pcall(string.rep, 'x', 2 ^ 23) while true do end end");
    call("builds", {});
    call("catches", {});
    run_limit::set_run_time(run_limit::kRunTime);
    ASSERT_EQ(reports.texts.size(), 2u);
    EXPECT_NE(reports.texts[0].find("builds memory error: not enough memory"), std::string::npos) << reports.texts[0];
    EXPECT_NE(reports.texts[1].find("catches runtime error: "), std::string::npos) << reports.texts[1];
    EXPECT_NE(reports.texts[1].find("script run time exhausted"), std::string::npos) << reports.texts[1];
    call("builds", {});
    EXPECT_EQ(reports.texts.size(), 2u) << "a run within its limit builds the string";
}

// The limits leave the libraries' ordinary uses alone, and the library's
// own errors stay as they were.
TEST_F(LimitsTest, TableConcatKeepsItsOwnBehaviour)
{
    Run("a = table.concat({1, 'b', 3}, '-') b = table.concat({'x', 'y', 'z'}, '', 2, 3) "
        "c = table.concat({}, ',') d = table.concat({'q'}, ',', 1, 1) "
        "e = select(2, pcall(table.concat, {'x', {}, 'y'}))");
    EXPECT_EQ(std::get<std::string>(Global("a")), "1-b-3");
    EXPECT_EQ(std::get<std::string>(Global("b")), "yz");
    EXPECT_EQ(std::get<std::string>(Global("c")), "");
    EXPECT_EQ(std::get<std::string>(Global("d")), "q");
    EXPECT_NE(std::get<std::string>(Global("e")).find("at index 2"), std::string::npos);
}

}  // namespace
}  // namespace lua_utils::test
