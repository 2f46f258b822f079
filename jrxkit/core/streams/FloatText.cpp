#include "jrxkit/core/streams/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace jrx {

int FormatFloat(float value, char* out, size_t capacity)
{
    int digits = 9;
    if (std::isfinite(value)) {
        // The shortest round-trip digits tell the precision; "%g" at that
        // precision then gives the same digits in the style the readers know.
        char shortest[32];
        const auto result =
            std::to_chars(shortest, shortest + sizeof shortest - 1, value, std::chars_format::scientific);
        // to_chars ends nothing: the exponent read below stops here, not at
        // whatever the stack held after it.
        *result.ptr = '\0';
        digits = 0;
        const char* p = shortest;
        for (; p < result.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') ++digits;
        const int exponent = p < result.ptr ? std::atoi(p + 1) : 0;
        // Where "%.7g" writes the plain form, keep it: enough precision to
        // reach the units digit, the trailing zeros dropped by "%g".
        if (exponent >= -4 && exponent < 7 && digits < exponent + 1) digits = exponent + 1;
        if (digits < 1) digits = 1;
    }
    // "%g" at that precision, without the formatting machinery of printf.
    if (capacity == 0) return 0;
    const auto written = std::to_chars(out, out + capacity - 1, value, std::chars_format::general, digits);
    if (written.ec != std::errc()) {
        *out = '\0';
        return 0;
    }
    *written.ptr = '\0';
    return static_cast<int>(written.ptr - out);
}

}  // namespace jrx
