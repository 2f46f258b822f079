#pragma once
// Small vector helpers shared by the collision structures.
#include <cmath>

#include "jrxkit/core/math/Vector.h"

namespace collision {

// The unit vector along v; the zero vector stays zero.
inline jrx::SVec3 Normalised(const jrx::SVec3& v)
{
    const float len = std::sqrt(v.LengthSq());
    return len > 0.0f ? v / len : v;
}

// The distance from p to the segment a-b (parameter clamped to [0, 1]).
inline float SegmentDistance(const jrx::SVec3& p, const jrx::SVec3& a, const jrx::SVec3& b)
{
    const jrx::SVec3 ab = b - a;
    const float len2 = ab.LengthSq();
    float t = len2 > 0.0f ? (p - a).Dot(ab) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return std::sqrt((a + t * ab - p).LengthSq());
}

}  // namespace collision
