// The edit's look on its canvas: a sunken frame in the fixed system colours,
// the selection highlight and the caret bar.
#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemColors.h"

namespace {

constexpr float kCaretDepth = 1.5f;
constexpr float kCaretWidth = 2.0f;
// Colour components run from 0 to 1, so 100 of 255 is about 0.39.
const jrx::Canvas::SColor kSelection = {100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

// Shared by GetFaceColour and BuildFallbackLook, so the face colour reported and the face painted
// depend on the same test.
bool DrawsFrame(const CGUIControl& control)
{
    const int type = control.GetControlType();
    return (type == CGUIControl::ctControl || type == CGUIControl::ctCustomControl) &&
           control.GetDummyStyle() != CGUIDrawable::kNoDummyStyle;
}

// The width from the scroll offset to `index`, at most the width limit.
int ClippedWidth(const CGUIText& text, const FontManager* fonts, int index)
{
    // Text before the scroll offset has no width on screen. With offset 5 and a selection from 2
    // to 8, the start gives 0 and the end gives the width of characters 5 to 8, so the highlight
    // begins at the text's left edge.
    const int first = text.GetScrollOffset();
    if (!fonts || index <= first) return 0;
    const int width = fonts->GetTextWidthRange(text.GetFont(), text.GetCaption().GetWide().CStr(), first, index);
    // A negative width limit means no limit.
    return text.GetWidthLimit() >= 0 ? std::min(width, text.GetWidthLimit()) : width;
}

}  // namespace

CGUIDrawable::EFace CGUIEdit::GetFaceColour(float rgb[3]) const
{
    // Without a frame rgb is left unwritten, so a caller may read it only after kColour.
    if (!DrawsFrame(*this)) return EFace::kNone;
    const jrx::Canvas::SColor face = PlatformColour(plat::COLOR_WINDOW);
    rgb[0] = face.r, rgb[1] = face.g, rgb[2] = face.b;
    return EFace::kColour;
}

void CGUIEdit::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    if (!DrawsFrame(*this)) return;
    const float w = float(GetWidth()), h = float(GetHeight());
    canvas.SetColor(PlatformColour(plat::COLOR_WINDOW));
    // The fill stays 2 units inside the edges to leave room for the two frames. At 100 by 20 it
    // spans 2 to 98 and 2 to 18, while the frames run at 0 to 99 and 1 to 98 across.
    canvas.AddQuad({2, 2, 0}, {w - 2, 2, 0}, {w - 2, h - 2, 0}, {2, h - 2, 0});
    canvas.AddFrame(0, w - 1, 0, h - 1, 0, PlatformColour(plat::COLOR_BTNSHADOW),
                    PlatformColour(plat::COLOR_BTNHIGHLIGHT));
    canvas.AddFrame(1, w - 2, 1, h - 2, 0, PlatformColour(plat::COLOR_3DDKSHADOW), PlatformColour(plat::COLOR_3DLIGHT));
    const CGUIText& text = GetText();
    const DesktopWnd* desktop = GetDesktop();
    // Without a desktop there are no fonts: text widths and line height become 0, and the
    // highlight and the caret bar shrink to nothing.
    const FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
    if (HasSelection()) {
        const float x1 = float(text.GetX() + ClippedWidth(text, fonts, GetSelectionStart()));
        const float x2 = float(text.GetX() + ClippedWidth(text, fonts, GetSelectionEnd()));
        canvas.SetColor(kSelection);
        canvas.AddQuad({x1, 2, 0}, {x2, 2, 0}, {x2, h - 2, 0}, {x1, h - 2, 0});
    }
    // The bar shows while the edit is active and in the lit half of the blink. A caretControl
    // takes its place, so with one set no bar is drawn.
    if (IsActive() && !caretControl && caretBlinkOn) {
        // The caret bar is one text line high from the text's top, unlike the highlight, which
        // fills the inner height of the edit.
        const float x = float(text.GetX() + text.GetCaretX()), y = float(text.GetY());
        const float lineHeight = fonts ? float(fonts->GetLineHeight(text.GetFont())) : 0.0f;
        canvas.SetColor({0, 0, 0});
        canvas.AddQuad({x, y, kCaretDepth}, {x + kCaretWidth, y, kCaretDepth},
                       {x + kCaretWidth, y + lineHeight, kCaretDepth}, {x, y + lineHeight, kCaretDepth});
    }
    canvas.Upload();
}
