// Progress bars and stacked bars: sizing their bar parts, the caption, the
// proportional segments, clones and what they report.
#include <gtest/gtest.h>

#include <string>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/ModelParts.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"

using guitest::SLoaded;

namespace {

// The name is written twice, after the keyword and again after END_OF_GUI_COMPONENT. Extra
// properties follow HEIGHT 10, so a caller can add a position or width. Without them no WIDTH is
// given and a loaded bar starts 0 wide, which the clone test relies on.
std::string BarBar(const char* keyword, const char* name, const char* properties = "")
{
    return std::string(keyword) + " \"" + name + "\" PROPERTIES HEIGHT 10 " + properties +
           " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"" + name + "\"";
}

// The parent is 200 x 20 for each caller. A test that loads two of these from one string gives the
// second its own name, so that each can be looked up.
std::string Progress(const char* properties, const std::string& bars, const std::string& name = "P")
{
    return "PROGRESS \"" + name + "\" PROPERTIES POSX 10 POSY 10 WIDTH 200 HEIGHT 20 " + properties +
           " END_OF_PROPERTIES CONTROLS " + bars + " END_OF_CONTROLS END_OF_GUI_COMPONENT \"" + name + "\"";
}

// The segments get no WIDTH, so any width they show was worked out by the stacked bar. They are
// all called "Seg", so a lookup by name could not tell one from another.
std::string Stacked(int width, int segments)
{
    std::string bars;
    for (int i = 0; i < segments; ++i) bars += BarBar("BAR", "Seg") + " ";  // parts may share a name
    return "STACKEDBAR \"S\" PROPERTIES WIDTH " + std::to_string(width) + " HEIGHT 10 END_OF_PROPERTIES CONTROLS " +
           bars + " END_OF_CONTROLS END_OF_GUI_COMPONENT \"S\"";
}

// Returning a std::u16string makes EXPECT_EQ compare the characters with the u"" literal. Two bare
// pointers would be compared by address.
std::u16string DrawableCaption(const CGUIDrawable& window) { return window.GetCaption().GetWide().CStr(); }

// Model 1 of `bar` becomes a component 4 units wide, laid out left to right.
void GiveComponentModel(CGUIControl& bar)
{
    // The model is a single piece 4 wide and 10 high, so a bar's width is 4 times its component
    // count.
    CGUIModel& holder = bar.CreateModelHolder();
    holder.SetOrientation(CGUIModel::moLeftRight);
    holder.SetModel(1, guitest::MakePartsModel({{"D_piece", {0, 0, 4, 10}}}), false);
}

// A name without a row counts as 0 blocks, so a lost row fails the expectation instead of
// dereferencing null.
int RowBlocks(const CMemoryStats& stats, const char* name)
{
    const CMemoryStats::SEntry* row = stats.Find(name);
    return row ? row->blocks : 0;
}

}  // namespace

TEST(ProgressBar, PercentClampedAndAppliedToBar0)
{
    SLoaded loaded(Progress("MAX_SIZE_0 200", BarBar("BAR_0", "Fill")));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* bar = loaded.Get<CGUIProgressBar>("P");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetBar0(), nullptr);
    // -1 lies outside the 0 to 100 that SetPercent keeps. A first SetPercent(0) is therefore still
    // a change, and the caption test needs that to get its "0 %".
    EXPECT_EQ(bar->GetPercent(), -1) << "nothing shown after loading";
    struct SCase {
        int value, shown, width;
    };
    // Bar 0 is MAX_SIZE_0 x percent / 100 wide, so 42 gives 200 x 42 / 100 = 84. The shown values
    // run 100, 0, 42, 1, each different from the one before, because a repeated value would be
    // skipped. The last case leaves the bar at 1 percent, which the check after the loop builds
    // on.
    const SCase cases[] = {{150, 100, 200}, {-5, 0, 0}, {42, 42, 84}, {1, 1, 2}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.value);
        bar->SetPercent(c.value);
        EXPECT_EQ(bar->GetPercent(), c.shown);
        EXPECT_EQ(bar->GetBar0()->GetWidth(), c.width);
    }
    // 1 percent stands for a width of 2, so a bar forced to 7 would fall back to 2 if the repeated
    // SetPercent(1) did the layout again.
    bar->GetBar0()->SetWidth(7, true);
    bar->SetPercent(1);
    EXPECT_EQ(bar->GetBar0()->GetWidth(), 7) << "the same value again changes nothing";
}

TEST(ProgressBar, ABarWithAModelCountsComponents)
{
    SLoaded loaded(Progress("MAX_SIZE_0 7", BarBar("BAR_0", "Fill")));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* bar = loaded.Get<CGUIProgressBar>("P");
    ASSERT_NE(bar, nullptr);
    // The model has to be in place before SetPercent, since it makes MAX_SIZE_0 count components
    // instead of units of width. Given afterwards, it would meet a bar already sized by width, and
    // a second SetPercent(50) would change nothing.
    GiveComponentModel(*bar->GetBar0());
    bar->SetPercent(50);
    EXPECT_EQ(bar->GetBar0()->GetComponentSize(), 3) << "7 x 50 / 100, truncated";
    EXPECT_EQ(bar->GetBar0()->GetWidth(), 12) << "three components of 4";
}

TEST(ProgressBar, CaptionShowsThePercentOnlyWhenItHasAText)
{
    // The text "x" works as a switch: its content is replaced by the percent. "Q" differs from "P"
    // in having no TEXT, and its caption stays empty.
    SLoaded loaded(Progress("MAX_SIZE_0 100 TEXT \"x\" END_OF_TEXT", BarBar("BAR_0", "Fill")) + " " +
                   Progress("MAX_SIZE_0 100", BarBar("BAR_0", "Fill"), "Q"));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* withText = loaded.Get<CGUIProgressBar>("P");
    CGUIProgressBar* withoutText = loaded.Get<CGUIProgressBar>("Q");
    ASSERT_NE(withText, nullptr);
    ASSERT_NE(withoutText, nullptr);
    withText->SetPercent(0);
    withoutText->SetPercent(0);
    EXPECT_EQ(DrawableCaption(*withText), u"0 %");
    EXPECT_EQ(DrawableCaption(*withoutText), u"");
    // A second value shows that the caption follows the percent, even though the text from the
    // file was already replaced by "0 %".
    withText->SetPercent(42);
    EXPECT_EQ(DrawableCaption(*withText), u"42 %");
}

TEST(ProgressBar, Bar1AloneGrowsLeftwardsAndSurvivesTheTopOfItsRange)
{
    // POSX 60 and WIDTH 9 match none of the expected results, so the checks pass only if
    // SetPercent sets both the place and the width of bar 1.
    SLoaded loaded(Progress("MAX_SIZE_1 50", BarBar("BAR_1", "Below", "POSX 60 WIDTH 9")));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* bar = loaded.Get<CGUIProgressBar>("P");
    ASSERT_NE(bar, nullptr);
    CGUIControl* below = bar->GetBar1();
    ASSERT_NE(below, nullptr);
    // At 40 percent the bar is 30 wide and must end at 0, so it starts at -30, left of its
    // parent's own edge. At 100 percent the same formula gives (100 - 100) x 50 / 100 = 0.
    bar->SetPercent(40);
    EXPECT_EQ(below->GetWidth(), 30) << "(100 - 40) x 50 / 100";
    EXPECT_EQ(below->GetPosX() + below->GetWidth(), 0) << "it ends at the base, which is 0 without bar 0";
    bar->SetPercent(100);  // the range above the zero point is empty
    EXPECT_EQ(below->GetWidth(), 0);
}

TEST(ProgressBar, ABarReadTwiceReplacesTheFirst)
{
    // Both parts use the keyword BAR_0 and differ in name, so the name tells which one was kept.
    // The child count of 1 shows that the first is also taken out of the child list, not merely
    // dropped as bar 0.
    SLoaded loaded(Progress("", BarBar("BAR_0", "Old") + " " + BarBar("BAR_0", "New")));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* bar = loaded.Get<CGUIProgressBar>("P");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetChildCount(), 1);
    ASSERT_NE(bar->GetBar0(), nullptr);
    EXPECT_STREQ(bar->GetBar0()->GetName().CStr(), "New");
}

TEST(ProgressBar, ClonesSizeTheirOwnBarsAndReportEachBarOnce)
{
    SLoaded loaded(Progress("MAX_SIZE_0 100", BarBar("BAR_0", "Part") + " " + BarBar("BAR_1", "Part")));
    ASSERT_EQ(loaded.result, 0);
    CGUIProgressBar* bar = loaded.Get<CGUIProgressBar>("P");
    ASSERT_NE(bar, nullptr);
    // The caller owns what Clone returns, while the progress bar it was made from still belongs to
    // the loaded parts.
    std::unique_ptr<CGUIControl> copy(bar->Clone());
    auto* clone = dynamic_cast<CGUIProgressBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // Comparing with the clone's own children catches bar pointers copied over as they were, which
    // would still lead to the parts of the source bar.
    EXPECT_EQ(clone->GetBar0(), clone->GetChild(0));
    EXPECT_EQ(clone->GetBar1(), clone->GetChild(1)) << "bound by place, though both bars share a name";
    clone->SetPercent(30);
    EXPECT_EQ(clone->GetBar0()->GetWidth(), 30);
    EXPECT_EQ(bar->GetBar0()->GetWidth(), 0) << "the original's bar is untouched";
    EXPECT_EQ(clone->GetMaxSize0(), 100);
    clone->SetIntProperty("Max size 1", 9);
    EXPECT_EQ(clone->GetMaxSize1(), 9) << "the editor property of the clone's own";
    int32_t size0 = 0;
    EXPECT_EQ(bar->GetIntProperty("Max size 0", &size0), 100);

    CMemoryStats stats;
    // The parts can be reached both as children and as bar 0 and bar 1. Counting them along both
    // ways would give 1 + 2 + 2 = 5 blocks instead of 3. The clone is still alive here but is not
    // part of this bar's report.
    bar->ReportMemory(stats);
    EXPECT_EQ(RowBlocks(stats, "GUIControl"), 3) << "the bar and its two parts, each once";
    EXPECT_EQ(RowBlocks(stats, "GUIProgressBar"), 1);
}

TEST(StackedBar, SegmentsShareTheWidthByTheirValues)
{
    SLoaded loaded(Stacked(200, 3));
    ASSERT_EQ(loaded.result, 0);
    CGUIStackedBar* bar = loaded.Get<CGUIStackedBar>("S");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetSegmentCount(), 3);
    struct SCase {
        const char* what;
        float total;
        // There is room for five values so that one case can pass more values than the bar has
        // segments. The expected arrays hold three entries because the bar is loaded with three.
        float values[5];
        int count;
        int x[3], width[3];
    };
    // A segment starts at the sum of the widths before it and is value / total of 200 wide: 2, 3
    // and 5 of 10 give 40, 60 and 100. A total of 0 gives shares of 0 instead of a division by
    // zero. In the last case each share is 100 percent, so the first segment fills the bar and the
    // others start at 200 with no room left.
    const SCase cases[] = {
        {"2, 3 and 5 of 10", 10, {2, 3, 5}, 3, {0, 40, 100}, {40, 60, 100}},
        {"total 0", 0, {2, 3, 5}, 3, {0, 0, 0}, {0, 0, 0}},
        {"a count beyond the segments", 4, {1, 1, 2, 9, 9}, 5, {0, 50, 100}, {50, 50, 100}},
        {"the third keeps its share", 10, {5, 2, 99}, 2, {0, 100, 140}, {100, 40, 60}},
        {"less than 100 percent leaves the end empty", 100, {10, 10, 10}, 3, {0, 20, 40}, {20, 20, 20}},
        {"more than 100 percent stops at the end", 1, {1, 1, 1}, 3, {0, 200, 200}, {200, 0, 0}},
    };
    // The cases run on one bar, so their order matters. Where two values are given, the third
    // segment still holds 2 of 4, or 50 percent, from the case before. That is 100 units starting
    // at 140, and the end of the bar at 200 cuts it to 60. The 99 in its array lies past the count
    // and is not used.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetValues(c.total, c.values, c.count);
        for (int i = 0; i < 3; ++i) {
            const CGUIControl* segment = bar->GetSegment(i).control;
            EXPECT_EQ(segment->GetPosX(), c.x[i]) << i;
            EXPECT_EQ(segment->GetWidth(), c.width[i]) << i;
        }
    }
}

TEST(StackedBar, LoadedSegmentsShowEqualShares)
{
    SLoaded loaded(Stacked(300, 3));
    ASSERT_EQ(loaded.result, 0);
    CGUIStackedBar* bar = loaded.Get<CGUIStackedBar>("S");
    ASSERT_NE(bar, nullptr);
    // The segments must touch exactly, while each width may be off by one unit through rounding.
    // The final check on the end keeps such losses from adding up: three widths of 99 would end at
    // 297 and fail.
    int end = 0;
    for (int i = 0; i < bar->GetSegmentCount(); ++i) {
        SCOPED_TRACE(i);
        const CGUIControl* segment = bar->GetSegment(i).control;
        EXPECT_NEAR(bar->GetSegment(i).percent, 100.0f / 3, 1e-4f);
        EXPECT_EQ(segment->GetPosX(), end) << "each segment starts where the last ended";
        EXPECT_NEAR(segment->GetWidth(), 100, 1) << "a third of 300";
        end = segment->GetPosX() + segment->GetWidth();
    }
    EXPECT_GE(end, 299);
}

TEST(StackedBar, ClonesLayOutTheirOwnSegments)
{
    SLoaded loaded(Stacked(200, 2));
    ASSERT_EQ(loaded.result, 0);
    CGUIStackedBar* bar = loaded.Get<CGUIStackedBar>("S");
    ASSERT_NE(bar, nullptr);
    std::unique_ptr<CGUIControl> copy(bar->Clone());
    auto* clone = dynamic_cast<CGUIStackedBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetSegmentCount(), 2);
    EXPECT_EQ(clone->GetSegment(0).control, clone->GetChild(0));
    EXPECT_EQ(clone->GetSegment(1).control, clone->GetChild(1)) << "segments sharing a name stay apart";
    EXPECT_FLOAT_EQ(clone->GetSegment(1).percent, 50) << "percentages are copied";
    // 1 and 3 of 4 move the second segment of the clone to a quarter of 200, which is 50. In the
    // source bar the equal shares from loading keep it at 100, so shared segments would show up
    // here.
    const float values[] = {1, 3};
    clone->SetValues(4, values, 2);
    EXPECT_EQ(clone->GetSegment(1).control->GetPosX(), 50);
    EXPECT_EQ(bar->GetSegment(1).control->GetPosX(), 100) << "the original keeps its layout";

    CMemoryStats stats;
    // Segments are held as children and in the segment list, so a report that walked both would
    // count them twice and give 5.
    bar->ReportMemory(stats);
    EXPECT_EQ(RowBlocks(stats, "GUIControl"), 3) << "the bar and its two segments, each once";
    EXPECT_EQ(RowBlocks(stats, "GUIStackedBar"), 1);
}
