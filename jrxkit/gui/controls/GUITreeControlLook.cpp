// The row's look: the background, the guide lines of the node's depth and
// the expand box, in the row's colour slots; the box's sign in the fixed
// system colours.
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUITreeControl.h"
#include "jrxkit/gui/controls/GUITreeView.h"
#include "platform/SystemColors.h"

namespace {

constexpr float kLineDepth = 0.7f;

// Scales the byte channels to the canvas range of 0 to 1; 51 becomes 0.2.
jrx::Canvas::SColor Fixed(int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

// One-pixel lines of one colour at the line depth.
class CLinePen {
public:
    // The colour is set on the canvas, not kept in the pen, so making a second pen on the same
    // canvas recolours later lines of the first as well.
    CLinePen(jrx::Canvas& canvas, const jrx::Canvas::SColor& colour) : canvas(canvas) { canvas.SetColor(colour); }
    void Line(int x0, int y0, int x1, int y1)
    {
        canvas.AddLine({float(x0), float(y0), kLineDepth}, {float(x1), float(y1), kLineDepth});
    }

private:
    jrx::Canvas& canvas;
};

// The vertical lines of the ancestors whose later siblings are still to
// come below this row.
void DrawAncestorLines(CLinePen& pen, const CGUITreeView& view, const CGUITreeItem& node, int h)
{
    for (const CGUITreeItem* a = node.GetParent(); a; a = a->GetParent()) {
        // An ancestor without later siblings is skipped rather than ending the walk, since one
        // further up may still need its line through this row.
        if (a->GetDepth() < 1 || !a->HasLaterShownSibling()) continue;
        // This is the centre of the ancestor's own box column, g + 8 in DrawBox: level 1 gives x =
        // 16. The pieces drawn row by row join into one line only while both formulas agree.
        const int x = 8 * view.LevelOf(*a) + 8;
        pen.Line(x, 0, x, h - 1);
    }
}

// The box reaches four units to each side of its centre at (g + 8, mid). The stub on its right
// ends at g + 16, which is the centre column of a node one level deeper.
void DrawBox(CLinePen& pen, const CGUITreeView& view, const CGUITreeItem& node, int g, int mid, int h)
{
    pen.Line(g + 4, mid - 4, g + 12, mid - 4);
    pen.Line(g + 4, mid + 4, g + 12, mid + 4);
    pen.Line(g + 4, mid - 4, g + 4, mid + 4);
    pen.Line(g + 12, mid - 4, g + 12, mid + 4);
    pen.Line(g + 13, mid, g + 16, mid);
    // Runs from the stub to the row's bottom edge, where the line at the top of a first child one
    // level deeper takes over.
    if (node.IsExpanded()) pen.Line(g + 16, mid, g + 16, h - 1);
    // The line upwards is left out only for a node without a previous sibling, at depth 1 or less,
    // while the root level is not shown.
    if (node.GetPreviousSibling() || view.GetShowRootLevel() || node.GetDepth() > 1) pen.Line(g + 8, 0, g + 8, mid - 5);
    if (node.HasLaterShownSibling()) pen.Line(g + 8, mid + 5, g + 8, h - 1);
}

// Must follow DrawBox, because its pen changes the canvas colour. The horizontal stroke alone is
// the minus; a collapsed node gets the vertical one too, making a plus.
void DrawSign(jrx::Canvas& canvas, const CGUITreeItem& node, bool selected, int g, int mid)
{
    CLinePen pen(canvas, Fixed(selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_WINDOWTEXT));
    pen.Line(g + 6, mid, g + 10, mid);
    if (!node.IsExpanded()) pen.Line(g + 8, mid - 2, g + 8, mid + 2);
}

void DrawLeafLines(CLinePen& pen, const CGUITreeItem& node, int g, int mid, int h)
{
    // With a later shown sibling the line passes through the row; otherwise it stops at the middle
    // and forms a corner with the horizontal one.
    pen.Line(g + 8, 0, g + 8, node.HasLaterShownSibling() ? h - 1 : mid);
    pen.Line(g + 9, mid, g + 16, mid);
}

}  // namespace

void CGUITreeControl::DrawRow(jrx::Canvas& canvas, bool upload) const
{
    // Clearing comes before the style test, so a row without a dummy look ends up with an empty
    // canvas, not with its former content.
    canvas.Clear();
    if (GetDummyStyle() != kNoDummyStyle) {
        const int w = GetWidth(), h = GetHeight();
        const bool selected = IsSelected();
        float back[3];
        GetSystemColor(selected ? scHighlight : scWindow, back);
        canvas.SetColor({back[0], back[1], back[2]});
        canvas.AddQuad({0, 0, 0}, {float(w), 0, 0}, {float(w), float(h), 0}, {0, float(h), 0});
        const CGUITreeView* view = GetTreeView();
        const CGUITreeItem* node = view ? view->ItemOfRow(this) : nullptr;
        if (node) {
            const int mid = h / 2, g = 8 * view->LevelOf(*node);
            float lines[3];
            GetSystemColor(selected ? scButtonHighlight : scButtonShadow, lines);
            CLinePen pen(canvas, {lines[0], lines[1], lines[2]});
            DrawAncestorLines(pen, *view, *node, h);
            if (node->HasChildren()) {
                DrawBox(pen, *view, *node, g, mid, h);
                DrawSign(canvas, *node, selected, g, mid);
            } else {
                DrawLeafLines(pen, *node, g, mid, h);
            }
        }
    }
    if (upload) canvas.Upload();
}

void CGUITreeControl::BuildFallbackLook(jrx::Canvas& canvas) const { DrawRow(canvas, true); }

void CGUITextTreeControl::BuildFallbackLook(jrx::Canvas& canvas) const
{
    // This has to return before DrawRow is called, as DrawRow would clear the canvas even for this
    // style.
    if (GetDummyStyle() == kNoDummyStyle) return;
    // Passing false leaves the upload to the next line, so the canvas is uploaded once.
    DrawRow(canvas, false);
    canvas.Upload();
}
