#pragma once
// Plausibility limits for counts read from animation files: a count is
// allocated only when the input left can still hold that many values, so a
// damaged count fails instead of reserving memory ahead of the data.
#include <cstdint>

#include "jrxkit/core/streams/LoadStream.h"

namespace ZYMO {

// Deepest nesting of joint blocks a joint-tree file may have.
inline constexpr int kMaxJointDepth = 256;

// True when `count` items of `valuesPerItem` values each can still follow:
// every value takes at least two bytes of what is left (a character and a
// separator in text, four bytes in binary), the last one at least one.
inline bool FitsInput(jrx::CLoadStream& stream, int64_t count, int64_t valuesPerItem)
{
    if (count < 0) return false;
    return count * valuesPerItem * 2 <= stream.BytesLeft() + 1;
}

}  // namespace ZYMO
