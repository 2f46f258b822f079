#pragma once

#include "jrxkit/core/math/Vector.h"

// Closest-point, distance and intersection tests between points, lines, rays,
// segments, triangles, boxes, a vertical cylinder and a cone. Pure functions:
// nothing is allocated or reported, outputs of a test that answers false are
// left untouched. A triangle (V0, V1, V2) has edges e0 = V1 - V0,
// e1 = V2 - V0 and normal n = e0 x e1; its points are V0 + s*e0 + t*e1 with
// s, t >= 0 and s + t <= 1. Degenerate configurations are handled only by
// the tolerances named below.

namespace jrx {

struct SAABox3;

// The same, also giving the ray parameter t of the hit (written on true only).
inline bool RayHitsTriangleAt(const SVec3& O, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2,
                              float& t)
{
    // Moller-Trumbore with the comparisons made on the numerators over a
    // positive determinant, which keeps edges and corners exact for exact
    // inputs and divides only for a hit.
    const SVec3 e0 = V1 - V0, e1 = V2 - V0;
    const SVec3 p = D.Cross(e1);
    float det = e0.Dot(p);  // = -(D . n)
    SVec3 w = O - V0;
    // Negating w negates all three numerators, so the tests below can assume a
    // positive determinant.
    if (det < 0.0f) {
        det = -det;
        w = -w;
    }
    if (det <= 1.1920929e-7f) return false;
    const float u = w.Dot(p);
    if (u < 0.0f || u > det) return false;
    const SVec3 q = w.Cross(e0);
    const float v = D.Dot(q);
    if (v < 0.0f || u + v > det) return false;
    const float tn = e1.Dot(q);
    if (!(tn > 0.0f)) return false;
    t = tn / det;
    return true;
}

// True when O + t*D hits the triangle for some t > 0 (a hit at the origin
// does not count); edges and corners count. False when abs(D . n) <= FLT_EPSILON.
inline bool RayHitsTriangle(const SVec3& O, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2)
{
    float t;
    return RayHitsTriangleAt(O, D, V0, V1, V2, t);
}

// True when the infinite line meets the triangle; a line in the triangle's
// plane (abs(D . n) <= FLT_EPSILON) meets it when it crosses an edge.
bool LineHitsTriangle(const SVec3& O, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2);
// True when the line O + l*D and the segment AB are coplanar and cross in the
// XY projection (false for lines and segments parallel there).
bool LineCrossesSegment(const SVec3& O, const SVec3& D, const SVec3& A, const SVec3& B);

// Squared distance from P to the triangle given as nine floats (V0, V1, V2),
// and the parameters s, t of the closest point (each output may be null).
// A degenerate triangle gives an unspecified result.
float PointTriangleDistanceSq(const SVec3& P, const float* triangle, float* s, float* t);
// Squared distance between the segments P0 + s*D0 and P1 + t*D1, s, t in
// [0, 1], and their parameters (each output may be null). Segments count as
// parallel when abs(a*c - b*b) < 0.001 and are then measured at their end
// points.
float SegmentSegmentDistanceSq(const SVec3& P0, const SVec3& D0, const SVec3& P1, const SVec3& D1, float* s, float* t);
// Squared distance between the segment P + t*D (t in [0, 1]) and the
// triangle, and the segment parameter of the closest point (may be null).
float SegmentTriangleDistanceSq(const SVec3& P, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2,
                                float* t);
// When SegmentTriangleDistanceSq <= 0.001: out = P + t*D and true.
bool SegmentTriangleHit(const SVec3& P, const SVec3& D, const SVec3& V0, const SVec3& V1, const SVec3& V2, SVec3& out);
// Separating-axis test; touching counts as overlap.
bool TriangleOverlapsBox(const SVec3* V0, const SVec3* V1, const SVec3* V2, const SAABox3& box);

// True when the ray O + t*D, t >= 0, meets the closed cylinder with its axis
// parallel to Z through C, from C.z - h/2 to C.z + h/2, of radius r. A ray
// starting inside counts.
bool RayHitsCylinderZ(const SVec3& O, const SVec3& D, const SVec3& C, float h, float r);
// True when the sphere (P, r) and the infinite cone with apex A, unit axis U
// and half-angle `angleDeg` in degrees intersect.
bool SphereTouchesCone(const SVec3& P, float r, const SVec3& A, const SVec3& U, float angleDeg);

}  // namespace jrx
