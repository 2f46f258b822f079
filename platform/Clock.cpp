/*
 * Derives every reading from the steady clock, so changes to the system time don't affect them.
 * The millisecond readings share one zero point, while the performance counter uses the clock's
 * own epoch.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace plat {
namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point ProcessStart()
{
    // Fixed by the first call, which makes that call the zero of WallClockMs.
    static const Steady::time_point start = Steady::now();
    return start;
}

class SteadyMsClock : public IClock {
public:
    int64_t NowMs() const override { return WallClockMs(); }
};

}  // namespace

uint32_t GetTickCount() { return static_cast<uint32_t>(WallClockMs()); }

int64_t QueryPerformanceCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

int64_t QueryPerformanceFrequency() { return 1000000000; }

int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - ProcessStart()).count();
}

IClock& SteadyClock()
{
    static SteadyMsClock clock;
    return clock;
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace plat
