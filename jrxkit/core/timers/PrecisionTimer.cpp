/*
 * Converts differences of the platform's performance counter to microseconds, with factors
 * computed once at construction.
 */
#include "jrxkit/core/timers/PrecisionTimer.h"

#include "platform/Clock.h"

namespace {

constexpr uint32_t kCalibrationMs = 200;

}  // namespace

CPrecisionTimer::CPrecisionTimer()
    : ticksPerMicrosecond(MeasureTicksPerMicrosecond(kCalibrationMs)),
      msPerTick(0.001 / ticksPerMicrosecond),
      usPerTick(1.0 / ticksPerMicrosecond),
      nsPerTick(1000.0 / ticksPerMicrosecond)
{}

int64_t CPrecisionTimer::ReadStamp() { return plat::QueryPerformanceCounter(); }

int64_t CPrecisionTimer::Elapsed(int64_t& stamp) const
{
    // The stamp now holds a duration and cannot start another measurement.
    stamp = ReadStamp() - stamp;
    return static_cast<int64_t>(static_cast<double>(stamp) * usPerTick);
}

uint32_t CPrecisionTimer::MeasureTicksPerMicrosecond(uint32_t /*ms*/)
{
    // 10,000,000 gives 10; below one million gives 0, replaced by 1 because the constructor
    // divides by it.
    const int64_t perMicrosecond = plat::QueryPerformanceFrequency() / 1000000;
    return perMicrosecond > 0 ? static_cast<uint32_t>(perMicrosecond) : 1;
}
