/*
 * Answers hit and distance questions between lines, segments, triangles, boxes, spheres, a
 * z-aligned cylinder and a cone. SolveRayTriangle serves both the line test and the segment
 * distance, leaving its results undivided so that InsideTriangle can compare numerators. The
 * distance functions look for an interior solution first and fall back to edges and end points,
 * with SCandidate keeping the smallest. They build on one another: SegmentTriangleHit thresholds
 * SegmentTriangleDistanceSq, which combines the segment-segment and point-triangle distances.
 */
#include "jrxkit/core/math/GeometryTests.h"

#include <initializer_list>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/Clamp.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

namespace {
constexpr float kEps = FLT_EPSILON;
// Used in two ways: as an absolute bound on the determinant in SegmentSegmentDistanceSq, and as a
// bound on a squared cosine, independent of lengths, in SegmentTriangleDistanceSq.
constexpr float kNearlyParallel = 0.001f;
// A squared distance: hits reach to about 0.032 units from the triangle.
constexpr float kHitDistanceSq = 0.001f;
constexpr float kVertical = 0.9999999f;

// Parameters of O + t*D = V0 + u*e0 + v*e1 as numerators over a positive
// determinant (det = abs(D . n)); false when abs(D . n) <= minDet.
struct SRaySolve {
    // Divide u, v and t by det to get the real parameters. For the triangle (0,0,0), (1,0,0),
    // (0,1,0) and a ray from (0.25, 0.25, 1) along (0, 0, -2), they are 0.5, 0.5 and 1 over det 2,
    // so the hit lies at t = 0.5.
    float u, v, t, det;
};

bool SolveRayTriangle(const SVec3& O, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2, SRaySolve& out,
                      float minDet = kEps)
{
    const SVec3 e0 = V1 - V0, e1 = V2 - V0;
    const SVec3 p = D.Cross(e1);
    float det = e0.Dot(p);  // = -(D . n)
    if (std::fabs(det) <= minDet) return false;
    const SVec3 w = O - V0;
    const SVec3 q = w.Cross(e0);
    float u = w.Dot(p), v = D.Dot(q), t = e1.Dot(q);
    // Flipping all four signs keeps the ratios and makes both windings pass the same inside test.
    if (det < 0.0f) {
        det = -det;
        u = -u;
        v = -v;
        t = -t;
    }
    out = {u, v, t, det};
    return true;
}

// Comparisons on the numerators keep edges and corners exact for exact inputs.
bool InsideTriangle(const SRaySolve& r) { return r.u >= 0.0f && r.v >= 0.0f && r.u + r.v <= r.det; }

// The strict comparison keeps the earlier candidate on a tie and ignores a NaN distance.
struct SCandidate {
    float distSq = FLT_MAX;
    float s = 0.0f, t = 0.0f;
    void Consider(float d, float ns, float nt)
    {
        if (d < distSq) {
            distSq = d;
            s = ns;
            t = nt;
        }
    }
};
}  // namespace

bool LineHitsTriangle(const SVec3& O, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2)
{
    SRaySolve r;
    // The sign of t is not checked, because a line extends both ways. When the solve fails, the
    // line is tested against the three edges instead.
    if (SolveRayTriangle(O, D, V0, V1, V2, r)) return InsideTriangle(r);
    return LineCrossesSegment(O, D, V0, V1) || LineCrossesSegment(O, D, V1, V2) || LineCrossesSegment(O, D, V2, V0);
}

bool LineCrossesSegment(const SVec3& O, const SVec3& D, const SVec3& A, const SVec3& B)
{
    // Solves for s in the xy projection. With O = (0,1,0), D = (1,0,0), A = (2,0,0) and B =
    // (2,2,0), k = 2 and s = 0.5.
    const float k = D.x * (B.y - A.y) - D.y * (B.x - A.x);
    if (std::fabs(k) <= kEps) return false;
    const float s = (D.x * (O.y - A.y) - D.y * (O.x - A.x)) / k;
    // Lines that cross in xy may still pass at different heights; the triple product rules that
    // out.
    const bool coplanar = std::fabs(D.Dot((B - A).Cross(O - A))) <= kEps;
    return coplanar && s >= 0.0f && s <= 1.0f;
}

float PointTriangleDistanceSq(const SVec3& P, const float* tri, float* sOut, float* tOut)
{
    const SVec3 V0{tri[0], tri[1], tri[2]};
    const SVec3 e0 = SVec3{tri[3], tri[4], tri[5]} - V0;
    const SVec3 e1 = SVec3{tri[6], tri[7], tri[8]} - V0;
    const SVec3 w = V0 - P;
    const float a = e0.Dot(e0), b = e0.Dot(e1), c = e1.Dot(e1);
    const float d = e0.Dot(w), e = e1.Dot(w);
    const float det = std::fabs(a * c - b * b);
    auto distSq = [&](float s, float t) { return (w + s * e0 + t * e1).LengthSq(); };

    SCandidate best;
    const float s = b * e - c * d, t = b * d - a * e;
    // The closest point is V0 + s*e0 + t*e1. Testing det > 0 keeps a zero-area triangle away from
    // the division and sends it to the edges.
    if (s >= 0.0f && t >= 0.0f && s + t <= det && det > 0.0f) {
        best.Consider(distSq(s / det, t / det), s / det, t / det);
    } else {
        // Outside: the minimum of the convex distance lies on an edge.
        const float sEdge = a > 0.0f ? Clamp01(-d / a) : 0.0f;  // t = 0
        best.Consider(distSq(sEdge, 0.0f), sEdge, 0.0f);
        const float tEdge = c > 0.0f ? Clamp01(-e / c) : 0.0f;  // s = 0
        best.Consider(distSq(0.0f, tEdge), 0.0f, tEdge);
        const float denom = a - 2.0f * b + c;  // s + t = 1
        // Minimises along the edge V1-V2 by putting t = 1 - s into the distance.
        const float sDiag = denom > 0.0f ? Clamp01((c + e - b - d) / denom) : 0.0f;
        best.Consider(distSq(sDiag, 1.0f - sDiag), sDiag, 1.0f - sDiag);
    }
    if (sOut) *sOut = best.s;
    if (tOut) *tOut = best.t;
    return std::fabs(best.distSq);
}

float SegmentSegmentDistanceSq(const SVec3& P0, const SVec3& D0, const SVec3& P1, const SVec3& D1, float* sOut,
                               float* tOut)
{
    const SVec3 w = P0 - P1;
    // The minus signs in b and e treat -D1 as the second edge vector, so s and t take the same
    // form as in PointTriangleDistanceSq.
    const float a = D0.Dot(D0), b = -D0.Dot(D1), c = D1.Dot(D1);
    const float d = D0.Dot(w), e = -D1.Dot(w);
    const float det = a * c - b * b;
    auto distSq = [&](float s, float t) { return (w + s * D0 - t * D1).LengthSq(); };

    SCandidate best;
    bool interior = false;
    if (std::fabs(det) >= kNearlyParallel) {
        const float s = (b * e - c * d) / det, t = (b * d - a * e) / det;
        if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
            best.Consider(distSq(s, t), s, t);
            interior = true;
        }
    }
    if (!interior) {
        // Parallel, or the minimiser leaves the square: the minimum lies on an
        // end point of one of the two segments.
        for (const float s : {0.0f, 1.0f}) {
            // With s fixed, this is the best t, clamped to the segment; a zero-length segment uses
            // 0. For P0 = (0,0,0), D0 = (2,0,0), P1 = (3,-1,0), D1 = (0,2,0), the unclamped s is
            // 1.5, and the end s = 1 wins with t = 0.5 and squared distance 1.
            const float t = c > 0.0f ? Clamp01((-e - b * s) / c) : 0.0f;
            best.Consider(distSq(s, t), s, t);
        }
        for (const float t : {0.0f, 1.0f}) {
            const float s = a > 0.0f ? Clamp01((-d - b * t) / a) : 0.0f;
            best.Consider(distSq(s, t), s, t);
        }
    }
    if (sOut) *sOut = best.s;
    if (tOut) *tOut = best.t;
    return std::fabs(best.distSq);
}

float SegmentTriangleDistanceSq(const SVec3& P, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2,
                                float* tOut)
{
    const SVec3 n = (V1 - V0).Cross(V2 - V0);
    const float nd = n.Dot(D);
    // True when D lies within about 1.8 degrees of the triangle's plane. A zero-area triangle
    // gives 0 > 0, hence false, but the solver then rejects its zero determinant.
    const bool parallel = kNearlyParallel * n.Dot(n) * D.Dot(D) > nd * nd;
    SRaySolve r;
    if (!parallel && SolveRayTriangle(P, D, V0, V1, V2, r, 0.0f) && InsideTriangle(r) && r.t >= 0.0f && r.t <= r.det) {
        if (tOut) *tOut = r.t / r.det;  // the segment pierces the triangle
        return 0.0f;
    }
    // Otherwise the minimum lies on the segment's end points or the triangle's
    // edges.
    SCandidate best;
    float s = 0.0f;
    const SVec3 edges[3][2] = {{V0, V1 - V0}, {V0, V2 - V0}, {V1, V2 - V1}};
    for (const auto& edge : edges) {
        const float dsq = SegmentSegmentDistanceSq(P, D, edge[0], edge[1], &s, nullptr);
        best.Consider(dsq, s, 0.0f);
    }
    const float tri[9] = {V0.x, V0.y, V0.z, V1.x, V1.y, V1.z, V2.x, V2.y, V2.z};
    // The end points cover a segment hovering over the interior, where no edge is nearest.
    best.Consider(PointTriangleDistanceSq(P, tri, nullptr, nullptr), 0.0f, 0.0f);
    best.Consider(PointTriangleDistanceSq(P + D, tri, nullptr, nullptr), 1.0f, 0.0f);
    if (tOut) *tOut = best.s;
    return best.distSq;
}

bool SegmentTriangleHit(const SVec3& P, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2, SVec3& out)
{
    float t = 0.0f;
    if (SegmentTriangleDistanceSq(P, D, V0, V1, V2, &t) > kHitDistanceSq) return false;
    // The point reported is on the segment, not projected onto the triangle, and `out` is left
    // alone on a miss.
    out = P + t * D;
    return true;
}

bool TriangleOverlapsBox(const SVec3* V0, const SVec3* V1, const SVec3* V2, const SAABox3& box)
{
    const SVec3 e = box.HalfExtents();
    const SVec3 c = box.min + e;
    // Relative to the box centre, the box projects to the symmetric interval -r..r on an axis.
    const SVec3 v[3] = {*V0 - c, *V1 - c, *V2 - c};
    // Separated on `axis` when the triangle's interval ends strictly before the
    // box's begins, or the other way round.
    auto separates = [&](const SVec3& axis) {
        const float p0 = axis.Dot(v[0]), p1 = axis.Dot(v[1]), p2 = axis.Dot(v[2]);
        const float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y) + e.z * std::fabs(axis.z);
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    const SVec3 edge[3] = {*V1 - *V0, *V2 - *V0, *V2 - *V1};
    const SVec3 n = edge[0].Cross(edge[1]);
    const float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
    // The three vertices project equally onto n, so one is enough. For half extents of 1 and
    // vertices (4,0,0), (0,4,0), (0,0,4), n is (16,16,16), and 64 > 48 separates.
    if (std::fabs(n.Dot(v[0])) > r) return false;
    const SVec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (const SVec3& axis : axes)
        if (separates(axis)) return false;
    // An edge parallel to a box axis gives a zero cross product, which cannot separate as 0 > 0
    // fails.
    for (const SVec3& ed : edge)
        for (const SVec3& axis : axes)
            if (separates(ed.Cross(axis))) return false;
    return true;
}

bool RayHitsCylinderZ(const SVec3& O, const SVec3& D, const SVec3& C, float h, float r)
{
    SVec3 u = D;
    NormalizeVec3(&u);
    // Parameters below are along u; their sign is that of the parameter along D.
    const SVec3 q = O - C;
    const float half = h * 0.5f, r2 = r * r;
    const float radialSq = q.x * q.x + q.y * q.y;

    // A nearly vertical ray starting within the radius only needs one cap plane ahead of it; this
    // also avoids dividing by a tiny A.
    if (std::fabs(u.z) >= kVertical && radialSq < r2) {
        return (half - q.z) / D.z >= 0.0f || (-half - q.z) / D.z >= 0.0f;
    }
    const float A = u.x * u.x + u.y * u.y, B = u.x * q.x + u.y * q.y;
    const float disc = B * B - (radialSq - r2) * A;
    // A horizontal ray never reaches the cap planes, so it is settled before the divisions by u.z.
    if (std::fabs(u.z) <= kEps) {
        if (std::fabs(q.z) > half || disc < 0.0f) return false;
        if (disc == 0.0f) return -B / A >= 0.0f;
        const float root = std::sqrt(disc);
        return (-B - root) / A >= 0.0f || (root - B) / A >= 0.0f;
    }

    const float tCap[2] = {(half - q.z) / u.z, (-half - q.z) / u.z};  // top, bottom
    int capsInside = 0;
    for (const float t : tCap) {
        const float px = q.x + t * u.x, py = q.y + t * u.y;
        if (px * px + py * py <= r2) {
            if (t >= 0.0f) return true;
            ++capsInside;
        }
    }
    // With both cap crossings inside the radius but behind the origin, the whole stretch within
    // the cylinder lies behind too.
    if (capsInside == 2 || disc < 0.0f) return false;
    const float lo = std::min(tCap[0], tCap[1]), hi = std::max(tCap[0], tCap[1]);
    const float root = std::sqrt(disc);
    // Side hits count only between the cap crossings. An exactly vertical ray outside the radius
    // has A = 0, and the resulting 0 / 0 fails the comparisons.
    for (const float t : {(-B - root) / A, (root - B) / A})
        if (t >= 0.0f && t >= lo && t <= hi) return true;
    return false;
}

bool SphereTouchesCone(const SVec3& P, float r, const SVec3& A, const SVec3& U, float angleDeg)
{
    // The angle is measured from the axis to the surface; it must not give a zero sine, and U must
    // be unit length for the cosine comparison.
    const float sn = std::sin(angleDeg * kRadiansPerDegree), cs = std::cos(angleDeg * kRadiansPerDegree);
    const SVec3 q = P - A;
    // The cone moved back along its axis by r / sn touches every sphere of
    // radius r that touches the original cone; test the centre against it.
    const SVec3 V = q + (r / sn) * U;
    const float vu = V.Dot(U);
    // Squaring loses the sign, so centres behind the moved apex are rejected first.
    if (vu <= 0.0f || cs * cs * V.Dot(V) > vu * vu) return false;
    const float g = -q.Dot(U);
    // Here the apex is the cone's nearest point. At 30 degrees with r = 1, a centre 1.5 behind the
    // apex passes the moved cone, yet 2.25 > 1 means no contact.
    if (g > 0.0f && sn * sn * q.Dot(q) <= g * g) return q.Dot(q) <= r * r;  // behind the apex
    return true;
}

}  // namespace jrx
