#pragma once

#include "jrxkit/core/math/Vector.h"

// Axis-aligned box: six floats, the maximum corner first, then the minimum
// corner (the same record read as origin and direction is SSegment3). Valid
// when min <= max on every axis; operations assume valid boxes, and an
// inverted axis makes Contains and the overlap tests false on it.

namespace jrx {

struct SMat4_4;

struct SAABox3 {
    SVec3 max;
    SVec3 min;

    void Set(const SVec3& lo, const SVec3& hi)
    {
        min = lo;
        max = hi;
    }
    // "Empty": maximum -FLT_MAX, minimum +FLT_MAX on every axis, so the first
    // point or box added sets both corners; an empty box is not valid.
    void SetEmpty();
    static SAABox3 Empty()
    {
        SAABox3 b;
        b.SetEmpty();
        return b;
    }
    // Every maximum coordinate at least the minimum one.
    bool IsValid() const { return max.x >= min.x && max.y >= min.y && max.z >= min.z; }
    // The six floats compared exactly.
    bool operator==(const SAABox3& b) const { return max == b.max && min == b.min; }
    SVec3 HalfExtents() const { return 0.5f * (max - min); }
    SVec3 Center() const { return min + HalfExtents(); }

    // Per axis, strict: min = p when p < min, max = p when p > max.
    void AddPoint(const SVec3& p);
    // Grows by the box c - e .. c + e (strict per axis).
    void AddPointExtent(const SVec3& c, const SVec3& e);
    // Grows by `other`; with a matrix (may be null) by its eight corners
    // transformed.
    void AddBox(const SAABox3& other, const SMat4_4* matrix);
    // Bounds of the source's eight corners after `matrix` (TransformPoint).
    void SetTransformed(const SAABox3& source, const SMat4_4& matrix);
    void Transform(const SMat4_4& matrix);
    // Cheap variant: only the two stored corners are transformed, then sorted
    // per axis. Exact for translations and axis scalings, not an enclosing box
    // under rotation.
    void TransformCorners(const SMat4_4& matrix);

    // Bounds inclusive.
    bool Contains(const SVec3& p) const;
    bool ContainsBox(const SAABox3& other) const;
    // Touching boxes overlap.
    static bool Overlaps(const SAABox3& a, const SAABox3& b);
    // Distance from the box to the sphere's surface: sqrt(s) - r with s the
    // squared distance of the centre to the box; 0 when the centre is inside or
    // the sphere reaches the box.
    float GapToSphere(const SVec3& c, float r) const;
    // Separating-axis tests; touching counts.
    bool IntersectsSegment(const SVec3& p0, const SVec3& p1) const;
    bool IntersectsLine(const SVec3& p, const SVec3& d) const;
    // Where the ray o + t*d (t >= 0) leaves the box: over all face planes hit
    // within the box the largest t wins, so a ray from outside reports its exit
    // point, not its entry point. True and `out` set on a hit; false and `out`
    // untouched otherwise.
    bool IntersectRay(const SVec3& o, const SVec3& d, SVec3& out) const;
    // Draws the twelve edges as OpenGL lines in `colour` (three floats). Unless
    // `keepState`, saves the enable and line state, switches texturing and
    // lighting off and draws 3 pixels wide, then restores the state. Needs a
    // current context.
    void Draw(const float colour[3], bool keepState) const;
};

// The 2D ray o + t*d against the rectangle [rmin, rmax): writes the smallest t
// of the edge crossings (1e9 when none) to `t` and tells whether an edge was
// crossed, as IntersectRay needs for rays running inside a face plane.
bool RayHitsRect2D(const SVec2& o, const SVec2& d, const SVec2& rmin, const SVec2& rmax, float* t);

}  // namespace jrx
