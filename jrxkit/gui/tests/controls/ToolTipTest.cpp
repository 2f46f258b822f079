// The tooltip window: shown after the cursor rests, hidden when it moves
// away, placed by its text next to the cursor, drawn as a bordered hint.
#include <gtest/gtest.h>

#include <cmath>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUIToolTip.h"
#include "jrxkit/gui/tests/RichTextFixture.h"
#include "jrxkit/gui/tests/controls/PointerFixture.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/SystemColors.h"

namespace {

// A registered window at (100, 100), 200 x 100, with a literal tooltip.
struct SHinted : guitest::SPointer {
    SHinted()
    {
        window = new CGUIWnd(&desktop);
        window->SetName("Hinted");
        window->SetRect(100, 100, 200, 100);
        window->SetTooltipText("Hint");
        Register(window);
        tip = gui.GetToolTip();
    }
    CGUIWnd* window = nullptr;
    CGUIToolTip* tip = nullptr;
};

// Returns a string of its own, which can be compared directly with the u"" literals.
std::u16string WindowCaption(const CGUIWnd& window) { return window.GetCaption().GetWide().CStr(); }

}  // namespace

TEST(ToolTip, ShownAfterTheCursorRestsAndHiddenWhenItLeavesTheAnchor)
{
    struct SStep {
        int dx, dy;  // cursor move before the wait (0, 0: none)
        int waitMs;
        bool shown;
    };
    struct SCase {
        const char* what;
        std::vector<SStep> steps;
    };
    // A rest lasts 500 ms, so 450 + 60 = 510 is enough, while six moves 100 ms apart never are,
    // though they add up to 600. Distance is measured from the anchor and along each axis: (10,
    // -10) is about 14 pixels away diagonally and still keeps the tooltip, and a further -20
    // leaves x just 10 off on the other side.
    const SCase cases[] = {
        {"a cursor that keeps moving",
         {{0, 0, 0, false},
          {3, 0, 100, false},
          {3, 0, 100, false},
          {3, 0, 100, false},
          {3, 0, 100, false},
          {3, 0, 100, false},
          {3, 0, 100, false}}},
        {"resting 500 ms", {{0, 0, 450, false}, {0, 0, 60, true}}},
        {"10 pixels from the anchor keep it", {{0, 0, 510, true}, {10, -10, 0, true}, {-20, 0, 0, true}}},
        {"11 pixels hide it", {{0, 0, 510, true}, {0, 11, 0, false}}},
        {"11 pixels to the left hide it", {{0, 0, 510, true}, {-11, 0, 0, false}}},
        {"shown again after the next rest", {{0, 0, 510, true}, {0, 30, 200, false}, {0, 0, 310, true}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHinted hinted;
        // The window spans (100, 100) to (300, 200), and the moves that hide the tooltip stay
        // inside it. It is the distance that hides the tooltip, not leaving the window.
        hinted.MouseTo(150, 150);
        for (const SStep& step : c.steps) {
            if (step.dx || step.dy)
                hinted.MouseTo(hinted.gui.GetCursorX() + step.dx, hinted.gui.GetCursorY() + step.dy);
            // A step without a wait runs no frame, so the check after it sees what the move alone
            // did: hiding must not need an idle pass.
            if (step.waitMs) hinted.Frame(step.waitMs);
            EXPECT_EQ(!hinted.tip->IsHidden(), step.shown);
        }
    }
}

TEST(ToolTip, TakesTheHintAndIsShownOnlyWhenHintsAreOn)
{
    for (const bool hintsOn : {true, false}) {
        SCOPED_TRACE(hintsOn);
        SHinted hinted;
        // The setting is found in two steps: "mouseover_hints" holds the path of the switch, and
        // the bool at that path says whether hints are shown.
        hinted.config.AddOrSetString("mouseover_hints", "game/misc/tooltips");
        hinted.config.AddOrSetBool("game/misc/tooltips", hintsOn);
        // The window is made active first, so that a tooltip taking the activation would be
        // noticed below.
        hinted.gui.SetActiveWindow(hinted.window);
        hinted.MouseTo(150, 150);
        hinted.Frame(510);
        EXPECT_EQ(!hinted.tip->IsHidden(), hintsOn);
        EXPECT_EQ(hinted.gui.GetActiveWindow(), hinted.window) << "the hint never takes the activation";
        EXPECT_EQ(WindowCaption(*hinted.tip), u"Hint") << "the text is taken either way";
        EXPECT_EQ(hinted.tip->GetPosX(), 150) << "and the tooltip placed at the cursor";
        if (hintsOn) {
            EXPECT_EQ(hinted.tip->GetAnchorX(), 150);
            EXPECT_EQ(hinted.tip->GetAnchorY(), 150);
        }
    }
    SHinted bare;
    bare.window->SetTooltipText("");
    bare.MouseTo(150, 150);
    bare.Frame(510);
    EXPECT_TRUE(bare.tip->IsHidden()) << "no hint, no tooltip";
    EXPECT_FALSE(bare.tip->HitTest(bare.tip->GetAbsoluteX() + 1, bare.tip->GetAbsoluteY() + 1, true));
}

TEST(ToolTip, PlacedByItsTextInsideTheGuiSpace)
{
    SKIP_WITHOUT_MONO();
    // Declared before the pointer fixture and so destroyed after it, because the tooltip in there
    // is given this font manager.
    richtext_test::Fonts fonts;
    guitest::SPointer pointer;
    CGUIToolTip& tip = *pointer.gui.GetToolTip();
    tip.GetText().SetFontManager(fonts.renderer->GetFontManager());
    tip.SetCaption(tvk::CMLString("A hint of some width").WidenPlain(), false);
    // The text is measured with the loaded font and the expectations are worked out from the
    // result, so no fixed pixel sizes are assumed.
    const int tw = tip.GetText().GetTextWidth(), th = tip.GetText().GetTextHeight();
    ASSERT_GT(tw, 0);
    ASSERT_GT(th, 0);
    const int W = pointer.desktop.GetGuiWidth();
    struct SCase {
        int cursorX, cursorY;
        int x, y;
    };
    // The box is the text plus 10 by 6, and its lower edge sits at the cursor's y. It keeps 5
    // pixels from the right, so x is at most W - (tw + 15): a cursor exactly there is followed,
    // one pixel further is held back. Near the top, y would turn negative and becomes 5.
    const SCase cases[] = {
        {100, 200, 100, 200 - (th + 6)},
        {W - 20, 200, W - (tw + 15), 200 - (th + 6)},  // W - 115 for a text 100 wide
        {W - tw - 15, 200, W - tw - 15, 200 - (th + 6)},
        {W - tw - 14, 200, W - (tw + 15), 200 - (th + 6)},
        {100, 3, 100, 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.cursorX);
        pointer.MouseTo(c.cursorX, c.cursorY);
        // Called directly, so placing is tested without the waiting time.
        tip.PlaceAtCursor();
        EXPECT_EQ(tip.GetPosX(), c.x);
        EXPECT_EQ(tip.GetPosY(), c.y);
        EXPECT_EQ(tip.GetWidth(), tw + 10);
        EXPECT_EQ(tip.GetHeight(), th + 6);
    }
}

TEST(ToolTip, DrawnAsABlackBorderAroundTheHintBackground)
{
    CGUIToolTip tip(nullptr);
    tip.SetRect(0, 0, 60, 20);
    jrx::Canvas canvas;
    tip.BuildFallbackLook(canvas);
    const plat::SColorBytes hint = plat::GetSysColor(plat::COLOR_INFOBK);
    struct SQuad {
        float r, g, b;
        float left, top, right, bottom, z;
    };
    // The border is not made of lines: a black quad fills the whole 60 x 20, and the hint colour
    // covers it from one pixel inside each edge, leaving a black rim. Their z values differ, 0 and
    // 0.5.
    const SQuad expected[] = {
        {0, 0, 0, 0, 0, 60, 20, 0},
        {hint.r / 255.0f, hint.g / 255.0f, hint.b / 255.0f, 1, 1, 59, 19, 0.5f},
    };
    ASSERT_EQ(canvas.GetListCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const jrx::Canvas::SList& list = canvas.GetList(i);
        const SQuad& quad = expected[i];
        // Colours get a small tolerance because they come from bytes divided by 255. The corners
        // are small whole numbers, exact in a float, and are compared exactly.
        EXPECT_NEAR(list.color.r, quad.r, 1e-5f);
        EXPECT_NEAR(list.color.g, quad.g, 1e-5f);
        EXPECT_NEAR(list.color.b, quad.b, 1e-5f);
        ASSERT_EQ(list.vertexCount, 4);
        // Vertices 0 and 2 are opposite corners, so these four checks fix the rectangle.
        EXPECT_EQ(list.vertices[0].x, quad.left);
        EXPECT_EQ(list.vertices[0].y, quad.top);
        EXPECT_EQ(list.vertices[2].x, quad.right);
        EXPECT_EQ(list.vertices[2].y, quad.bottom);
        for (int v = 0; v < 4; ++v) EXPECT_EQ(list.vertices[v].z, quad.z);
    }
}
