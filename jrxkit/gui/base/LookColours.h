#pragma once
// The colours the controls' stand-in looks draw with, as canvas colours.
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "platform/SystemColors.h"

// The colour `drawable` holds in its system colour slot `slot`
// (EGUISystemColorSlot), which children inherit.
inline jrx::Canvas::SColor SlotColour(const CGUIDrawable& drawable, int slot)
{
    float rgb[3];
    drawable.GetSystemColor(slot, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// The platform's system colour `index` (plat::COLOR_...), whatever a
// drawable's slots hold. Read at every call, so a look that asks at every
// rebuild follows the system colours.
inline jrx::Canvas::SColor PlatformColour(int index)
{
    const plat::SColorBytes c = plat::GetSysColor(index);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}
