#pragma once
// The "." and ".." entries a folder search finds besides the folder's own
// contents: walks over a folder's entries skip them.
#include <cstring>

namespace tvk {

// True for "." and "..". `name` must not be null.
inline bool IsDotEntry(const char* name) { return !std::strcmp(name, ".") || !std::strcmp(name, ".."); }

}  // namespace tvk
