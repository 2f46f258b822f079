// Geometry records: the triangle walk over a mesh's groups or a bound
// record's triples, and clipping to a box.
#include <algorithm>

#include "anim/collision/OctreeNode.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

using jrx::SAABox3;
using jrx::SMat4_4;
using jrx::SVec3;

namespace {

// Walks the triangles of a geometry record in either of its two forms and cuts a record down to a
// box. ForEachTriangle serves both forms: it checks indices against the mesh and hands corners in
// mesh space to a callback. ClipToBox runs that walk with callbacks that gather the overlapping
// offsets per group and store them as the face list of a copy. The matrix and its inverse are
// copied with each record, while mesh and node are plain pointers shared between copies.
std::unique_ptr<SMat4_4> CopyMatrix(const SMat4_4* m) { return m ? std::make_unique<SMat4_4>(*m) : nullptr; }

bool Corner(const jrx::MeshBase& mesh, uint32_t index, SVec3& out)
{
    // Compared unsigned, so a negative index turns into a huge one and fails here too.
    if (index >= uint32_t(mesh.GetVertexCount())) return false;
    out = mesh.GetPosition(int(index));
    return true;
}

// The triangle whose indices start at `offset` of the group; false when an
// index or the offset leaves the group or the mesh.
bool GroupTriangle(const jrx::MeshBase& mesh, const jrx::SPrimitiveGroup& g, int offset, SVec3 (&c)[3])
{
    // Fewer than three indices make the limit negative, so no offset passes: with indexCount 2 it
    // is -1.
    if (offset < 0 || offset > g.indexCount - 3) return false;
    // indexCount is kept apart from the arrays, so the array that Index will read is measured as
    // well.
    const size_t stored = g.indexSize == 4 ? g.indices32.size() : g.indices16.size();
    if (size_t(offset) + 3 > stored) return false;
    for (int k = 0; k < 3; ++k)
        if (!Corner(mesh, g.Index(offset + k), c[k])) return false;
    return true;
}

}  // namespace

GeomInfo::GeomInfo(const SMat4_4* m, const jrx::MeshBase* mesh, jrx::SceneNode* node, uint16_t matType,
                   uint16_t geomType)
    : transform(CopyMatrix(m)), mesh(mesh), node(node), matType(matType), geomType(geomType)
{
    // The inverse exists exactly when the matrix does; ClipToBox takes a null inverse as identity.
    if (transform) {
        inverse = std::make_unique<SMat4_4>();
        transform->InverseAffine(*inverse);
    }
}

// Written out because the owned matrices need a deep copy. A new field must be added to this list,
// or copies silently lose it.
GeomInfo::GeomInfo(const GeomInfo& o)
    : transform(CopyMatrix(o.transform.get())),
      inverse(CopyMatrix(o.inverse.get())),
      mesh(o.mesh),
      opmIndex(o.opmIndex),
      indexTriples(o.indexTriples),
      faceCount(o.faceCount),
      faces(o.faces),
      node(o.node),
      nodeId(o.nodeId),
      matType(o.matType),
      geomType(o.geomType)
{}

GeomInfo& GeomInfo::operator=(const GeomInfo& o)
{
    // The temporary has to bind to a move assignment; without one this line would call itself
    // without end.
    if (this != &o) *this = GeomInfo(o);
    return *this;
}

int GeomInfo::NodeId() const { return node ? node->GetStreamId() : nodeId; }

// `group` may be null and is called after the triangles of its group. Bound records report group
// -1 and offsets into indexTriples, the others offsets into the group's indices.
void GeomInfo::ForEachTriangle(void* context, TriangleFn triangle, GroupFn group) const
{
    if (!mesh) return;
    SVec3 c[3];
    if (IsBound()) {
        // The smaller count wins: faceCount 5 with 12 stored indices walks 4 triangles.
        const int count = std::min(faceCount, int(indexTriples.size() / 3));
        for (int i = 0; i < count; ++i) {
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k) ok = Corner(*mesh, indexTriples[size_t(3 * i + k)], c[k]);
            if (ok) triangle(context, c[0], c[1], c[2], 3 * i, -1);
        }
        if (group) group(context, -1);
        return;
    }
    // False ends the whole walk, for a group out of range or an unknown type. A known type other
    // than gtList yields no triangles but still reports its group.
    auto walkGroup = [&](int g, const std::vector<int>* offsets) {
        if (g < 0 || g >= mesh->GetGroupSlots()) return false;
        const jrx::SPrimitiveGroup& pg = mesh->GetGroup(g);
        if (pg.type < jrx::gtList || pg.type > jrx::gtQuads) return false;
        if (pg.type == jrx::gtList) {
            if (offsets) {
                for (const int o : *offsets)
                    if (GroupTriangle(*mesh, pg, o, c)) triangle(context, c[0], c[1], c[2], o, g);
            } else {
                // An incomplete tail is dropped: 8 indices give offsets 0 and 3.
                for (int o = 0; o + 2 < pg.indexCount; o += 3)
                    if (GroupTriangle(*mesh, pg, o, c)) triangle(context, c[0], c[1], c[2], o, g);
            }
        }
        if (group) group(context, g);
        return true;
    };
    // An empty face list means the whole mesh, so the caller of ClipToBox must test `faces` before
    // walking a result that kept nothing.
    if (!faces.empty()) {
        for (const Face& f : faces)
            if (!walkGroup(f.group, &f.offsets)) return;
        return;
    }
    for (int g = 0; g < mesh->GetGroupCount(); ++g)
        if (!walkGroup(g, nullptr)) return;
}

SAABox3 GeomInfo::WorldBox() const
{
    SAABox3 box = SAABox3::Empty();
    if (!mesh) return box;
    SAABox3 local;
    local.Set(mesh->GetBoxMin(), mesh->GetBoxMax());
    if (!local.IsValid()) return box;
    if (transform)
        box.SetTransformed(local, *transform);
    else
        box = local;
    return box;
}

GeomInfo GeomInfo::ClipToBox(const SAABox3& worldBox) const
{
    GeomInfo clipped(*this);
    clipped.faces.clear();
    struct SClip {
        SAABox3 box;
        GeomInfo* out;
        std::vector<int> kept;
    } clip{worldBox, &clipped, {}};
    // Corners arrive in mesh space, so the box is moved there once instead of moving each triangle
    // to the world.
    if (inverse) clip.box.SetTransformed(worldBox, *inverse);
    ForEachTriangle(
        &clip,
        [](void* ctx, const SVec3& a, const SVec3& b, const SVec3& c, int offset, int) {
            SClip& s = *static_cast<SClip*>(ctx);
            // A triangle larger than the box may cross it with every corner
            // outside: a ground of a few big faces would otherwise leave
            // holes in every cell that holds none of their corners.
            if (jrx::TriangleOverlapsBox(&a, &b, &c, s.box)) s.kept.push_back(offset);
        },
        [](void* ctx, int g) {
            SClip& s = *static_cast<SClip*>(ctx);
            if (!s.kept.empty()) s.out->faces.push_back({g, std::move(s.kept)});
            // A moved-from vector has unspecified contents; clearing it gives the next group an
            // empty start.
            s.kept.clear();
        });
    return clipped;
}

int CountTriangles(int type, int count)
{
    // Incomplete primitives are rounded away: a strip of 5 gives 3 triangles, 9 quad indices give
    // 4.
    switch (type) {
    case jrx::gtList: return count / 3;
    case jrx::gtStrip:
    case jrx::gtFan: return count > 2 ? count - 2 : 0;
    case jrx::gtQuads: return (count / 4) * 2;
    default: return 0;
    }
}

jrx::SceneNode* OctreeLoadContext::FindNode(int id) const
{
    // The binary search needs `ids` in ascending order of id.
    auto it = std::lower_bound(ids.begin(), ids.end(), id,
                               [](const std::pair<int, jrx::SceneNode*>& e, int value) { return e.first < value; });
    return it != ids.end() && it->first == id ? it->second : nullptr;
}

bool OctreeMeshNode::operator<(const OctreeMeshNode& o) const
{
    // std::less gives pointers to unrelated objects a total order, which a plain < does not
    // promise.
    if (mesh != o.mesh) return std::less<const void*>()(mesh, o.mesh);
    return std::less<const void*>()(node, o.node);
}

bool VolumeTriangle::operator<(const VolumeTriangle& o) const
{
    if (mesh != o.mesh) return std::less<const void*>()(mesh, o.mesh);
    if (batchValue != o.batchValue) return batchValue < o.batchValue;
    if (i0 != o.i0) return i0 < o.i0;
    if (i1 != o.i1) return i1 < o.i1;
    return i2 < o.i2;
}

bool VolumeTriangle::operator==(const VolumeTriangle& o) const
{
    // Compares the same five fields as operator<, so equal triangles end up side by side after a
    // sort. Corner order counts: 1,2,3 differs from 2,3,1.
    return mesh == o.mesh && batchValue == o.batchValue && i0 == o.i0 && i1 == o.i1 && i2 == o.i2;
}
