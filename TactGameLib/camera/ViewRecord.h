#pragma once
// A view a tactical camera stored for stepping back: the position (the
// automatic camera keeps its look-at point, world coordinates), the angles
// (tilt, roll, rotation in degrees), the zoom, the view matrix and the shown
// building level of the battle at that moment.
#include <cstdint>

#include "jrxkit/core/math/Matrix4.h"

struct SViewRecord {
    jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    jrx::SVec3 rotation{0.0f, 0.0f, 0.0f};
    float zoom = 0.0f;
    jrx::SMat4_4 viewMatrix;
    int32_t level = 0;
};
