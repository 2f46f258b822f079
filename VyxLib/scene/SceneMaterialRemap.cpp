// Material remapping of a game scene: the model leaves of the node tree,
// the optimized meshes and the static surfaces (the octree records).
#include <vector>

#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"

void VyxUScene::RemapNodeMaterial(jrx::SceneNode* node, const MaterialFunction& fn)
{
    if (!jrx::IsModelLeaf(node) || (node->GetFlags() & jrx::SceneNode::kTransparentSelect)) return;
    auto* leaf = static_cast<jrx::SceneDummyModelLeaf*>(node);
    const int old = leaf->GetMaterial();
    if (old < 0) return;
    const int now = fn(old, node);
    if (now != old) leaf->SetMaterial(now, false);
}

void VyxUScene::RemapMaterials(const MaterialFunction& fn)
{
    // The function's switch lists decide the lights' effect from here on.
    ForgetUnlitOmniMaterials();
    GetRoot()->Visit(const_cast<MaterialFunction*>(&fn), [](void* context, jrx::SceneNode* node) {
        RemapNodeMaterial(node, *static_cast<const MaterialFunction*>(context));
        return true;
    });
    RemapRecords(fn);
}

void VyxUScene::RemapRecords(const MaterialFunction& fn)
{
    if (HasMaterialGroups()) {
        // A record moves to the end of its new material's group, so the
        // groups are walked as they were, each from its last entry: the
        // positions still to visit stay where they were.
        const std::vector<std::vector<int>> groups = GetMaterialGroups();
        for (int g = 0; g < int(groups.size()); ++g)
            for (int position = int(groups[size_t(g)].size()) - 1; position >= 0; --position) {
                const int old = GetOptimizedMeshes()[size_t(groups[size_t(g)][size_t(position)])].materialId;
                if (old < 1) continue;
                const int now = fn(old, nullptr);
                if (now != old) MoveRecordToGroup(g, position, now);
            }
        BuildOrderedGroupList();
    }
    for (jrx::SOptimizedMesh& record : GetOctreeMeshes())
        if (record.materialId >= 1) SetRecordMaterialIfChanged(record, fn(record.materialId, nullptr));
}
