/*
 * Checks that CMemoryStats gathers blocks and bytes per name, merges two tables and prints a
 * report. Rows keep the order in which their names first appeared, and the expected strings depend
 * on it.
 */
#include "jrxkit/core/memory/MemoryStats.h"

#include <gtest/gtest.h>

#include <string>

#include "tvk/strings/String.h"

namespace {

// Flattens the rows to "name:blocks/bytes " so that one comparison covers content and order.
std::string Dump(const CMemoryStats& stats)
{
    std::string text;
    for (const auto& e : stats.GetEntries())
        text += std::string(e.name) + ":" + std::to_string(e.blocks) + "/" + std::to_string(e.bytes) + " ";
    return text;
}

TEST(MemoryStats, AddAccumulatesByExactName)
{
    CMemoryStats stats;
    stats.Add(100, "Timer");
    stats.Add(100, "Timer");
    stats.Add(5, "timer");
    // The true flag adds bytes without counting a block: 100 + 100 + 7 = 207 bytes in 2 blocks.
    stats.Add(7, "Timer", true);
    EXPECT_EQ(Dump(stats), "Timer:2/207 timer:1/5 ");
}

TEST(MemoryStats, MergeAddsRowsByNameInOrder)
{
    CMemoryStats owned;
    owned.Add(10, "Canvas");
    owned.Add(20, "Timer");
    owned.Add(20, "Timer");

    CMemoryStats empty;
    empty.Merge(owned);
    EXPECT_EQ(Dump(empty), Dump(owned));

    CMemoryStats app;
    app.Add(1, "Timer");
    app.Add(2, "BasicApp");
    // After the first merge Timer is 3/41. Merging the table into itself must double each row
    // once, giving 6/82.
    app.Merge(owned).Merge(app);
    EXPECT_EQ(Dump(app), "Timer:6/82 BasicApp:2/4 Canvas:2/20 ");
}

TEST(MemoryStats, LongNamesAreCutAndStillAccumulate)
{
    const std::string longName(80, 'x');
    CMemoryStats stats;
    stats.Add(1, longName.c_str());
    // The second Add must find the row by its cut name of 63 characters, or a duplicate row would
    // appear.
    stats.Add(1, longName.c_str());
    ASSERT_EQ(stats.GetEntries().size(), 1u);
    EXPECT_EQ(std::string(stats.GetEntries()[0].name), std::string(63, 'x'));
    EXPECT_EQ(stats.GetEntries()[0].blocks, 2);
}

}  // namespace

TEST(MemoryStats, FormatReportListsRowsThenTotal)
{
    tvk::CString text("old text");
    CMemoryStats stats;
    stats.FormatReport(text);
    EXPECT_STREQ(text.CStr(), "Total: 0 blocks, 0 bytes");

    stats.Add(60, "X");
    stats.Add(40, "X");
    stats.Add(12, "ZYMO::CFrame");
    stats.FormatReport(text);
    EXPECT_STREQ(text.CStr(),
                 "X: blocks: 2, bytes: 100\nZYMO::CFrame: blocks: 1, bytes: 12\nTotal: 3 blocks, 112 bytes");
}
