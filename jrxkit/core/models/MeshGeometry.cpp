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

void AppendGroupTriangles(const SPrimitiveGroup& group, TriangleList& out)
{
    const int n = group.indexCount;
    switch (group.type) {
    case gtList:
        for (int i = 0; i + 2 < n; i += 3)
            out.push_back({{group.Index(i), group.Index(i + 1), group.Index(i + 2)}});
        break;
    case gtStrip: {
        if (n < 3)
            break;
        uint32_t p0 = group.Index(0), p1 = group.Index(1);
        for (int i = 2; i < n; ++i) {
            const uint32_t c = group.Index(i);
            if (i % 2 == 0)
                out.push_back({{p0, p1, c}});
            else
                out.push_back({{c, p1, p0}});
            p0 = p1;
            p1 = c;
        }
        break;
    }
    case gtFan: {
        if (n < 3)
            break;
        const uint32_t f = group.Index(0);
        uint32_t p = group.Index(1);
        for (int i = 2; i < n; ++i) {
            const uint32_t c = group.Index(i);
            out.push_back({{f, p, c}});
            p = c;
        }
        break;
    }
    case gtQuads:
        for (int i = 0; i + 3 < n; i += 4) {
            const uint32_t a = group.Index(i), b = group.Index(i + 1), c = group.Index(i + 2), d = group.Index(i + 3);
            out.push_back({{a, b, c}});
            out.push_back({{a, c, d}});
        }
        break;
    default: break;
    }
}

SVec3 UnitOrZero(SVec3 v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

float Sign(float x)
{
    return x < 0.0f ? -1.0f : 1.0f;
}

// A unit vector perpendicular to n. Where the formulas would divide by zero
// (n.x = n.y = 0 in the first branch) the tangent is (1, 0, 0), and a zero
// n.x counts as positive.
SVec3 FallbackTangent(const SVec3& n)
{
    if (n.z < 0.99f) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y);
        if (!(length > 0.0f) || !std::isfinite(length))
            return {1.0f, 0.0f, 0.0f};
        return SVec3{-n.y, n.x, 0.0f} * (Sign(n.x) / length);
    }
    const float length = std::sqrt(n.x * n.x + n.z * n.z);
    const SVec3 tangent = SVec3{-n.z, 0.0f, n.x} * (Sign(n.x) / length);
    // A normal that is not a finite vector has no perpendicular to offer.
    if (!std::isfinite(tangent.LengthSq()))
        return {1.0f, 0.0f, 0.0f};
    return tangent;
}

}  // namespace

void MeshBase::BuildTriangleList(TriangleList& out) const
{
    for (int g = 0; g < groupCount; ++g)
        AppendGroupTriangles(groups[size_t(g)], out);
}

bool MeshBase::IntersectTriangle(const STriangle& triangle, const SVec3& origin, const SVec3& dir, SVec3& point,
                                 float& t, float tMin, float tMax) const
{
    const SVec3 p0 = GetPosition(int(triangle.v[0]));
    const SVec3 e1 = GetPosition(int(triangle.v[1])) - p0;
    const SVec3 e2 = GetPosition(int(triangle.v[2])) - p0;
    SVec3 uvw;
    if (!(origin - p0).SolveLinear(e1, e2, dir, uvw))
        return false;
    const float hit = -uvw.z;
    if (uvw.x < -kEdgeTolerance || uvw.y < -kEdgeTolerance || uvw.x + uvw.y > 1.0f + kEdgeTolerance)
        return false;
    if (!(hit >= tMin && hit <= tMax))
        return false;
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
    if (!box.IntersectsLine(origin, dir))
        return false;
    TriangleList triangles;
    BuildTriangleList(triangles);
    float best = FLT_MAX;
    bool found = false;
    for (const STriangle& triangle : triangles) {
        SVec3 hitPoint;
        float hitT;
        if (!IntersectTriangle(triangle, origin, dir, hitPoint, hitT, tMin, tMax) || !(hitT < best))
            continue;
        if (normal || facing) {
            SVec3 n;
            GetFaceNormal(triangle, n);
            n = UnitOrZero(n);
            if (facing && n.Dot(*facing) < facingMin)
                continue;
            if (normal)
                *normal = n;
        }
        t = hitT;
        point = hitPoint;
        best = hitT;
        found = true;
    }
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
        if (group.type < gtList || group.type > gtQuads)
            return -1.0f;
        if (group.type != gtList)
            continue;
        TriangleList triangles;
        AppendGroupTriangles(group, triangles);
        for (const STriangle& triangle : triangles) {
            SVec3 n;
            GetFaceNormal(triangle, n);
            area += 0.5f * n.Length();
        }
    }
    return area;
}

bool MeshBase::HitTestVertical(int x, int y) const
{
    if (groupCount == 0)
        return false;
    const SVec3 origin{float(x), float(y), 0.0f};
    const SVec3 up{0.0f, 0.0f, 1.0f};
    const SPrimitiveGroup& group = groups[0];
    for (int i = 0; i + 2 < group.indexCount; i += 3) {
        const SVec3 a = GetPosition(int(group.Index(i)));
        const SVec3 b = GetPosition(int(group.Index(i + 1)));
        const SVec3 c = GetPosition(int(group.Index(i + 2)));
        const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (turn < 0.0f && LineHitsTriangle(origin, up, a, b, c))
            return true;
    }
    return false;
}

void MeshBase::ComputeTangents(int paramIndex, int texComponent)
{
    AddGenericAttrib(paramIndex, 0, nullptr);
    const SGenericAttrib* attribute = FindGenericAttrib(paramIndex);
    const bool texSet = texComponent == vcTexSet0 || (texComponent >= vcTexSet1 && texComponent <= vcTexSet3);
    if (!attribute || attribute->stateOnly || !texSet)
        return;
    // Without a normal or a two-float texture set there is nothing to orient by.
    if (components[vcNormal] < 3 || components[texComponent] < 2 || genericData.empty())
        return;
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
        if (det == 0.0f || !std::isfinite(det))
            continue;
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
        if (!std::isfinite(lengthSq) || lengthSq < 0.99f || lengthSq > 1.01f)
            tangent = FallbackTangent(n);
        const float w = n.Cross(T[size_t(v)]).Dot(B[size_t(v)]) < 0.0f ? -1.0f : 1.0f;
        const float values[4] = {tangent.x, tangent.y, tangent.z, w};
        float* out = genericData.data() + attribute->offset + size_t(v) * size_t(genericStride);
        std::copy(values, values + count, out);
    }
}

}  // namespace jrx
