#include "jrxkit/core/timers/IndependentTimer.h"

#include "jrxkit/core/timers/PrecisionTimer.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Waits for a condition without depending on how fast the machine is: the
// limit only ends a test that would otherwise hang.
template <typename Pred>
bool WaitFor(Pred pred)
{
    for (int i = 0; i < 2000 && !pred(); ++i) plat::SleepMs(5);
    return pred();
}

void Count(int, void* arg) { ++*static_cast<std::atomic<int>*>(arg); }

TEST(IndependentTimer, ThreadRunsFromFirstTimerUntilRemoval)
{
    IndependentTimer timer;
    EXPECT_FALSE(timer.IsThreadRunning());
    std::atomic<int> fired{0};
    const int id = timer.AddTimer(1, false, Count, &fired);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(WaitFor([&] { return fired.load() >= 3; }));

    ASSERT_EQ(timer.RemoveTimer(id), 0);
    const int after = fired.load();
    plat::SleepMs(30);
    EXPECT_EQ(fired.load(), after) << "no timer is left to fire";

    // A new first timer starts a new thread.
    std::atomic<int> again{0};
    ASSERT_GE(timer.AddTimer(1, false, Count, &again), 0);
    EXPECT_TRUE(WaitFor([&] { return again.load() >= 1; }));
}

TEST(PrecisionTimer, StampsGiveMicroseconds)
{
    CPrecisionTimer precision;
    EXPECT_GE(precision.GetTicksPerMicrosecond(), 1u);
    EXPECT_DOUBLE_EQ(precision.GetNsPerTick(), 1000.0 * precision.GetUsPerTick());
    int64_t stamp = CPrecisionTimer::ReadStamp();
    plat::SleepMs(2);
    const int64_t us = precision.Elapsed(stamp);
    EXPECT_GE(us, 2000);
    EXPECT_GE(stamp, us) << "the stamp now holds the elapsed ticks";
}

}  // namespace
