#pragma once
// Axis-aligned boxes of the map code (doors, node boxes): six floats,
// maximum x, y, z then minimum x, y, z. A box whose maximum is below its
// minimum on some axis is empty.
#include <algorithm>

#include "jrxkit/core/math/Vector.h"

namespace jrx {
class SceneNode;
}

inline bool BoxIsValid(const float box[6]) { return box[0] >= box[3] && box[1] >= box[4] && box[2] >= box[5]; }

inline jrx::SVec3 BoxCentre(const float box[6])
{
    return {(box[0] + box[3]) * 0.5f, (box[1] + box[4]) * 0.5f, (box[2] + box[5]) * 0.5f};
}

// Grows `box` over `other`; an empty `other` leaves it unchanged.
inline void BoxUnion(float box[6], const float other[6])
{
    if (!BoxIsValid(other)) return;
    for (int axis = 0; axis < 3; ++axis) {
        box[axis] = std::max(box[axis], other[axis]);
        box[axis + 3] = std::min(box[axis + 3], other[axis + 3]);
    }
}

// Touching boxes overlap; an empty box overlaps nothing.
inline bool BoxesOverlap(const float a[6], const float b[6])
{
    for (int axis = 0; axis < 3; ++axis)
        if (a[axis] < b[axis + 3] || b[axis] < a[axis + 3] || a[axis] < a[axis + 3] || b[axis] < b[axis + 3])
            return false;
    return true;
}
// The distance from `point` to the box; 0 inside it.
float BoxDistance(const float box[6], const jrx::SVec3& point);
// The scene model's own bounding box, in the model's coordinates.
void ModelLocalBox(const jrx::SceneNode& model, float box[6]);
// That box transformed by the model's world matrix (none: as it is); an
// empty box stays empty.
void ModelWorldBox(const jrx::SceneNode& model, float box[6]);
