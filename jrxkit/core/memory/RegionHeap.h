#pragma once
// CRegionHeap: a heap of its own for small blocks that are made by the
// thousand and then walked in the order they were made (the vertex arrays,
// objects and group tables of meshes). It reserves one range of addresses
// up front and hands blocks out front to back, so that blocks made one
// after another lie one after another: a long text's thousands of meshes
// are then written and read as a few streams the processor fetches ahead,
// rather than as a few hundred bytes on each of thousands of heap pages
// shared with everything else. The range is committed as it fills, in huge
// pages where the system gives them.
//
// Sizes are rounded up to classes: multiples of 64 bytes up to 4 KiB, then
// eight steps per doubling up to kMaxBlock. A freed block goes on its
// class's list and serves the next request of that class; memory is never
// given back to the system. Blocks larger than kMaxBlock, and every block
// once the range is used up (or when it could not be reserved), come from
// plain operator new, at its alignment only: the system allocator maps
// fresh pages for large aligned requests far more often (a mesh read from
// a file took a third longer). Free tells them apart by their address.
// Thread-safe.
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace jrx {

class CRegionHeap {
public:
    // Every block starts on a cache line.
    static constexpr size_t kAlign = 64;
    static constexpr size_t kMaxBlock = size_t(256) << 10;
    static constexpr size_t kClassCount = 64 + 6 * 8;

    // Reserves `reserveBytes` of addresses (rounded up to whole commit
    // steps); 0 reserves nothing, so that every block comes from operator
    // new.
    explicit CRegionHeap(size_t reserveBytes);
    ~CRegionHeap();
    CRegionHeap(const CRegionHeap&) = delete;
    CRegionHeap& operator=(const CRegionHeap&) = delete;

    // A block of at least `bytes` (0 counts as 1), aligned to kAlign inside
    // the range and to operator new's alignment outside it; throws
    // std::bad_alloc as operator new does.
    void* Allocate(size_t bytes);
    // Gives back a block Allocate made for `bytes`; null is ignored.
    void Free(void* block, size_t bytes) noexcept;
    // Whether `block` lies in the reserved range.
    bool Contains(const void* block) const
    {
        const auto at = reinterpret_cast<uintptr_t>(block);
        return at - reinterpret_cast<uintptr_t>(base) < reserved;
    }
    // The bytes of the range handed out so far, free or not, and committed.
    size_t GetUsedBytes() const;
    size_t GetCommittedBytes() const;

    // The class of a request of `bytes` (1..kMaxBlock), and the bytes of a
    // block of class `sizeClass`.
    static size_t ClassOf(size_t bytes);
    static size_t ClassBytes(size_t sizeClass);

private:
    // Freed blocks hold the next one of their class.
    struct SFreeBlock {
        SFreeBlock* next;
    };
    // The range is committed in steps of a huge page.
    static constexpr size_t kCommitStep = size_t(2) << 20;

    // A block of `bytes` past the last one handed out, or null when the
    // range cannot hold it. Under the lock.
    void* TakeFresh(size_t bytes);

    mutable std::mutex lock;
    std::byte* base = nullptr;  // the reserved range, kCommitStep-aligned
    size_t reserved = 0;
    size_t used = 0;               // handed out from the front
    size_t committed = 0;          // readable and writable from the front
    std::byte* mapping = nullptr;  // as mapped, before aligning
    size_t mappedBytes = 0;
    SFreeBlock* freeLists[kClassCount] = {};
};

}  // namespace jrx
