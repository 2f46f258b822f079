#pragma once
// Reading the absolute bone matrices of skeleton export files.
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace ZYMO {

// True when a column of the rotation part of `m` is exactly zero: such a
// matrix cannot be orthonormalised and would turn every pose into NaN.
inline bool HasZeroRotationColumn(const jrx::SMat4_4& m)
{
    for (int col = 0; col < 3; ++col)
        if (m.m[4 * col] == 0.0f && m.m[4 * col + 1] == 0.0f && m.m[4 * col + 2] == 0.0f) return true;
    return false;
}

// Sixteen floats given row by row (translation in the last column) into
// `out`. False at the end of input or for a zero rotation column.
inline bool ReadAbsoluteMatrix(jrx::CLoadStream& stream, jrx::SMat4_4& out)
{
    return stream.ReadMatrix(out.m) && !HasZeroRotationColumn(out);
}

}  // namespace ZYMO
