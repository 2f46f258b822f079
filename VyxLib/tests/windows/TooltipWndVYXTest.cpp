// The game's tooltip from the shipped window file: where it places itself
// by the cursor and how its frame pieces follow its size.
#include "VyxLib/windows/TooltipWndVYX.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"

namespace {

class TooltipWndVYXTest : public ::testing::Test {
protected:
    // The manager owns the tooltip and this only looks at it. The cast gives null if the manager
    // made a tooltip of another class, which the first test rules out.
    CTooltipWndVYX* Tooltip() { return dynamic_cast<CTooltipWndVYX*>(harness.GetManager().GetToolTip()); }
    // Finds a part of the frame by its name in the window file; null means that it is missing or
    // is not a window.
    CGUIWnd* Piece(const char* name) { return dynamic_cast<CGUIWnd*>(Tooltip()->FindChild(name)); }

    wndtest::CWindowHarness harness;
};

TEST_F(TooltipWndVYXTest, TheManagersTooltipIsTheGamesFromItsFile)
{
    CTooltipWndVYX* tooltip = Tooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->IsComplete());
    EXPECT_TRUE(tooltip->IsKindOf("CGUIToolTip"));
    EXPECT_TRUE(tooltip->IsKindOf("CGUIWnd"));
    // The dialog class is asked for as a counterexample, since a class test that agreed to every
    // name would pass the two checks above.
    EXPECT_FALSE(tooltip->IsKindOf("CGUIDialogWnd"));
    tooltip->SetCaption("A hint", false);
    EXPECT_STREQ(tooltip->GetTextControl()->GetCaption().CStr(), "A hint");
}

TEST_F(TooltipWndVYXTest, ItKeepsFiveUnitsFromTheRightAndTheTopEdge)
{
    struct SCase {
        int cursorX, cursorY;
        bool pushedLeft, pushedDown;
    };
    // The screen is 1280 wide, so the right edge may reach 1275. A cursor at 1278 pushes the
    // tooltip left until it ends there, and one at height 8 leaves no room above, so the top is
    // set to 5. The third case needs both corrections at once, the last none.
    const SCase cases[] = {
        {1278, 500, true, false}, {300, 8, false, true}, {1275, 3, true, true}, {300, 500, false, false}};
    CTooltipWndVYX* tooltip = Tooltip();
    for (const SCase& c : cases) {
        harness.MouseTo(c.cursorX, c.cursorY);
        tooltip->SetCaption("A hint that is long enough to matter", false);
        tooltip->PlaceAtCursor();
        if (c.pushedLeft)
            EXPECT_EQ(tooltip->GetPosX() + tooltip->GetWidth(), 1280 - 5) << c.cursorX;
        else
            EXPECT_EQ(tooltip->GetPosX(), c.cursorX);
        if (c.pushedDown)
            EXPECT_EQ(tooltip->GetPosY(), 5) << c.cursorY << ": it covers the cursor";
        else
            EXPECT_LT(tooltip->GetPosY(), c.cursorY) << "above the cursor";
    }
}

TEST_F(TooltipWndVYXTest, TheFramePiecesFollowTheSize)
{
    // The numbers are the changes expected when the tooltip grows by 60 and 30. Corners on the far
    // sides move and keep their size, edges stretch along their own direction, and the text grows
    // both ways. The right edge, for example, moves by 60 and gets 30 higher.
    const struct {
        const char* name;
        int dx, dy, dw, dh;
    } follows[] = {{"Text", 0, 0, 60, 30},        {"TopRight", 60, 0, 0, 0}, {"BottomLeft", 0, 30, 0, 0},
                   {"BottomRight", 60, 30, 0, 0}, {"Top", 0, 0, 60, 0},      {"Down", 0, 30, 60, 0},
                   {"Left", 0, 0, 0, 30},         {"Right", 60, 0, 0, 30}};
    CTooltipWndVYX* tooltip = Tooltip();
    struct SRect {
        int x, y, w, h;
    };
    // Filled in the order of the table, so that the same index finds a piece's old rectangle after
    // the resize.
    std::vector<SRect> before;
    for (const auto& f : follows) {
        const CGUIWnd* piece = Piece(f.name);
        ASSERT_NE(piece, nullptr) << f.name;
        before.push_back({piece->GetPosX(), piece->GetPosY(), piece->GetWidth(), piece->GetHeight()});
    }
    const int width = tooltip->GetWidth();
    int widthDelta = 60, heightDelta = 30;
    tooltip->ResizeLayout(0, 0, widthDelta, heightDelta, true);
    // The tooltip must have taken the full 60 itself. Otherwise the pieces would be measured
    // against a growth that did not happen, so the test stops here.
    ASSERT_EQ(tooltip->GetWidth(), width + 60);
    for (size_t i = 0; i < std::size(follows); ++i) {
        const auto& f = follows[i];
        const CGUIWnd* piece = Piece(f.name);
        EXPECT_EQ(piece->GetPosX() - before[i].x, f.dx) << f.name;
        EXPECT_EQ(piece->GetPosY() - before[i].y, f.dy) << f.name;
        EXPECT_EQ(piece->GetWidth() - before[i].w, f.dw) << f.name;
        EXPECT_EQ(piece->GetHeight() - before[i].h, f.dh) << f.name;
    }
}

}  // namespace
