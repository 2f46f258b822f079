#include "VyxLib/generator/OctreeSceneMeshes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "anim/collision/OctalTree.h"
#include "anim/collision/OctreeNode.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// The bound records keep one primitive group's triangles as 16-bit
// triples: a mesh beyond that would lose faces or name the wrong vertices.
bool FitsBoundRecords(const jrx::MeshBase& mesh)
{
    return mesh.GetGroupCount() == 1 && mesh.GetVertexCount() <= int(UINT16_MAX) + 1;
}

// The leaf's mesh in the tree's space: bound records carry no transform.
jrx::MeshBase* MeshInTreeSpace(const OctreeMeshNode& pair)
{
    auto* copy = new jrx::MeshBase(*pair.mesh);
    if (pair.transform) {
        float* vertices = copy->GetVertices();
        const int stride = copy->GetVertexSize();
        for (int i = 0; vertices && i < copy->GetVertexCount(); ++i) {
            float* p = vertices + size_t(i) * size_t(stride);
            const jrx::SVec3 moved = pair.transform->TransformPoint({p[0], p[1], p[2]});
            p[0] = moved.x;
            p[1] = moved.y;
            p[2] = moved.z;
        }
        copy->RecomputeBoundingBox();
    }
    return copy;
}

int LeafMaterial(const jrx::SceneNode* node)
{
    return jrx::IsModelLeaf(node) ? static_cast<const jrx::SceneModelLeaf*>(node)->GetMaterial() : -1;
}

}  // namespace

int BindOctreeToSceneMeshes(jrx::UScene& scene, jrx::SceneNode& node)
{
    auto* tree = dynamic_cast<OctalTree*>(node.GetCollisionTree());
    if (!tree) return -1;
    std::vector<OctreeMeshNode> pairs;
    tree->CollectMeshNodes(pairs);
    for (const OctreeMeshNode& pair : pairs)
        if (!pair.mesh || !FitsBoundRecords(*pair.mesh)) return -1;
    std::vector<jrx::SOptimizedMesh>& records = scene.GetOctreeMeshes();
    const int base = int(records.size());
    for (const OctreeMeshNode& pair : pairs) {
        jrx::SOptimizedMesh record;
        record.mesh = MeshInTreeSpace(pair);
        record.box.Set(record.mesh->GetBoxMin(), record.mesh->GetBoxMax());
        record.owner = pair.node;
        records.push_back(std::move(record));
        scene.SetRecordMaterial(records.back(), std::max(LeafMaterial(pair.node), 0));
    }
    tree->BindOptimizedMeshes(pairs, records, base, nullptr);
    // The scene draws the leaves; the records serve the tree alone.
    tree->DropRenderBatches();
    return 0;
}
