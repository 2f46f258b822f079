#pragma once
// A performance counter in milliseconds that tests step by hand, for timer
// lists whose time the test decides.
#include <cstdint>

#include "jrxkit/core/timers/Timer.h"

namespace guitest {

class ManualCounter : public jrx::IPerfCounter {
public:
    int64_t Count() const override { return now; }
    int64_t Frequency() const override { return 1000; }
    void Step(int64_t ms) { now += ms; }

private:
    int64_t now = 0;
};

}  // namespace guitest
