// Tree rows: the background, guide lines and expand box they draw as
// primitive lists, and the presses that toggle their nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "jrxkit/gui/tests/controls/TreeFixture.h"
#include "platform/SystemColors.h"

namespace {

// A line or quad as the pixels it covers: {left, top, right, bottom},
// edges included.
using CoveredRect = std::tuple<int, int, int, int>;
using Rects = std::set<CoveredRect>;

// Every quad of the lists of `colour` in `canvas`.
Rects RectsOf(const jrx::Canvas& canvas, const jrx::Canvas::SColor& colour)
{
    Rects rects;
    for (int i = 0; i < canvas.GetListCount(); ++i) {
        const jrx::Canvas::SList& list = canvas.GetList(i);
        if (list.color.r != colour.r || list.color.g != colour.g || list.color.b != colour.b) continue;
        for (int q = 0; q + 3 < list.vertexCount; q += 4) {
            float left = list.vertices[q].x, right = left, top = list.vertices[q].y, bottom = top;
            for (int v = q; v < q + 4; ++v) {
                left = std::min(left, list.vertices[v].x);
                right = std::max(right, list.vertices[v].x);
                top = std::min(top, list.vertices[v].y);
                bottom = std::max(bottom, list.vertices[v].y);
            }
            rects.insert({int(left), int(top), int(right) - 1, int(bottom) - 1});
        }
    }
    return rects;
}

jrx::Canvas::SColor Slot(const CGUIDrawable& row, int slot)
{
    float rgb[3];
    row.GetSystemColor(slot, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// The four edges of the box of a node at `level` in a 20-pixel row.
Rects Box(int level)
{
    const int g = 8 * level;
    return {{g + 4, 6, g + 12, 6}, {g + 4, 14, g + 12, 14}, {g + 4, 6, g + 4, 14}, {g + 12, 6, g + 12, 14}};
}

bool Contains(const Rects& all, const Rects& part)
{
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// A (children A1, A2; A1 with child A1a), then B; A expanded.
class TreeControlTest : public guitest::TreeFixture {
protected:
    CGUITreeView* LoadSample(bool showRootLevel = false)
    {
        CGUITreeView* view = LoadTree();
        view->SetShowRootLevel(showRootLevel);
        a = Add(*view, "A");
        a1 = Add(*view, "A1", a);
        Add(*view, "A1a", a1);
        a2 = Add(*view, "A2", a);
        b = Add(*view, "B");
        a->SetExpanded(true, false);
        Frame();
        return view;
    }
    static Rects Lines(const CGUITreeItem& node)
    {
        jrx::Canvas canvas(nullptr);
        node.GetRow()->BuildFallbackLook(canvas);
        return RectsOf(canvas, Slot(*node.GetRow(), scButtonShadow));
    }
    // A press at (x, y) of the row of `node`, relative to the row.
    void PressRow(const CGUITreeItem& node, int x, int y)
    {
        int left = 0, top = 0;
        node.GetRow()->GetAbsolutePosition(left, top);
        ClickAt(left + x, top + y);
    }
    CGUITreeItem *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr;
};

TEST_F(TreeControlTest, BoxesSitOneLevelFurtherWithShowRootLevel)
{
    for (const bool showRootLevel : {false, true}) {
        SCOPED_TRACE(showRootLevel);
        LoadSample(showRootLevel);
        const int level = showRootLevel ? 1 : 0;
        EXPECT_TRUE(Contains(Lines(*a), Box(level)));
        EXPECT_TRUE(Contains(Lines(*a1), Box(level + 1)));
    }
}

TEST_F(TreeControlTest, GuideLinesOfFirstMiddleAndLastChildren)
{
    LoadSample();
    // A: box, connector, the line down to its children and on to B; the
    // first root node has nothing above it.
    EXPECT_EQ(Lines(*a), (Rects{{4, 6, 12, 6},
                                {4, 14, 12, 14},
                                {4, 6, 4, 14},
                                {12, 6, 12, 14},
                                {13, 10, 16, 10},
                                {16, 10, 16, 19},
                                {8, 15, 8, 19}}));
    // A1, collapsed with a child, followed by A2: A's guide line, the line
    // above and below its box.
    EXPECT_EQ(Lines(*a1), (Rects{{8, 0, 8, 19},
                                 {12, 6, 20, 6},
                                 {12, 14, 20, 14},
                                 {12, 6, 12, 14},
                                 {20, 6, 20, 14},
                                 {21, 10, 24, 10},
                                 {16, 0, 16, 5},
                                 {16, 15, 16, 19}}));
    // A2, the last child: its line ends at the middle.
    EXPECT_EQ(Lines(*a2), (Rects{{8, 0, 8, 19}, {16, 0, 16, 10}, {17, 10, 24, 10}}));
    // B, the last root node, a leaf.
    EXPECT_EQ(Lines(*b), (Rects{{8, 0, 8, 10}, {9, 10, 16, 10}}));
}

TEST_F(TreeControlTest, HidingTheLastSiblingEndsTheLineAbove)
{
    LoadSample();
    b->SetShown(false, false);
    EXPECT_TRUE(a->GetRow()->NeedsRebuild());
    EXPECT_FALSE(Lines(*a).count({8, 15, 8, 19})) << "nothing shown below A any more";
}

TEST_F(TreeControlTest, ColoursOfASelectedRow)
{
    CGUITreeView* view = LoadSample();
    const jrx::Canvas::SColor highlightText = guitest::SystemColour(plat::COLOR_HIGHLIGHTTEXT);
    const jrx::Canvas::SColor windowText = guitest::SystemColour(plat::COLOR_WINDOWTEXT);
    CGUIControl* row = a1->GetRow();
    const Rects background{{0, 0, 179, 19}};
    const Rects plus{{14, 10, 18, 10}, {16, 8, 16, 12}};

    jrx::Canvas plain(nullptr);
    row->BuildFallbackLook(plain);
    EXPECT_EQ(RectsOf(plain, Slot(*row, scWindow)), background);
    EXPECT_EQ(RectsOf(plain, windowText), plus);

    view->SelectItemControl(row, false);
    ASSERT_TRUE(row->IsSelected());
    jrx::Canvas selected(nullptr);
    row->BuildFallbackLook(selected);
    EXPECT_EQ(RectsOf(selected, Slot(*row, scHighlight)), background);
    EXPECT_TRUE(Contains(RectsOf(selected, Slot(*row, scButtonHighlight)), Box(1)));
    EXPECT_TRUE(Contains(RectsOf(selected, highlightText), plus));
}

TEST_F(TreeControlTest, RowsWithoutANodeDrawOnlyTheirBackground)
{
    CGUITreeView* view = LoadSample();
    const CGUIControl* item = view->GetItemPanel()->FindTemplate("Item");
    jrx::Canvas canvas(nullptr);
    item->BuildFallbackLook(canvas);
    EXPECT_EQ(canvas.GetListCount(), 1);

    a1->GetRow()->SetDummyStyle(8);
    jrx::Canvas none(nullptr);
    a1->GetRow()->BuildFallbackLook(none);
    EXPECT_EQ(none.GetListCount(), 0) << "dummy style 8 draws nothing";
}

TEST_F(TreeControlTest, TwoPressesWithinHalfASecondToggleOnce)
{
    CGUITreeView* view = LoadSample();
    Wait(1000);
    const int textX = 100, middle = 10;
    PressRow(*a1, textX, middle);
    EXPECT_FALSE(a1->IsExpanded()) << "a single press on the text";
    Wait(400);
    PressRow(*a1, textX, middle);
    EXPECT_TRUE(a1->IsExpanded());
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"A", "A1", "A1a", "A2", "B"})) << "laid out at once";
    Wait(300);
    PressRow(*a1, textX, middle);
    EXPECT_TRUE(a1->IsExpanded()) << "the toggling press started afresh";
    Wait(600);
    PressRow(*a1, textX, middle);
    EXPECT_TRUE(a1->IsExpanded()) << "600 ms after the last";
}

TEST_F(TreeControlTest, PressesOnTheBox)
{
    LoadSample();
    Wait(1000);
    // Edges of A1's box at level 1 (x 12..20, y 6..14) and just outside.
    const struct {
        int x, y;
        bool toggles;
    } kCases[] = {{12, 6, true}, {20, 14, true}, {16, 10, true}, {11, 10, false}, {16, 15, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Wait(1000);
        const bool before = a1->IsExpanded();
        PressRow(*a1, c.x, c.y);
        EXPECT_EQ(a1->IsExpanded() != before, c.toggles);
    }

    auto* leafRow = static_cast<CGUITreeControl*>(a2->GetRow());
    Wait(1000);
    PressRow(*a2, 100, 10);
    ASSERT_TRUE(leafRow->HasPendingPress());
    PressRow(*a2, 12, 10);
    EXPECT_FALSE(leafRow->HasPendingPress()) << "a press on a leaf's box place resets the time";
    EXPECT_FALSE(a2->IsExpanded());
}

}  // namespace
