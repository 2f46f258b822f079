/*
 * Checks three layers of allocation against each other: the pool of fixed blocks, the per-size
 * allocation counts, and the allocator handed to standard containers. The pool test learns the
 * block addresses after Init and then compares what Take returns with them by index. Pool and
 * counts are state of the whole process, so blocks are given back at the end and the counting
 * tests use odd sizes of their own.
 */
#include "tvk/alloc.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// Both stream sizes draw on the same blocks, 0 to 4, while the small size has blocks 5 and 6 to
// itself.
constexpr size_t kText = 393512;
constexpr size_t kBinary = 393540;
constexpr size_t kSmall = 131072;

// In a build without the pool the one test that calls this is skipped, hence the attribute against
// an unused warning.
[[maybe_unused]] void* Take(size_t size) { return tvk::Allocate(size, __FILE__, "AllocTest", __LINE__); }

TEST(BufferPool, RangesAndReuse)
{
#ifdef TVK_NO_BLOCK_POOL
    GTEST_SKIP() << "no block pool in this build";
#else
    ASSERT_EQ(tvk::CBufferPool::Init(), 0);
    void* block[7];
    for (int i = 0; i < 7; ++i) block[i] = tvk::CBufferPool::GetBlock(i);

    // Two text-stream requests and one binary-stream request take 0, 1, 2.
    void* taken[5] = {Take(kText), Take(kText), Take(kBinary), Take(kBinary), Take(kText)};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(taken[i], block[i]) << i;
    // With all five stream blocks out, a pool size gives null and does not fall back to the heap.
    EXPECT_EQ(Take(kText), nullptr);
    EXPECT_EQ(Take(kBinary), nullptr);

    // The lowest free block comes back first; operator delete hands it to the pool.
    ::operator delete(taken[1]);
    EXPECT_EQ(Take(kBinary), block[1]);

    // The small range never reaches into the stream blocks.
    void* small[2] = {Take(kSmall), Take(kSmall)};
    EXPECT_EQ(small[0], block[5]);
    EXPECT_EQ(small[1], block[6]);
    ::operator delete(taken[3]);
    // Block 3 is free at this point, so null here shows that the two ranges are kept apart.
    EXPECT_EQ(Take(kSmall), nullptr);
    void* heap = Take(kSmall + 1);  // any other size is the heap's
    EXPECT_NE(heap, nullptr);
    std::free(heap);

    ::operator delete(nullptr);
    // Block 1 was handed out twice and is listed once; taken[3] went back earlier and must not be
    // released again.
    for (void* pointer : {taken[0], block[1], taken[2], taken[4], small[0], small[1]}) ::operator delete(pointer);
    // The order of release leaves no trace: the blocks are handed out from the lowest index again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Take(kText), block[i]);
    for (int i = 0; i < 5; ++i) ::operator delete(block[i]);
    EXPECT_EQ(tvk::CBufferPool::SetStreamSizes(100, 200), -1);  // too late once the blocks exist
#endif
}

TEST(AllocStats, FilingBySizeAndSite)
{
    static const char file[] = "a.cpp";
    static const char sameText[] = "a.cpp";  // equal text, other storage
    const char* text = "Owner::Load";

    tvk::CountAllocation(777001, file, text, 10);
    tvk::CountAllocation(777001, file, text, 10);
    tvk::CountAllocation(777001, sameText, text, 10);
    // Three calls make two sites, because a site is told apart by the address of its file name and
    // not by its text.
    const tvk::SAllocBucket* bucket = tvk::FindAllocationBucket(777001);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->total, 3u);
    ASSERT_EQ(bucket->siteCount, 2u);
    EXPECT_EQ(bucket->sites[0].count, 2u);
    EXPECT_EQ(bucket->sites[0].line, 10);
    EXPECT_EQ(bucket->sites[1].file, sameText);

    // The 513th site of a size raises the total only.
    for (int line = 0; line < 513; ++line) tvk::CountAllocation(777002, file, text, line);
    bucket = tvk::FindAllocationBucket(777002);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->total, 513u);
    EXPECT_EQ(bucket->siteCount, tvk::kAllocSiteLimit);
    EXPECT_EQ(bucket->sites[511].line, 511);

    EXPECT_EQ(tvk::FindAllocationBucket(777003), nullptr);
}

TEST(AllocStats, AllocateFilesOtherSizesAndFreeReleases)
{
    void* buffer = tvk::Allocate(555001, "f", "t", 1);
    ASSERT_NE(buffer, nullptr);
    std::free(buffer);
    ASSERT_NE(tvk::FindAllocationBucket(555001), nullptr);
    EXPECT_EQ(tvk::FindAllocationBucket(kSmall), nullptr);  // pool sizes are not filed
}

TEST(Allocator, ServesStandardContainers)
{
    std::vector<std::string, tvk::allocator<std::string>> names(3, "x");
    names.push_back("y");
    // A list allocates nodes and not plain ints, so the allocator has to work when rebound to
    // another type.
    std::list<int, tvk::allocator<int>> numbers{1, 2, 3};
    numbers.push_front(0);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names[3], "y");
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_EQ(numbers.size(), 4u);
}

}  // namespace
