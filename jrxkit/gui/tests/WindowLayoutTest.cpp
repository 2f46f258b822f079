// Window layout: resize limits, clipping, docking and viewport conversions.
#include <gtest/gtest.h>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// Checks where windows end up and what gets clipped, on a fixed tree of three nested windows built
// afresh for each test or case. SLayout places top at 100,100 (300x200), middle at 10,10 inside it
// and inner at 20,20 inside middle, so absolute positions add up along the parents: middle starts
// at 110,110 and inner at 130,130. A test changes limits, clip areas, docking or the virtual
// resolution, calls one conversion or resize, and compares whole numbers.
struct SLayout {
    SLayout()
    {
        top.SetRect(100, 100, 300, 200);
        for (CGUIWnd** slot : {&middle, &inner}) *slot = new CGUIWnd(&desktop);
        top.AddChild(middle, false);
        middle->SetRect(10, 10, 200, 100);
        middle->AddChild(inner, false);
        inner->SetRect(20, 20, 50, 50);
    }
    // Declared before top because top's initialiser takes its address; members are destroyed in
    // reverse, so top also goes before the desktop it points to.
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWnd top{&desktop};
    CGUIWnd* middle = nullptr;
    CGUIWnd* inner = nullptr;
};

}  // namespace

TEST(WindowLayout, ClampResizeDeltas)
{
    // The expected delta is the clamped new size minus the clamped previous size. For {40, 400}:
    // 440 becomes 400 and 40 becomes 50, which leaves 350. For {10, 20} both 10 and 30 become 50,
    // which leaves 0.
    struct SCase {
        int previous, delta, expected;
    };
    // Limits 50..400.
    const SCase cases[] = {
        {60, 20, 20},   {40, 30, 20},   {390, 20, 10},   {10, 20, 0},     {410, 20, 0},
        {40, 400, 350}, {60, -30, -10}, {410, -20, -10}, {300, 200, 100},
    };
    SLayout layout;
    CGUIWnd& window = *layout.middle;
    window.SetMinSize(50, 50);
    window.SetMaxSize(400, 400);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.previous);
        window.SetRect(0, 0, 100, 100);
        // The window starts each case 100 wide, so w is what takes the accumulated width from
        // there to previous + delta; for {60, 20} it is -20.
        int w = c.previous + c.delta - 100, h = 0;
        window.DragResize(0, 0, w, h, true);  // accumulated width: previous + delta
        int delta = c.delta, none = 0;
        window.ClampResizeDeltas(delta, none);
        EXPECT_EQ(delta, c.expected);
    }
}

TEST(WindowLayout, DragResizeStopsAtTheLimits)
{
    SLayout layout;
    CGUIWnd& window = *layout.middle;
    window.SetMinSize(50, 50);
    window.SetMaxSize(300, 300);
    // DragResize takes w and h by reference and writes back what it could apply: only 150 of the
    // 170 units fit before the width reaches 50. The move of 5 still counts in full, 10 + 5 = 15.
    int w = -170, h = 0;  // 200 - 170 = 30, below the minimum
    EXPECT_FALSE(window.DragResize(5, 0, w, h, true));
    EXPECT_EQ(window.GetWidth(), 50);
    EXPECT_EQ(w, -150) << "the applied delta";
    EXPECT_EQ(window.GetPosX(), 15);
    // The width is stuck at its minimum, but the height goes from 100 to 50, so h comes back as
    // -50 and the call still answers false. True is the answer when neither size changes, as in
    // the next step.
    w = -10, h = -100;  // the height still changes
    EXPECT_FALSE(window.DragResize(0, 0, w, h, false));
    EXPECT_EQ(h, -50);
    w = -10, h = -10;  // both accumulated sizes below, nothing changes
    EXPECT_TRUE(window.DragResize(0, 0, w, h, false));
    EXPECT_EQ(window.GetWidth(), 50);
    EXPECT_EQ(window.GetHeight(), 50);
    w = 1000, h = 0;
    window.DragResize(0, 0, w, h, true);
    EXPECT_EQ(window.GetWidth(), 300);
}

TEST(WindowLayout, NestedClipRectanglesAndEmptyAreas)
{
    SLayout layout;
    // Top's area covers 100..200 on both axes. Middle's starts at 100 + 10 + 50 = 160 and would
    // reach 360, so the intersection is 160..200, while the record of the nearest parent keeps its
    // uncut width of 200.
    layout.top.SetClippingArea(0, 0, 100, 100);
    layout.top.SetClippingAreaEnabled(true);
    layout.middle->SetClippingArea(50, 50, 200, 200);
    layout.middle->SetClippingAreaEnabled(true);
    CGUIDrawable::SClipRect rect;
    ASSERT_TRUE(layout.inner->ComputeClipRect(rect));  // the parents' intersection
    EXPECT_EQ(rect.left, 160);
    EXPECT_EQ(rect.top, 160);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.bottom, 200);
    CGUIDrawable::SClipRecord record;
    ASSERT_TRUE(layout.inner->GetClipRecord(record));  // only the nearest parent
    EXPECT_EQ(record.x, 160);
    EXPECT_EQ(record.width, 200);
    EXPECT_FALSE(layout.inner->IsClippedAway());
    EXPECT_TRUE(layout.inner->HasClippingAncestor());
    layout.middle->SetNeverClip(true);
    EXPECT_FALSE(layout.middle->IsClippedAway()) << "a never-clipped drawable";

    // Starts at -1 so that the zeros checked below can only come from the scissor call, the second
    // of the three frame calls.
    int scissor[4] = {-1, -1, -1, -1};
    layout.desktop.GetGUI()->SetFrameCalls(
        {nullptr, [&](int x, int y, int w, int h) { scissor[0] = x, scissor[1] = y, scissor[2] = w, scissor[3] = h; },
         nullptr});
    layout.middle->SetClippingArea(50, 50, 0, 200);  // zero width: everything clipped
    EXPECT_TRUE(layout.inner->IsClippedAway());
    EXPECT_TRUE(layout.inner->ApplyClipForDrawing(rect));
    // Both scissor sizes are 0 although only the area's width is zero and its height is 200.
    EXPECT_EQ(scissor[2], 0);
    EXPECT_EQ(scissor[3], 0);
}

TEST(WindowLayout, DockingEdges)
{
    struct SCase {
        int edge;
        bool horizontal, vertical;
        int x, y, w, h;
    };
    // The parent is 200x100 and the child 40x30 at 5,6. Edge 1 with horizontal stretch gives the
    // full width at the top, edge 2 puts it at y = 100 - 30 = 70, and edge 3 with vertical stretch
    // gives the full height at the left.
    const SCase cases[] = {
        {1, true, false, 0, 0, 200, 30},
        {2, true, false, 0, 70, 200, 30},
        {3, false, true, 0, 0, 40, 100},
        {1, false, true, 5, 6, 40, 30},  // no stretch for that edge: unchanged
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.edge);
        SLayout layout;
        CGUIWnd* child = new CGUIWnd(&layout.desktop);
        layout.middle->AddChild(child, false);
        child->SetRect(5, 6, 40, 30);
        child->SetDocked(true, c.edge);
        child->SetStretch(c.horizontal, c.vertical);
        // The size is the one middle already has, so the expected numbers come from docking and
        // stretching alone.
        layout.middle->Resize(200, 100, true);
        EXPECT_EQ(child->GetPosX(), c.x);
        EXPECT_EQ(child->GetPosY(), c.y);
        EXPECT_EQ(child->GetWidth(), c.w);
        EXPECT_EQ(child->GetHeight(), c.h);
    }
}

TEST(WindowLayout, ViewportRoundTrips)
{
    for (const bool virtualOn : {false, true}) {
        SCOPED_TRACE(virtualOn);
        SLayout layout;
        // 640x480 over 320x240 makes two pixels a unit, so the second turn shows that scaling
        // there and back loses nothing to rounding.
        if (virtualOn) layout.desktop.SetVirtualResolution(320, 240, 0, 0, 0);
        const CGUIWnd& window = layout.top;
        // 100 and 399 are the first and last columns of top (100 + 300 - 1); 100 and 299 are its
        // first and last rows.
        for (const int x : {100, 150, 399}) EXPECT_EQ(window.ViewportToGuiX(window.GuiToViewportX(x)), x);
        for (const int y : {100, 180, 299})
            for (const bool fromBottom : {false, true})
                EXPECT_EQ(window.ViewportToGuiY(window.GuiToViewportY(y, fromBottom), fromBottom), y);
        EXPECT_EQ(window.RelativeToGuiX(window.GetRelativeX(250)), 250);
        EXPECT_EQ(window.RelativeToGuiY(window.GetRelativeY(200, true), true), 200);
    }
}
