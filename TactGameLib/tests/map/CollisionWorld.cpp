/*
 * Answers line and point queries by testing plain lists of triangles and boxes in turn. The three
 * line queries share one search, Nearest(), and differ in the accept object they hand it, which
 * carries the mode and picks faces by surface value. The geometric helpers return a fraction of
 * the segment or -1, so triangle and box hits compare directly.
 */
#include "TactGameLib/tests/map/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace maptest {

namespace {

jrx::SVec3 Cross(const jrx::SVec3& a, const jrx::SVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const jrx::SVec3& a, const jrx::SVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The fraction of from..to where it crosses the triangle, or -1. Faces seen
// from behind (against their normal) count in mode 1 only.
float CrossTriangle(const jrx::SVec3& from, const jrx::SVec3& to, const CollisionWorld::STriangle& t, int mode)
{
    const jrx::SVec3 dir = to - from;
    const jrx::SVec3 e1 = t.b - t.a;
    const jrx::SVec3 e2 = t.c - t.a;
    const jrx::SVec3 p = Cross(dir, e2);
    const float det = Dot(e1, p);
    // det is minus dir dotted with the normal (b - a) x (c - a), so mode 0 keeps just segments
    // running along that normal. A det near zero means a parallel segment or a degenerate
    // triangle, which the divisions below can't take.
    if (std::abs(det) < 1e-9f || (det > 0.0f && mode == 0)) return -1.0f;
    const jrx::SVec3 s = from - t.a;
    const float u = Dot(s, p) / det;
    const jrx::SVec3 q = Cross(s, e1);
    const float v = Dot(dir, q) / det;
    const float f = Dot(e2, q) / det;
    return u < 0.0f || v < 0.0f || u + v > 1.0f || f < 0.0f || f > 1.0f ? -1.0f : f;
}

// The fraction of from..to where it enters the box, or -1 (0 from inside).
float CrossBox(const jrx::SVec3& from, const jrx::SVec3& to, const CollisionWorld::SBox& box)
{
    const float f[3] = {from.x, from.y, from.z};
    const float d[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to this pair of faces misses unless it already lies between them,
        // borders included.
        if (std::abs(d[axis]) < 1e-9f) {
            if (f[axis] < lo[axis] || f[axis] > hi[axis]) return -1.0f;
            continue;
        }
        float t0 = (lo[axis] - f[axis]) / d[axis];
        float t1 = (hi[axis] - f[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The segment is inside where all three axis intervals overlap. From x = -50 to 150, a box
        // over 0 to 50 gives 0.25 to 0.5. Starting enter at 0 is what makes an inside start yield
        // 0.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    return enter;
}

}  // namespace

void CollisionWorld::AddGround(float minX, float minY, float maxX, float maxY, float height, int32_t surface)
{
    const jrx::SVec3 a{minX, minY, height}, b{maxX, minY, height}, c{maxX, maxY, height}, d{minX, maxY, height};
    // Both triangles run clockwise seen from above, so their normals point down and a downward
    // segment passes the mode 0 test in CrossTriangle().
    triangles.push_back({a, c, b, surface});
    triangles.push_back({a, d, c, surface});
}

template <class Accept>
bool CollisionWorld::Nearest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, Accept accept) const
{
    float best = std::numeric_limits<float>::max();
    auto take = [&](float f, int32_t surface, int32_t nodeId) {
        // The filter runs before best is lowered, so a refused face can't hide an accepted one
        // behind it. On equal fractions the earlier entry stays; without an accepted face, hit is
        // left untouched.
        if (f < 0.0f || f >= best || !accept(surface)) return;
        best = f;
        hit.point = from + (to - from) * f;
        hit.nodeId = nodeId;
        hit.surface = surface;
    };
    for (const STriangle& t : triangles) take(CrossTriangle(from, to, t, accept.mode), t.surface, t.nodeId);
    for (const SBox& b : boxes) take(CrossBox(from, to, b), b.surface, b.nodeId);
    return best != std::numeric_limits<float>::max();
}

namespace {

struct SAcceptAll {
    int mode;
    bool operator()(int32_t) const { return true; }
};
// A ray cast passes through the faces of the listed classes.
struct SPassClasses {
    int mode;
    std::span<const int32_t> classes;
    bool operator()(int32_t surface) const
    {
        return std::find(classes.begin(), classes.end(), surface) == classes.end();
    }
};
struct SAcceptMask {
    int mode;
    int32_t mask;
    bool operator()(int32_t surface) const { return (surface & mask) != 0; }
};

}  // namespace

bool CollisionWorld::SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const
{
    return Nearest(from, to, hit, SAcceptAll{mode});
}

bool CollisionWorld::RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit,
                             std::span<const int32_t> classes, int mode) const
{
    return Nearest(from, to, hit, SPassClasses{mode, classes});
}

bool CollisionWorld::AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const
{
    SCollisionHit hit;
    return Nearest(from, to, hit, SAcceptMask{mode, mask});
}

int CollisionWorld::ClassifyPoint(const jrx::SVec3& point) const
{
    // Where boxes overlap or touch, the first in the list wins; adding 1 to the kind keeps 0 free
    // for points outside.
    for (const SBox& b : boxes)
        if (point.x >= b.min.x && point.x <= b.max.x && point.y >= b.min.y && point.y <= b.max.y &&
            point.z >= b.min.z && point.z <= b.max.z)
            return 1 + b.kind;
    return 0;
}

bool CollisionWorld::PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const
{
    if (!hasCamera) return false;
    start = eye;
    // Screen y runs downwards, hence the flip: by default (0.5, 0.25) maps to (250, 375, 0).
    // Doubling the distance carries the ray through the ground to z = -1000.
    const jrx::SVec3 ground{screenX * screenSize, (1.0f - screenY) * screenSize, 0.0f};
    end = eye + (ground - eye) * 2.0f;
    return true;
}

}  // namespace maptest
