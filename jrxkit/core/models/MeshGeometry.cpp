// Triangle-level queries on a mesh and per-vertex tangents. Every group is
// read at its own index size, so meshes above 65,536 vertices are served.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/models/MeshBase.h"

namespace jrx {

namespace {

constexpr float kEdgeTolerance = 0.001f;

// Calls f(STriangle) for each triangle of a group's `n` indices, in list order.
template <class Index, class F>
void VisitTriangles(const Index* idx, int n, int type, F& f)
{
    switch (type) {
    case gtList:
        for (int i = 0; i + 2 < n; i += 3) f(STriangle{{idx[i], idx[i + 1], idx[i + 2]}});
        break;
    case gtStrip:
        // Every other triangle is turned so that all face the same way.
        for (int i = 2; i < n; ++i)
            f(i % 2 == 0 ? STriangle{{idx[i - 2], idx[i - 1], idx[i]}} : STriangle{{idx[i], idx[i - 1], idx[i - 2]}});
        break;
    case gtFan:
        for (int i = 2; i < n; ++i) f(STriangle{{idx[0], idx[i - 1], idx[i]}});
        break;
    case gtQuads:
        for (int i = 0; i + 3 < n; i += 4) {
            f(STriangle{{idx[i], idx[i + 1], idx[i + 2]}});
            f(STriangle{{idx[i], idx[i + 2], idx[i + 3]}});
        }
        break;
    default: break;
    }
}

// The same over a group, read at its own index size.
template <class F>
void VisitGroupTriangles(const SPrimitiveGroup& group, F&& f)
{
    if (group.indexSize == 4)
        VisitTriangles(group.indices32.data(), std::min(group.indexCount, int(group.indices32.size())), group.type, f);
    else
        VisitTriangles(group.indices16.data(), std::min(group.indexCount, int(group.indices16.size())), group.type, f);
}

SVec3 UnitOrZero(SVec3 v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// A unit vector perpendicular to n. Where the formulas would divide by zero
// (n.x = n.y = 0 in the first branch) the tangent is (1, 0, 0), and a zero
// n.x counts as positive.
SVec3 FallbackTangent(const SVec3& n)
{
    if (n.z < 0.99f) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y);
        if (!(length > 0.0f) || !std::isfinite(length)) return {1.0f, 0.0f, 0.0f};
        return SVec3{-n.y, n.x, 0.0f} * (Sign(n.x) / length);
    }
    const float length = std::sqrt(n.x * n.x + n.z * n.z);
    const SVec3 tangent = SVec3{-n.z, 0.0f, n.x} * (Sign(n.x) / length);
    // A normal that is not a finite vector has no perpendicular to offer.
    if (!std::isfinite(tangent.LengthSq())) return {1.0f, 0.0f, 0.0f};
    return tangent;
}

}  // namespace

void MeshBase::BuildTriangleList(TriangleList& out) const
{
    out.reserve(out.size() + size_t(GetTriangleCount()));
    for (int g = 0; g < groupCount; ++g)
        VisitGroupTriangles(groups[size_t(g)], [&out](const STriangle& t) { out.push_back(t); });
}

bool MeshBase::IntersectTriangle(const STriangle& triangle, const SVec3& origin, const SVec3& dir, SVec3& point,
                                 float& t, float tMin, float tMax) const
{
    // Cramer's rule for s = u e1 + v e2 + w dir, left at the first value
    // that rules the triangle out.
    const SVec3 p0 = GetPosition(int(triangle.v[0]));
    const SVec3 e1 = GetPosition(int(triangle.v[1])) - p0;
    const SVec3 e2 = GetPosition(int(triangle.v[2])) - p0;
    const SVec3 e2d = e2.Cross(dir);
    const float det = e1.Dot(e2d);
    if (std::fabs(det) <= 1.1920929e-7f) return false;
    const float inv = 1.0f / det;
    const SVec3 s = origin - p0;
    const float u = s.Dot(e2d) * inv;
    if (u < -kEdgeTolerance) return false;
    const float v = e1.Dot(s.Cross(dir)) * inv;
    if (v < -kEdgeTolerance || u + v > 1.0f + kEdgeTolerance) return false;
    const float hit = -e1.Dot(e2.Cross(s)) * inv;
    if (!(hit >= tMin && hit <= tMax)) return false;
    t = hit;
    point = origin + hit * dir;
    return true;
}

bool MeshBase::RayIntersect(const SVec3& origin, const SVec3& dir, SVec3& point, float& t, float tMin, float tMax,
                            SVec3* normal, const SVec3* facing, float facingMin) const
{
    SAABox3 box;
    box.max = boxMax;
    box.min = boxMin;
    if (!box.IntersectsLine(origin, dir)) return false;
    float best = FLT_MAX;
    bool found = false;
    const auto test = [&](const STriangle& triangle) {
        SVec3 hitPoint;
        float hitT;
        if (!IntersectTriangle(triangle, origin, dir, hitPoint, hitT, tMin, tMax) || !(hitT < best)) return;
        if (normal || facing) {
            SVec3 n;
            GetFaceNormal(triangle, n);
            n = UnitOrZero(n);
            if (facing && n.Dot(*facing) < facingMin) return;
            if (normal) *normal = n;
        }
        t = hitT;
        point = hitPoint;
        best = hitT;
        found = true;
    };
    // The triangles in list order, without building the list.
    for (int g = 0; g < groupCount; ++g) VisitGroupTriangles(groups[size_t(g)], test);
    return found;
}

void MeshBase::GetFaceNormal(const STriangle& triangle, SVec3& out) const
{
    const SVec3 p0 = GetPosition(int(triangle.v[0]));
    out = (GetPosition(int(triangle.v[1])) - p0).Cross(GetPosition(int(triangle.v[2])) - p0);
}

float MeshBase::GetSurfaceArea() const
{
    float area = 0.0f;
    for (int g = 0; g < groupCount; ++g) {
        const SPrimitiveGroup& group = groups[size_t(g)];
        if (group.type < gtList || group.type > gtQuads) return -1.0f;
        if (group.type != gtList) continue;
        VisitGroupTriangles(group, [this, &area](const STriangle& triangle) {
            SVec3 n;
            GetFaceNormal(triangle, n);
            area += 0.5f * n.Length();
        });
    }
    return area;
}

bool MeshBase::HitTestVertical(int x, int y) const
{
    if (groupCount == 0) return false;
    const SVec3 origin{float(x), float(y), 0.0f};
    const SVec3 up{0.0f, 0.0f, 1.0f};
    const SPrimitiveGroup& group = groups[0];
    for (int i = 0; i + 2 < group.indexCount; i += 3) {
        const SVec3 a = GetPosition(int(group.Index(i)));
        const SVec3 b = GetPosition(int(group.Index(i + 1)));
        const SVec3 c = GetPosition(int(group.Index(i + 2)));
        const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (turn < 0.0f && LineHitsTriangle(origin, up, a, b, c)) return true;
    }
    return false;
}

void MeshBase::ComputeTangents(int paramIndex, int texComponent)
{
    AddGenericAttrib(paramIndex, 0, nullptr);
    const SGenericAttrib* attribute = FindGenericAttrib(paramIndex);
    const bool texSet = texComponent == vcTexSet0 || (texComponent >= vcTexSet1 && texComponent <= vcTexSet3);
    if (!attribute || attribute->stateOnly || !texSet) return;
    // Without a normal or a two-float texture set there is nothing to orient by.
    if (components[vcNormal] < 3 || components[texComponent] < 2 || genericData.empty()) return;
    const int normalOffset = ComponentOffset(vcNormal);
    const int uvOffset = ComponentOffset(texComponent);
    std::vector<SVec3> T(size_t(vertexCount), SVec3{0, 0, 0}), B(size_t(vertexCount), SVec3{0, 0, 0});
    TriangleList triangles;
    BuildTriangleList(triangles);
    for (const STriangle& triangle : triangles) {
        const float* v0 = GetVertex(int(triangle.v[0]));
        const float* v1 = GetVertex(int(triangle.v[1]));
        const float* v2 = GetVertex(int(triangle.v[2]));
        const SVec3 e1 = GetPosition(int(triangle.v[1])) - GetPosition(int(triangle.v[0]));
        const SVec3 e2 = GetPosition(int(triangle.v[2])) - GetPosition(int(triangle.v[0]));
        const float du1 = v1[uvOffset] - v0[uvOffset], dv1 = v1[uvOffset + 1] - v0[uvOffset + 1];
        const float du2 = v2[uvOffset] - v0[uvOffset], dv2 = v2[uvOffset + 1] - v0[uvOffset + 1];
        const float det = du1 * dv2 - dv1 * du2;
        // A triangle without texture-space extent gives no direction; its
        // infinities would spread into every tangent sharing a vertex.
        if (det == 0.0f || !std::isfinite(det)) continue;
        const float r = 1.0f / det;
        const SVec3 t = (e1 * dv2 - e2 * dv1) * r;
        const SVec3 b = (e2 * du1 - e1 * du2) * r;
        for (const uint32_t v : triangle.v) {
            T[v] += t;
            B[v] += b;
        }
    }
    const int count = std::min(4, attribute->size);
    for (int v = 0; v < vertexCount; ++v) {
        const float* nv = GetVertex(v) + normalOffset;
        const SVec3 n{nv[0], nv[1], nv[2]};
        SVec3 tangent = UnitOrZero(T[size_t(v)] - n * n.Dot(T[size_t(v)]));
        const float lengthSq = tangent.LengthSq();
        if (!std::isfinite(lengthSq) || lengthSq < 0.99f || lengthSq > 1.01f) tangent = FallbackTangent(n);
        const float w = n.Cross(T[size_t(v)]).Dot(B[size_t(v)]) < 0.0f ? -1.0f : 1.0f;
        const float values[4] = {tangent.x, tangent.y, tangent.z, w};
        float* out = genericData.data() + attribute->offset + size_t(v) * size_t(genericStride);
        std::copy(values, values + count, out);
    }
}

}  // namespace jrx
