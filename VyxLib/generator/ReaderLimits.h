#pragma once
// The checks the map generator's readers share; they read files that come
// with mods (what a whole map may cost: MapReadBudget.h).
#include <cstdint>
#include <string>

#include "jrxkit/core/streams/LoadStream.h"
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

}  // namespace ReaderLimits
