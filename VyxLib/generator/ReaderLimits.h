#pragma once
// The limits of the map generator's readers, which read files that come
// with mods.
#include <algorithm>
#include <cstdint>
#include <string>

#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/alloc.h"
#include "tvk/strings/TextOps.h"

namespace ReaderLimits {

// File names are compared with their ASCII letters lower-cased.
inline std::string LowerCase(std::string name)
{
    for (char& c : name) c = static_cast<char>(tvk::ToLowerAscii(static_cast<unsigned char>(c)));
    return name;
}

// A count of items must be non-negative and no larger than what is left of
// the input, since each item takes at least one byte.
inline bool Fits(jrx::CLoadStream& stream, int64_t count) { return count >= 0 && count <= stream.BytesLeft(); }

// Nested files are read while the files that name them stay open, one load
// stream each, and the start-up pool holds only a few load streams (a
// further one is a fatal report). So nesting stops below that, and below
// the format's own limits of 32 includes and 16 sub-configurations: the
// outermost file takes one stream, each nested level one more.
inline constexpr int kStreamLevels = tvk::CBufferPool::kStreamBlocks - 1;
inline constexpr int kMaxIncludeDepth = std::min(32, kStreamLevels);
inline constexpr int kMaxSubConfigDepth = std::min(16, kStreamLevels);

}  // namespace ReaderLimits
