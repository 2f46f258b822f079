// The button's look on its canvas: a raised or sunken bevel, the fill chosen
// by the dummy style and the focus frame, in the interface colours.
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr float kFocusFrameDepth = 0.5f;

bool DrawsNothing(const CGUIControl& control)
{
    const int type = control.GetControlType();
    return type != CGUIControl::ctControl && type != CGUIControl::ctCustomControl;
}

}  // namespace

CGUIDrawable::EFace CGUIButton::GetFaceColour(float rgb[3]) const
{
    const int style = GetDummyStyle();
    if (DrawsNothing(*this) || style == CGUIDrawable::kNoDummyStyle) return EFace::kNone;
    if (style & dsFull)
        GetSystemColor(scButtonFace, rgb);
    else if (style & dsCaption)
        GetSystemColor(IsSelected() ? scHighlight : scWindow, rgb);
    else
        return EFace::kNone;
    return EFace::kColour;
}

void CGUIButton::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    const int style = GetDummyStyle();
    if (DrawsNothing(*this) || style == CGUIDrawable::kNoDummyStyle) return;
    const float w = float(GetWidth()), h = float(GetHeight());
    // A part without an area of its own (the scroll bar a list makes for
    // itself when its window file gives none) would draw its bevel's edges
    // as a dot beside it.
    if (w <= 0 || h <= 0) {
        canvas.Upload();
        return;
    }
    const bool bevel = (style & dsBorder) && (pressed ? bevelWhenPressed : !flat);
    int fill = -1;
    if (style & dsFull)
        fill = scButtonFace;
    else if (style & dsCaption)
        fill = IsSelected() ? scHighlight : scWindow;
    if (fill >= 0) {
        const float inset = bevel ? 2.0f : 0.0f;
        canvas.SetColor(SlotColour(*this, fill));
        canvas.AddQuad({inset, inset, 0}, {w - inset, inset, 0}, {w - inset, h - inset, 0}, {inset, h - inset, 0});
    }
    if (bevel) {
        const jrx::Canvas::SColor light = SlotColour(*this, scButtonHighlight),
                                  shadow = SlotColour(*this, scButtonShadow);
        const jrx::Canvas::SColor outerLight = SlotColour(*this, sc3DLight), dark = SlotColour(*this, sc3DDarkShadow);
        if (pressed) {
            canvas.AddFrame(1, w - 2, 1, h - 2, 0, shadow, light);
            canvas.AddFrame(0, w - 1, 0, h - 1, 0, dark, outerLight);
        } else {
            canvas.AddFrame(1, w - 2, 1, h - 2, 0, light, shadow);
            canvas.AddFrame(0, w - 1, 0, h - 1, 0, outerLight, dark);
        }
        if (IsActive() && focusFrame) canvas.AddFrame(2, w - 3, 2, h - 3, kFocusFrameDepth, {0, 0, 0}, {0, 0, 0});
    }
    canvas.Upload();
}
