#pragma once
// The exact zero test of a vector: a zero vector is left out of a saved
// record, and a zero turn or force is not applied at all.
#include "jrxkit/core/math/Vector.h"

namespace jrx {

// True when every component is 0 (either sign); no tolerance.
inline bool IsZero(const SVec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace jrx
