#pragma once
// Clocks that stand in for the tick count, the performance counter and the
// Windows clock(). All run on the steady clock; none moves backwards.
#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
uint32_t GetTickCount();

// Counter and its rate in counts per second (nanoseconds here).
int64_t QueryPerformanceCounter();
int64_t QueryPerformanceFrequency();

// Wall milliseconds since the process started. Code written for the Windows
// clock() uses this; the C library's clock() is processor time on Linux.
int64_t WallClockMs();

// A source of milliseconds that time-dependent code takes, so tests can step
// time. The default one reads WallClockMs().
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t NowMs() const = 0;
};

// The process-wide steady clock.
IClock& SteadyClock();

// A clock that only moves when told to, for tests.
class ManualClock : public IClock {
public:
    explicit ManualClock(int64_t startMs = 0) : now(startMs) {}
    int64_t NowMs() const override { return now; }
    void Advance(int64_t ms) { now += ms; }
    void Set(int64_t ms) { now = ms; }

private:
    int64_t now;
};

void SleepMs(uint32_t ms);

}  // namespace plat
