#pragma once
// Values a damaged battle save may hold, drawn from the fuzzer's input:
// floats that are ordinary, huge, infinite or NaN, points of them, and
// fields on and just off a square grid.
#include <fuzzer/FuzzedDataProvider.h>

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

// A field of a `side` x `side` grid with two floors, or up to two cells off it.
inline SFieldId Field(FuzzedDataProvider& in, int side)
{
    return {in.ConsumeIntegralInRange<int32_t>(-2, side + 1), in.ConsumeIntegralInRange<int32_t>(-2, side + 1),
            in.ConsumeIntegralInRange<int32_t>(-1, 1)};
}

}  // namespace savedvalues
