/*
 * Sets up and tears down a scene and manages its nodes, sky box, cameras and render modes. Nodes
 * are made through one table of kinds, reached either from a keyword in a stream or from a model's
 * kind word, and are then hung under a parent or the scene root. Cameras and render modes are
 * addressed by index, and a bad index is mostly ignored or answered with null. Changes that affect
 * what is seen mark the root tree dirty, so that later passes work it out again.
 */
#include "jrxkit/core/scene/UScene.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/scene/LightingHandles.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneLightNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneUnitNode.h"
#include "jrxkit/core/scene/SceneNodeKeywords.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace jrx {

namespace {

struct SNodeClass {
    uint32_t kind;
    SceneNode* (*create)();
};

template <class Node>
SceneNode* Make()
{
    return new Node;
}

// CreateNode looks for an exact match here, although kinds are bit sets: 276 contains the bits of
// 20, so a unit node also passes a mask test for 20.
const SNodeClass kNodeClasses[] = {
    {1, Make<SceneNode>},       {2, Make<SceneDummyModelLeaf>}, {4, Make<SceneDummyModelNode>},
    {10, Make<SceneModelLeaf>}, {20, Make<SceneModelNode>},     {32, Make<SceneParticleNode>},
    {64, Make<SceneLightNode>}, {128, Make<SceneAnimatedNode>}, {276, Make<SceneUnitNode>},
};

// The block keywords of the NODE format and the kinds they create, in order.
SSceneKeywordTable<8> gNodeOpenerKeywords(kNodeOpeners);
// Runs parallel to kNodeOpeners, so both must keep the same order. Kind 276 does not occur, so no
// keyword creates a unit node.
const uint32_t kKeywordKinds[8] = {1, 20, 4, 10, 2, 64, 32, 128};

ModelManager* MainWindowModels()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetModelManager() : nullptr;
}

}  // namespace

UScene::UScene()
{
    skyBoxRoot = new SceneNode;
    skyBoxRoot->Hide();
    skyBoxRoot->SetName("#SkyBoxRoot", true);
    skyBoxRoot->SetFlags(SceneNode::kMainTree, false, true);
    skyBoxRoot->SetShadowReceiver(false, true);
    skyBoxRoot->SetScene(this);

    root = new SceneNode;
    root->SetName("#SceneRoot", true);
    root->SetFlags(SceneNode::kMainTree, true, true);
    root->SetShadowReceiver(true, true);
    root->SetScene(this);

    LookUpLightingHandles(GetSceneServices().programs);
    // Both roots exist by now, so Init receives a scene that already has its trees.
    physics = std::make_unique<ODEPhysics>();
    physics->Init(this);
}

UScene::~UScene()
{
    // Left to the member destructors, these objects would go only after the trees had been
    // deleted; resetting them here frees them while the nodes still exist.
    physics.reset();
    dynamicLights.reset();
    DeleteCameras();
    renderModes.reset();
    ReleaseOptimizedMeshes(true);
    // The trees go with their roots; nodes do not detach from a scene that
    // is going away, so the lists are emptied first.
    collisionNodes.clear();
    delete skyBoxRoot;
    delete root;
    RemoveStatisticsLines();
}

void UScene::DeleteCameras()
{
    for (const SCameraEntry& entry : cameras) delete entry.camera;
    // currentCamera keeps its value, but GetCurrentCamera checks it against the list and answers
    // null once the list is empty.
    cameras.clear();
}

// --- virtual operations -----------------------------------------------------------

int UScene::Reserved(int) { return 0; }

Tree* UScene::CreateCollisionTree(int kind, float) { return kind == Tree::kBSPTree ? new BSPTree : nullptr; }

void UScene::ShadowMapPass() {}

SceneNode* UScene::CreateNodeByKeyword(CLoadStream& stream)
{
    gNodeOpenerKeywords.Install(stream);
    const int keyword = stream.ReadKeyword();
    // The opener goes back to the stream, so whoever reads the block next meets it again.
    stream.UnreadToken();
    for (int i = 0; i < 8; ++i)
        if (keyword == kNodeOpeners[i]) return CreateNode(kKeywordKinds[i]);
    return nullptr;
}

CMemoryStats& UScene::ReportMemory(CMemoryStats& stats) const
{
    int32_t bytes = int32_t(sizeof(*this) + fileName.GetLength());
    for (const SOptimizedMesh& record : optimizedMeshes) {
        bytes += int32_t(sizeof(record));
        for (const std::vector<SDrawRange>& ranges : record.drawLists)
            bytes += int32_t(sizeof(ranges) + ranges.size() * sizeof(SDrawRange));
    }
    for (const std::vector<int>& group : materialGroups) bytes += int32_t(sizeof(group) + group.size() * sizeof(int));
    bytes += int32_t(orderedGroups.size() * sizeof(int));
    // SetRenderModeCount stores a count of zero or less as it is, so such a count must not enter
    // the sum.
    bytes += int32_t(renderModeCount > 0 ? renderModeCount * int(sizeof(SRenderMode)) : 0);
    bytes += int32_t(cameras.size() * sizeof(SCameraEntry) + collisionNodes.size() * sizeof(SceneNode*));
    stats.Add(bytes, "UScene");
    for (const SCameraEntry& entry : cameras) entry.camera->ReportMemory(stats);
    root->ReportMemory(stats);
    skyBoxRoot->ReportMemory(stats);
    physics->ReportMemory(stats);
    return stats;
}

// --- nodes -------------------------------------------------------------------------

SceneNode* UScene::CreateNode(uint32_t kind)
{
    for (const SNodeClass& entry : kNodeClasses)
        if (entry.kind == kind) return entry.create();
    return nullptr;
}

uint32_t UScene::NodeKindForModel(uint32_t modelKind, bool asUnit)
{
    // The pair 0x101 has to be tested before 0x100 alone, or every full model would become a dummy
    // node. For example, 0x101 gives 276 or 20, 0x100 gives 4, 0x12 gives 32, and 0x10 by itself
    // falls through to 1.
    if ((modelKind & 0x101) == 0x101) return asUnit ? 276 : 20;
    if (modelKind & 0x100) return 4;
    if ((modelKind & 0x12) == 0x12) return 32;
    return 1;
}

SceneNode* UScene::CreateNodeForModel(CBasicModel* model, bool setupFlag, bool asUnit)
{
    if (!model) return new SceneNode;
    SceneNode* node = CreateNode(NodeKindForModel(model->GetKind(), asUnit));
    // SetModel is virtual: a unit node also builds its damage zones here.
    if (node) node->SetModel(model, setupFlag, false);
    return node;
}

SceneNode* UScene::AddNode(SceneNode* node, const SMat4_4* matrix) { return root->AddChild(node, matrix, true); }

SceneNode* UScene::AddModelNode(SceneNode* parent, CBasicModel* model, const SMat4_4* matrix, int helperIndex,
                                bool inNoCullList, bool asUnit, bool setupFlag)
{
    SceneNode* node = CreateNodeForModel(model, setupFlag, asUnit);
    if (!node) return nullptr;
    // The helper index and the no-cull flag are set before AddChild, so the node is attached with
    // both in place.
    node->SetHelperIndex(helperIndex);
    if (inNoCullList) node->SetFlags(SceneNode::kNoCull, true, true);
    // Without a parent the node goes under the scene root with the last argument true, whatever
    // setupFlag says; setupFlag then affects only SetModel.
    if (parent)
        parent->AddChild(node, matrix, setupFlag);
    else
        root->AddChild(node, matrix, true);
    return node;
}

SceneNode* UScene::AddModelNodeAtHelper(SceneNode* parent, const char* helperName, CBasicModel* model,
                                        const SMat4_4* matrix, bool asUnit, bool setupFlag)
{
    // The kind test must come before the cast, which is valid only for model nodes. An unknown
    // helper is refused before any node is made.
    if (!parent || (parent->GetKind() & SceneNode::kModelNode) != SceneNode::kModelNode) return nullptr;
    const int index = static_cast<SceneModelNode*>(parent)->FindHelperIndex(helperName);
    return index < 0 ? nullptr : AddModelNode(parent, model, matrix, index, false, asUnit, setupFlag);
}

SceneNode* UScene::DetachNode(SceneNode* node, bool deleteIt)
{
    // A node without a parent is left as it is. When it is not deleted, the caller has to keep
    // track of it, since the tree no longer holds it.
    if (node->GetParent()) node->GetParent()->RemoveChild(node, true);
    if (deleteIt) {
        delete node;
        return nullptr;
    }
    return node;
}

void UScene::ClearNode(SceneNode* node, bool updateBounds)
{
    node->DeleteChildren();
    if (updateBounds) node->UpdateBoundsUpward();
}

void UScene::RemoveCollisionNode(SceneNode* node)
{
    // AddCollisionNode does not look for duplicates, so a node added twice stays in the list once
    // after this.
    const auto found = std::find(collisionNodes.begin(), collisionNodes.end(), node);
    if (found != collisionNodes.end()) collisionNodes.erase(found);
}

void UScene::ForgetCollisionNodes(SceneNode* subtree)
{
    if (collisionNodes.empty()) return;
    // Membership is found by climbing the parent links, so this must run while the subtree is
    // still linked together. The top node itself counts as part of it.
    std::erase_if(collisionNodes, [subtree](const SceneNode* node) {
        for (const SceneNode* up = node; up; up = up->GetParent())
            if (up == subtree) return true;
        return false;
    });
}

// --- sky box -------------------------------------------------------------------------

int UScene::LoadSkyBox(const char* file)
{
    // The old sky box goes first, so every failure below leaves the sky box empty.
    skyBoxRoot->DeleteChildren();
    ModelManager* models = modelManager ? modelManager : MainWindowModels();
    CBasicModel* model = models ? models->LoadModel(file ? file : "", true) : nullptr;
    if (!model) return -1;
    SceneNode* node = AddModelNode(skyBoxRoot, model, nullptr, -1, false, false, true);
    // The model is released before the node is checked, so it is not kept when no node could be
    // made.
    models->ReleaseModel(model, true);
    if (!node) return -1;
    node->SetRenderModeIndex(0, true);
    node->SetFlag80(true, true);
    node->Hide();
    // Has to follow the node's setup, since only leaves that exist by then receive the layer.
    SetLayerOfSubtree(node, kSkyBoxLayer);
    return 0;
}

void UScene::ShowSkyBox(bool show)
{
    if (show)
        skyBoxRoot->Show();
    else
        skyBoxRoot->Hide();
}

void UScene::SetLayerOfSubtree(SceneNode* node, uint8_t layer)
{
    if (node->GetKind() & SceneNode::kMeshLeaf) static_cast<SceneDummyModelLeaf*>(node)->SetRenderLayer(layer);
    for (int i = 0; i < node->GetChildCount(); ++i) SetLayerOfSubtree(node->GetChild(i), layer);
}

// --- cameras -------------------------------------------------------------------------

int UScene::AddCamera(SceneCamera* camera, SceneNode* node)
{
    // The index is a position in the list: it drops by one when an earlier entry is removed.
    // Adding a camera does not make it current.
    cameras.push_back({node, camera});
    return int(cameras.size()) - 1;
}

void UScene::RemoveCamera(int index)
{
    if (index < 0 || index >= int(cameras.size())) return;
    // This is settled before the erase, so a size of 1 means that the last camera is going. With
    // four cameras and number 2 current, removing 1 makes the current index 1, removing 2 makes it
    // 0, and removing 3 leaves it at 2.
    if (index == currentCamera)
        currentCamera = cameras.size() == 1 ? -1 : 0;
    else if (index < currentCamera)
        --currentCamera;  // the current camera moves down with the entries
    cameras.erase(cameras.begin() + index);
}

void UScene::SetCurrentCamera(int index)
{
    if (index == currentCamera) return;
    // Any index is accepted; one outside the list simply means that there is no current camera.
    currentCamera = index;
    if (SceneCamera* camera = GetCurrentCamera()) camera->SetChanged(true);
}

SceneCamera* UScene::GetCurrentCamera() const
{
    if (currentCamera < 0 || currentCamera >= int(cameras.size())) return nullptr;
    return cameras[size_t(currentCamera)].camera;
}

void UScene::UpdateCamera(int index, uint32_t passMask)
{
    if (index < 0 || index >= int(cameras.size())) return;
    SceneCamera* camera = cameras[size_t(index)].camera;
    if (!camera->IsChanged()) return;
    // Once the flag is cleared, further calls do nothing until the camera changes again, so
    // passMask has to name every pass that needs culling anew.
    camera->SetChanged(false);
    camera->UpdateFrustum();
    root->SetPassDirty(passMask, true);
}

void UScene::ApplyCurrentCamera()
{
    SceneCamera* camera = GetCurrentCamera();
    if (!camera) return;
    camera->Apply();
    const SceneNode* node = cameras[size_t(currentCamera)].node;
    // Multiplied onto the matrix that Apply has set, so it must come second. The index is known to
    // be valid because GetCurrentCamera found a camera.
    if (node && node->GetWorldMatrix()) CameraHost::Get().MultModelView(*node->GetWorldMatrix());
}

void UScene::RefreshCurrentCameraFrustum()
{
    // Unlike UpdateCamera, this ignores the changed flag and marks no node dirty.
    if (SceneCamera* camera = GetCurrentCamera()) camera->UpdateFrustum();
}

void UScene::AdvanceCurrentCamera(int milliseconds)
{
    if (SceneCamera* camera = GetCurrentCamera()) camera->Update(milliseconds);
}

// --- render modes ------------------------------------------------------------------------

void UScene::ResizeDrawLists(SOptimizedMesh& record) const
{
    // There is one list for each mode and pass, and at least one mode is assumed: 3 modes give 96
    // lists, 0 modes give 32. Ranges collected earlier are dropped.
    const int modes = renderModeCount > 1 ? renderModeCount : 1;
    record.drawLists.assign(size_t(modes * kPassCount), {});
}

void UScene::SetRenderModeCount(int count)
{
    renderModeCount = count;
    // The new array starts with flags 0 and white, so earlier settings are lost. A count of zero
    // or less keeps the old array, but the index checks below then refuse every index.
    if (count > 0) renderModes = std::make_unique<SRenderMode[]>(size_t(count));
    for (SOptimizedMesh& record : optimizedMeshes)
        if (record.materialId != -1) ResizeDrawLists(record);
}

void UScene::SetRenderMode(int index, int flags, const float* colour)
{
    if (index < 0 || index >= renderModeCount || !renderModes) return;
    // Flags accumulate: 0x1 followed by 0x8 gives 0x9, and only ClearRenderMode takes bits away. A
    // null colour keeps the present one; otherwise four floats are read.
    renderModes[size_t(index)].flags |= flags;
    if (colour) std::memcpy(renderModes[size_t(index)].colour, colour, sizeof(float) * 4);
}

void UScene::ClearRenderMode(int index, int flags)
{
    if (index >= 0 && index < renderModeCount && renderModes) renderModes[size_t(index)].flags &= ~flags;
}

void UScene::SetTransparentSelect(bool on)
{
    // Setting the same value again returns early, which spares the whole tree from being marked
    // dirty.
    if (on == (transparentSelect != 0)) return;
    transparentSelect = on ? 1 : 0;
    root->MarkAllDirty(true);
}

}  // namespace jrx
