#pragma once
// Script numbers that the native side keeps as integers.
#include <cmath>
#include <cstdint>
#include <limits>

namespace lua_utils {

// Truncates toward zero; NaN gives 0 and values beyond the range of int32
// give its nearest end, where a plain cast would be undefined.
inline int32_t truncate_to_int(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace lua_utils
