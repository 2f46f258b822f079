#pragma once
// Operations on zero-terminated 8-bit texts used by the file systems and the
// streams, and the time-stamp counter they time work with.
#include <cstddef>
#include <cstdint>

namespace tvk {

// Length of `text`; 0 for null.
size_t SafeStrLen(const char* text);
size_t StrLen(const char* text);
// The first (last) `c`; the terminator when `c` is 0; null when absent.
const char* StrFind(const char* text, char c);
const char* StrFindLast(const char* text, char c);
// Copies `source` behind the text in `destination`; returns the position just
// after the terminator it wrote.
char* StrAppend(char* destination, const char* source);
// Copies with the terminator; returns `destination`.
char* StrCopy(char* destination, const char* source);
// Copies up to `n` characters and zero-fills the rest of the `n`; writes no
// terminator when `source` has `n` characters or more. Returns `destination`.
char* StrCopyN(char* destination, const char* source, size_t n);
// -1, 0 or 1 by the first differing character as an unsigned byte.
int StrCompare(const char* a, const char* b);
// True when `name` is not null and equals `wanted` (the class-name tests).
inline bool IsName(const char* name, const char* wanted) { return name && StrCompare(name, wanted) == 0; }
void* CopyBytes(void* destination, const void* source, size_t n);

// 'A'..'Z' to 'a'..'z'; every other value unchanged.
constexpr int ToLowerAscii(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The processor's time-stamp counter (a steady nanosecond count where the
// processor has none).
uint64_t ReadTimeStampCounter();

}  // namespace tvk
