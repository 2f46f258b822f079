// Reads arbitrary bytes as the OCTREE block of a scene file (after the
// scene node's "OCTREE" keyword and cell size), post-loads it against a
// small optimised mesh array and node id table, and runs segment, sphere
// contact, volume and batch queries on whatever was read. The first byte
// picks the load stream (bit 0: binary, else text); the rest is the block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = data[0] & 1;
    static Fixture fixture;
    OctalTree tree(0.0f);
    fuzz_input::WithStream(binary, data + 1, size - 1, [&](jrx::CLoadStream& s) { return tree.Read(s); });
    tree.PostLoad(fixture.context);

    OctreeSegmentQuery down{{100, 100, 1000}, {100, 100, -1000}};
    tree.SegmentQuery(down);
    OctreeSegmentQuery slanted{{-50, 20, 300}, {600, 450, -20}};
    tree.SegmentQuery(slanted);
    ContactQuery contacts(ContactList::kFaces);
    contacts.Restart({120, 240, 10}, 40.0f);
    tree.CollectSphereContacts(contacts, {120, 240, 10});
    std::vector<VolumeTriangle> out;
    tree.CollectTrianglesInPrism({0, 0, 100}, {400, 0, 100}, {0, 400, 100}, {0, 0, -1}, out, fixture.optimized);
    tree.CollectTrianglesInPyramid({0, 0, 0}, {400, 0, 0}, {0, 400, 0}, {100, 100, 300}, out, fixture.optimized);
    tree.CountBatchTriangles(fixture.optimized);
    jrx::SFrustum all{};
    all.noCulling = 1;
    tree.CollectVisibleBatches(all, fixture.optimized);
    for (jrx::SOptimizedMesh& m : fixture.optimized) m.visibleGroups.clear();
    std::unique_ptr<jrx::Tree> copy(tree.Clone());
    return 0;
}
