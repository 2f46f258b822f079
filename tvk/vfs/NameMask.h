#pragma once
// File masks of directory searches and patch archives, as POSIX basic regular
// expressions. A mask such as "mod*.vfs" becomes the text mod.*\.vfs$ ("*" is
// ".*", "." is "\.", every other character stands for itself) anchored at the
// end only; it is compiled once in lower and once in upper case, and a name
// matches when either form finds a match.
#include <regex.h>

namespace tvk {

constexpr int kMaskTextCapacity = 256;

// Writes the expression text of `mask` (without the closing "$"). Returns
// false when it does not fit in `capacity` characters with its terminator.
bool MaskToRegexText(const char* mask, char* out, int capacity);

// One compiled form of a mask.
struct SNameMask {
    char text[kMaskTextCapacity];
    regex_t compiled;
};

// The pair of compiled forms a search or a patch manager keeps.
struct SMaskPair {
    SNameMask* lower = nullptr;
    SNameMask* upper = nullptr;

    SMaskPair() = default;
    SMaskPair(const SMaskPair&) = delete;
    SMaskPair& operator=(const SMaskPair&) = delete;
    ~SMaskPair() { Free(); }

    // Compiles `mask` (null or empty stands for "*") in both cases, freeing
    // what was compiled before. False, with nothing compiled, when the text
    // does not fit or either form does not compile.
    bool Compile(const char* mask);
    void Free();
    bool IsCompiled() const { return lower && upper; }
    // True when either form matches `name`; false when nothing is compiled.
    bool Matches(const char* name) const;
};

}  // namespace tvk
