#include "jrxkit/core/timers/FrameClock.h"

#include <algorithm>

namespace jrx {

CFrameClock::CFrameClock(const IPerfCounter* counter)
    : source(counter ? counter : &SystemPerfCounter()), frequency(source->Frequency() > 0 ? source->Frequency() : 1)
{}

int64_t CFrameClock::SourceCount() const { return source->Count() + offset; }

int64_t CFrameClock::Count() const
{
    if (!stepMs) return SourceCount();
    // The whole run's milliseconds turned into counts at once, so that a
    // rate that is no multiple of 1000 loses nothing frame by frame.
    const int64_t ms = fixedMs;
    return fixedBase + ms / 1000 * frequency + ms % 1000 * frequency / 1000;
}

void CFrameClock::SetFixedStep(uint32_t ms)
{
    const int64_t now = Count();
    if (ms == 0) {
        // The source's counts go on from the fixed count, never below it.
        if (stepMs) offset += std::max<int64_t>(now - SourceCount(), 0);
    } else {
        fixedBase = now;
        fixedMs = 0;
    }
    stepMs = ms;
}

void CFrameClock::NextFrame()
{
    if (stepMs) fixedMs += stepMs;
}

}  // namespace jrx
