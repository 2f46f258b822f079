#pragma once
// A vector read from a load stream as its three numbers, x, y and z.
#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace jrx {

// Reads three floats into `out`; false, with `out` unchanged, when the
// stream gives fewer.
inline bool ReadVec3(CLoadStream& stream, SVec3& out)
{
    float v[3];
    if (stream.ReadFloats(v, 3) != 3) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace jrx
