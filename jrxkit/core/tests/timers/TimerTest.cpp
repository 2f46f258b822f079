/*
 * Drives jrx::CTimer from a counter that moves only when a test steps it, so the expected numbers
 * are exact on a machine of any speed. The firing tests pass milliseconds straight to Advance and
 * look at what the callbacks wrote through their void* argument; the elapsed-time and measurement
 * tests step the counter and read the difference back. The timer keeps using the counter it was
 * given, so the counter is declared before the timer and destroyed after it.
 */
#include "jrxkit/core/timers/Timer.h"

#include "jrxkit/core/memory/MemoryStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FakeCounter : public jrx::IPerfCounter {
public:
    explicit FakeCounter(int64_t perSecond) : perSecond(perSecond) {}
    int64_t Count() const override { return now; }
    int64_t Frequency() const override { return perSecond; }
    void Step(int64_t counts) { now += counts; }

private:
    int64_t perSecond;
    // Starts above zero, so a timer that measured from 0 instead of from its own start would show:
    // at 1,000,000 counts a second it would be 1 ms ahead.
    int64_t now = 1000;
};

struct Firings {
    std::vector<int> ids;
    std::vector<int> counts;
};

void Record(int id, void* arg) { static_cast<Firings*>(arg)->ids.push_back(id); }
void RecordCounted(int id, int count, void* arg)
{
    static_cast<Firings*>(arg)->ids.push_back(id);
    static_cast<Firings*>(arg)->counts.push_back(count);
}

struct AdvanceCase {
    const char* name;
    bool catchUp;
    bool counted;
    std::vector<uint32_t> steps;
    size_t calls;
    uint32_t accumulated;
    int fireCount;
};

TEST(Timer, AdvanceFiresByPeriod)
{
    // The period is 100 ms, and a timer fires only when more than that has accumulated. After 350
    // ms a catch-up timer fires three times, a plain one once and a counted one once with the
    // count 3, and 50 ms remain in each case. In catch-up, 300 ms go to 200 and then 100, which is
    // not above the period, so two calls leave 100.
    const AdvanceCase cases[] = {
        {"plain long frame fires once", false, false, {350}, 1, 50, 1},
        {"catch-up fires per period", true, false, {350}, 3, 50, 3},
        {"counted fires once with the count", true, true, {350}, 1, 50, 1},
        {"exactly the period does not fire", false, false, {100}, 0, 100, 0},
        {"one more millisecond fires", false, false, {100, 1}, 1, 1, 1},
        {"catch-up exact multiple keeps one period", true, false, {300}, 2, 100, 2},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCounter counter(1000);
        jrx::CTimer timer(&counter);
        Firings firings;
        const int id = c.counted ? timer.AddCountedTimer(100, RecordCounted, &firings)
                                 : timer.AddTimer(100, c.catchUp, Record, &firings);
        for (uint32_t step : c.steps) timer.Advance(step);
        EXPECT_EQ(firings.ids.size(), c.calls);
        EXPECT_EQ(timer.GetTimer(id)->accumulated, c.accumulated);
        EXPECT_EQ(timer.GetTimer(id)->fireCount, c.fireCount);
        if (c.counted) {
            EXPECT_EQ(firings.counts, std::vector<int>{3});
        }
    }
}

TEST(Timer, ElapsedCarriesTheFractionOfAMillisecond)
{
    FakeCounter micro(1000000);
    jrx::CTimer timer(&micro);
    uint32_t total = 0;
    // Ten steps of 0.3 ms make 3 ms although none reaches a millisecond alone; dropping the
    // fraction at each reading would give 0.
    for (int i = 0; i < 10; ++i) {
        micro.Step(300);
        total += timer.Elapsed();
    }
    EXPECT_EQ(total, 3u);

    // A rate that does not divide into milliseconds loses nothing either.
    FakeCounter thirds(3);
    jrx::CTimer slow(&thirds);
    std::vector<uint32_t> steps;
    for (int i = 0; i < 3; ++i) {
        thirds.Step(1);
        steps.push_back(slow.Elapsed());
    }
    // One count is 333 1/3 ms: the thirds carried over complete a millisecond at the third
    // reading, and the sum is exactly 1000.
    EXPECT_EQ(steps, (std::vector<uint32_t>{333, 333, 334}));
}

struct RemoveSelf {
    jrx::CTimer* timer;
    int calls = 0;
};

TEST(Timer, CallbacksMayRemoveAndAddTimers)
{
    FakeCounter counter(1000);
    jrx::CTimer timer(&counter);
    RemoveSelf state{&timer};
    const int id = timer.AddTimer(
        10, true,
        [](int self, void* arg) {
            auto* s = static_cast<RemoveSelf*>(arg);
            ++s->calls;
            s->timer->RemoveTimer(self);
            // The freed slot is taken at once by another timer.
            s->timer->AddTimer(
                10, true, [](int, void*) {}, nullptr);
        },
        &state);
    // 95 ms would give a catch-up timer of 10 ms nine firings. The timer removes itself in the
    // first, so the pass has to stop there, even though the slot is occupied again and the id once
    // more names a timer.
    timer.Advance(95);
    EXPECT_EQ(state.calls, 1);
    ASSERT_NE(timer.GetTimer(id), nullptr);
    EXPECT_EQ(timer.GetTimer(id)->fireCount, 0) << "the new timer in the slot was not touched";
    EXPECT_EQ(timer.GetTimerCount(), 1);
}

// A callback restarts another timer (removes it and adds it again). The new
// record lands in the first free slot, before or after the running one;
// either way it waits for the next pass, and in a pass nested in the
// callback (a modal loop's frames) it runs with the others.
struct Restarter {
    jrx::CTimer* timer;
    int restarted = -1;
    Firings* firings;
    bool nest = false;
};

TEST(Timer, ATimerAddedDuringAnAdvanceWaitsForTheNextWhateverItsSlot)
{
    for (const bool freeSlotFirst : {true, false}) {
        for (const bool nest : {false, true}) {
            SCOPED_TRACE(std::string(freeSlotFirst ? "free slot before the caller" : "free slot after the caller") +
                         (nest ? ", nested pass" : ""));
            FakeCounter counter(1000);
            jrx::CTimer timer(&counter);
            Firings firings;
            Restarter state{&timer, -1, &firings, nest};
            const int placeholder = timer.AddTimer(10, false, Record, &firings);
            const int caller = timer.AddTimer(
                10, false,
                [](int, void* arg) {
                    auto* s = static_cast<Restarter*>(arg);
                    // The id is set before the nested Advance, so a second entry returns at once
                    // instead of adding another timer.
                    if (s->restarted >= 0) return;
                    s->restarted = s->timer->AddCountedTimer(10, RecordCounted, s->firings);
                    if (s->nest) s->timer->Advance(20);
                },
                &state);
            // Removed only after the caller has its own slot, which leaves the free slot in front
            // of it. If the placeholder stays, the new timer goes behind the caller.
            if (freeSlotFirst) timer.RemoveTimer(placeholder);
            firings.ids.clear();
            timer.Advance(20);
            ASSERT_GE(state.restarted, 0);
            EXPECT_EQ(state.restarted < caller, freeSlotFirst);
            const auto fired = [&] {
                return static_cast<int>(std::count(firings.ids.begin(), firings.ids.end(), state.restarted));
            };
            EXPECT_EQ(fired(), nest ? 1 : 0) << "only a pass begun after the timer was added fires it";
            timer.Advance(20);
            EXPECT_EQ(fired(), nest ? 2 : 1);
        }
    }
}

TEST(Timer, SkipNextAndDisabledTimers)
{
    FakeCounter counter(1000);
    jrx::CTimer timer(&counter);
    Firings firings;
    const int skipped = timer.AddTimer(100, true, Record, &firings);
    const int disabled = timer.AddTimer(100, false, Record, &firings);
    timer.GetTimer(skipped)->skipNext = true;
    ASSERT_EQ(timer.DisableTimer(disabled), 0);

    // The skipped timer passes two periods and keeps 50 ms: both firings are counted, neither
    // calls back, and the flag is used up. The disabled timer saves none of the 250 ms.
    timer.Advance(250);
    EXPECT_TRUE(firings.ids.empty());
    EXPECT_EQ(timer.GetTimer(skipped)->fireCount, 2);
    EXPECT_FALSE(timer.GetTimer(skipped)->skipNext);
    EXPECT_EQ(timer.GetTimer(disabled)->accumulated, 0u);

    ASSERT_EQ(timer.EnableTimer(disabled), 0);
    // 50 + 60 = 110 ms takes the first timer past its period; the one just enabled has only 60 ms
    // and stays quiet.
    timer.Advance(60);
    EXPECT_EQ(firings.ids, (std::vector<int>{skipped}));
}

TEST(Timer, IdsAndSlots)
{
    FakeCounter counter(1000);
    jrx::CTimer timer(&counter);
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i) ids.push_back(timer.AddTimer(0, false, nullptr, nullptr));
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 59) << "the table grows past its first 50 slots";
    EXPECT_EQ(timer.RemoveTimer(7), 0);
    EXPECT_EQ(timer.RemoveTimer(7), -1);
    // An id is a slot index, so the freed 7 is handed out again; an id kept after removal can come
    // to name another timer.
    EXPECT_EQ(timer.AddTimer(5, false, nullptr, nullptr), 7);
    EXPECT_EQ(timer.EnableTimer(-1), -1);
    EXPECT_EQ(timer.DisableTimer(100000), -1);
    EXPECT_EQ(timer.GetTimer(100000), nullptr);
}

TEST(Timer, Measurements)
{
    FakeCounter counter(1000000);
    jrx::CTimer timer(&counter);
    int64_t out = 42;
    EXPECT_EQ(timer.ReadMeasurement(0, out), -1) << "no measurement array yet";

    // false reads back in whole milliseconds, true in raw counts: 2,500 counts at 1,000,000 a
    // second are 2.5 ms, read as 2.
    const int ms = timer.StartMeasurement(false);
    const int raw = timer.StartMeasurement(true);
    counter.Step(2500);
    ASSERT_EQ(timer.ReadMeasurement(ms, out), 0);
    EXPECT_EQ(out, 2);
    // A lap gives the value and starts the measurement again, hence 100 and not 2,600 at the next
    // read.
    ASSERT_EQ(timer.LapMeasurement(raw, out), 0);
    EXPECT_EQ(out, 2500);
    counter.Step(100);
    ASSERT_EQ(timer.ReadMeasurement(raw, out), 0);
    EXPECT_EQ(out, 100);

    EXPECT_EQ(timer.RemoveMeasurement(ms), 0);
    out = 42;
    EXPECT_EQ(timer.ReadMeasurement(ms, out), -1);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(timer.RemoveMeasurement(ms), -1);
}

TEST(Timer, MemoryReportCountsRecords)
{
    FakeCounter counter(1000);
    jrx::CTimer timer(&counter);
    CMemoryStats empty;
    // This baseline is taken before a timer is added; subtracting it leaves the size of one timer
    // record and one measurement record.
    timer.ReportMemory(empty);
    timer.AddTimer(10, false, nullptr, nullptr);
    timer.StartMeasurement(false);
    CMemoryStats stats;
    timer.ReportMemory(stats);
    ASSERT_NE(stats.Find("Timer"), nullptr);
    EXPECT_EQ(stats.Find("Timer")->bytes - empty.Find("Timer")->bytes,
              static_cast<int32_t>(sizeof(jrx::CTimer::STimers) + sizeof(jrx::CTimer::SMeasurement)));
}

}  // namespace
