#include "jrxkit/core/memory/RegionHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using jrx::CRegionHeap;

constexpr size_t kStep = size_t(2) << 20;  // the commit step

uintptr_t At(const void* block) { return reinterpret_cast<uintptr_t>(block); }

TEST(RegionHeap, ClassesAreTightAndCoverEverySize)
{
    struct SCase {
        size_t bytes;
        size_t classBytes;
    };
    const SCase cases[] = {{0, 64},      {1, 64},          {64, 64},         {65, 128},
                           {4095, 4096}, {4096, 4096},     {4097, 4608},     {8192, 8192},
                           {8193, 9216}, {100000, 106496}, {262143, 262144}, {262144, 262144}};
    for (const SCase& c : cases)
        EXPECT_EQ(CRegionHeap::ClassBytes(CRegionHeap::ClassOf(c.bytes)), c.classBytes) << c.bytes;
    // Every size gets the smallest class that holds it, and the classes run
    // up to the largest block without a gap.
    EXPECT_EQ(CRegionHeap::ClassOf(CRegionHeap::kMaxBlock), CRegionHeap::kClassCount - 1);
    for (size_t bytes = 1; bytes <= CRegionHeap::kMaxBlock; ++bytes) {
        const size_t sizeClass = CRegionHeap::ClassOf(bytes);
        ASSERT_GE(CRegionHeap::ClassBytes(sizeClass), bytes);
        if (sizeClass > 0) {
            ASSERT_LT(CRegionHeap::ClassBytes(sizeClass - 1), bytes);
        }
        ASSERT_EQ(CRegionHeap::ClassBytes(sizeClass) % CRegionHeap::kAlign, 0u);
    }
}

TEST(RegionHeap, BlocksFollowOneAnotherAndFreedOnesServeTheirClass)
{
    CRegionHeap heap(kStep * 2);
    void* a = heap.Allocate(100);  // class of 128 bytes
    void* b = heap.Allocate(1000);
    void* c = heap.Allocate(64);
    ASSERT_TRUE(heap.Contains(a) && heap.Contains(b) && heap.Contains(c));
    EXPECT_EQ(At(a) % CRegionHeap::kAlign, 0u);
    EXPECT_EQ(At(b), At(a) + 128);
    EXPECT_EQ(At(c), At(b) + 1024);
    EXPECT_EQ(heap.GetUsedBytes(), 128u + 1024u + 64u);
    EXPECT_EQ(heap.GetCommittedBytes(), kStep);
    std::memset(a, 1, 100);
    std::memset(b, 2, 1000);
    std::memset(c, 3, 64);

    heap.Free(b, 1000);
    heap.Free(a, 100);
    // Another size of the same class takes the last block freed; other
    // classes come from the front.
    EXPECT_EQ(heap.Allocate(120), a);
    void* d = heap.Allocate(2000);
    EXPECT_EQ(At(d), At(c) + 64);
    EXPECT_EQ(heap.Allocate(961), b);
    heap.Free(nullptr, 10);
}

TEST(RegionHeap, LargeBlocksAndAFullRangeFallBackToTheHeap)
{
    CRegionHeap heap(kStep);
    void* large = heap.Allocate(CRegionHeap::kMaxBlock + 1);
    EXPECT_FALSE(heap.Contains(large));
    std::memset(large, 0, CRegionHeap::kMaxBlock + 1);

    // Eight blocks of the largest class fill the 2 MiB range; the ninth
    // comes from operator new, and every one of them can be freed.
    std::vector<void*> blocks;
    for (int i = 0; i < 9; ++i) blocks.push_back(heap.Allocate(CRegionHeap::kMaxBlock));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(heap.Contains(blocks[size_t(i)])) << i;
    EXPECT_FALSE(heap.Contains(blocks[8]));
    std::memset(blocks[8], 0, CRegionHeap::kMaxBlock);
    EXPECT_EQ(heap.GetCommittedBytes(), kStep);
    for (void* block : blocks) heap.Free(block, CRegionHeap::kMaxBlock);
    heap.Free(large, CRegionHeap::kMaxBlock + 1);

    // Without a range nothing is in it.
    CRegionHeap none(0);
    void* block = none.Allocate(32);
    EXPECT_FALSE(none.Contains(block));
    EXPECT_EQ(At(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
    none.Free(block, 32);
}

TEST(RegionHeap, RangeIsCommittedAsItFills)
{
    CRegionHeap heap(kStep * 3);
    std::vector<void*> blocks;
    // A little over one step: the second is opened, the third not yet.
    for (size_t used = 0; used <= kStep; used += CRegionHeap::kMaxBlock)
        blocks.push_back(heap.Allocate(CRegionHeap::kMaxBlock));
    EXPECT_EQ(heap.GetCommittedBytes(), kStep * 2);
    for (void* block : blocks) {
        ASSERT_TRUE(heap.Contains(block));
        std::memset(block, 7, CRegionHeap::kMaxBlock);
    }
}

TEST(RegionHeap, ThreadsNeverShareABlock)
{
    CRegionHeap heap(kStep * 8);
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::vector<int> faults(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&heap, &faults, t] {
            struct SLive {
                uint8_t* block;
                size_t bytes;
            };
            std::vector<SLive> live;
            const auto check = [&] {
                // Whatever the other threads did, this thread's bytes are
                // still its own.
                for (const SLive& mine : live)
                    if (mine.block[0] != t + 1 || mine.block[mine.bytes - 1] != t + 1) ++faults[size_t(t)];
            };
            for (int round = 0; round < 2000; ++round) {
                const size_t bytes = size_t(64 + (round % 7) * 200);
                auto* block = static_cast<uint8_t*>(heap.Allocate(bytes));
                std::memset(block, t + 1, bytes);
                live.push_back({block, bytes});
                if (round % 3 == 2) {
                    check();
                    heap.Free(live[live.size() - 3].block, live[live.size() - 3].bytes);
                    live.erase(live.end() - 3);
                }
            }
            check();
            for (const SLive& mine : live) heap.Free(mine.block, mine.bytes);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[size_t(t)], 0) << t;
}

}  // namespace
