#pragma once
// The counter the application's timer managers read. It follows its source
// (the system's performance counter) until a fixed frame step is set; from
// then on it stands still within a frame and moves by exactly the step at
// each NextFrame, so every frame advances the GUI timers, the application
// clock and every measurement on them by the same milliseconds, however
// long the frame took. Tests and recorded runs use it to play the same game
// on a fast machine and a loaded one. Main thread only.
#include <cstdint>

#include "jrxkit/core/timers/Timer.h"

namespace jrx {

class CFrameClock : public IPerfCounter {
public:
    // `source` must outlive the clock; null means the system counter.
    explicit CFrameClock(const IPerfCounter* source = nullptr);

    int64_t Count() const override;
    int64_t Frequency() const override { return frequency; }

    // From now on each NextFrame moves the clock by `stepMs` milliseconds,
    // starting from where it stands; 0 hands the clock back
    // to its source, which then runs on from where the source stands (a
    // later reading never lies before an earlier one).
    void SetFixedStep(uint32_t stepMs);
    uint32_t GetFixedStep() const { return stepMs; }
    bool IsFixed() const { return stepMs != 0; }
    // One frame begins: a fixed clock moves by its step; a following one
    // does nothing.
    void NextFrame();

private:
    int64_t SourceCount() const;

    const IPerfCounter* source;
    int64_t frequency;
    uint32_t stepMs = 0;
    int64_t fixedBase = 0;  // the count at which the fixed step was set
    int64_t fixedMs = 0;    // the milliseconds the fixed clock moved since
    int64_t offset = 0;     // added to the source's counts once it follows again
};

}  // namespace jrx
