#pragma once
// What a text costs in the memory statistics: its characters and terminator.
#include <cstdint>
#include <cstring>

#include "tvk/strings/String.h"

namespace jrx {

// strlen + 1, or 0 for a text that holds nothing.
inline int32_t TextBytes(const tvk::CString& text)
{
    return text.GetText() ? int32_t(std::strlen(text.GetText()) + 1) : 0;
}

}  // namespace jrx
