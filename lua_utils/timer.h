#pragma once
// The time base of the script managers: seconds elapsed since a manager was
// made, read from a millisecond clock. The runtime clock is the wall clock
// unless a test installs another one.
#include <cstdint>

namespace plat {
class IClock;
}

namespace lua_utils {

// The clock that managers made from now on read. Null restores the wall
// clock. The clock must outlive every manager made while it is installed.
void set_runtime_clock(const plat::IClock* clock);
const plat::IClock& runtime_clock();

class timer {
public:
    // Starts now on the runtime clock.
    timer();
    explicit timer(const plat::IClock& clock);

    // Seconds since `start`, in steps of a millisecond.
    double elapsed() const;

    // The clock value at start, in milliseconds. Archives carry it.
    long start;

private:
    const plat::IClock* clock;
};

}  // namespace lua_utils
