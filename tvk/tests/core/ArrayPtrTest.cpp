/*
 * Checks the slot table for pointers: where Add places a pointer, what Resize keeps, and what
 * iteration visits. Slots keep their index while the table changes around them, and a used count
 * follows each Add, Set and Detach. The pointers lead to local variables, so these tests rely on
 * the table leaving the pointed-to objects alone.
 */
#include "tvk/array_ptr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ArrayPtr, AddReusesFirstEmptySlot)
{
    int a = 0, b = 1, c = 2, d = 3;
    tvk::CArrayPtr<int> array(4);
    EXPECT_EQ(array.Add(&a).index, 0u);
    EXPECT_EQ(array.Add(&b).index, 1u);
    const auto third = array.Add(&c);
    EXPECT_EQ(third.index, 2u);
    EXPECT_EQ(array.IndexOf(third), 2u);
    EXPECT_EQ(array.Detach(1), &b);
    EXPECT_EQ(array.GetUsedCount(), 2u);
    // Slot 1 was emptied by Detach, so it is taken before the untouched slot 3.
    EXPECT_EQ(array.Add(&d).index, 1u);
    EXPECT_EQ(array.At(1), &d);
    EXPECT_TRUE(array.IsUsed(2));
    EXPECT_EQ(array.Detach(third), &c);
    EXPECT_FALSE(array.IsUsed(2));
    array.Set(3, &a);
    array.Set(3, &b);  // replaced, counted once
    // Slots 0, 1 and 3 are in use; the second Set on slot 3 must not raise the count to 4.
    EXPECT_EQ(array.GetUsedCount(), 3u);
}

TEST(ArrayPtr, ResizeKeepsAndForgets)
{
    int a = 0, b = 1;
    tvk::CArrayPtr<int> array(10);
    array.Set(2, &a);
    array.Set(6, &b);
    ASSERT_EQ(array.Resize(4), 0);
    EXPECT_EQ(array.GetSlotCount(), 4u);
    EXPECT_EQ(array.GetCapacity(), 4u);
    // Shrinking from 10 to 4 slots drops the pointer in slot 6, and the count falls from 2 to 1
    // with it.
    EXPECT_EQ(array.GetUsedCount(), 1u);
    EXPECT_EQ(array.At(2), &a);

    ASSERT_EQ(array.Resize(0), 0);
    EXPECT_EQ(array.GetUsedCount(), 0u);
    ASSERT_EQ(array.Resize(5), 0);
    EXPECT_EQ(array.GetSlotCount(), 5u);
    // Slots gained by growing start out empty.
    EXPECT_FALSE(array.IsUsed(4));

    // Owners grow by their step once the table is full.
    tvk::CArrayPtr<int> grown(1);
    grown.Add(&a);
    EXPECT_TRUE(grown.IsFull());
    grown.Resize(grown.GetCapacity() + 10);
    // Growing from 1 to 11 slots keeps slot 0, so the next free one is 1.
    EXPECT_EQ(grown.Add(&b).index, 1u);
    EXPECT_EQ(grown.At(0), &a);
}

TEST(ArrayPtr, IteratesUsedSlots)
{
    int a = 0, b = 1;
    tvk::CArrayPtr<int> array(9);
    array.Set(3, &a);
    array.Set(7, &b);
    std::vector<uint32_t> visited;
    for (auto handle = array.begin(); handle != array.end(); ++handle) {
        visited.push_back(handle.index);
        EXPECT_NE(*handle, nullptr);
    }
    EXPECT_EQ(visited, (std::vector<uint32_t>{3, 7}));

    tvk::CArrayPtr<int> empty(3);
    EXPECT_TRUE(empty.begin() == empty.end());
}

TEST(ArrayPtr, PoolSizedTableIsAHeapBuffer)
{
    // 16,384 pointers make 131,072 bytes, a pool size; the table is still
    // grown with realloc and freed with free.
    tvk::CArrayPtr<int> array(131072 / sizeof(int*));
    int a = 0;
    array.Set(100, &a);
    ASSERT_EQ(array.Resize(array.GetSlotCount() + 100), 0);
    EXPECT_EQ(array.At(100), &a);
}

}  // namespace
