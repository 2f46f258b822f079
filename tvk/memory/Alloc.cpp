#include "tvk/alloc.h"

#include <cstdlib>

namespace tvk {

void* Allocate(size_t size, const char* file, const char* text, int line)
{
    if (CBufferPool::IsPoolSize(size)) {
#ifndef TVK_NO_BLOCK_POOL
        // No fallback to the heap: pool sizes are released with operator
        // delete, which must find them in the pool.
        return CBufferPool::Take(size);
#else
        return ::operator new(size, std::nothrow);
#endif
    }
    return AllocateHeap(size, file, text, line);
}

void* AllocateHeap(size_t size, const char* file, const char* text, int line)
{
    CountAllocation(size, file, text, line);
    return std::malloc(size);
}

void* Alloc(size_t size, const char* file, const char* text, int line)
{
    void* buffer = Allocate(size, file, text, line);
    if (!buffer)
        TVK_REPORT("ErrorMemoryAlloc: %u\n", static_cast<unsigned>(size));
    return buffer;
}

void* AllocArray(size_t size, const char* file, const char* text, int line)
{
    void* buffer = Allocate(size, file, text, line);
    if (!buffer)
        TVK_REPORT("ErrorMemoryAlloc");
    return buffer;
}

}  // namespace tvk
