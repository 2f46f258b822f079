#pragma once
// Text of floats that reads back to the same value.
#include <cstddef>

namespace jrx {

// Writes the shortest "%.*g" text of `value` that strtof reads back as the
// same float (precision 7 or fewer digits for most values, up to 9 where 7
// would lose bits), zero-terminated, into `out` of `capacity` (32 suffices).
// Returns the length (0, with "" written, when `capacity` cannot hold the
// text). Infinities and NaN are written as "%g" writes them.
int FormatFloat(float value, char* out, size_t capacity);

}  // namespace jrx
