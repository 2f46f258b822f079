// Coroutine handles: yield and resume, results, failures, copies.
#include <memory>

#include "lua_utils/coroutine.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"

namespace lua_utils::test {
namespace {

using internal::coroutine;
using CoroutineTest = RuntimeTest;

// Number of threads the "coroutines" table keeps alive.
int KeptThreads(lua_State* L)
{
    // The global has to be a table here, because lua_next below walks it without a type check.
    lua_getglobal(L, "coroutines");
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        count += lua_isthread(L, -1) ? 1 : 0;
        // Drops the value but leaves the key, from which lua_next finds the next entry. The last
        // lua_next takes that key too, so a single pop after the loop removes the table.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return count;
}

TEST_F(CoroutineTest, YieldsHandValuesOutAndResumeArgumentsIn)
{
    Run("function sleeper(a) got_first = a; got_resume = coroutine.yield('sleep', 2); return 'done', 5 end");
    coroutine co("sleeper");
    EXPECT_EQ(co.get_status(), coroutine::created);
    param_vec results;
    co.run({std::string("start")}, &results);
    EXPECT_EQ(co.get_status(), coroutine::suspended);
    EXPECT_EQ(results, (param_vec{std::string("sleep"), 2.0}));
    EXPECT_EQ(Global("got_first"), param(std::string("start")));

    results.clear();
    // The argument becomes the result of the pending yield, and the function's return values are
    // collected in the same way as yielded ones.
    co.run({true}, &results);
    EXPECT_EQ(co.get_status(), coroutine::finished);
    EXPECT_EQ(Global("got_resume"), param(true));
    EXPECT_EQ(results, (param_vec{std::string("done"), 5.0}));
    EXPECT_TRUE(reports.texts.empty());
    EXPECT_EQ(lua_gettop(get_state()), 0);
}

TEST_F(CoroutineTest, AnErrorIsReportedTwiceAndFinishesTheCoroutine)
{
    // Level 0 keeps Lua from putting a position before the message, so both reports can be matched
    // from their first character.
    Run("function failing() error('bad thing', 0) end");
    coroutine co("failing");
    param_vec results;
    co.run({}, &results);
    EXPECT_EQ(co.get_status(), coroutine::finished);
    ASSERT_EQ(reports.texts.size(), 2u);
    // rfind with position 0 matches only at the start, so what follows the newline is left open.
    EXPECT_EQ(reports.texts[0].rfind("failing runtime error: bad thing\n", 0), 0u) << reports.texts[0];
    EXPECT_EQ(reports.texts[1].rfind("failing unknown error: bad thing\n", 0), 0u) << reports.texts[1];

    coroutine missing("no_such_function");
    missing.run({});
    EXPECT_EQ(missing.get_status(), coroutine::finished);
    EXPECT_TRUE(reports.Contains("no_such_function runtime error: attempt to call a nil value"));
}

TEST_F(CoroutineTest, CopiesKeepTheThreadAliveUntilTheLastHandleGoes)
{
    Run("function counter() local n = 0 while true do n = n + 1; coroutine.yield('n', n) end end");
    lua_State* L = get_state();
    auto first = std::make_unique<coroutine>("counter");
    param_vec results;
    first->run({}, &results);
    // The copy shares the Lua thread instead of cloning it: n is 1 after the first run, and
    // running the copy gives 2.
    coroutine copy(*first);
    EXPECT_EQ(KeptThreads(L), 2);  // one reference per handle
    first.reset();
    EXPECT_EQ(KeptThreads(L), 1);
    // A full collection would free the thread if the copy's entry in the table did not still refer
    // to it.
    lua_gc(L, LUA_GCCOLLECT, 0);
    results.clear();
    copy.run({}, &results);
    EXPECT_EQ(results, (param_vec{std::string("n"), 2.0}));
    // Assigning an empty handle gives up the last reference.
    copy = coroutine();
    EXPECT_EQ(KeptThreads(L), 0);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CoroutineTest, AHandleWithoutParentDoesNothing)
{
    coroutine empty;
    empty.run({1.0});
    EXPECT_EQ(empty.get_status(), coroutine::finished);
    EXPECT_EQ(empty.get_state(), nullptr);
    EXPECT_TRUE(reports.texts.empty());
}

TEST_F(CoroutineTest, AReplacedCoroutinesTableIsReportedNotTrusted)
{
    Run("coroutines = 5 function f() end");
    // The report comes from the construction itself. The handle is left without a state, and
    // running it leaves the main stack untouched.
    coroutine co("f");
    EXPECT_TRUE(reports.Contains("File lua_utils/src/coroutine (line 41)"));
    EXPECT_EQ(co.get_state(), nullptr);
    co.run({});
    EXPECT_EQ(lua_gettop(get_state()), 0);
}

}  // namespace
}  // namespace lua_utils::test
