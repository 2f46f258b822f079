// Octrees from hostile input, in two forms picked by the first byte. Bit 1
// clear: the rest is the OCTREE block of a scene file (after the scene
// node's "OCTREE" keyword and cell size), read in the binary form when bit 0
// is set, else as text, and post-loaded against a small optimised mesh array
// and node id table. Bit 1 set: the rest is a cell size (a raw float) and up
// to kMaxTriangles triangles (nine raw floats each) that the tree is built
// over (see SlowAndPlain); the built tree is written and must read back as
// the same text. Segment, sphere contact, volume and batch queries then run
// on whatever tree resulted.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

struct Fixture {
    std::unique_ptr<jrx::MeshBase> meshes[2] = {collisiontest::FlatGrid(500, 4), collisiontest::FlatGrid(500, 2, 50)};
    jrx::SceneNode nodes[2];
    std::vector<jrx::SOptimizedMesh> optimized;
    OctreeLoadContext context;

    Fixture()
    {
        for (auto& m : meshes) {
            jrx::SOptimizedMesh record;
            record.mesh = m.get();
            optimized.push_back(record);
        }
        context.ids = {{0, &nodes[0]}, {1, &nodes[1]}};
        context.meshes = &optimized;
    }
};

constexpr size_t kMaxTriangles = 64;

void Query(const OctalTree& tree, std::vector<jrx::SOptimizedMesh>& optimized)
{
    OctreeSegmentQuery down{{100, 100, 1000}, {100, 100, -1000}};
    tree.SegmentQuery(down);
    OctreeSegmentQuery slanted{{-50, 20, 300}, {600, 450, -20}};
    tree.SegmentQuery(slanted);
    ContactQuery contacts(ContactList::kFaces);
    contacts.Restart({120, 240, 10}, 40.0f);
    tree.CollectSphereContacts(contacts, {120, 240, 10});
    std::vector<VolumeTriangle> out;
    tree.CollectTrianglesInPrism({0, 0, 100}, {400, 0, 100}, {0, 400, 100}, {0, 0, -1}, out, optimized);
    tree.CollectTrianglesInPyramid({0, 0, 0}, {400, 0, 0}, {0, 400, 0}, {100, 100, 300}, out, optimized);
    tree.CountBatchTriangles(optimized);
    jrx::SFrustum all{};
    all.noCulling = 1;
    tree.CollectVisibleBatches(all, optimized);
    for (jrx::SOptimizedMesh& m : optimized) m.visibleGroups.clear();
    std::unique_ptr<jrx::Tree> copy(tree.Clone());
}

// Whether `points` at `cellSize` make a tree of more than four levels that
// is within the build limits: such a tree takes seconds to build, write and
// read back here and shows nothing a smaller one does not. Trees past the
// depth limit fail after a few dozen nodes and are built.
bool SlowAndPlain(const std::vector<jrx::SVec3>& points, float cellSize)
{
    const float cell = cellSize == 0.0f ? OctalTree::kDefaultCellSize : cellSize;
    if (points.empty() || !(cell > 0.0f) || !std::isfinite(cell)) return false;
    jrx::SVec3 lo = points.front(), hi = points.front();
    for (const jrx::SVec3& p : points) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    const float extent = std::fmax(hi.x - lo.x, std::fmax(hi.y - lo.y, hi.z - lo.z));
    const float cells = extent / cell;
    return std::isfinite(cells) && cells > 16.0f && cells <= 130.0f;
}

// Builds a tree over the triangles of `data`; one that builds is written
// and read back.
void Build(const uint8_t* data, size_t size, std::vector<jrx::SOptimizedMesh>& optimized)
{
    float cellSize = 0.0f;
    if (size < sizeof cellSize) return;
    std::memcpy(&cellSize, data, sizeof cellSize);
    data += sizeof cellSize;
    size -= sizeof cellSize;
    collisiontest::MeshBuilder triangles;
    for (size_t t = 0; t < kMaxTriangles && size >= 9 * sizeof(float);
         ++t, data += 9 * sizeof(float), size -= 9 * sizeof(float))
        for (int corner = 0; corner < 3; ++corner) {
            float p[3];
            std::memcpy(p, data + 3 * corner * sizeof(float), sizeof p);
            triangles.indices.push_back(uint32_t(triangles.points.size()));
            triangles.points.push_back({p[0], p[1], p[2]});
        }
    if (SlowAndPlain(triangles.points, cellSize)) return;
    const std::unique_ptr<jrx::MeshBase> mesh = triangles.Make();
    OctalTree tree(cellSize);
    const int built = tree.Build({{nullptr, mesh.get(), 0, nullptr, 24, 1}});
    if (built != OctalTree::kBuilt) {
        if (tree.GetRoot()) std::abort();
        return;
    }
    Query(tree, optimized);
    jrx::CMemSaveStream out(false);
    tree.Write(out);
    const std::string text(out.GetBuffer(), size_t(out.GetSize()));
    OctalTree read(tree.GetMinCellSize());
    if (fuzz_input::WithStream(false, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                               [&](jrx::CLoadStream& s) { return read.Read(s); }) != 0)
        std::abort();
    jrx::CMemSaveStream again(false);
    read.Write(again);
    if (std::string(again.GetBuffer(), size_t(again.GetSize())) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static Fixture fixture;
    if (data[0] & 2) {
        Build(data + 1, size - 1, fixture.optimized);
        return 0;
    }
    const bool binary = data[0] & 1;
    OctalTree tree(0.0f);
    fuzz_input::WithStream(binary, data + 1, size - 1, [&](jrx::CLoadStream& s) { return tree.Read(s); });
    tree.PostLoad(fixture.context);
    Query(tree, fixture.optimized);
    return 0;
}
