// List boxes read from window files: the scroll bar's configuration from
// the items, where the items go at a scroll position, selection and
// navigation, bulk updates, removal, resizing, the wheel and the
// auto-scroll while something is dragged over the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/tests/controls/ListFixture.h"

namespace {

using guitest::Component;

// The list box sits at (10, 10) in the window at (100, 100); its own
// clipping area starts at y 5, so the items start at y 5 when unscrolled.
constexpr int kClipY = 5;
constexpr int kListX = 110, kListY = 110;

class ListBoxTest : public guitest::ControlFixture {
protected:
    // A list box of `count` 20-pixel rows (all cloned from the loaded row
    // "Row") in a 100-pixel visible window.
    CGUIListBox* Load(int count, const std::string& properties = "", const std::string& name = "List")
    {
        const std::string text = Component(
            "WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300",
            guitest::ListBox(name, 10, 10, 100, "CLIPPING_POSY 5 " + properties, guitest::Row("Row", 180, 20)));
        EXPECT_EQ(window->LoadFromString(text.c_str()), 0) << text;
        auto* list = static_cast<CGUIListBox*>(window->FindChild(name.c_str()));
        for (int i = 1; i < count; ++i) list->AddItem("Row", false);
        list->UpdateLayout(false, false);
        return list;
    }
    static std::vector<int> ItemYs(CGUIListBox& list)
    {
        std::vector<int> ys;
        for (int i = 0; i < list.GetItemCount(); ++i) ys.push_back(list.GetItem(i)->GetPosY());
        return ys;
    }
    // One 10 ms frame with the per-frame update pass the main loop runs.
    void Frame()
    {
        Wait(10);
        gui.UpdatePass();
    }
    void Wheel(int steps)
    {
        MouseTo(kListX + 50, kListY + 50, false);
        desktop.OnMouseWheel(steps, 0);
    }
};

TEST_F(ListBoxTest, TenRowsInAHundredPixels)
{
    CGUIListBox* list = Load(10);
    ASSERT_EQ(list->GetItemCount(), 10) << "the loaded row is the first item";
    EXPECT_EQ(list->GetContentSize(), 200);
    EXPECT_EQ(list->GetVisibleSize(), 100);
    CGUIScrollBar* bar = list->GetScrollBar();
    EXPECT_EQ(bar->GetSliderLength(), bar->GetScrollAreaLength() / 2) << "slider size 0.5";
    EXPECT_FLOAT_EQ(bar->GetLineStep(), 0.2f) << "one item";
    EXPECT_FLOAT_EQ(bar->GetPageStep(), 1.0f);
    EXPECT_EQ(ItemYs(*list)[0], kClipY);

    list->SetScrollFraction(0.5f);
    EXPECT_EQ(ItemYs(*list)[0], kClipY - 50);
    EXPECT_EQ(ItemYs(*list)[9], kClipY - 50 + 180);
}

TEST_F(ListBoxTest, TheWheelStepsOneLineAndDoesNothingWhenTheListFits)
{
    CGUIListBox* list = Load(10);
    Wheel(-1);
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.2f);
    EXPECT_EQ(ItemYs(*list)[0], kClipY - 20);
    Wheel(3);
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.0f) << "one step whatever the delta";

    list->Hide();
    CGUIListBox* small = Load(3, "SCROLLBAR_HIDES_WHEN_NOT_NEEDED", "Small");
    EXPECT_TRUE(small->GetScrollBar()->IsHidden());
    Wheel(-1);
    EXPECT_FLOAT_EQ(small->GetScrollFraction(), 0.0f);
    EXPECT_EQ(ItemYs(*small), (std::vector<int>{kClipY, kClipY + 20, kClipY + 40}));
}

TEST_F(ListBoxTest, HiddenItemsTakeNoSpaceAndAreSkipped)
{
    CGUIListBox* list = Load(3);
    list->GetItem(1)->SetPosY(777);
    list->GetItem(1)->Hide();
    list->UpdateLayout(false, false);
    EXPECT_EQ(list->GetContentSize(), 40);
    EXPECT_EQ(ItemYs(*list), (std::vector<int>{kClipY, 777, kClipY + 20})) << "the hidden item keeps its place";
    list->SelectItem(0, false);
    EXPECT_EQ(list->SelectNext(false), list->GetItem(2));
    EXPECT_EQ(list->SelectPrevious(false), list->GetItem(0));
}

TEST_F(ListBoxTest, NavigationWithoutASelection)
{
    CGUIListBox* list = Load(10);
    list->SetScrollFraction(1);
    EXPECT_EQ(list->SelectPrevious(true), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1);

    window->notes.clear();
    EXPECT_EQ(list->SelectNext(true), list->GetItem(0));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_TRUE(list->GetItem(0)->IsSelected());
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.0f) << "scrolled into view";
    EXPECT_EQ(window->Codes(), (std::vector<int>{3}));

    list->SelectNext(false);
    EXPECT_FALSE(list->GetItem(0)->IsSelected()) << "the mark moves with the selection";
    EXPECT_TRUE(list->GetItem(1)->IsSelected());
}

TEST_F(ListBoxTest, ScrollToItemMovesOnlyAsFarAsNeeded)
{
    struct SCase {
        float from;
        int item;
        bool toTop;
        float expected;
    };
    // At 0.1 the window shows pixels 10..110 of the content.
    const SCase cases[] = {
        {0.1f, 5, false, 0.2f},  // half hidden below: its end to the bottom edge
        {0.1f, 0, false, 0.0f},  // half hidden above: its start to the top edge
        {0.1f, 3, false, 0.1f},  // fully shown: unchanged
        {0.1f, 3, true, 0.6f},   // to the top
        {0.5f, 9, true, 1.0f},   // clamped
    };
    CGUIListBox* list = Load(10);
    for (const SCase& c : cases) {
        list->SetScrollFraction(c.from);
        EXPECT_TRUE(list->ScrollToItem(list->GetItem(c.item), c.toTop));
        EXPECT_FLOAT_EQ(list->GetScrollFraction(), c.expected) << "item " << c.item << " from " << c.from;
    }
    EXPECT_FALSE(list->ScrollToItem(list, false)) << "not an item";
}

TEST_F(ListBoxTest, ABulkUpdateAtTheEndStaysAtTheEnd)
{
    CGUIListBox* list = Load(10);
    list->SetScrollFraction(1);
    list->BeginUpdate();
    for (int i = 0; i < 50; ++i) list->AddItem("Row", false);
    list->EndUpdate();
    list->UpdateLayout(true, true);
    EXPECT_EQ(list->GetContentSize(), 1200);
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 1.0f);
    EXPECT_EQ(ItemYs(*list).back() + 20, kClipY + 100) << "the last row ends at the bottom edge";
}

// A list that fits its window is laid out from its top, also when it was
// sent to its end (a log that follows its last line) and its scroll bar
// hides: the rows stand where an unscrolled list puts them.
TEST_F(ListBoxTest, AListThatFitsSentToItsEndStandsAtItsTop)
{
    for (const char* properties : {"", "SCROLLBAR_HIDES_WHEN_NOT_NEEDED"}) {
        CGUIListBox* list = Load(3, properties, std::string("List") + (*properties ? "Hiding" : ""));
        list->SetScrollFraction(1);
        EXPECT_EQ(ItemYs(*list), (std::vector<int>{kClipY, kClipY + 20, kClipY + 40})) << properties;
        list->UpdateLayout(true, true);
        EXPECT_EQ(ItemYs(*list)[0], kClipY) << properties << ": laid out again at its end";
    }
}

TEST_F(ListBoxTest, RemovingAnItemKeepsTheFraction)
{
    CGUIListBox* list = Load(10);
    list->SetScrollFraction(0.4f);
    ASSERT_EQ(ItemYs(*list)[0], kClipY - 40);
    list->SelectItem(0, false);
    list->RemoveItem(0);
    EXPECT_EQ(list->GetItemCount(), 9);
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.4f);
    EXPECT_EQ(ItemYs(*list)[0], kClipY - 32) << "0.4 of the new range of 80";
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(ListBoxTest, IndicesOutsideTheListAreRefused)
{
    CGUIListBox* list = Load(3);
    for (const int index : {-1, 3, 1000}) {
        EXPECT_EQ(list->GetItem(index), nullptr) << index;
        list->RemoveItem(index);
        EXPECT_EQ(list->GetItemCount(), 3) << index;
    }
    EXPECT_EQ(list->AddItem("NoSuchTemplate", true), nullptr);
    EXPECT_EQ(list->GetItemCount(), 3);
}

TEST_F(ListBoxTest, ItemIndexAtTestsThePanelAndTheItems)
{
    CGUIListBox* list = Load(3);
    // Rows at panel y 5..25, 25..45, 45..65 (strictly inside: top edges miss).
    EXPECT_EQ(list->ItemIndexAt(kListX + 50, kListY + 15), 0);
    EXPECT_EQ(list->ItemIndexAt(kListX + 50, kListY + 25), 0) << "the top edge of row 1 is the bottom of row 0";
    EXPECT_EQ(list->ItemIndexAt(kListX + 50, kListY + 26), 1);
    EXPECT_EQ(list->ItemIndexAt(kListX + 50, kListY + 90), 3) << "below the rows: the count";
    EXPECT_EQ(list->ItemIndexAt(kListX + 190, kListY + 15), -1) << "over the scroll bar";
    EXPECT_EQ(list->ItemIndexAt(kListX - 1, kListY + 15), -1);
}

TEST_F(ListBoxTest, GrowingTheListGrowsTheVisibleWindow)
{
    CGUIListBox* list = Load(10, "AUTO_RESIZE");
    list->ResizeBy(0, 0, 0, 30, true);
    int x = 0, y = 0, w = 0, h = 0;
    list->GetItemPanel()->GetClippingArea(x, y, w, h);
    EXPECT_EQ(h, 130);
    EXPECT_EQ(list->GetVisibleSize(), 130);
}

TEST_F(ListBoxTest, DraggingNearTheTopScrollsAfterASecondThenEvery200ms)
{
    CGUIListBox* list = Load(10);
    list->SetScrollFraction(0.5f);
    list->SetAutoScrollOnDrag(true);
    auto* dragged = new CGUIControl(window);
    window->AddChild(dragged, true);
    window->SetDraggedControl(dragged, true);
    MouseTo(kListX + 50, kListY + 5, true);  // 5 pixels inside the 20-pixel zone

    const uint32_t start = gui.GetGuiTime();
    std::vector<uint32_t> scrolledAt;
    float last = list->GetScrollFraction();
    for (int i = 0; i < 150; ++i) {
        Frame();
        if (list->GetScrollFraction() != last) scrolledAt.push_back(gui.GetGuiTime() - start);
        last = list->GetScrollFraction();
    }
    ASSERT_EQ(scrolledAt.size(), 3u) << "0.5, 0.3, 0.1, then 0";
    EXPECT_NEAR(scrolledAt[0], 1010, 10);
    EXPECT_EQ(scrolledAt[1] - scrolledAt[0], 200u);
    EXPECT_EQ(scrolledAt[2] - scrolledAt[1], 200u);
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.0f);

    window->SetDraggedControl(nullptr, true);
    list->SetScrollFraction(0.5f);
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_FLOAT_EQ(list->GetScrollFraction(), 0.5f) << "nothing dragged: no scrolling";
}

}  // namespace
