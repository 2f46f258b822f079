#pragma once
// Path and number-to-text helpers of the file systems, shared with the rest
// of the program. All texts are zero-terminated 8-bit; every output is cut to
// its capacity minus one and terminated.

#include "tvk/strings/String.h"

namespace tvk {

// Splits `path` at its last "/" or "\": the directory is everything before it
// (empty when there is none or when it is the first character), the name what
// follows up to the last "." of that component, the extension what follows
// that dot (empty when there is none). Any output may be null.
void SplitPath(const char* path, char* directoryOut, char* nameOut, char* extensionOut, int directoryCapacity,
               int nameCapacity, int extensionCapacity);

// The directory part and the name part (without extension) of `path`, as
// SplitPath gives them, each cut to 1,023 characters.
CString GetPathDirectory(const char* path);
CString GetPathFileName(const char* path);

// Copies `path` writing every "/" or "\" as `separator` and dropping a
// separator that would follow one already written (a\b//c gives a/b/c).
void NormalizeSlashes(const char* path, char* out, char separator, int capacity);

// NormalizeSlashes to "/", then a trailing "/" removed.
void CleanPath(const char* path, char* out, int capacity);

// Capacity of SiblingPath's output: 260 characters and the terminator.
constexpr int kSiblingPathCapacity = 261;
// The cleaned path up to and including its last "/", followed by `newName`.
void SiblingPath(const char* path, const char* newName, char* out);

// When `path` begins with `prefix` (ASCII case ignored) writes the rest after
// it, without the separator that follows a prefix not ending in one, and
// returns true; otherwise writes the whole path and returns false.
bool RemovePathPrefix(const char* path, const char* prefix, char* out, int capacity);

// True when `path` names something below the folder it is taken from: not
// empty, not absolute, no drive or stream ":" and no ".." component. Paths
// from outside input (scripts, save games) must pass this before any file
// system sees them.
bool IsRelativePathBelow(const char* path);

// Lower-case copy of an 8-bit text, "A".."Z" only.
void LowerAsciiCopy(const char* text, char* out, int capacity);

// Number-to-text conversions of the text out-streams. Each returns a pointer
// into a per-thread buffer of 1,024 characters that the next call on the same
// thread overwrites. Digits past 9 are upper-case letters.
const char* IntToText(int value, int base);
const char* UIntToText(unsigned value, int base);
const char* DoubleToText(double value, int precision);  // "%.*g"

}  // namespace tvk
