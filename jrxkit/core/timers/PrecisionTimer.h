#pragma once
// Measures short intervals (loader timing, file-system read statistics) in
// microseconds from stamps of a fine-grained counter.
#include <cstdint>

class CPrecisionTimer {
public:
    // Calibrates the counter's rate; see MeasureTicksPerMicrosecond.
    CPrecisionTimer();

    // A stamp to hand to Elapsed later.
    static int64_t ReadStamp();

    // Replaces `stamp` (taken earlier with ReadStamp) by the ticks elapsed
    // since it and returns the whole microseconds they make.
    int64_t Elapsed(int64_t& stamp) const;

    // Counter ticks per microsecond, at least 1. The counter is the platform's
    // steady clock, whose rate is known, so `ms` (the calibration time the
    // processor counter needed) costs no waiting here.
    static uint32_t MeasureTicksPerMicrosecond(uint32_t ms);

    uint32_t GetTicksPerMicrosecond() const { return ticksPerMicrosecond; }
    double GetMsPerTick() const { return msPerTick; }
    double GetUsPerTick() const { return usPerTick; }
    double GetNsPerTick() const { return nsPerTick; }

private:
    uint32_t ticksPerMicrosecond;
    double msPerTick;
    double usPerTick;
    double nsPerTick;
};
