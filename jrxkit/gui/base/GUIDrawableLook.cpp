// The fallback look of drawables without models: border, caption and fill
// drawn from rectangles in the fixed system colours.
#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "platform/SystemColors.h"

namespace {

enum EFrameStyleBits : int { fsBorder = 1, fsCaption = 2, fsFill = 4 };

jrx::Canvas::SColor SystemColor(int index)
{
    const plat::SColorBytes bytes = plat::GetSysColor(index);
    return {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f};
}

void AddRect(jrx::Canvas& canvas, float left, float top, float right, float bottom)
{
    canvas.AddQuad({left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0});
}

}  // namespace

void CGUIDrawable::UpdateGraphics()
{
    if (IsHidden() || (modelHolder && !HasLookOverModels())) return;
    if (canvas && !needsRebuild) return;
    if (!canvas) {
        // The desktop's own vertex arrays when it has them, else the main
        // window's.
        jrx::CVertexArrayManager* arrays = GetDesktop() ? GetDesktop()->GetVertexArrayManager() : nullptr;
        canvas = arrays ? std::make_unique<jrx::Canvas>(arrays) : std::make_unique<jrx::Canvas>();
    }
    if (modelHolder)
        BuildLookOverModels(*canvas);
    else
        BuildFallbackLook(*canvas);
    needsRebuild = false;
}

CGUIDrawable::EFace CGUIDrawable::GetFaceColour(float rgb[3]) const
{
    if (dummyStyle == CGUIDrawable::kNoDummyStyle || !(dummyStyle & fsFill)) return EFace::kNone;
    std::copy(clearColor, clearColor + 3, rgb);
    return EFace::kColour;
}

void CGUIDrawable::BuildFallbackLook(jrx::Canvas& target) const
{
    target.Clear();
    if (dummyStyle == CGUIDrawable::kNoDummyStyle) return;
    const float w = float(width), h = float(height);
    const bool border = dummyStyle & fsBorder, caption = dummyStyle & fsCaption;
    const bool active = IsActive();
    if (dummyStyle & fsFill) {
        const float top = caption ? 26.0f : (border ? 5.0f : 0.0f);
        target.SetColor({clearColor[0], clearColor[1], clearColor[2]});
        if (border)
            AddRect(target, 5, top, w - 5, h - 5);
        else
            AddRect(target, 0, top, w, h);
    }
    // The frames and the band between them take the drawable's interface
    // colours, which start from the system's: a window that gives its own
    // colours gets its own border.
    const auto own = [this](int slot) {
        float rgb[3];
        GetSystemColor(slot, rgb);
        return jrx::Canvas::SColor{rgb[0], rgb[1], rgb[2]};
    };
    const jrx::Canvas::SColor band = GetSystemColorBytes(scButtonFace).explicitlySet
                                         ? own(scButtonFace)
                                         : SystemColor(active ? plat::COLOR_ACTIVEBORDER : plat::COLOR_INACTIVEBORDER);
    if (caption) {
        // A window that gives its highlight colour draws its caption in it,
        // flat, in the game's look rather than the desktop's gradient.
        const bool flat = GetSystemColorBytes(scHighlight).explicitlySet != 0;
        const jrx::Canvas::SColor left =
            flat ? own(scHighlight) : SystemColor(active ? plat::COLOR_ACTIVECAPTION : plat::COLOR_INACTIVECAPTION);
        const jrx::Canvas::SColor right =
            flat ? left : SystemColor(active ? plat::COLOR_GRADIENTACTIVECAPTION : plat::COLOR_GRADIENTINACTIVECAPTION);
        target.AddGradientQuad({4, 4, 0}, left, {w - 4, 4, 0}, right, {w - 4, 24, 0}, right, {4, 24, 0}, left);
        target.SetColor(band);
        target.AddLine({4, 24, 0}, {w - 5, 24, 0});
    }
    if (border) {
        target.AddFrame(4, w - 5, caption ? 25.0f : 4.0f, h - 5, 0, own(scButtonShadow), own(scButtonHighlight));
        target.SetColor(band);
        AddRect(target, 2, 2, 4, h - 2);
        AddRect(target, 2, 2, w - 2, 4);
        AddRect(target, 2, h - 4, w - 2, h - 2);
        AddRect(target, w - 4, 2, w - 2, h - 2);
        target.AddFrame(0, w - 1, 0, h - 1, 0, own(sc3DLight), own(sc3DDarkShadow));
        target.AddFrame(1, w - 2, 1, h - 2, 0, own(scButtonHighlight), own(scButtonShadow));
    }
    target.Upload();
}
