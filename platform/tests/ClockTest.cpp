/*
 * Checks that the wall clock and the performance counter both advance across a real sleep, that a
 * manual clock moves only by what it is given, and that the local time and the system's names are
 * plausible.
 */
#include "platform/Clock.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

TEST(Clock, CountersMoveForwardAndManualClockSteps)
{
    const int64_t before = plat::WallClockMs();
    const int64_t counterBefore = plat::QueryPerformanceCounter();
    plat::SleepMs(5);
    EXPECT_GE(plat::WallClockMs() - before, 5);
    EXPECT_GT(plat::QueryPerformanceCounter(), counterBefore);

    plat::ManualClock clock(100);
    clock.Advance(25);
    EXPECT_EQ(clock.NowMs(), 125);
}

TEST(SystemInfo, LocalTimeIsInRange)
{
    const plat::LocalTime t = plat::GetLocalTime();
    EXPECT_GE(t.year, 2000);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    EXPECT_FALSE(plat::GetComputerName().empty());
    EXPECT_FALSE(plat::GetUserName().empty());
}
