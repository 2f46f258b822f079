#pragma once
// Names that data files give for other files must stay below the folder
// they are joined to: no leading separator, no drive prefix, no ".."
// component.
#include <cctype>
#include <cstddef>

namespace ZYMO {

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// True for a relative path inside its folder; the empty name is relative.
inline bool IsRelativePath(const char* name)
{
    if (!name) return true;
    if (IsPathSeparator(name[0])) return false;
    if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    for (const char* part = name; *part;) {
        size_t length = 0;
        while (part[length] && !IsPathSeparator(part[length])) ++length;
        if (length == 2 && part[0] == '.' && part[1] == '.') return false;
        part += length;
        if (*part) ++part;
    }
    return true;
}

}  // namespace ZYMO
