#pragma once

#include "jrxkit/core/math/Vector.h"

// Segment, ray or line: the points origin + t * direction, for t in [0, 1]
// (segment), t >= 0 (ray) or any t (line); which reading applies is fixed by
// the operation. The direction is not normalised; a segment's direction is
// its end minus its start. Six floats, the same record as SAABox3.

namespace jrx {

struct SSegment3 {
    SVec3 origin;
    SVec3 direction;

    void PointAt(float t, SVec3& out) const { out = origin + t * direction; }
    // Clamps the parameter of the closest point of the line to `p` to tmin and
    // then to tmax (so tmin > tmax yields tmax), writes that point to `out`
    // when given, and returns the distance from `p` to it. A zero direction is
    // not guarded.
    float ClosestPointInRange(const SVec3& p, float tmin, float tmax, SVec3* out) const;
    float ClosestPointOnSegment(const SVec3& p, SVec3* out) const { return ClosestPointInRange(p, 0.0f, 1.0f, out); }
    float ClosestPointOnRay(const SVec3& p, SVec3* out) const
    {
        return ClosestPointInRange(p, 0.0f, 3.4028235e38f, out);
    }
    // Parameters s (this) and t (B) of the closest points; each flag bounds its
    // parameter (clampS0: s >= 0, clampS1: s <= 1, likewise for t). Returns 0
    // when the two are parallel (a*c - b*b <= 0.000001), with the fixed choice
    // of pair for that case, else 1 with the minimising pair over the allowed
    // ranges.
    int ClosestParameters(const SSegment3& B, bool clampS0, bool clampS1, bool clampT0, bool clampT1, float& s,
                          float& t) const;
    // Distance between the two segments; `out` (may be null) receives the
    // closest point on this one.
    float Distance(const SSegment3& B, SVec3* out) const;
    // True when the closest points of the two lines lie within both segments
    // (bounds inclusive); then `gap` = (point on this) - (point on B),
    // `point` = point on this and `s` its parameter, each written when given.
    // Parallel segments cross where they overlap on a common line. Nothing is
    // written on false.
    bool Crosses(const SSegment3& B, SVec3* gap, SVec3* point, float* s) const;
};

}  // namespace jrx
