#pragma once
// The printf-like formatter of the base library's strings.
//
// Flags "0" and blank, width, precision; conversions d, f, g, s and q (a
// zero-terminated text, q quoted and escaped), S and Q (a pointer to a string
// object of the target's class), m (a data pointer and an int byte count,
// appended as base64) and M (nothing, no argument). "%%" gives "%"; a
// backslash toggles an escape state in which nothing is appended. The pad
// character is kept from one conversion to the next.
#include <cstdarg>
#include <string>

namespace tvk {

class CString;
class CWString;
class CHappyString;

// Formats into `out` (which it clears). Returns 0, or -1 for a malformed
// format (`out` keeps what was produced before). `format` must not be null;
// `objectTag` is only a type: the class whose objects S and Q take.
int FormatText(std::string& out, const char* format, const CString* objectTag, va_list args);
int FormatText(std::u16string& out, const char16_t* format, const CWString* objectTag, va_list args);
int FormatText(std::string& out, const char* format, const CHappyString* objectTag, va_list args);

}  // namespace tvk
