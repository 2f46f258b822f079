#pragma once
// The sizes the block pool serves, shared by the pool and the allocation
// functions (which test every request against them). Private to tvk/memory.
#include <cstddef>

namespace tvk::detail {

extern size_t poolTextStreamSize;
extern size_t poolBinaryStreamSize;
inline constexpr size_t kPoolSmallBlockSize = 131072;

inline bool IsPoolSize(size_t size)
{
    return size == kPoolSmallBlockSize || size == poolTextStreamSize || size == poolBinaryStreamSize;
}

}  // namespace tvk::detail
