/*
 * Takes path text apart, cleans and compares it, and turns numbers into text, all on strings
 * without asking the file system. Results go into caller buffers, cut to the given capacity and
 * terminated, mostly through CopyCut. The number functions instead share one buffer per thread.
 */
#include "tvk/vfs/PathUtils.h"

#include <cstdio>
#include <cstring>

namespace tvk {

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// Copies at most `n` characters of `src` into `out` (capacity `capacity`).
void CopyCut(const char* src, int n, char* out, int capacity)
{
    // A null or zero-sized output is skipped, which lets SplitPath callers ask for only the pieces
    // they want.
    if (!out || capacity <= 0) return;
    if (n > capacity - 1) n = capacity - 1;
    if (n < 0) n = 0;
    std::memcpy(out, src, static_cast<size_t>(n));
    out[n] = 0;
}

// Each conversion overwrites this and returns its address, so a result lasts only until the next
// conversion on the same thread; copy it before converting another number.
thread_local char numberText[1024];

}  // namespace

void SplitPath(const char* path, char* directoryOut, char* nameOut, char* extensionOut, int directoryCapacity,
               int nameCapacity, int extensionCapacity)
{
    if (!path) path = "";
    const int length = static_cast<int>(std::strlen(path));
    int lastSlash = -1;
    for (int i = 0; i < length; ++i)
        if (IsSlash(path[i])) lastSlash = i;
    // A slash at index 0 gives an empty directory, the same as no slash at all.
    CopyCut(path, lastSlash > 0 ? lastSlash : 0, directoryOut, directoryCapacity);
    const char* component = path + lastSlash + 1;
    // Searching from the last component keeps dots in folder names out of it. "data/mod.1.vfs"
    // splits into "data", "mod.1" and "vfs"; ".cfg" has an empty name and the extension "cfg".
    const char* dot = std::strrchr(component, '.');
    const int nameLength = dot ? static_cast<int>(dot - component) : static_cast<int>(std::strlen(component));
    CopyCut(component, nameLength, nameOut, nameCapacity);
    if (dot)
        CopyCut(dot + 1, static_cast<int>(std::strlen(dot + 1)), extensionOut, extensionCapacity);
    else
        CopyCut("", 0, extensionOut, extensionCapacity);
}

CString GetPathDirectory(const char* path)
{
    char directory[1024];
    SplitPath(path, directory, nullptr, nullptr, sizeof directory, 0, 0);
    return CString(directory);
}

// The name comes back without its extension, and anything past 1023 characters is cut.
CString GetPathFileName(const char* path)
{
    char name[1024];
    SplitPath(path, nullptr, name, nullptr, 0, sizeof name, 0);
    return CString(name);
}

void NormalizeSlashes(const char* path, char* out, char separator, int capacity)
{
    if (!out || capacity <= 0) return;
    int n = 0;
    for (const char* p = path ? path : ""; *p && n < capacity - 1; ++p) {
        if (IsSlash(*p)) {
            // A run of slashes of either kind collapses to one separator: "a\\//b" becomes "a/b".
            if (n > 0 && out[n - 1] == separator) continue;
            out[n++] = separator;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = 0;
}

void CleanPath(const char* path, char* out, int capacity)
{
    NormalizeSlashes(path, out, '/', capacity);
    if (!out || capacity <= 0) return;
    const size_t n = std::strlen(out);
    // Runs are already collapsed, so at most one slash is left to drop. The path "/" ends up
    // empty.
    if (n > 0 && out[n - 1] == '/') out[n - 1] = 0;
}

// Swaps the last component for `newName`: "data/a.txt" with "b.txt" keeps 5 characters and gives
// "data/b.txt". `out` must hold kSiblingPathCapacity characters; it is written last, so it may be
// the same buffer as either input.
void SiblingPath(const char* path, const char* newName, char* out)
{
    char clean[kSiblingPathCapacity];
    CleanPath(path, clean, sizeof clean);
    const char* slash = std::strrchr(clean, '/');
    const int keep = slash ? static_cast<int>(slash - clean) + 1 : 0;
    char joined[2 * kSiblingPathCapacity];
    std::snprintf(joined, sizeof joined, "%.*s%s", keep, clean, newName ? newName : "");
    CopyCut(joined, static_cast<int>(std::strlen(joined)), out, kSiblingPathCapacity);
}

bool RemovePathPrefix(const char* path, const char* prefix, char* out, int capacity)
{
    if (!path) path = "";
    const size_t n = prefix ? std::strlen(prefix) : 0;
    // Letter case is ignored, but "/" and "\" inside the prefix count as different characters.
    if (n == 0 || strncasecmp(path, prefix, n) != 0) {
        CopyCut(path, static_cast<int>(std::strlen(path)), out, capacity);
        return false;
    }
    const char* rest = path + n;
    // Removing "Data" from "data/a.txt" leaves "/a.txt", so the joining slash goes too; a prefix
    // that ends in a slash has already consumed it.
    if (!IsSlash(prefix[n - 1]) && IsSlash(*rest)) ++rest;
    CopyCut(rest, static_cast<int>(std::strlen(rest)), out, capacity);
    return true;
}

// Bytes outside A to Z, UTF-8 sequences included, pass through unchanged whatever the locale.
void LowerAsciiCopy(const char* text, char* out, int capacity)
{
    if (!out || capacity <= 0) return;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < capacity - 1; ++p)
        out[n++] = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p + 32) : *p;
    out[n] = 0;
}

namespace {

// Writes the digits of `value` behind `sign` (0 for none) into the buffer.
const char* FormatUnsigned(unsigned value, int base, char sign)
{
    if (base < 2 || base > 36) base = 10;
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char reversed[40];
    int n = 0;
    // Digits come out lowest first and are reversed below: 26 in base 16 yields "A", then "1", and
    // reads "1A". Testing at the end makes zero print as "0".
    do {
        reversed[n++] = digits[value % static_cast<unsigned>(base)];
        value /= static_cast<unsigned>(base);
    } while (value != 0);
    int at = 0;
    if (sign) numberText[at++] = sign;
    while (n > 0) numberText[at++] = reversed[--n];
    numberText[at] = 0;
    return numberText;
}

}  // namespace

const char* UIntToText(unsigned value, int base) { return FormatUnsigned(value, base, 0); }

const char* IntToText(int value, int base)
{
    // The magnitude as unsigned covers the smallest int, whose negation overflows.
    if (value < 0) return FormatUnsigned(0u - static_cast<unsigned>(value), base, '-');
    return FormatUnsigned(static_cast<unsigned>(value), base, 0);
}

// `precision` counts significant digits, not decimals: 1234.5 with 3 gives "1.23e+03".
const char* DoubleToText(double value, int precision)
{
    std::snprintf(numberText, sizeof numberText, "%.*g", precision, value);
    return numberText;
}

// Judges the text alone: a leading slash, a colon anywhere or a ".." component fails. "a/../b" is
// refused at its second component, while "a..b" passes because only a whole component of two dots
// counts.
bool IsRelativePathBelow(const char* path)
{
    if (!path || !*path || *path == '/' || *path == '\\' || std::strchr(path, ':')) return false;
    const char* start = path;
    for (;;) {
        const char* end = start + std::strcspn(start, "/\\");
        if (end - start == 2 && start[0] == '.' && start[1] == '.') return false;
        if (!*end) return true;
        start = end + 1;
    }
}

}  // namespace tvk
