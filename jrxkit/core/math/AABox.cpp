/*
 * Grows, transforms and queries axis-aligned boxes. Building starts from SetEmpty's inverted
 * corners or from a first real point, and the strict per-axis comparisons then only widen the box.
 * SetTransformed, and AddBox with a matrix, take the corners from Corner and rebuild the bounds
 * through AddPoint. The segment and line tests share CrossAxesSeparate and work in half extents
 * relative to the box centre, while IntersectRay walks the six faces and hands a ray lying in a
 * face plane to RayHitsRect2D.
 */
#include "jrxkit/core/math/AABox.h"

#include <cfloat>
#include <initializer_list>
#include <cmath>
#include <utility>

#include "jrxkit/core/math/Matrix4.h"

namespace jrx {

void SAABox3::SetEmpty()
{
    max = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    min = {FLT_MAX, FLT_MAX, FLT_MAX};
}

namespace {
// Bits 0, 1 and 2 of i pick the maximum on x, y and z: i = 5 gives (max.x, min.y, max.z), and i =
// 0 is min itself.
SVec3 Corner(const SAABox3& b, int i)
{
    return {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
}

// The three edge-direction axes of the separating-axis tests, shared by the
// segment (h = half the segment) and the line (h = its direction).
bool CrossAxesSeparate(const SVec3& c, const SVec3& h, const SVec3& e)
{
    const float ax = std::fabs(h.x), ay = std::fabs(h.y), az = std::fabs(h.z);
    // Both sides scale with h, so its length does not matter here.
    return std::fabs(h.y * c.z - h.z * c.y) > e.y * az + e.z * ay ||
           std::fabs(h.z * c.x - h.x * c.z) > e.x * az + e.z * ax ||
           std::fabs(h.x * c.y - h.y * c.x) > e.x * ay + e.y * ax;
}
}  // namespace

void SAABox3::AddPoint(const SVec3& p)
{
    for (int i = 0; i < 3; ++i) {
        const float v = p.Get(i);
        // Two separate tests, not an else: the first point added to an empty box has to set both
        // corners.
        if (v < min.Get(i)) min.SetComponent(i, v);
        if (v > max.Get(i)) max.SetComponent(i, v);
    }
}

void SAABox3::AddPointExtent(const SVec3& c, const SVec3& e)
{
    for (int i = 0; i < 3; ++i) {
        const float lo = c.Get(i) - e.Get(i), hi = c.Get(i) + e.Get(i);
        if (lo < min.Get(i)) min.SetComponent(i, lo);
        if (hi > max.Get(i)) max.SetComponent(i, hi);
    }
}

void SAABox3::AddBox(const SAABox3& other, const SMat4_4* matrix)
{
    if (!matrix) {
        // An empty `other` changes nothing here: its minimum of FLT_MAX is below no finite
        // minimum, and its maximum above no finite maximum.
        for (int i = 0; i < 3; ++i) {
            if (other.min.Get(i) < min.Get(i)) min.SetComponent(i, other.min.Get(i));
            if (other.max.Get(i) > max.Get(i)) max.SetComponent(i, other.max.Get(i));
        }
        return;
    }
    for (int i = 0; i < 8; ++i) {
        SVec3 p = Corner(other, i);
        matrix->TransformPointInPlace(p);
        AddPoint(p);
    }
}

void SAABox3::SetTransformed(const SAABox3& source, const SMat4_4& matrix)
{
    const SVec3 first = matrix.TransformPoint(source.min);
    // Seeding both corners with a real point discards the old bounds; the loop starts at 1 because
    // corner 0 is source.min.
    min = max = first;
    for (int i = 1; i < 8; ++i) AddPoint(matrix.TransformPoint(Corner(source, i)));
}

void SAABox3::Transform(const SMat4_4& matrix)
{
    // SetTransformed overwrites min and max before it has read the remaining source corners, so
    // passing *this directly would mix old and new coordinates.
    const SAABox3 copy = *this;
    SetTransformed(copy, matrix);
}

void SAABox3::TransformCorners(const SMat4_4& matrix)
{
    min = matrix.TransformPoint(min);
    max = matrix.TransformPoint(max);
    // A negative scale reverses an axis: 1..3 scaled by -2 arrives as -2..-6 and is swapped to
    // -6..-2.
    for (int i = 0; i < 3; ++i)
        if (min.Get(i) > max.Get(i)) {
            const float t = min.Get(i);
            min.SetComponent(i, max.Get(i));
            max.SetComponent(i, t);
        }
}

bool SAABox3::Contains(const SVec3& p) const
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool SAABox3::ContainsBox(const SAABox3& other) const
{
    // Each corner takes every axis from either stored corner, so all eight
    // pass exactly when the two stored ones do.
    return Contains(other.min) && Contains(other.max);
}

bool SAABox3::Overlaps(const SAABox3& a, const SAABox3& b)
{
    return a.max.x >= b.min.x && a.min.x <= b.max.x && a.max.y >= b.min.y && a.min.y <= b.max.y && a.max.z >= b.min.z &&
           a.min.z <= b.max.z;
}

float SAABox3::GapToSphere(const SVec3& c, float r) const
{
    float s = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float v = c.Get(i);
        if (v < min.Get(i))
            s += (v - min.Get(i)) * (v - min.Get(i));
        else if (v > max.Get(i))
            s += (v - max.Get(i)) * (v - max.Get(i));
    }
    // For a box 0..1 and centre (4, 5, 0.5), s = 9 + 16 = 25, so radius 2 leaves a gap of 3.
    if (s > 0.0f) {
        const float gap = std::sqrt(s) - r;
        if (gap >= 0.0f) return gap;
    }
    return 0.0f;
}

bool SAABox3::IntersectsSegment(const SVec3& p0, const SVec3& p1) const
{
    const SVec3 h = 0.5f * (p1 - p0);
    const SVec3 e = HalfExtents();
    const SVec3 c = p0 + h - (min + e);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(c.Get(i)) > e.Get(i) + std::fabs(h.Get(i))) return false;
    return !CrossAxesSeparate(c, h, e);
}

bool SAABox3::IntersectsLine(const SVec3& p, const SVec3& d) const
{
    const SVec3 e = HalfExtents();
    // No face axes are needed: with d.z = 0, for instance, the first two cross axes already reduce
    // to abs(c.z) > e.z.
    return !CrossAxesSeparate(p - (min + e), d, e);
}

bool SAABox3::IntersectRay(const SVec3& o, const SVec3& d, SVec3& out) const
{
    bool hit = false;
    float best = 0.0f;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float plane = (face & 1) ? max.Get(axis) : min.Get(axis);
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        // Axis 1 yields i = 2 and j = 0; sorting matters because RayHitsRect2D does not treat its
        // x and y alike.
        const int a = std::min(i, j), b = std::max(i, j);  // the other two, in axis order
        float t;
        if (d.Get(axis) != 0.0f) {
            t = (plane - o.Get(axis)) / d.Get(axis);
            if (t < 0.0f) continue;
            const float pa = o.Get(a) + t * d.Get(a), pb = o.Get(b) + t * d.Get(b);
            if (pa < min.Get(a) || pa > max.Get(a) || pb < min.Get(b) || pb > max.Get(b)) continue;
        } else if (o.Get(axis) == plane) {
            // The ray runs inside this face's plane: a 2D test on the face.
            if (!RayHitsRect2D({o.Get(a), o.Get(b)}, {d.Get(a), d.Get(b)}, {min.Get(a), min.Get(b)},
                               {max.Get(a), max.Get(b)}, &t) ||
                t < 0.0f)
                continue;
        } else {
            continue;
        }
        // From (-1, 0.5, 0.5) along +x, a box 0..1 is met at t = 1 and t = 2; 2 is kept and `out`
        // becomes (1, 0.5, 0.5).
        if (!hit || t > best) best = t;
        hit = true;
    }
    if (!hit) return false;
    out = o + best * d;
    return true;
}

bool RayHitsRect2D(const SVec2& o, const SVec2& d, const SVec2& rmin, const SVec2& rmax, float* tOut)
{
    float best = 1e9f;
    bool any = false;
    // Edges behind o give a negative t, which is kept too; IntersectRay checks the sign.
    auto keep = [&best](float t) {
        if (t < best) best = t;
    };
    if (d.y != 0.0f) {
        for (const float y : {rmax.y, rmin.y}) {
            const float t = (y - o.y) / d.y;
            const float x = o.x + t * d.x;
            if (x >= rmin.x && x < rmax.x) {
                keep(t);
                any = true;
            }
        }
    }
    if (d.x != 0.0f) {
        const float t = (rmin.x - o.x) / d.x;
        const float y = o.y + t * d.y;
        if (y >= rmin.y && y < rmax.y) {
            keep(t);
            any = true;
        }
    }
    bool result = any;
    // The half-open test above rejects x == rmax.x, so a ray along that edge needs its own case.
    if (d.x == 0.0f && o.x == rmax.x) {
        // Running along the last edge: it is met where the ray enters its span.
        keep(((d.y <= 0.0f ? rmax.y : rmin.y) - o.y) / d.y);
        result = true;
    } else if (d.x != 0.0f) {
        const float t = (rmax.x - o.x) / d.x;
        const float y = o.y + t * d.y;
        if (y >= rmin.y && y < rmax.y) {
            keep(t);
            result = true;
        }
    }
    *tOut = best;
    return result;
}

}  // namespace jrx
