/*
 * Gives the C library's string and memory functions names of their own, and reads a time counter.
 * Apart from SafeStrLen the text functions need non-null, terminated input, and the caller
 * provides enough room at the destination.
 */
#include "tvk/strings/TextOps.h"

#include <chrono>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace tvk {

size_t SafeStrLen(const char* text) { return text ? std::strlen(text) : 0; }

size_t StrLen(const char* text) { return std::strlen(text); }

const char* StrFind(const char* text, char c) { return std::strchr(text, c); }

const char* StrFindLast(const char* text, char c) { return std::strrchr(text, c); }

char* StrAppend(char* destination, const char* source)
{
    char* end = destination + std::strlen(destination);
    const size_t size = std::strlen(source) + 1;
    std::memcpy(end, source, size);
    // Appending "cd" to "ab" returns destination + 5, one past the terminator, so text written
    // there starts a separate string.
    return end + size;
}

char* StrCopy(char* destination, const char* source) { return std::strcpy(destination, source); }

char* StrCopyN(char* destination, const char* source, size_t n) { return std::strncpy(destination, source, n); }

int StrCompare(const char* a, const char* b)
{
    const int result = std::strcmp(a, b);  // compares as unsigned bytes
    // strcmp promises only the sign of its result; this reduces it to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void* CopyBytes(void* destination, const void* source, size_t n) { return std::memcpy(destination, source, n); }

uint64_t ReadTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace tvk
