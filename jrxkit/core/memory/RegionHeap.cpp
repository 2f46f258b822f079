/*
 * Serves small blocks from one reserved address range and passes the rest to operator new.
 * Allocate rounds a request up to a size class, reuses a block from that class's free list, and
 * otherwise lets TakeFresh cut one from the unused end of the range, making pages accessible as it
 * advances. Free puts range blocks back on their list. One mutex guards the lists and both
 * counters, which keep used <= committed <= reserved.
 */
#include "jrxkit/core/memory/RegionHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>

namespace jrx {

namespace {

// Every class is whole cache lines, so that every block keeps the alignment.
constexpr size_t kLineBytes = CRegionHeap::kAlign;
constexpr size_t kLineClasses = 64;  // a line apart, up to 4 KiB
constexpr size_t kStepsPerDoubling = 8;
constexpr size_t kFirstDoubling = 12;  // 4 KiB
static_assert(size_t(1) << kFirstDoubling == kLineClasses * kLineBytes);
static_assert(CRegionHeap::kClassCount ==
              kLineClasses + (std::bit_width(CRegionHeap::kMaxBlock) - 1 - kFirstDoubling) * kStepsPerDoubling);

}  // namespace

size_t CRegionHeap::ClassOf(size_t bytes)
{
    if (bytes <= kLineClasses * kLineBytes) return bytes == 0 ? 0 : (bytes - 1) / kLineBytes;
    // In (2^k, 2^(k+1)]: eight classes of 2^(k-3) bytes each.
    const size_t k = size_t(std::bit_width(bytes - 1)) - 1;
    // For 5000 bytes k is 12 and the step 512, so the index is 903 / 512 = 1 and the class 65,
    // whose blocks ClassBytes gives as 4096 + 2 * 512 = 5120.
    const size_t step = size_t(1) << (k - 3);
    const size_t index = (bytes - (size_t(1) << k) - 1) / step;
    return kLineClasses + (k - kFirstDoubling) * kStepsPerDoubling + index;
}

size_t CRegionHeap::ClassBytes(size_t sizeClass)
{
    if (sizeClass < kLineClasses) return (sizeClass + 1) * kLineBytes;
    const size_t k = kFirstDoubling + (sizeClass - kLineClasses) / kStepsPerDoubling;
    const size_t index = (sizeClass - kLineClasses) % kStepsPerDoubling;
    return (size_t(1) << k) + (index + 1) * (size_t(1) << (k - 3));
}

CRegionHeap::CRegionHeap(size_t reserveBytes)
{
    if (reserveBytes == 0) return;
    const size_t wanted = (reserveBytes + kCommitStep - 1) / kCommitStep * kCommitStep;
    // Addresses only: nothing is committed (nor counted against the
    // system's commit limit) before mprotect opens it.
    const size_t bytes = wanted + kCommitStep;
    void* mapped = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // Returns before `reserved` is set; Allocate tests that value and goes to operator new when it
    // is 0.
    if (mapped == MAP_FAILED) return;
    mapping = static_cast<std::byte*>(mapped);
    mappedBytes = bytes;
    // Huge pages need the range aligned to one.
    const uintptr_t at = reinterpret_cast<uintptr_t>(mapped);
    // Rounding up skips less than one commit step, which the extra step in the mapping covers, so
    // `wanted` bytes always remain after `base`.
    base = reinterpret_cast<std::byte*>((at + kCommitStep - 1) / kCommitStep * kCommitStep);
    reserved = wanted;
}

CRegionHeap::~CRegionHeap()
{
    if (mapping) munmap(mapping, mappedBytes);
}

void* CRegionHeap::TakeFresh(size_t bytes)
{
    // The caller must hold the lock. Subtracting, rather than adding to `used`, cannot wrap around
    // because `used` never exceeds `reserved`.
    if (bytes > reserved - used) return nullptr;
    if (used + bytes > committed) {
        const size_t upTo = std::min(reserved, (used + bytes + kCommitStep - 1) / kCommitStep * kCommitStep);
        std::byte* const from = base + committed;
        // On failure neither counter has moved, so the heap stays consistent and Allocate falls
        // back to operator new.
        if (mprotect(from, upTo - committed, PROT_READ | PROT_WRITE) != 0) return nullptr;
        // Advice only: without huge pages the range works the same.
        madvise(from, upTo - committed, MADV_HUGEPAGE);
        committed = upTo;
    }
    void* block = base + used;
    used += bytes;
    return block;
}

void* CRegionHeap::Allocate(size_t bytes)
{
    if (bytes <= kMaxBlock && reserved != 0) {
        const size_t sizeClass = ClassOf(bytes);
        std::lock_guard<std::mutex> guard(lock);
        if (SFreeBlock* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = block->next;
            return block;
        }
        if (void* fresh = TakeFresh(ClassBytes(sizeClass))) return fresh;
    }
    return ::operator new(bytes);
}

void CRegionHeap::Free(void* block, size_t bytes) noexcept
{
    if (!block) return;
    if (!Contains(block)) {
        ::operator delete(block);
        return;
    }
    auto* entry = static_cast<SFreeBlock*>(block);
    // `bytes` must fall in the same class as the size allocated: a 100-byte request gets 128
    // bytes, and freeing it as 200 would list it among the 256-byte blocks.
    const size_t sizeClass = ClassOf(bytes);
    std::lock_guard<std::mutex> guard(lock);
    // The link is written into the freed block itself, overwriting its first bytes.
    entry->next = freeLists[sizeClass];
    freeLists[sizeClass] = entry;
}

size_t CRegionHeap::GetUsedBytes() const
{
    std::lock_guard<std::mutex> guard(lock);
    // Blocks waiting on the free lists are still included, since Free does not lower the count.
    return used;
}

size_t CRegionHeap::GetCommittedBytes() const
{
    std::lock_guard<std::mutex> guard(lock);
    return committed;
}

}  // namespace jrx
