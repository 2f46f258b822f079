#pragma once
// Accounted allocation, the start-up block pool and the checked element
// construction of the standard containers.
//
// Accounted buffers name their call site (source file, a text naming the
// allocating function, line). The pool's sizes are served from seven blocks
// reserved once at start; every other size is filed in the allocation
// statistics and taken from malloc. Buffers of pool sizes are released with
// operator delete (which hands pool blocks back to the pool), all others with
// free.
//
// Builds with TVK_NO_BLOCK_POOL (sanitizer builds) have no pool and keep the
// run time's operator delete: pool sizes then come from operator new, so they
// are still released with operator delete.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "tvk/report/LogFacility.h"

namespace tvk {

// Returns the buffer, or null when the pool range or the heap is exhausted.
// Never reports.
void* Allocate(size_t size, const char* file, const char* text, int line);

// Files the request and takes it from malloc whatever its size, never from
// the pool: for buffers their owners release with free or grow with realloc.
// Never reports.
void* AllocateHeap(size_t size, const char* file, const char* text, int line);

// As Allocate; a null result is a fatal "ErrorMemoryAlloc: %u\n" report.
// Without a log facility the report returns and so does the null.
void* Alloc(size_t size, const char* file, const char* text, int line);

// As Alloc, with the fixed message "ErrorMemoryAlloc".
void* AllocArray(size_t size, const char* file, const char* text, int line);

// One call site seen for one size. Sites compare by the addresses of file and
// text and by the value of line; a null text marks an empty record.
struct SAllocSite {
    const char* file;
    const char* text;
    int32_t line;
    uint32_t count;
};

// The statistics of one request size.
struct SAllocBucket {
    uint32_t size;       // 0 marks a bucket not claimed yet
    uint32_t total;      // every request filed, also those no site record could hold
    uint32_t siteCount;  // records in use, from the first
    uint32_t siteCapacity;
    SAllocSite* sites;
};

inline constexpr uint32_t kAllocBucketLimit = 16384;
inline constexpr uint32_t kAllocSiteLimit = 512;

// Files one request by size and call site. Up to 16,384 sizes with up to 512
// sites each; beyond those limits detail is lost silently. Safe to call from
// any thread.
void CountAllocation(size_t size, const char* file, const char* text, int line);

// The statistics of `size` (null when that size was never filed). The
// returned view is valid until the next filing.
const SAllocBucket* FindAllocationBucket(uint32_t size);

// The start-up pool: five blocks for the load-stream objects and two of
// 131,072 bytes.
class CBufferPool {
public:
    static constexpr int kStreamBlocks = 5;
    static constexpr int kBlockCount = 7;
    static constexpr size_t kSmallBlockSize = 131072;

    // The sizes of the text and the binary load-stream objects, which the
    // first five blocks serve. Defaults 393,512 and 393,540. Returns 0, or -1
    // once Init has run (the blocks are already sized) or for a zero size.
    static int SetStreamSizes(size_t textStreamSize, size_t binaryStreamSize);

    // Reserves the seven blocks, all free. Called once, first of all, by the
    // program entry; later calls do nothing. Returns 0, or -1 when the blocks
    // cannot be reserved (the pool then serves nothing).
    static int Init();
    static bool IsInitialised();

    // The first free block of the size's range, marked used; null when `size`
    // is no pool size or the range is all in use. Runs Init when nothing did.
    static void* Take(size_t size);

    // Frees the block `pointer` names; anything else is ignored. Returns true
    // when `pointer` is a pool block.
    static bool Release(void* pointer);

    // True for the sizes the pool serves.
    static bool IsPoolSize(size_t size);

    // The address of block `index` (0..6), null before Init.
    static void* GetBlock(int index);
};

// Allocator of the program's standard containers: constructs and destroys
// elements only at addresses it has checked. A null address is a fatal
// "ErrorMemoryAlloc" (construct) or "ErrorMemoryFree" (destroy) report;
// without a log facility the element is skipped.
template <typename T>
class allocator {
public:
    using value_type = T;

    allocator() noexcept = default;
    template <typename U>
    allocator(const allocator<U>&) noexcept
    {}

    T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* pointer, size_t n) noexcept { std::allocator<T>().deallocate(pointer, n); }

    template <typename U, typename... Args>
    void construct(U* address, Args&&... args)
    {
        if (!address) {
            TVK_REPORT("ErrorMemoryAlloc");
            return;
        }
        ::new (static_cast<void*>(address)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    void destroy(U* address)
    {
        if (!address) {
            TVK_REPORT("ErrorMemoryFree");
            return;
        }
        address->~U();
    }

    template <typename U>
    bool operator==(const allocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace tvk

// Accounted allocation at this call site, with `text` naming the allocating function.
#define TVK_ALLOC(size, text) ::tvk::Alloc((size), __FILE__, (text), __LINE__)
