#pragma once
// The per-map tuning of the smart-gamma composition: for the scene file
// title of a tactical map (compared byte for byte), Par0 = (r, g, b, 1) and
// Par1 = (0, y, z, 1) of the night (variant off) and day (variant on)
// lighting; maps not listed take the variant's defaults.
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

struct SMapLightTweak {
    jrx::SVec4 par0;
    jrx::SVec4 par1;
};

// The tuning of `name` for the variant.
SMapLightTweak FindMapLightTweak(const tvk::CString& name, bool variant);
