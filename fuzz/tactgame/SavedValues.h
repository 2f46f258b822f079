#pragma once
// Values a damaged battle save may hold, drawn from the fuzzer's input:
// floats that are ordinary, huge, infinite or NaN, points of them, fields
// on and just off a square grid, and saved numbers (ids, indices, counts)
// that are mostly plausible but reach both ends of the 32-bit range.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

namespace savedvalues {

inline float Value(FuzzedDataProvider& in)
{
    constexpr float kSpecial[] = {
        0.0f, -1.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    if (in.ConsumeBool()) return kSpecial[in.ConsumeIntegralInRange<size_t>(0, std::size(kSpecial) - 1)];
    return in.ConsumeFloatingPointInRange<float>(-2000.0f, 2000.0f);
}

inline jrx::SVec3 Point(FuzzedDataProvider& in) { return {Value(in), Value(in), Value(in)}; }

// A saved id, index or count that a load reads without a bound: one in four
// from the whole 32-bit range or its ends, else within low..high.
inline int32_t Number(FuzzedDataProvider& in, int32_t low, int32_t high)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.ConsumeIntegral<int32_t>();
    case 1: return in.ConsumeBool() ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    default: return in.ConsumeIntegralInRange<int32_t>(low, high);
    }
}

// A saved number that a load refuses beyond low..high (a plan's first
// index, a step count): within them, often at their ends.
inline int32_t Bounded(FuzzedDataProvider& in, int32_t low, int32_t high)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return high;
    case 1: return in.ConsumeIntegralInRange<int32_t>(high - std::min(high - low, 1000), high);
    default: return in.ConsumeIntegralInRange<int32_t>(low, std::min(high, low + 1000));
    }
}

// A field of a `side` x `side` grid with two floors, or up to two cells off it.
inline SFieldId Field(FuzzedDataProvider& in, int side)
{
    return {in.ConsumeIntegralInRange<int32_t>(-2, side + 1), in.ConsumeIntegralInRange<int32_t>(-2, side + 1),
            in.ConsumeIntegralInRange<int32_t>(-1, 1)};
}

}  // namespace savedvalues
