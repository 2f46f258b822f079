#include "tvk/alloc.h"

#include "tvk/memory/PoolSizes.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tvk {
namespace {

// The table is built on the first filing and keyed by size through an
// open-addressed index, so filing costs a hash probe and a walk over the
// sites of one size rather than a walk over every size seen. Buckets are
// claimed in order, as a linear table would claim them.
//
// Filing a site seen before takes no lock: its counters are bumped with
// plain atomic loads and stores, so two threads racing may lose an update,
// which only falsifies a counter. Claiming a bucket or adding a site takes
// the lock. Site arrays outgrown are left in place rather than freed, since
// a thread without the lock may still be reading one; the waste is bounded
// by the 512 sites of a bucket.
constexpr uint32_t kIndexSize = kAllocBucketLimit * 2;  // a power of two, at most half full
constexpr uint32_t kFirstSiteCapacity = 4;

std::atomic<SAllocBucket*> buckets{nullptr};
std::atomic<uint16_t*> bucketIndex{nullptr};  // bucket number + 1; 0 is an empty slot
uint32_t bucketsClaimed = 0;                  // under tableMutex
std::mutex tableMutex;

// Outgrown site arrays, kept (and reachable) for the readers without the lock.
struct SRetiredSites {
    SAllocSite* sites;
    SRetiredSites* next;
};
SRetiredSites* retiredSites = nullptr;  // under tableMutex

void Retire(SAllocSite* sites)
{
    if (!sites) return;
    auto* node = static_cast<SRetiredSites*>(std::malloc(sizeof(SRetiredSites)));
    if (!node) return;  // left unreachable; only memory is lost
    *node = SRetiredSites{sites, retiredSites};
    retiredSites = node;
}

template <typename T>
T Load(T& value)
{
    return std::atomic_ref<T>(value).load(std::memory_order_acquire);
}

template <typename T>
void Store(T& value, T newValue)
{
    std::atomic_ref<T>(value).store(newValue, std::memory_order_release);
}

void Bump(uint32_t& counter)
{
    std::atomic_ref<uint32_t> ref(counter);
    ref.store(ref.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

uint32_t HashSize(uint32_t size)
{
    return (size * 2654435761u) >> 17;  // 15 bits for the 32,768 index slots
}

// The bucket of `size`, or null; `slotOut` gets its index slot or the empty
// slot where it belongs.
SAllocBucket* FindBucket(SAllocBucket* table, uint16_t* index, uint32_t size, uint32_t* slotOut)
{
    uint32_t slot = HashSize(size);
    for (;;) {
        const uint16_t entry = Load(index[slot]);
        if (!entry) break;
        SAllocBucket* bucket = &table[entry - 1];
        if (bucket->size == size) {
            if (slotOut) *slotOut = slot;
            return bucket;
        }
        slot = (slot + 1) & (kIndexSize - 1);
    }
    if (slotOut) *slotOut = slot;
    return nullptr;
}

// Counts a site already on record; false when the bucket has no such site.
bool BumpKnownSite(SAllocBucket& bucket, const char* file, const char* text, int line)
{
    const uint32_t count = Load(bucket.siteCount);
    SAllocSite* const sites = Load(bucket.sites);
    for (uint32_t i = 0; i < count; ++i) {
        SAllocSite& site = sites[i];
        if (site.text == text && site.file == file && site.line == line) {
            Bump(site.count);
            return true;
        }
    }
    return false;
}

// Under the lock: a new site record, when the bucket has room.
void AddSite(SAllocBucket& bucket, const char* file, const char* text, int line)
{
    if (bucket.siteCount == kAllocSiteLimit) return;
    if (bucket.siteCount == bucket.siteCapacity) {
        const uint32_t capacity = bucket.siteCapacity ? bucket.siteCapacity * 2 : kFirstSiteCapacity;
        SAllocSite* grown = static_cast<SAllocSite*>(std::malloc(capacity * sizeof(SAllocSite)));
        if (!grown) return;  // detail is lost, allocation goes on
        if (bucket.siteCount) std::memcpy(grown, bucket.sites, bucket.siteCount * sizeof(SAllocSite));
        Retire(bucket.sites);
        Store(bucket.sites, grown);
        bucket.siteCapacity = capacity;
    }
    bucket.sites[bucket.siteCount] = SAllocSite{file, text, line, 1};
    Store(bucket.siteCount, bucket.siteCount + 1);
}

// Under the lock: record 0 becomes this site, created when the bucket has none.
void SetFirstSite(SAllocBucket& bucket, const char* file, const char* text, int line)
{
    if (bucket.siteCount == 0)
        AddSite(bucket, file, text, line);
    else
        bucket.sites[0] = SAllocSite{file, text, line, 1};
}

bool BuildTable()
{
    if (buckets.load(std::memory_order_relaxed)) return true;
    auto* table = static_cast<SAllocBucket*>(std::calloc(kAllocBucketLimit, sizeof(SAllocBucket)));
    auto* index = static_cast<uint16_t*>(std::calloc(kIndexSize, sizeof(uint16_t)));
    if (!table || !index) {
        std::free(table);
        std::free(index);
        return false;
    }
    bucketIndex.store(index, std::memory_order_release);
    buckets.store(table, std::memory_order_release);
    return true;
}

// Kept out of line so the lock-free path needs no stack frame.
[[gnu::noinline]] void FileUnderLock(uint32_t size, const char* file, const char* text, int line)
{
    std::lock_guard<std::mutex> guard(tableMutex);
    if (!BuildTable()) return;
    SAllocBucket* const table = buckets.load(std::memory_order_relaxed);
    uint16_t* const index = bucketIndex.load(std::memory_order_relaxed);
    if (size == 0) {
        // A free bucket has size 0, so a 0-byte request is counted in the
        // next free bucket without claiming it; the size that claims that
        // bucket later overwrites record 0 and keeps the total.
        if (bucketsClaimed < kAllocBucketLimit) {
            SAllocBucket& bucket = table[bucketsClaimed];
            Bump(bucket.total);
            SetFirstSite(bucket, file, text, line);
        }
        return;
    }
    uint32_t slot = 0;
    if (SAllocBucket* bucket = FindBucket(table, index, size, &slot)) {
        Bump(bucket->total);
        if (!BumpKnownSite(*bucket, file, text, line)) AddSite(*bucket, file, text, line);
        return;
    }
    if (bucketsClaimed == kAllocBucketLimit) return;  // every bucket holds another size
    SAllocBucket& bucket = table[bucketsClaimed++];
    bucket.size = size;
    Bump(bucket.total);
    SetFirstSite(bucket, file, text, line);
    Store(index[slot], static_cast<uint16_t>(bucketsClaimed));  // publishes the bucket
}

}  // namespace

void CountAllocation(size_t requestSize, const char* file, const char* text, int line)
{
    if (requestSize > UINT32_MAX) return;
    const uint32_t size = static_cast<uint32_t>(requestSize);
    SAllocBucket* const table = buckets.load(std::memory_order_acquire);
    if (table && size != 0) {
        SAllocBucket* bucket = FindBucket(table, bucketIndex.load(std::memory_order_acquire), size, nullptr);
        if (bucket && BumpKnownSite(*bucket, file, text, line)) {
            Bump(bucket->total);
            return;
        }
    }
    FileUnderLock(size, file, text, line);
}

const SAllocBucket* FindAllocationBucket(uint32_t size)
{
    std::lock_guard<std::mutex> guard(tableMutex);
    SAllocBucket* const table = buckets.load(std::memory_order_relaxed);
    if (!table) return nullptr;
    if (size == 0)
        return bucketsClaimed < kAllocBucketLimit && table[bucketsClaimed].total ? &table[bucketsClaimed] : nullptr;
    return FindBucket(table, bucketIndex.load(std::memory_order_relaxed), size, nullptr);
}

void* Allocate(size_t size, const char* file, const char* text, int line)
{
    if (detail::IsPoolSize(size)) {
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
    if (!buffer) TVK_REPORT("ErrorMemoryAlloc: %u\n", static_cast<unsigned>(size));
    return buffer;
}

void* AllocArray(size_t size, const char* file, const char* text, int line)
{
    void* buffer = Allocate(size, file, text, line);
    if (!buffer) TVK_REPORT("ErrorMemoryAlloc");
    return buffer;
}

}  // namespace tvk
