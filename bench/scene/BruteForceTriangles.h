#pragma once
// The brute-force yardstick of the collision benchmarks: boxes as twelve
// triangles each, and the nearest segment-triangle hit over all of them.
#include <cmath>
#include <vector>

#include "jrxkit/core/math/Vector.h"

namespace bruteforce {

struct STriangle {
    jrx::SVec3 a, b, c;
};

// The box [lo, hi] as two triangles a face.
inline void AppendBoxTriangles(const jrx::SVec3& lo, const jrx::SVec3& hi, std::vector<STriangle>& triangles)
{
    jrx::SVec3 v[8];
    for (int k = 0; k < 8; ++k) v[k] = {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
    static const int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : kQuads) {
        triangles.push_back({v[q[0]], v[q[1]], v[q[2]]});
        triangles.push_back({v[q[0]], v[q[2]], v[q[3]]});
    }
}

// The nearest hit parameter along a -> b (Moller-Trumbore), or 2 for none.
inline float NearestHit(const std::vector<STriangle>& triangles, const jrx::SVec3& a, const jrx::SVec3& b)
{
    const jrx::SVec3 d = b - a;
    float best = 2.0f;
    for (const STriangle& t : triangles) {
        const jrx::SVec3 e1 = t.b - t.a, e2 = t.c - t.a;
        const jrx::SVec3 p = d.Cross(e2);
        const float det = e1.Dot(p);
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const jrx::SVec3 s = a - t.a;
        const float u = s.Dot(p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const jrx::SVec3 q = s.Cross(e1);
        const float v = d.Dot(q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float hit = e2.Dot(q) * inv;
        if (hit >= 0.0f && hit <= 1.0f && hit < best) best = hit;
    }
    return best;
}

}  // namespace bruteforce
