// The menu item's look on its canvas: the highlight fill, the separator
// groove, the raised or sunken frame, the check box with its mark and the
// submenu arrow, in the window's system colours and the caption's state
// colours.
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/base/GUIVisualState.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using CanvasColour = jrx::Canvas::SColor;
using SPoint = jrx::Canvas::SPoint;

// Scales 0 to 255 down to 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
CanvasColour Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

void Line(jrx::Canvas& canvas, float x0, float y0, float x1, float y1) { canvas.AddLine({x0, y0, 0}, {x1, y1, 0}); }

// The colour of the caption's text state and, when shaded, its shade.
struct SMarkColours {
    CanvasColour text;
    bool shaded;
    CanvasColour shade;
};

SMarkColours MarkColours(const CGUIText& text, int state)
{
    const CGUIText::SStateColor& c = text.GetStateColor(state);
    int r = 0, g = 0, b = 0;
    // There is one shade colour for the whole text; the state only decides whether it is used.
    text.GetShadeColor(r, g, b);
    return {Bytes(c.r, c.g, c.b), text.IsShaded(state), Bytes(r, g, b)};
}

}  // namespace

// Selection counts like hovering, so an item whose submenu the mouse has entered keeps its
// highlight.
bool CGUIMenuItem::IsLit() const { return IsMouseOverSet() || IsSelected(); }

int CGUIMenuItem::TextStateForMarks(bool arrow) const
{
    if (IsDisabled()) return vsDisabled;
    // Without the SELECT look hovering doesn't bring the highlight fill, so the marks keep the
    // default text colour.
    if (overState != ilSelect) return vsDefault;
    if (IsLit()) return vsCheckedFocused;
    // Unlit, a check mark takes the checked caption's colour, while the arrow stays with the
    // default one.
    return arrow ? vsDefault : vsChecked;
}

void CGUIMenuItem::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    if (GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    // The middle is an integer division, so a height of 21 gives 10 and the lines stay on whole
    // pixels.
    const float w = float(GetWidth()), h = float(GetHeight()), half = float(GetHeight() / 2);
    const bool enabled = !IsDisabled(), lit = IsLit(), pressed = IsPressed();
    const CanvasColour shadow = SlotColour(*this, scButtonShadow), light = SlotColour(*this, scButtonHighlight);
    // The fill follows either the over look or the press look being SELECT; a disabled item
    // doesn't get it.
    const bool highlighted = enabled && ((overState == ilSelect && lit) || (pressed && pressState == ilSelect));
    const CGUIMenu* menu = GetMenu();
    if (highlighted) {
        canvas.SetColor(SlotColour(*this, scHighlight));
    } else {
        const float* fill = menu ? menu->GetMenuColour() : nullptr;
        canvas.SetColor(fill ? CanvasColour{fill[0], fill[1], fill[2]} : SlotColour(*this, scButtonFace));
    }
    canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    if (separator) {
        const bool vertical = menu && menu->Layout().vertical;
        if (vertical) {
            const float textX = float(GetTextX()), textWidth = float(GetTextWidth());
            const bool titled = GetCaption().GetWide().GetLength() > 0;
            // With w = 100, a title at 40 and 20 wide, the groove runs from 3 to 35 and from 64 to
            // 96. Without a title both values are 96: the first line spans the whole width and the
            // second is skipped.
            const float gapStart = titled ? textX - 5 : w - 4, gapEnd = titled ? textX + textWidth + 4 : w - 4;
            // A dark line with a light one directly below it reads as a groove.
            for (const auto& [y, colour] : {std::pair{half, shadow}, std::pair{half + 1, light}}) {
                canvas.SetColor(colour);
                if (gapStart > 3) Line(canvas, 3, y, gapStart, y);
                if (gapEnd < w - 4) Line(canvas, gapEnd, y, w - 4, y);
            }
        } else {
            canvas.SetColor(shadow);
            Line(canvas, w / 2 - 1, 2, w / 2 - 1, h - 3);
            canvas.SetColor(light);
            Line(canvas, w / 2, 2, w / 2, h - 3);
        }
        // A separator ends here, without frame, check box or arrow, so it needs its own Upload.
        canvas.Upload();
        return;
    }
    // Sunken and raised frames differ only in which of the two colours comes first. A bar item,
    // set by PostLoad to RAISE and PRESS, rises under the mouse when enabled and sinks when
    // pressed. An item pressed with another press look gets no frame from its press.
    const bool sunken = (pressed && pressState == ilPress) || (enabled && lit && overState == ilPress);
    if (sunken)
        canvas.AddFrame(0, w - 1, 0, h - 1, 0, shadow, light);
    else if (!pressed && (!IsFlat() || (enabled && lit && overState == ilRaise)))
        canvas.AddFrame(0, w - 1, 0, h - 1, 0, light, shadow);
    if (canCheck) {
        const SMarkColours marks = MarkColours(GetText(), TextStateForMarks(false));
        canvas.AddFrame(4, 17, half - 7, half + 6, 0, shadow, light);
        if (checked) {
            // The shade goes down first so that the mark itself lies over it.
            if (marks.shaded) {
                canvas.SetColor(marks.shade);
                Line(canvas, 10, half + 3, 15, half - 2);
            }
            canvas.SetColor(marks.text);
            // A short stroke down and a long one up, each drawn twice to make it thicker. With
            // half = 10 the first pair starts at (7, 10), turns at (9, 12) and ends at (14, 8).
            Line(canvas, 7, half, 9, half + 2);
            Line(canvas, 7, half + 1, 9, half + 3);
            Line(canvas, 9, half + 2, 14, half - 2);
            Line(canvas, 9, half + 3, 14, half - 3);
        }
    }
    // The cast is needed because GetSubmenu may update its remembered index. On the bar no arrow
    // is drawn.
    if (const_cast<CGUIMenuItem*>(this)->GetSubmenu() && menu && menu->GetMenuType() != mtMain) {
        const SMarkColours marks = MarkColours(GetText(), TextStateForMarks(true));
        // For an item 100 wide and 20 high the corners are (90, 5), (90, 15) and (95, 10),
        // pointing right; the shade is the same triangle one pixel to the right and down.
        const SPoint top{w - 10, half - 5, 0}, bottom{w - 10, half + 5, 0}, tip{w - 5, half, 0};
        if (marks.shaded) {
            canvas.SetColor(marks.shade);
            canvas.AddTriangle({top.x + 1, top.y + 1, 0}, {bottom.x + 1, bottom.y + 1, 0}, {tip.x + 1, tip.y + 1, 0});
        }
        canvas.SetColor(marks.text);
        canvas.AddTriangle(top, bottom, tip);
    }
    canvas.Upload();
}
