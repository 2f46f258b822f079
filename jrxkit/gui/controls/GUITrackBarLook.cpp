// The track bar's look on its canvas: the face, the focus frame and the
// tick marks beside the track.
#include <algorithm>
#include <cstdint>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUITrackBar.h"

void CGUITrackBar::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    if (GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    const float w = float(GetWidth()), h = float(GetHeight());
    canvas.SetColor(SlotColour(*this, scButtonFace));
    canvas.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    canvas.SetColor({0, 0, 0});
    if (IsActive()) {
        canvas.AddLine({-1, 0, 0}, {w, 0, 0});
        canvas.AddLine({-1, h, 0}, {w, h, 0});
        canvas.AddLine({-1, 0, 0}, {-1, h, 0});
        canvas.AddLine({w, 0, 0}, {w, h, 0});
    }
    if (visibleTicks && HasAllParts()) DrawTicks(canvas);
    canvas.Upload();
}

// Ticks mark the minimal value, every `frequency` values after it and the
// maximal value, each where the slider's centre sits for that value.
void CGUITrackBar::DrawTicks(jrx::Canvas& canvas) const
{
    const bool vertical = IsVertical();
    const int near = AlongLength(*GetScrollButton(0)), far = AlongLength(*GetScrollButton(1));
    const int sliderCross = vertical ? GetSlider()->GetWidth() : GetSlider()->GetHeight();
    const int64_t travel = int64_t(AlongLength(*this)) - far - GetSliderLength() - near;
    const float tickLength = float((vertical ? GetWidth() : GetHeight()) - sliderCross - 1);
    const float crossStart = float(inversion ? sliderCross - 1 : 2);
    const int64_t first = GetSliderLength() / 2 + near;
    const auto tick = [&](int64_t d) {
        const float at = float(first + d);
        if (vertical)
            canvas.AddQuad({crossStart, at, 0}, {crossStart + tickLength, at, 0}, {crossStart + tickLength, at + 1, 0},
                           {crossStart, at + 1, 0});
        else
            canvas.AddQuad({at, crossStart, 0}, {at + 1, crossStart, 0}, {at + 1, crossStart + tickLength, 0},
                           {at, crossStart + tickLength, 0});
    };
    // Equal values draw as a range of one.
    const int64_t range = maxValue == minValue ? 1 : int64_t(maxValue) - minValue;
    // A non-positive frequency or range would never reach the end; ticks
    // closer than a unit share their place, so the walk jumps to the next
    // place instead of drawing one quad per value.
    if (frequency > 0 && range > 0) {
        const int64_t perStep = int64_t(frequency) * travel;
        for (int64_t k = 0, d = 0; d < travel;) {
            tick(d);
            k = std::max(k + 1, ((d + 1) * range + perStep - 1) / perStep);
            d = perStep * k / range;
        }
    }
    tick(travel);
}
