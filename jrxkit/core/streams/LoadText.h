#pragma once
// Conversions shared by the load streams. Private to the streams.
#include <climits>
#include <cstdlib>
#include <string>

namespace jrx {

// The low byte of every unit, as the narrow forms of the wide reads take it.
inline void NarrowInto(const std::u16string& wide, std::string& narrow)
{
    narrow.resize(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) narrow[i] = static_cast<char>(wide[i] & 0xFF);
}

// atoi's reading (leading blanks, a sign, digits up to the first other
// character; 0 for no number), clamped to the 32-bit range instead of
// overflowing.
inline long long ParseInteger(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return value;
}

}  // namespace jrx
