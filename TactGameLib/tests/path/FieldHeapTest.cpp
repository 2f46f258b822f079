// The open list: ties between equal keys, the order of pops and the rise
// after a cost fell.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldHeap.h"

namespace {

// Named cells with their keys (searchEstimate 0).
struct SCells {
    explicit SCells(const std::vector<int>& keys)
    {
        for (const int key : keys) {
            cells.emplace_back();
            cells.back().searchCost = key;
            cells.back().searchEstimate = 0;
        }
    }
    // The cells' positions in `keys` as they come out of the heap.
    std::vector<int> PopAll(FieldHeap& heap)
    {
        std::vector<int> order;
        while (Field* cell = heap.Pop()) {
            EXPECT_EQ(cell->heapIndex, -1);
            for (size_t i = 0; i < cells.size(); ++i)
                if (&cells[i] == cell) order.push_back(static_cast<int>(i));
        }
        return order;
    }
    std::deque<Field> cells;  // stable addresses
};

TEST(FieldHeapTest, TiesAndOrderOfPops)
{
    struct SCase {
        const char* what;
        std::vector<int> keys;   // pushed in this order
        std::vector<int> order;  // the pushed cells' indices as they pop
    };
    const SCase cases[] = {
        {"a newcomer passes older entries of its key", {5, 5, 5}, {2, 0, 1}},
        {"the right child wins a tie while sinking", {1, 3, 3, 9}, {0, 2, 1, 3}},
        {"with only a left child, a sinking entry gives way to an equal one", {1, 4, 4}, {0, 1, 2}},
        {"smallest first", {7, 3, 9, 1, 5}, {3, 1, 4, 0, 2}},
    };
    for (const SCase& c : cases) {
        SCells cells(c.keys);
        FieldHeap heap;
        heap.Init(static_cast<uint32_t>(c.keys.size()));
        for (Field& cell : cells.cells) EXPECT_TRUE(heap.Push(&cell)) << c.what;
        EXPECT_EQ(cells.PopAll(heap), c.order) << c.what;
    }
}

TEST(FieldHeapTest, UpdateRisesOnlyPastLargerKeys)
{
    SCells cells({5, 6, 7, 6});
    FieldHeap heap;
    heap.Init(4);
    for (Field& cell : cells.cells) heap.Push(&cell);
    cells.cells[2].searchCost = 1;
    heap.Update(&cells.cells[2]);
    for (uint32_t slot = 1; slot < heap.Top(); ++slot) EXPECT_EQ(heap.At(slot)->heapIndex, static_cast<int>(slot));
    EXPECT_EQ(heap.Pop(), &cells.cells[2]);
    // Lowered to the key of the entry above it: it stays below that entry.
    cells.cells[1].searchCost = 5;
    heap.Update(&cells.cells[1]);
    EXPECT_EQ(heap.Pop(), &cells.cells[0]);
    EXPECT_EQ(heap.Pop(), &cells.cells[1]);
    EXPECT_EQ(heap.Pop(), &cells.cells[3]);
}

TEST(FieldHeapTest, FullEmptyAndFreed)
{
    SCells cells({1, 2, 3});
    FieldHeap heap;
    EXPECT_FALSE(heap.Push(&cells.cells[0])) << "no storage";
    EXPECT_EQ(heap.Pop(), nullptr);
    heap.Init(2);
    EXPECT_TRUE(heap.Push(&cells.cells[0]));
    EXPECT_TRUE(heap.Push(&cells.cells[1]));
    EXPECT_FALSE(heap.Push(&cells.cells[2])) << "room for two";
    EXPECT_EQ(cells.cells[2].heapIndex, -1);
    EXPECT_EQ(heap.Pop(), &cells.cells[0]);
    EXPECT_EQ(heap.Pop(), &cells.cells[1]);
    EXPECT_EQ(heap.Pop(), nullptr);
    heap.Free();
    EXPECT_EQ(heap.Capacity(), 0u);
    EXPECT_FALSE(heap.Push(&cells.cells[0]));
}

}  // namespace
