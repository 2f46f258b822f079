#pragma once
// The battle's vector arithmetic written out component by component, as
// its measures were tuned with.
#include <cmath>

#include "jrxkit/core/math/Vector.h"

// The world's up.
inline const jrx::SVec3 kUp{0.0f, 0.0f, 1.0f};

inline float Length(const jrx::SVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

inline float Distance(const jrx::SVec3& a, const jrx::SVec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

inline float SquaredDistance(const jrx::SVec3& a, const jrx::SVec3& b)
{
    const jrx::SVec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

inline float Dot(const jrx::SVec3& a, const jrx::SVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline bool IsFinite(const jrx::SVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// `v` scaled to length 1; a zero vector stays as it is.
inline jrx::SVec3 Normalised(const jrx::SVec3& v)
{
    const float length = Length(v);
    return length > 0.0f ? v * (1.0f / length) : v;
}
