#include "tvk/alloc.h"

#include <atomic>
#include <cstdlib>

namespace tvk {
namespace {

// The table is built on the first filing and keyed by size through an
// open-addressed index, so filing costs a hash probe and a walk over the
// sites of one size rather than a walk over every size seen. Buckets are
// claimed in order, as a linear table would claim them.
constexpr uint32_t kIndexSize = kAllocBucketLimit * 2;  // power of two, at most half full
constexpr uint32_t kFirstSiteCapacity = 4;

SAllocBucket* buckets = nullptr;
uint16_t* bucketIndex = nullptr;  // bucket number + 1; 0 is an empty slot
uint32_t bucketsClaimed = 0;

// Filing may come from any thread and the table grows, so one short lock
// guards it; an uncontended spin costs one atomic exchange.
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;

struct SpinGuard {
    SpinGuard()
    {
        while (tableLock.test_and_set(std::memory_order_acquire))
            tableLock.wait(true, std::memory_order_relaxed);
    }
    ~SpinGuard()
    {
        tableLock.clear(std::memory_order_release);
        tableLock.notify_one();
    }
};

uint32_t HashSize(uint32_t size)
{
    return (size * 2654435761u) >> 17;  // 15 bits for the 32,768 index slots
}

bool BuildTable()
{
    if (buckets)
        return true;
    buckets = static_cast<SAllocBucket*>(std::calloc(kAllocBucketLimit, sizeof(SAllocBucket)));
    bucketIndex = static_cast<uint16_t*>(std::calloc(kIndexSize, sizeof(uint16_t)));
    if (buckets && bucketIndex)
        return true;
    std::free(buckets);
    std::free(bucketIndex);
    buckets = nullptr;
    bucketIndex = nullptr;
    return false;
}

// The index slot that holds `size`, or the empty slot where it belongs.
uint32_t FindSlot(uint32_t size)
{
    uint32_t slot = HashSize(size);
    while (bucketIndex[slot] && buckets[bucketIndex[slot] - 1].size != size)
        slot = (slot + 1) & (kIndexSize - 1);
    return slot;
}

void FileSite(SAllocBucket& bucket, const char* file, const char* text, int line)
{
    for (uint32_t i = 0; i < bucket.siteCount; ++i) {
        SAllocSite& site = bucket.sites[i];
        if (site.text == text && site.file == file && site.line == line) {
            ++site.count;
            return;
        }
    }
    if (bucket.siteCount == kAllocSiteLimit)
        return;
    if (bucket.siteCount == bucket.siteCapacity) {
        const uint32_t capacity = bucket.siteCapacity ? bucket.siteCapacity * 2 : kFirstSiteCapacity;
        void* grown = std::realloc(bucket.sites, capacity * sizeof(SAllocSite));
        if (!grown)
            return;  // detail is lost, allocation goes on
        bucket.sites = static_cast<SAllocSite*>(grown);
        bucket.siteCapacity = capacity;
    }
    bucket.sites[bucket.siteCount++] = SAllocSite{file, text, line, 1};
}

// Record 0 of a bucket, creating it when the bucket has none.
void SetFirstSite(SAllocBucket& bucket, const char* file, const char* text, int line)
{
    if (bucket.siteCount == 0) {
        FileSite(bucket, file, text, line);
        return;
    }
    bucket.sites[0] = SAllocSite{file, text, line, 1};
}

}  // namespace

void CountAllocation(size_t requestSize, const char* file, const char* text, int line)
{
    if (requestSize > UINT32_MAX)
        return;
    const uint32_t size = static_cast<uint32_t>(requestSize);
    SpinGuard guard;
    if (!BuildTable())
        return;
    if (size == 0) {
        // A free bucket has size 0, so a 0-byte request is counted in the
        // next free bucket without claiming it; the size that claims that
        // bucket later overwrites record 0 and keeps the total.
        if (bucketsClaimed < kAllocBucketLimit) {
            SAllocBucket& bucket = buckets[bucketsClaimed];
            ++bucket.total;
            SetFirstSite(bucket, file, text, line);
        }
        return;
    }
    const uint32_t slot = FindSlot(size);
    if (bucketIndex[slot]) {
        SAllocBucket& bucket = buckets[bucketIndex[slot] - 1];
        ++bucket.total;
        FileSite(bucket, file, text, line);
        return;
    }
    if (bucketsClaimed == kAllocBucketLimit)
        return;  // every bucket holds another size
    SAllocBucket& bucket = buckets[bucketsClaimed];
    bucketIndex[slot] = static_cast<uint16_t>(++bucketsClaimed);
    bucket.size = size;
    ++bucket.total;
    SetFirstSite(bucket, file, text, line);
}

const SAllocBucket* FindAllocationBucket(uint32_t size)
{
    SpinGuard guard;
    if (!buckets)
        return nullptr;
    if (size == 0)
        return bucketsClaimed < kAllocBucketLimit && buckets[bucketsClaimed].total ? &buckets[bucketsClaimed] : nullptr;
    const uint32_t slot = FindSlot(size);
    return bucketIndex[slot] ? &buckets[bucketIndex[slot] - 1] : nullptr;
}

}  // namespace tvk
