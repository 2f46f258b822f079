// Dragging edges: moving a border of the parent with the mouse within its
// size limits, and following the parent's border when it is resized.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "jrxkit/gui/controls/GUIDraggingEdge.h"
#include "jrxkit/gui/tests/controls/PointerFixture.h"

namespace {

using Rect = std::array<int, 4>;  // x, y, width, height

Rect RectOf(const CGUIDrawable& drawable)
{
    return {drawable.GetPosX(), drawable.GetPosY(), drawable.GetWidth(), drawable.GetHeight()};
}

// A registered window at (100, 100), 400 x 300, with a panel at (20, 20),
// 200 x 150 (limits 50 x 50 to the given maximum), holding one edge.
struct SFramed : guitest::SPointer {
    SFramed(int edgeValue, bool box, const Rect& edgeRect, int maxWidth = 4096, int maxHeight = 4096)
    {
        top = new CGUIWnd(&desktop);
        top->SetRect(100, 100, 400, 300);
        panel = new CGUIWnd(&desktop);
        top->AddChild(panel, false);
        panel->SetRect(20, 20, 200, 150);
        panel->SetMinSize(50, 50);
        panel->SetMaxSize(maxWidth, maxHeight);
        edge = new CGUIDraggingEdge(panel);
        edge->SetEdge(edgeValue);
        edge->SetBoxEdge(box);
        edge->SetRect(edgeRect[0], edgeRect[1], edgeRect[2], edgeRect[3]);
        panel->AddChild(edge, true);
        Register(top);
    }
    int EdgeCentreX() const { return edge->GetAbsoluteX() + edge->GetWidth() / 2; }
    int EdgeCentreY() const { return edge->GetAbsoluteY() + edge->GetHeight() / 2; }

    CGUIWnd* top = nullptr;
    CGUIWnd* panel = nullptr;
    CGUIDraggingEdge* edge = nullptr;
};

}  // namespace

TEST(DraggingEdge, DraggingMovesTheParentsBorderWithinItsLimits)
{
    struct SStep {
        int dx, dy;  // mouse travel since the last step
        Rect panel;
    };
    struct SCase {
        const char* what;
        int edge;
        Rect edgeRect;
        int maxWidth;
        std::vector<SStep> steps;
    };
    using E = CGUIDraggingEdge;
    const SCase cases[] = {
        {"bottom right by 30 x 20", E::deBottomRight, {190, 140, 10, 10}, 4096, {{30, 20, {20, 20, 230, 170}}}},
        {"left at the maximum width",
         E::deLeft,
         {0, 0, 5, 150},
         200,
         {{-50, 0, {20, 20, 200, 150}}, {20, 0, {20, 20, 200, 150}}, {40, 0, {30, 20, 190, 150}}}},
        {"top left down to the minimum width, then back",
         E::deTopLeft,
         {0, 0, 10, 10},
         4096,
         {{170, 0, {170, 20, 50, 150}}, {-100, 0, {90, 20, 130, 150}}}},
        {"top upwards", E::deTop, {0, 0, 200, 5}, 4096, {{7, -30, {20, -10, 200, 180}}}},
        {"right in two steps",
         E::deRight,
         {195, 0, 5, 150},
         4096,
         {{-10, 3, {20, 20, 190, 150}}, {25, 0, {20, 20, 215, 150}}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SFramed framed(c.edge, false, c.edgeRect, c.maxWidth);
        int x = framed.EdgeCentreX(), y = framed.EdgeCentreY();
        framed.Press(x, y);
        for (const SStep& step : c.steps) {
            x += step.dx;
            y += step.dy;
            framed.MouseTo(x, y, true);
            EXPECT_EQ(RectOf(*framed.panel), step.panel) << "after moving to " << x << ", " << y;
        }
        framed.Release();
    }
}

TEST(DraggingEdge, AnEdgeFollowsItsBorderWhenTheParentIsResized)
{
    struct SCase {
        const char* what;
        int edge;
        bool box;
        Rect before, after;
    };
    using E = CGUIDraggingEdge;
    // The panel grows from 200 x 150 to 300 x 200.
    const SCase cases[] = {
        {"box top stays centred", E::deTop, true, {90, 0, 20, 5}, {140, 0, 20, 5}},
        {"box bottom moves down, centred", E::deBottom, true, {90, 145, 20, 5}, {140, 195, 20, 5}},
        {"box right moves right, centred", E::deRight, true, {195, 65, 5, 20}, {295, 90, 5, 20}},
        {"strip top grows along", E::deTop, false, {0, 0, 200, 5}, {0, 0, 300, 5}},
        {"strip bottom moves and grows", E::deBottom, false, {0, 145, 200, 5}, {0, 195, 300, 5}},
        {"strip left grows along", E::deLeft, false, {0, 0, 5, 150}, {0, 0, 5, 200}},
        {"strip right moves and grows", E::deRight, false, {195, 0, 5, 150}, {295, 0, 5, 200}},
        {"top left stays", E::deTopLeft, false, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {"top right moves right", E::deTopRight, false, {190, 0, 10, 10}, {290, 0, 10, 10}},
        {"bottom left moves down", E::deBottomLeft, false, {0, 140, 10, 10}, {0, 190, 10, 10}},
        {"bottom right moves with the corner", E::deBottomRight, true, {190, 140, 10, 10}, {290, 190, 10, 10}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SFramed framed(c.edge, c.box, c.before);
        framed.panel->Resize(300, 200, true);
        EXPECT_EQ(RectOf(*framed.edge), c.after);
    }
}
