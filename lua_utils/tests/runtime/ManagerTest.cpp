// The sleep, event and timed managers on a manual clock, and the "lut"
// bindings that scripts reach them through.
#include "lua_utils/event_manager.h"
#include "lua_utils/sleep_manager.h"
#include "lua_utils/tests/runtime/RuntimeFixture.h"
#include "lua_utils/timed_manager.h"

namespace lua_utils::test {
namespace {

using internal::coroutine;

// The scripts keep a trace in the global log: a sleeper adds its tag with '+' when it starts and
// with '-' when it wakes, so one string shows both what ran and in which order.
class SleepManagerTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        Run("log = ''\n"
            "function sleeper(tag, t) log = log .. tag .. '+'; coroutine.yield('sleep', t); log = log .. tag .. '-' "
            "end\n"
            "function other() coroutine.yield('wait', 1) end\n"
            "function spinner() while true do spins = (spins or 0) + 1; coroutine.yield('sleep', 0) end end");
    }

    // The handle here is local and gone on return, so a sleeping coroutine lives on only through
    // what the manager keeps of it.
    void Start(const std::string& tag, double seconds, const std::string& manager_tag = "t")
    {
        coroutine co("sleeper");
        g_sleep_manager()->run(co, {tag, seconds}, nullptr, manager_tag);
    }

    // std::get throws if a script has left something other than a string in log.
    std::string Log() { return std::get<std::string>(Global("log")); }
};

TEST_F(SleepManagerTest, ACoroutineWakesAtTheFirstTickAtOrAfterItsTime)
{
    sleep_manager& sleep = *g_sleep_manager();
    AdvanceSeconds(10.0);
    Start("a", 2.5);
    ASSERT_EQ(sleep.get_entries().size(), 1u);
    // The wake time is absolute: 10 s on the clock plus the 2.5 s asked for. The ticks below come
    // at 12.499, which is too early, and at 12.5, which is enough, so the comparison includes the
    // wake time itself.
    EXPECT_DOUBLE_EQ(sleep.get_entries()[0].wake_time, 12.5);
    AdvanceSeconds(2.499);
    sleep.tick();
    EXPECT_EQ(Log(), "a+");
    AdvanceSeconds(0.001);
    sleep.tick();
    EXPECT_EQ(Log(), "a+a-");
    EXPECT_TRUE(sleep.get_entries().empty());
    EXPECT_TRUE(reports.texts.empty());
}

TEST_F(SleepManagerTest, DurationsOutsideAMinuteAreReportedButKept)
{
    sleep_manager& sleep = *g_sleep_manager();
    // Both ends of the range, 0 and 60, draw a report, yet both sleepers are queued. With the
    // clock standing still, the tick wakes only the one with 0 seconds.
    Start("z", 0);
    Start("m", 60);
    EXPECT_TRUE(reports.Contains("Sleep-duration negative: 0 secons."));
    EXPECT_TRUE(reports.Contains("Sleep-duration longer than minute: 60 secons."));
    EXPECT_EQ(sleep.get_entries().size(), 2u);
    sleep.tick();
    EXPECT_EQ(Log(), "z+m+z-");

    // A yield that does not begin with 'sleep' is no business of the manager: its values go to the
    // caller's results and nothing is queued, so the one entry left is the 60 second sleeper.
    coroutine co("other");
    param_vec results;
    sleep.run(co, {}, &results, "t");
    EXPECT_EQ(results, (param_vec{std::string("wait"), 1.0}));
    EXPECT_EQ(sleep.get_entries().size(), 1u);
}

TEST_F(SleepManagerTest, TagsSelectWhatIsMadeDueOrResumedAndOrderIsKept)
{
    sleep_manager& sleep = *g_sleep_manager();
    Start("a", 5, "x");
    Start("b", 5, "y");
    Start("c", 5, "x");
    // The clock never moves in this test, so nobody wakes by time. A tag without entries changes
    // nothing, and the following tick finds nothing due.
    sleep.make_due("none");
    sleep.tick();
    EXPECT_EQ(Log(), "a+b+c+");
    // resume_now runs the matching coroutines within the call, in the order they were queued,
    // whereas make_due only changes when they are due and needs a tick to wake them.
    sleep.resume_now("x");
    EXPECT_EQ(Log(), "a+b+c+a-c-");
    sleep.make_due("y");
    sleep.tick();
    EXPECT_EQ(Log(), "a+b+c+a-c-b-");
}

// The signal belongs to the end of a coroutine, not to its yields: nothing is seen while the
// sleeper waits, then the slots are called in the order they were connected.
TEST_F(SleepManagerTest, FinishedCoroutinesAreSignalledToEverySlot)
{
    sleep_manager& sleep = *g_sleep_manager();
    std::vector<std::string> seen;
    sleep.connect_finished([&](coroutine& co) { seen.push_back("1:" + co.get_name()); });
    sleep.connect_finished([&](coroutine& co) { seen.push_back("2:" + co.get_name()); });
    Start("a", 1);
    EXPECT_TRUE(seen.empty());
    AdvanceSeconds(1);
    sleep.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:sleeper", "2:sleeper"}));
}

// The run counts 1 and the two ticks add one each, giving 3. A tick must leave alone the entry
// that a resumed coroutine queues during it, or this loop would keep the tick from ending.
TEST_F(SleepManagerTest, ZeroSecondSleepsInALoopWaitForTheNextTick)
{
    sleep_manager& sleep = *g_sleep_manager();
    coroutine co("spinner");
    sleep.run(co, {}, nullptr, "t");
    sleep.tick();
    sleep.tick();
    EXPECT_EQ(Global("spins"), param(3.0));
    EXPECT_EQ(sleep.get_entries().size(), 1u);
}

using EventManagerTest = RuntimeTest;

TEST_F(EventManagerTest, HandlersRunInOrderWithTheirIdFirst)
{
    Run("calls = ''\n"
        "function h1(id, a, b) calls = calls .. 'h1:' .. id .. ',' .. a .. ',' .. tostring(b) .. ';' end\n"
        "function h2(id, a, b) calls = calls .. 'h2:' .. id .. ';' end\n"
        "local m = lut.g_event_manager()\n"
        "m:register_func('E', 'h1')\n"
        "m:register_func('E', 'h2')\n"
        "local args = lut.param_vec()\n"
        "args:push_back(lut.param('x'))\n"
        "args:push_back(lut.param(true))\n"
        "m:invoke('E', args)");
    // Ids are handed out from 10 in order of registration, and each handler gets its own id before
    // the arguments of the invoke.
    EXPECT_EQ(Global("calls"), param(std::string("h1:10,x,true;h2:11;")));

    event_manager& events = *g_event_manager();
    events.unregister(10);
    events.invoke("E", {std::string("y"), false});
    EXPECT_EQ(Global("calls"), param(std::string("h1:10,x,true;h2:11;h2:11;")));
    // An ignored handler stays silent without being unregistered, so the log does not grow. An
    // unknown id such as 99 only leads to a report.
    events.AddToIgnored(11);
    events.invoke("E", {std::string("y"), false});
    EXPECT_EQ(Global("calls"), param(std::string("h1:10,x,true;h2:11;h2:11;")));
    events.AddToIgnored(99);
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0].rfind("Unable to find reg 99\n", 0), 0u);
}

TEST_F(EventManagerTest, WaitingCoroutinesReceiveTheArgumentsOfTheirEvent)
{
    Run("function waiter() got = coroutine.yield('event', 'E'); again = coroutine.yield('event', 'E') end\n"
        "function sounder() coroutine.yield('sound_end', 7.9); sound_done = true end");
    event_manager& events = *g_event_manager();
    // The survive time applies to waits for an event, so the waiter's item carries the stamp 7,
    // while the sound wait keeps -1. The sound number 7.9 is cut to 7.
    events.set_survive_time(1, 7);
    coroutine waiter("waiter");
    events.run_item(waiter, {});
    coroutine sounder("sounder");
    events.run_item(sounder, {});
    ASSERT_EQ(events.get_items().size(), 2u);
    EXPECT_EQ(events.get_items()[0].id, 101);
    EXPECT_EQ(events.get_items()[0].survive_stamp, 7);
    EXPECT_EQ(events.get_items()[1].survive_stamp, -1);
    EXPECT_EQ(events.get_items()[1].sound, 7);

    events.invoke("F", {1.0});
    EXPECT_EQ(events.get_items().size(), 2u);
    // The waiter waits again for the same event: the same invoke leaves it.
    events.invoke("E", {std::string("payload")});
    EXPECT_EQ(Global("got"), param(std::string("payload")));
    ASSERT_EQ(events.get_items().size(), 2u);
    // Waking the waiter removes its item 101, and its second yield appends a new one. The
    // sounder's 102 has moved to the front, and the new item behind it has id 103.
    EXPECT_EQ(events.get_items()[1].id, 103);
    events.invoke("", {});
    EXPECT_EQ(Global("sound_done"), param(true));
}

TEST_F(EventManagerTest, SleepsAndPeriodicTimersFollowTheClock)
{
    Run("fired = 0 function timer(id) fired = fired + 1; timer_id = id end\n"
        "function napper() coroutine.yield('sleep', 1); napped = true end");
    event_manager& events = *g_event_manager();
    AdvanceSeconds(5);
    // Registered at 5 s with a period of 2 s, the timer is first due at 7 s; the napper is due at
    // 6 s. The first tick falls exactly on 6 s and wakes nobody. Until the script sets napped,
    // Global gives 0.0 for it.
    events.register_func(2.0, "timer");
    coroutine napper("napper");
    events.run_item(napper, {});
    AdvanceSeconds(1);
    events.tick();
    EXPECT_EQ(Global("napped"), param(0.0));  // not strictly past its time yet
    AdvanceSeconds(1.001);
    events.tick();
    EXPECT_EQ(Global("napped"), param(true));
    EXPECT_EQ(Global("fired"), param(1.0));
    EXPECT_EQ(Global("timer_id"), param(10.0));
    // The next time counts from the tick that fired, not from the time it was due: 7.001 + 2 =
    // 9.001. This tick falls exactly on that time and is not past it, so the timer fires only
    // 0.001 s later.
    AdvanceSeconds(2);
    events.tick();
    EXPECT_EQ(Global("fired"), param(1.0));
    AdvanceSeconds(0.001);
    events.tick();
    EXPECT_EQ(Global("fired"), param(2.0));

    events.AddToIgnored(10);
    AdvanceSeconds(3);
    events.tick();
    EXPECT_EQ(Global("fired"), param(2.0));
    // An ignored timer is not called, but its next time still moves on, so it does not stay
    // overdue.
    EXPECT_GT(events.get_periodics()[0].next_time, events.elapsed());

    events.clear();
    EXPECT_TRUE(events.get_handlers().empty());
    // clear drops the event handlers but keeps the periodic timers.
    EXPECT_EQ(events.get_periodics().size(), 1u);
}

TEST_F(EventManagerTest, AScriptBuiltManagerIsIndependentOfTheGlobalOne)
{
    Run("function waiter() coroutine.yield('event', 'E'); woken = true end\n"
        "function handler() handled = true end\n"
        "own = lut.event_manager()\n"
        "own:register_func('E', 'handler')\n"
        "own:invoke('E', lut.param_vec())");
    coroutine waiter("waiter");
    g_event_manager()->run_item(waiter, {});
    // Both managers know the event 'E', but the waiter is queued in the global one, so this invoke
    // neither wakes it nor removes its item.
    Run("own:invoke('E', lut.param_vec())");
    EXPECT_EQ(Global("handled"), param(true));
    EXPECT_EQ(Global("woken"), param(0.0));
    EXPECT_EQ(g_event_manager()->get_items().size(), 1u);
}

using TimedManagerTest = RuntimeTest;

TEST_F(TimedManagerTest, CallsGetTheirIndexAndStoredArgumentsAtEachInterval)
{
    Run("log = '' function tick_fn(i, b, s) log = log .. i .. tostring(b) .. tostring(s) .. ';' end\n"
        "function other(i) log = log .. 'o' .. i .. ';' end\n"
        "local args = lut.param_vec() args:push_back(lut.param(true)) args:push_back(lut.param('s'))\n"
        "first = lut.g_timed_manager():register_func('tick_fn', 1.5, args)\n"
        "second = lut.g_timed_manager():register_func('other', 100, lut.param_vec())");
    // The numbers returned for unregistering start at 1, while the index passed to a call is its
    // current position, starting at 0.
    EXPECT_EQ(Global("first"), param(1.0));
    EXPECT_EQ(Global("second"), param(2.0));
    timed_manager& timed = *g_timed_manager();
    // The first call does not wait for the interval: both run at 0.001 s. The next is due at 1.501
    // s, where a tick is still too early, so it comes at 1.502 s.
    AdvanceSeconds(0.001);
    timed.tick();
    EXPECT_EQ(Global("log"), param(std::string("0trues;o1;")));
    AdvanceSeconds(1.5);
    timed.tick();
    AdvanceSeconds(0.001);
    timed.tick();
    EXPECT_EQ(Global("log"), param(std::string("0trues;o1;0trues;")));
    // With the first entry gone, 'other' moves up and is called with index 0. Its interval of 100
    // s has passed twice by 201.502 s, yet one tick makes one call and does not catch up.
    timed.unregister_func(1);
    AdvanceSeconds(200);
    timed.tick();
    EXPECT_EQ(Global("log"), param(std::string("0trues;o1;0trues;o0;")));
}

// The first tick runs one breeder, which registers a second; the next tick runs both, so n goes
// from 1 to 3. If a tick also ran calls added during it, the zero interval could keep it going
// without end.
TEST_F(TimedManagerTest, CallsRegisteredDuringATickWaitForTheNext)
{
    Run("n = 0 function breeder() n = n + 1; lut.g_timed_manager():register_func('breeder', 0, lut.param_vec()) end");
    timed_manager& timed = *g_timed_manager();
    timed.register_func("breeder", 0, {});
    AdvanceSeconds(0.001);
    timed.tick();
    EXPECT_EQ(Global("n"), param(1.0));
    AdvanceSeconds(0.001);
    timed.tick();
    EXPECT_EQ(Global("n"), param(3.0));
}

}  // namespace
}  // namespace lua_utils::test
