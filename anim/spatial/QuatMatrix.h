#pragma once
// The rotation matrix convention of the animation and physics data. The
// engine's animation matrices are the transpose of the textbook column-vector
// rotation of a quaternion (x, y, z, w), by element index:
//   [0] 1 - 2(yy + zz)  [4] 2(xy + zw)      [8]  2(xz - yw)
//   [1] 2(xy - zw)      [5] 1 - 2(xx + zz)  [9]  2(yz + xw)
//   [2] 2(xz + yw)      [6] 2(yz - xw)      [10] 1 - 2(xx + yy)
// with [15] = 1 and every other element 0. Every conversion of skeletons,
// frames and bodies goes through these two functions, so the convention
// lives in one place.
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"

namespace ZYMO {

// The matrix above for `q` (a unit quaternion; not normalised here).
void QuatToMatrix(const jrx::SQuat& q, jrx::SMat4_4& out);
// The exact inverse of QuatToMatrix on the rotation part of `m`: w made
// non-negative, normalised.
jrx::SQuat QuatFromMatrix(const jrx::SMat4_4& m);

}  // namespace ZYMO
