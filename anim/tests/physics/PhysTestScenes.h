#pragma once
// Level geometry for the physics system tests and benchmarks: an octree
// map (a 2000-unit floor at z = 0 and a wall 2 thick at x = 1000..1002) and
// a BSP step (an upper floor at z = 20 for x < 0 falling to z = 0).
#include <memory>
#include <vector>

#include "anim/collision/BSPTreeWithEdges.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/OctreeNode.h"
#include "anim/collision/OctreeTerrain.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace phys_test {

class COctreeMap {
public:
    COctreeMap()
    {
        floor = collisiontest::FlatGrid(2000, 16);
        collisiontest::MeshBuilder w;
        w.Rectangle({1000, 200, 0}, {0, 0, 300}, {0, 1200, 0}, 6, 24);  // faces -x
        w.Rectangle({1002, 200, 0}, {0, 1200, 0}, {0, 0, 300}, 24, 6);  // faces +x
        wall = w.Make();
        nodes[0].SetId(11);
        nodes[1].SetId(12);
        tree.Build({{nullptr, floor.get(), 0, &nodes[0], 24, 1}, {nullptr, wall.get(), 0, &nodes[1], 16384, 2}});
        std::vector<OctreeMeshNode> pairs;
        tree.CollectMeshNodes(pairs);
        for (const OctreeMeshNode& p : pairs) {
            jrx::SOptimizedMesh m;
            m.mesh = const_cast<jrx::MeshBase*>(p.mesh);
            meshes.push_back(m);
        }
        tree.BindOptimizedMeshes(pairs, meshes, 0, nullptr);
        OctreeLoadContext context;
        for (SIdNode& n : nodes) context.ids.push_back({n.GetStreamId(), &n});
        context.meshes = &meshes;
        ok = tree.PostLoad(context) == 0;
        auto* terrain = new OctreeTerrain;
        terrain->AddTree(&tree, 0, &identity);
        scene.SetTerrain(terrain);
    }

    struct SIdNode : jrx::SceneNode {
        void SetId(int id) { streamId = id; }
    };

    std::unique_ptr<jrx::MeshBase> floor;
    std::unique_ptr<jrx::MeshBase> wall;
    SIdNode nodes[2];
    OctalTree tree;
    std::vector<jrx::SOptimizedMesh> meshes;
    jrx::SMat4_4 identity = jrx::SMat4_4(jrx::SVec3{0, 0, 0});
    PhysicsScene scene;
    bool ok = false;
};

// One solid cell whose faces are the upper floor (z = 20, x in [-300, 0]),
// the riser (x = 0, facing +x) and the lower floor (z = 0, x in [0, 300]).
inline jrx::SceneNode* StepNode()
{
    auto* tree = new BSPTreeWithEdges;
    tree->GetPlanes() = {{0, 0, 1, -20}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    tree->GetPoints() = {{-300, -300, 20}, {0, -300, 20},  {0, 300, 20},  {-300, 300, 20},
                         {0, -300, 0},     {300, -300, 0}, {300, 300, 0}, {0, 300, 0}};
    tree->GetEdges() = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {1, 4}, {2, 7}};
    auto leaf = std::make_unique<BSPNodeWithEdges>();
    leaf->type = 1;
    leaf->polyhedron.push_back({int(jrx::kBSPFlipBit), {0, 1, 2, 3}});
    const int back = int(jrx::kBSPFlipBit);  // an edge walked from its end
    leaf->polyhedron.push_back({int(jrx::kBSPFlipBit) | 1, {7 | back, 9 | back, 1 | back, 8}});
    leaf->polyhedron.push_back({int(jrx::kBSPFlipBit) | 2, {4, 5, 6, 7}});
    tree->SetRoot(std::move(leaf));
    auto* node = new jrx::SceneNode;
    node->SetCollisionTree(tree);
    return node;
}

}  // namespace phys_test
