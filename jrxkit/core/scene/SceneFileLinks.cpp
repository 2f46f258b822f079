// The steps after a SCENE file has been read: the optional SCENE_CURRENT
// block, the material references of the list reader, the tree's
// transforms, the stream-id table and the nodes the collision trees name.
#include <algorithm>

#include "jrxkit/core/scene/SceneFileKeywords.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace jrx {

namespace {

void CollectStreamIds(SceneNode* node, std::vector<std::pair<int, SceneNode*>>& table)
{
    table.emplace_back(node->GetStreamId(), node);
    for (int i = 0; i < node->GetChildCount(); ++i) CollectStreamIds(node->GetChild(i), table);
}

void CollectTreeNodes(SceneNode* node, std::vector<SceneNode*>& out)
{
    if (node->GetCollisionTree()) out.push_back(node);
    for (int i = 0; i < node->GetChildCount(); ++i) CollectTreeNodes(node->GetChild(i), out);
}

}  // namespace

int UScene::FinishLoad(CLoadStream& stream, SSceneReadState& state)
{
    if (state.currentCameraRead) {
        // A current camera outside the list would be used as an index.
        if (state.currentCamera < 0 || state.currentCamera >= int(cameras.size())) {
            ReleaseListedMaterials(state.materials, state.dummyMaterials);
            return -1;
        }
        SetCurrentCamera(state.currentCamera);
    }
    if (!stream.AtEnd()) {
        const int next = stream.ReadKeyword();
        stream.UnreadToken();
        if (next == sfSceneCurrent) ReadSceneCurrent(stream);
        gSceneFileKeywords.Install(stream);
    }
    ReleaseListedMaterials(state.materials, state.dummyMaterials);
    root->UpdateTransform();
    BuildStreamIdTable();
    // An octree naming a node or mesh record the scene lacks fails the read.
    if (ResolveCollisionTables() != 0) return -1;
    FindOctreeRecordOwners();
    if (HasMaterialGroups()) BuildOrderedGroupList();
    return root->PostLoad();
}

void UScene::BuildStreamIdTable()
{
    streamIds.clear();
    CollectStreamIds(root, streamIds);
    // Saved ids ascend in tree order, which a first-element pivot would
    // turn into recursion as deep as the table.
    std::sort(streamIds.begin(), streamIds.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

SceneNode* UScene::FindNodeByStreamId(int id) const
{
    if (id == 0) return nullptr;
    const auto found = std::lower_bound(streamIds.begin(), streamIds.end(), id,
                                        [](const auto& entry, int value) { return entry.first < value; });
    return found != streamIds.end() && found->first == id ? found->second : nullptr;
}

int UScene::ResolveCollisionTables()
{
    std::vector<SceneNode*> nodes;
    CollectTreeNodes(root, nodes);
    int result = 0;
    for (SceneNode* node : nodes) {
        Tree* tree = node->GetCollisionTree();
        if (tree->ResolveSurfaceNodes(root) != 0) result = -1;
        STreeConvEntry* table = node->GetTreeConvTable();
        if (!table) continue;
        // The reader kept the stream ids in the node fields.
        for (int i = 0; i < tree->GetMaxType(); ++i)
            table[i].node = FindNodeByStreamId(int(reinterpret_cast<intptr_t>(table[i].node)));
    }
    return result;
}

// Each octree record is owned by the node that the first octree listing its
// mesh names for it (collision-node list order); none gives no owner.
void UScene::FindOctreeRecordOwners()
{
    for (SOptimizedMesh& record : octreeMeshes) {
        record.owner = nullptr;
        for (const SceneNode* node : collisionNodes) {
            const Tree* tree = node->GetCollisionTree();
            if (tree && tree->GetTreeKind() == Tree::kOctalTree && tree->HasMesh(record.mesh)) {
                record.owner = tree->FindNodeOfMesh(record.mesh);
                break;
            }
        }
    }
}

}  // namespace jrx
