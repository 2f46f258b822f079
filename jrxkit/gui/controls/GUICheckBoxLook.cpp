// The check box's look: a sunken square box at the left or top in the
// check box's interface colours (the system's unless its window gives its
// own), a focus frame around the caption beside it, and a check mark or a
// radio diamond.
#include <algorithm>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUICheckBox.h"

namespace {

constexpr float kBoxDepth = 0.5f;
constexpr float kMarkDepth = 0.7f;
const jrx::Canvas::SColor kBlack = {0, 0, 0};

void AddRectAtDepth(jrx::Canvas& canvas, float left, float top, float right, float bottom, float z)
{
    canvas.AddQuad({left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z});
}

void AddDiamond(jrx::Canvas& canvas, int s)
{
    const float z = kMarkDepth;
    canvas.AddQuad({float(s / 3), float(s / 2), z}, {float(s / 2), float(3 * s / 4), z},
                   {float(2 * s / 3 + 1), float(s / 2), z}, {float(s / 2), float(s / 4), z});
}

void AddCheckMark(jrx::Canvas& canvas, int size)
{
    const float s = float(size), a = s / 3, m = s / 2, z = kMarkDepth;
    canvas.AddLine({4, m, z}, {a, s - 5, z});
    canvas.AddLine({4, m - 1, z}, {a, s - 6, z});
    canvas.AddLine({a, s - 5, z}, {s - 5, a, z});
    canvas.AddLine({a, s - 6, z}, {s - 5, a - 1, z});
}

// The game's windows give their boxes the game's face: the interface
// colours start from the system's and follow what a window file sets.
jrx::Canvas::SColor LookColour(const CGUIDrawable& box, int slot)
{
    float rgb[3];
    box.GetSystemColor(slot, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

}  // namespace

CGUIDrawable::EFace CGUICheckBox::GetFaceColour(float rgb[3]) const
{
    const int type = GetControlType();
    if ((type != ctControl && type != ctCustomControl) || GetDummyStyle() == CGUIDrawable::kNoDummyStyle)
        return EFace::kNone;
    GetSystemColor(scButtonFace, rgb);
    return EFace::kColour;
}

void CGUICheckBox::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    const int type = GetControlType();
    if ((type != ctControl && type != ctCustomControl) || GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    const int w = GetWidth(), h = GetHeight(), s = std::min(w, h);
    const float fs = float(s);
    canvas.SetColor(LookColour(*this, scButtonFace));
    AddRectAtDepth(canvas, 0, 0, float(w), float(h), 0);
    canvas.SetColor(LookColour(*this, scWindow));
    AddRectAtDepth(canvas, 3, 3, fs - 3, fs - 3, kBoxDepth);
    canvas.AddFrame(1, fs - 2, 1, fs - 2, kBoxDepth, LookColour(*this, scButtonShadow),
                    LookColour(*this, scButtonHighlight));
    canvas.AddFrame(2, fs - 3, 2, fs - 3, kBoxDepth, LookColour(*this, sc3DDarkShadow), LookColour(*this, sc3DLight));
    if (IsActive()) {
        // The caption lies beside the box; a square check box has none.
        if (h < w)
            canvas.AddFrame(float(h + 1), float(w - 1), 0, float(h - 1), kBoxDepth, kBlack, kBlack);
        else if (w < h)
            canvas.AddFrame(0, float(w - 1), float(w + 1), float(h - 1), kBoxDepth, kBlack, kBlack);
    }
    if (checked) {
        canvas.SetColor(kBlack);
        if (radioMark)
            AddDiamond(canvas, s);
        else
            AddCheckMark(canvas, s);
    }
    canvas.Upload();
}
