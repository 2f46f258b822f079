// Tree views: rows made as nodes become visible, at their place in display
// order; expanding and collapsing with its notifications; the keys; hidden
// and forced-visible nodes; the scroll position across changes; window
// files and clones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/tests/controls/TreeFixture.h"

namespace {

using Labels = std::vector<std::string>;

class TreeViewTest : public guitest::TreeFixture {};

TEST_F(TreeViewTest, RowsFollowExpansionInDisplayOrder)
{
    CGUITreeView* view = LoadTree();
    CGUITreeItem* a = Add(*view, "A");
    Add(*view, "A1", a);
    CGUITreeItem* b = Add(*view, "B");
    // Adding a node makes no row by itself; the frame's update pass lays the tree out and creates
    // the rows that have become visible.
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "B"}));

    ASSERT_TRUE(a->SetExpanded(true, false));
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "A1", "B"}));
    // The notification names the row as its sender, not the node, so A needs the row it got in the
    // frame before.
    ASSERT_EQ(window->notes.size(), 1u);
    EXPECT_EQ(window->notes[0].code, gnNodeExpanded);
    EXPECT_EQ(window->notes[0].sender, a->GetRow());

    Add(*view, "A2", a);
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "A1", "A2", "B"})) << "after A1, before the existing row of B";

    // B is still collapsed, so B1 exists as a node only, and its row is first made when B opens
    // below.
    CGUITreeItem* b1 = Add(*view, "B1", b);
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "A1", "A2", "B"}));
    EXPECT_EQ(b1->GetRow(), nullptr) << "no row under a collapsed node";

    b->SetExpanded(true, false);
    // A is collapsed after B is expanded so that the last notification is the collapse checked
    // below.
    a->SetExpanded(false, false);
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "B", "B1"}));
    EXPECT_EQ(window->notes.back().code, gnNodeCollapsed);
    EXPECT_EQ(window->notes.back().sender, a->GetRow());
    // The item count includes hidden rows, unlike Rows: A, A1, A2, B and B1 make five, although
    // only three are shown.
    EXPECT_EQ(view->GetItemCount(), 5) << "collapsing hides rows; it never makes them again";
}

TEST_F(TreeViewTest, Keys)
{
    // A (child A1) and C (child C1) collapsed, B a leaf; "" selects nothing.
    const struct {
        const char* selected;
        int key;
        const char* selectedAfter;
        // Right opens a closed node but moves on from a leaf, and left on a closed node moves up.
        // Return and space toggle a node with children and leave a leaf alone. Page down goes to
        // the last row here, since all three fit the window. With nothing selected, right picks
        // the first row and return does nothing.
        Labels rows;
    } kCases[] = {
        {"B", plat::VK_RIGHT, "C", {"A", "B", "C"}},        {"C", plat::VK_LEFT, "B", {"A", "B", "C"}},
        {"A", plat::VK_RIGHT, "A", {"A", "A1", "B", "C"}},  {"A", plat::VK_ADD, "A", {"A", "A1", "B", "C"}},
        {"A", plat::VK_RETURN, "A", {"A", "A1", "B", "C"}}, {"C", plat::VK_SPACE, "C", {"A", "B", "C", "C1"}},
        {"B", plat::VK_RETURN, "B", {"A", "B", "C"}},       {"B", plat::VK_SUBTRACT, "A", {"A", "B", "C"}},
        {"B", plat::VK_UP, "A", {"A", "B", "C"}},           {"B", plat::VK_DOWN, "C", {"A", "B", "C"}},
        {"A", plat::VK_NEXT, "C", {"A", "B", "C"}},         {"", plat::VK_RIGHT, "A", {"A", "B", "C"}},
        {"", plat::VK_RETURN, "", {"A", "B", "C"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.selected) + " key " + std::to_string(c.key));
        CGUITreeView* view = LoadTree();
        CGUITreeItem* a = Add(*view, "A");
        Add(*view, "A1", a);
        CGUITreeItem* b = Add(*view, "B");
        CGUITreeItem* cNode = Add(*view, "C");
        Add(*view, "C1", cNode);
        // The rows must exist before the selection, because it is made through a row and not
        // through a node.
        Frame();
        // The empty label matches none of the nodes, so that case reaches the key with no
        // selection.
        for (CGUITreeItem* n : {a, b, cNode})
            if (std::string(c.selected) == static_cast<const char*>(n->GetData()))
                view->SelectItemControl(n->GetRow(), false);
        EXPECT_EQ(view->OnKeyDown(c.key, 1, 0), 0) << "consumed";
        const CGUITreeItem* selected = view->GetSelectedNode();
        EXPECT_EQ(selected ? static_cast<const char*>(selected->GetData()) : "", std::string(c.selectedAfter));
        // No frame runs after the key, so a row such as A1 can only be here if the key handler
        // laid out the tree itself.
        EXPECT_EQ(Rows(*view), c.rows);
    }
}

TEST_F(TreeViewTest, OtherKeysAreNotConsumed)
{
    CGUITreeView* view = LoadTree();
    // The answer 1 marks a key the view did not use; the keys in the test above answer 0 even when
    // they change nothing.
    EXPECT_EQ(view->OnKeyDown('X', 1, 0), 1);
}

TEST_F(TreeViewTest, NumpadStarTogglesTheWholeSubtreeWithOneNotificationPerRowWithChildren)
{
    CGUITreeView* view = LoadTree();
    CGUITreeItem* a = Add(*view, "A");
    CGUITreeItem* a1 = Add(*view, "A1", a);
    Add(*view, "A1a", a1);
    Add(*view, "A2", a);
    Add(*view, "B");
    // Opening A for one frame gives A1 a row, which stays, hidden, after the collapse. A1 itself
    // was never open, so A1a has none. That difference is what the count of two notifications
    // below rests on.
    a->SetExpanded(true, false);
    Frame();
    a->SetExpanded(false, false);
    Frame();
    // Drops the notes of the expand and collapse above, so that the indices below refer to the key
    // press alone.
    window->notes.clear();
    view->SelectItemControl(a->GetRow(), false);

    view->OnKeyDown(plat::VK_MULTIPLY, 1, 0);
    EXPECT_EQ(Rows(*view), (Labels{"A", "A1", "A1a", "A2", "B"})) << "laid out at once";
    ASSERT_EQ(window->notes.size(), 2u) << "A and A1; A1a had no row yet, A2 and A1a have no children";
    EXPECT_EQ(window->notes[0].sender, a->GetRow());
    EXPECT_EQ(window->notes[1].sender, a1->GetRow());

    // The same key closes what it opened. A1 is checked on the node, because its row would be
    // hidden under A either way.
    view->OnKeyDown(plat::VK_MULTIPLY, 1, 0);
    EXPECT_EQ(Rows(*view), (Labels{"A", "B"}));
    EXPECT_FALSE(a1->IsExpanded()) << "the subtree collapses too";
}

TEST_F(TreeViewTest, HiddenNodesTakeTheirSubtreeAlongAndForcedOnesStay)
{
    CGUITreeView* view = LoadTree();
    CGUITreeItem* a = Add(*view, "A");
    CGUITreeItem* a1 = Add(*view, "A1", a);
    Add(*view, "A1a", a1);
    Add(*view, "B");
    a->SetExpanded(true, false);
    a1->SetExpanded(true, false);
    Frame();
    ASSERT_EQ(Rows(*view), (Labels{"A", "A1", "A1a", "B"}));

    // A and A1 are both still expanded, but a node that is not shown hides everything below it, so
    // only B remains.
    a->SetShown(false, false);
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"B"}));

    a->SetShown(true, false);
    a->SetExpanded(false, false);
    // The second argument forces A1 to be visible although its parent A is closed. It works for A1
    // alone: A1a does not come back with it.
    a1->SetShown(true, true);
    Frame();
    EXPECT_EQ(Rows(*view), (Labels{"A", "A1", "B"})) << "forced visible under a collapsed parent";
}

TEST_F(TreeViewTest, NodesAddedBeforeLoadingOrUnderAHiddenNodeMakeNoRows)
{
    // This view was neither loaded nor given a PostLoad, so it has no root to hang a node on and
    // AddNode answers null.
    CGUITreeView detached(nullptr);
    EXPECT_EQ(detached.AddNode("Item", nullptr, nullptr, false, true), nullptr) << "no root before PostLoad";

    CGUITreeView* view = LoadTree();
    // The last two arguments are expanded and shown. A is expanded but not shown, so A1 stays
    // without a row because of its hidden parent and not because of a closed one.
    CGUITreeItem* a = view->AddNode("Item", nullptr, const_cast<char*>("A"), true, false);
    Add(*view, "A1", a);
    view->AddNode("Missing", nullptr, const_cast<char*>("M"), false, true);
    Frame();
    EXPECT_TRUE(Rows(*view).empty()) << "A is not shown; M names no template";
}

// Ten rows of 20 pixels in a 100-pixel window: a range of 100 pixels.
class TreeScrollTest : public guitest::TreeFixture {
protected:
    // Ten rows make 200 pixels, of which 100 are visible, so a scroll fraction of 0.5 puts the
    // first row at -50. The last node added is kept for the test that gives it a child.
    CGUITreeView* LoadTen()
    {
        CGUITreeView* view = LoadTree();
        for (int i = 0; i < 10; ++i) last = Add(*view, "row");
        Frame();
        return view;
    }
    static int FirstRowY(CGUITreeView& view) { return view.GetItem(0)->GetPosY(); }
    CGUITreeItem* last = nullptr;
};

TEST_F(TreeScrollTest, ChangesKeepTheScrollOffset)
{
    CGUITreeView* view = LoadTen();
    view->SetScrollFraction(0.5f);
    ASSERT_EQ(FirstRowY(*view), -50);

    // Each change alters the height of the content, so the same fraction would mean another
    // offset: eleven rows have a range of 120, where 0.5 would be -60. The view must work out a
    // new fraction to stay at -50.
    Add(*view, "new");
    Frame();
    EXPECT_EQ(FirstRowY(*view), -50) << "a new row";
    Add(*view, "child", last);
    last->SetExpanded(true, false);
    Frame();
    EXPECT_EQ(FirstRowY(*view), -50) << "an expanded node";
    last->SetExpanded(false, false);
    Frame();
    EXPECT_EQ(FirstRowY(*view), -50) << "a collapsed node";

    // The offset stays where it was while the new row lengthens the range by 20, so the old end is
    // no longer the end and the fraction drops below 1.
    view->SetScrollFraction(1.0f);
    Add(*view, "more");
    Frame();
    EXPECT_LT(view->GetScrollFraction(), 1.0f) << "without keep at end the end is not followed";
}

TEST_F(TreeScrollTest, KeepAtEndFollowsTheEnd)
{
    CGUITreeView* view = LoadTen();
    view->SetKeepAtEnd(true);
    view->SetScrollFraction(1.0f);
    for (int i = 0; i < 3; ++i) Add(*view, "more");
    Frame();
    EXPECT_FLOAT_EQ(view->GetScrollFraction(), 1.0f);
    // Thirteen rows are 260 pixels high, less the 100 visible ones, which gives an offset of 160.
    EXPECT_EQ(FirstRowY(*view), -160);

    // Half of 160 is an offset of 80. One more row makes the range 180, and 80 / 180 is about
    // 0.44, below the 0.5 set here.
    view->SetScrollFraction(0.5f);
    Add(*view, "more");
    Frame();
    EXPECT_LT(view->GetScrollFraction(), 0.5f) << "away from the end the offset is kept";
}

TEST_F(TreeScrollTest, AListThatFitsCountsAsAtItsEnd)
{
    CGUITreeView* view = LoadTree();
    view->SetKeepAtEnd(true);
    // Three rows take 60 of the 100 pixels, so there is nothing to scroll. That state has to count
    // as being at the end, or the view would stay at the top when seven more rows overflow it.
    for (int i = 0; i < 3; ++i) Add(*view, "row");
    Frame();
    for (int i = 0; i < 7; ++i) Add(*view, "row");
    Frame();
    EXPECT_FLOAT_EQ(view->GetScrollFraction(), 1.0f);
}

TEST_F(TreeViewTest, TextNodesPutTheirTextAndColoursOnTheirRows)
{
    auto* view = LoadTree<CGUITextTreeView>("TEXT_TREE_VIEW");
    const float red[3] = {1, 0, 0}, grey[3] = {0.5f, 0.5f, 0.5f};
    // A is added expanded, so that its child gets a row in the same frame. The two colours are
    // those of the text and of the row's background, and null leaves a row without its own.
    CGUITextTreeItem* a = view->AddTextNode("Item", nullptr, "DEBUG_A", nullptr, true, true, red, grey);
    CGUITextTreeItem* a1 = view->AddTextNode("Item", a, "DEBUG_A1", nullptr, false, true, nullptr, nullptr);
    Frame();
    CGUIControl* rowA = a->GetRow();
    CGUIControl* rowA1 = a1->GetRow();
    // Every check below goes through these two rows, so the test has to stop here if either was
    // not made.
    ASSERT_TRUE(rowA && rowA1);
    EXPECT_TRUE(rowA->IsClass("CGUITextTreeControl"));
    EXPECT_EQ(rowA->GetTextX(), 17) << "level 0";
    // The text moves 8 pixels to the right per level: 17 at level 0 and 17 + 8 = 25 at level 1.
    EXPECT_EQ(rowA1->GetTextX(), 25) << "level 1";
    EXPECT_STREQ(rowA->GetCaption().CStr(), "DEBUG_A");
    int r = 0, g = 0, b = 0;
    bool set = false;
    rowA->GetTextColor(vsDefault, r, g, b, set);
    EXPECT_TRUE(set);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0}));
    const CGUIDrawable::SColor& back = rowA->GetSystemColorBytes(scWindow);
    // A colour part becomes a byte by multiplying with 255 and cutting the fraction: 0.5 * 255 =
    // 127.5 gives 127.
    EXPECT_EQ((std::vector<int>{back.r, back.g, back.b}), (std::vector<int>{127, 127, 127})) << "truncated";
    rowA1->GetTextColor(vsDefault, r, g, b, set);
    EXPECT_FALSE(set) << "no colour given";

    // There is no frame between these setters and the checks, so the node has to pass its text and
    // colour straight to the row.
    a1->SetText("DEBUG_B");
    a1->SetTextColour(red);
    EXPECT_STREQ(rowA1->GetCaption().CStr(), "DEBUG_B") << "a row that exists follows at once";
    rowA1->GetTextColor(vsDefault, r, g, b, set);
    EXPECT_TRUE(set);

    view->SetShowRootLevel(true);
    // A root node takes the indent of level 1 once the root level is shown, which is the same 25
    // as the child above.
    CGUITextTreeItem* c = view->AddTextNode("Item", nullptr, "DEBUG_C", nullptr, false, true, nullptr, nullptr);
    Frame();
    EXPECT_EQ(c->GetRow()->GetTextX(), 25) << "one level more with show root level";
}

// Window files -------------------------------------------------------------------------------------

TEST_F(TreeViewTest, ReadWriteAndClone)
{
    for (const char* keyword : {"TREE_VIEW", "TEXT_TREE_VIEW"}) {
        SCOPED_TRACE(keyword);
        CGUIWnd loaded(&desktop);
        ASSERT_EQ(loaded.LoadFromString(guitest::TreeWindowText(keyword, "").c_str()), 0);
        const tvk::CString written = loaded.WriteToString();
        EXPECT_NE(std::string(written.CStr()).find(std::string(keyword) + " \"Tree\""), std::string::npos)
            << written.CStr();
        CGUIWnd again(&desktop);
        ASSERT_EQ(again.LoadFromString(written), 0) << written.CStr();
        auto* view = static_cast<CGUITreeView*>(again.FindChild("Tree"));
        ASSERT_TRUE(view);
        const bool text = std::string(keyword) == "TEXT_TREE_VIEW";
        EXPECT_TRUE(view->IsClass(text ? "CGUITextTreeView" : "CGUITreeView"));
        EXPECT_TRUE(view->IsKindOf("CGUIListBox"));
        ASSERT_NE(view->GetItemPanel()->FindTemplate("Item"), nullptr);
        EXPECT_TRUE(
            view->GetItemPanel()->FindTemplate("Item")->IsClass(text ? "CGUITextTreeControl" : "CGUITreeControl"));

        // Clear drops the rows that came with the loaded text but leaves the template, which
        // AddNode still needs. Relayout then makes the row directly, without waiting for a frame.
        view->Clear();
        Add(*view, "A");
        view->Relayout(nullptr);
        ASSERT_EQ(view->GetItemCount(), 1);
        // The caller owns the clone. It is declared after both windows and so is destroyed before
        // them.
        std::unique_ptr<CGUIControl> clone(view->Clone());
        EXPECT_TRUE(clone->IsClass(text ? "CGUITextTreeView" : "CGUITreeView"));
        auto* copy = static_cast<CGUITreeView*>(clone.get());
        EXPECT_EQ(copy->GetItemCount(), 0) << "the rows belong to the original's nodes";
        EXPECT_EQ(copy->GetRoot(), nullptr);
        // The clone starts without a root, and PostLoad is what creates it. Only after that can
        // AddNode succeed, as with a view that was never loaded.
        copy->PostLoad();
        ASSERT_NE(copy->GetRoot(), nullptr);
        EXPECT_NE(copy->AddNode("Item", nullptr, nullptr, false, true), nullptr);
    }
}

TEST_F(TreeViewTest, DamagedTreeBlocksFailTheRead)
{
    const std::string good = guitest::TreeWindowText("TREE_VIEW", "");
    const std::string outside = guitest::Component("WINDOW", "W", "WIDTH 400 HEIGHT 300",
                                                   guitest::Component("TREE_CONTROL", "Item", "WIDTH 180 HEIGHT 20"));
    // The three damaged texts are a tree control placed directly in a window, a text that breaks
    // off before the row template is closed, and an unknown property name. The replacement
    // overwrites just the five letters of WIDTH in the template, whose 180 by 20 size occurs
    // nowhere earlier in the text.
    for (const std::string& text : {outside, good.substr(0, good.find("END_OF_GUI_COMPONENT \"Item\"")),
                                    std::string(good).replace(good.find("WIDTH 180 HEIGHT 20"), 5, "BOGUS")}) {
        SCOPED_TRACE(text);
        CGUIWnd loaded(&desktop);
        EXPECT_EQ(loaded.LoadFromString(text.c_str()), -1);
    }
}

}  // namespace
