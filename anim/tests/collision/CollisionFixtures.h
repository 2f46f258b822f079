#pragma once
// Meshes built in code for the collision tests, benchmarks and fuzzers:
// tessellated rectangles (a flat grid, the faces of a box, a thin wall) in
// position-only meshes with one list group of 16-bit indices.
#include <memory>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"

namespace collisiontest {

class MeshBuilder {
public:
    // A rectangle origin + s u + t v (s, t in [0, 1]) cut into nu x nv
    // cells of two triangles each, wound counter-clockwise around u x v.
    void Rectangle(const jrx::SVec3& origin, const jrx::SVec3& u, const jrx::SVec3& v, int nu, int nv)
    {
        const uint32_t base = uint32_t(points.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) points.push_back(origin + (float(i) / nu) * u + (float(j) / nv) * v);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const uint32_t a = base + uint32_t(j * (nu + 1) + i), b = a + 1, c = a + uint32_t(nu + 1), d = c + 1;
                indices.insert(indices.end(), {a, b, d, a, d, c});
            }
    }
    // The six outward faces of the box lo..hi, each cut n x n.
    void Box(const jrx::SVec3& lo, const jrx::SVec3& hi, int n)
    {
        const jrx::SVec3 e = hi - lo;
        const jrx::SVec3 x{e.x, 0, 0}, y{0, e.y, 0}, z{0, 0, e.z};
        Rectangle(lo, y, x, n, n);      // bottom, -z
        Rectangle(lo + z, x, y, n, n);  // top, +z
        Rectangle(lo, x, z, n, n);      // front, -y
        Rectangle(lo + y, z, x, n, n);  // back, +y
        Rectangle(lo, z, y, n, n);      // left, -x
        Rectangle(lo + x, y, z, n, n);  // right, +x
    }
    std::unique_ptr<jrx::MeshBase> Make() const
    {
        auto mesh = std::make_unique<jrx::MeshBase>();
        mesh->AllocVertices(int(points.size()));
        for (const jrx::SVec3& p : points) {
            const float v[3] = {p.x, p.y, p.z};
            mesh->AddVertex(v);
        }
        mesh->AllocPrimitiveGroups(1);
        jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
        mesh->SetPrimitiveGroup(group, 0);
        return mesh;
    }

    std::vector<jrx::SVec3> points;
    std::vector<uint32_t> indices;
};

// A flat grid of `cells` x `cells` squares covering 0..size at height z.
inline std::unique_ptr<jrx::MeshBase> FlatGrid(float size, int cells, float z = 0.0f)
{
    MeshBuilder b;
    b.Rectangle({0, 0, z}, {size, 0, 0}, {0, size, 0}, cells, cells);
    return b.Make();
}

// Every triangle of a list-group mesh, for brute-force oracles.
struct Triangle {
    jrx::SVec3 a, b, c;
};
inline std::vector<Triangle> Triangles(const jrx::MeshBase& mesh)
{
    std::vector<Triangle> out;
    const jrx::SPrimitiveGroup& g = mesh.GetGroup(0);
    for (int o = 0; o + 2 < g.indexCount; o += 3)
        out.push_back({mesh.GetPosition(int(g.Index(o))), mesh.GetPosition(int(g.Index(o + 1))),
                       mesh.GetPosition(int(g.Index(o + 2)))});
    return out;
}

inline jrx::SVec3 UnitNormal(const Triangle& t)
{
    jrx::SVec3 n = (t.b - t.a).Cross(t.c - t.a);
    const float len = n.Length();
    return len > 0.0f ? n / len : n;
}

}  // namespace collisiontest
