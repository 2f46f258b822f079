/*
 * Builds one octree per listed node from the meshes of the model leaves below it. For each node,
 * CollectLeaves walks the scene graph and fills a list of sources that own their matrices, Records
 * turns that list into the plain records the octree takes, and the finished tree is handed to the
 * node. Nodes are handled independently, so one that gets no tree does not stop the next.
 */
#include "VyxLib/generator/NodeCollisionTrees.h"

#include <algorithm>
#include <memory>

#include "VyxLib/generator/CollisionSource.h"
#include "anim/collision/OctalTree.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// The model leaves of `subtree` as records relative to `owner`, without
// entering the nodes of `skipped`.
void CollectLeaves(jrx::SceneNode* subtree, const jrx::SceneNode* owner, uint16_t matType,
                   const std::vector<jrx::SceneNode*>* skipped, std::vector<SCollisionSource>& sources)
{
    if (skipped && std::find(skipped->begin(), skipped->end(), subtree) != skipped->end()) return;
    if (jrx::IsModelLeaf(subtree)) {
        auto* leaf = static_cast<jrx::SceneModelLeaf*>(subtree);
        if (leaf->GetMesh()) {
            SCollisionSource source;
            auto matrix = std::make_unique<jrx::SMat4_4>(1.0f);
            // When no transform to the owner is reported, the matrix stays null and the record
            // passes that null on.
            if (leaf->GetTransformTo(*matrix, owner)) source.matrix = std::move(matrix);
            source.mesh = leaf->GetMesh();
            source.materialId = leaf->GetMaterial();
            source.leaf = leaf;
            source.matType = matType;
            sources.push_back(std::move(source));
        }
    }
    for (int i = 0; i < subtree->GetChildCount(); ++i)
        CollectLeaves(subtree->GetChild(i), owner, matType, skipped, sources);
}

// The records only borrow the matrices, so `sources` must outlive the build that reads them.
std::vector<OctreeMeshRecord> Records(const std::vector<SCollisionSource>& sources)
{
    std::vector<OctreeMeshRecord> records;
    records.reserve(sources.size());
    for (const SCollisionSource& s : sources)
        records.push_back({s.matrix.get(), s.mesh, 0, s.leaf, s.matType, s.geomType});
    return records;
}

}  // namespace

int BuildNodeCollisionTrees(jrx::UScene* scene, int treeKind, int /*options*/,
                            const std::vector<jrx::SceneNode*>& nodes, const std::vector<float>& sizeLimits,
                            const std::vector<jrx::SceneNode*>* extraObjects)
{
    if (!scene) return 0;
    // The shorter list ends the loop: three nodes with two limits give two trees.
    for (size_t i = 0; i < nodes.size() && i < sizeLimits.size(); ++i) {
        jrx::SceneNode* node = nodes[i];
        if (!node) continue;
        std::vector<SCollisionSource> sources;
        CollectLeaves(node, node, SCollisionSource::kOwnLeafMatType, extraObjects, sources);
        // The extras are walked with no skip list, since their own list would stop them at once.
        if (extraObjects)
            for (jrx::SceneNode* extra : *extraObjects)
                CollectLeaves(extra, node, SCollisionSource::kExtraObjectMatType, nullptr, sources);
        std::unique_ptr<jrx::Tree> tree(scene->CreateCollisionTree(treeKind, sizeLimits[i]));
        auto* octree = dynamic_cast<OctalTree*>(tree.get());
        if (!octree || octree->Build(Records(sources)) != OctalTree::kBuilt) continue;
        // Until here a `continue` deletes the tree; from here the node has it.
        tree.release();
        node->SetOctree(octree, false);
    }
    return 0;
}
