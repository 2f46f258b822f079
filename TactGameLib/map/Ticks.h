#pragma once
// Battle ticks: unsigned 32-bit counts of fixed battle steps. kTickNever
// stands for never or for ever (an endless length, a time never reached);
// sums and differences keep it, so a wait that never ends stays endless.
#include <cstdint>

using TTick = uint32_t;

constexpr TTick kTickNever = 0x0FFFFFFF;

// a + b; kTickNever when either is.
constexpr TTick AddTime(TTick a, TTick b) { return a == kTickNever || b == kTickNever ? kTickNever : a + b; }

// a - b; kTickNever when a is, 0 when a is before b.
constexpr TTick TickDifference(TTick a, TTick b)
{
    if (a == kTickNever) return kTickNever;
    return a < b ? 0 : a - b;
}
