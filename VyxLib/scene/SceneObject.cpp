/*
 * Wraps one owned VyxUScene and turns the game's requests into calls on its nodes, lights and
 * cameras. CreateScene must come first: before it, and after DestroyScene, scene is null, and code
 * that tests for it then skips its scene work. AddModelFromFiles and AddModel fill one parameter
 * record for AddModelWithParts; that goes through AddModelNode, which places the node, tags its
 * vision class and announces it to OnNodeAdded. The model manager comes from the main window and
 * serves loading, releasing and replacing alike.
 */
#include "VyxLib/scene/SceneObject.h"

#include <cmath>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/generator/NodeCollisionTrees.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/report/LogFacility.h"

namespace {

// FLAGS bit that marks a node drawn through a render callback of its own.
constexpr uint32_t kRenderCallbackFlag = 0x2;
constexpr int kWireframeFlag = 0x1;
constexpr int kNormalsFlag = 0x8;
// The collision-tree debug drawing's settings.
constexpr int kDebugDrawSettings[4] = {1, -1, 0, 0};
// The octree kind and the size limit of the scene's collision tree.
constexpr int kCollisionTreeKind = 1;
constexpr float kCollisionTreeSizeLimit = 10000.0f;

// The direction must not be zero, as each component is divided by the length. (0, 1, 1) has length
// about 1.414 and becomes (0, 0.707, 0.707, 0); the fourth component is 0 for a direction, where
// SetColour stores 1.
void SetNormalised(float (&out)[4], float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    out[0] = x / length, out[1] = y / length, out[2] = z / length, out[3] = 0.0f;
}

void SetColour(float (&out)[4], float r, float g, float b) { out[0] = r, out[1] = g, out[2] = b, out[3] = 1.0f; }

bool HasName(const char* name) { return name && *name; }

}  // namespace

SceneObject::SceneObject()
{
    BasicApp* app = BasicApp::GetApp();
    // Not assigned when there is no application or main window; AddModelFromFiles and ReplaceModel
    // test the pointer before loading.
    if (app && app->GetMainWindow()) modelManager = app->GetMainWindow()->GetModelManager();
}

SceneObject::~SceneObject() = default;

void SceneObject::CreateScene()
{
    const CGameOptions* options = GetGameOptions();
    scene = std::make_unique<VyxUScene>(options && options->system ? options->system->resolutionX : 0);
    scene->SetRenderModeCount(1);
    scene->ClearRenderMode(0, ~0);
    scene->SetName("SceneObject");
    // Must follow the creation, because SetDefaultLights returns at once while scene is null.
    SetDefaultLights();
}

void SceneObject::DestroyScene()
{
    scene.reset();
    currentCamera = -1;
}

void SceneObject::RenderFrame()
{
    if (scene) scene->RenderFrame();
}

void SceneObject::SelectCamera(jrx::SceneCamera* camera)
{
    if (!scene || !camera) return;
    currentCamera = scene->AddCamera(camera, nullptr);
    scene->SetCurrentCamera(currentCamera);
}

// An empty hook that AddModelNode, AddEmptyNode and SetNodeModel call with the node.
// AddModelWithParts names the node and sets its flags and lighting after this call, so the hook
// sees it without them.
void SceneObject::OnNodeAdded(jrx::SceneNode*) {}

CMemoryStats& SceneObject::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "SceneObject");
    if (scene) scene->ReportMemory(stats);
    return stats;
}

void SceneObject::SetDefaultLights()
{
    if (!scene) return;
    jrx::SLightData data;
    SetNormalised(data.direction0, 0.0f, 1.0f, 1.0f);
    SetColour(data.colour0, 1.0f, 0.9f, 0.75f);
    SetNormalised(data.direction1, 0.0f, -1.0f, 0.5f);
    SetColour(data.colour1, 0.4f, 0.5f, 0.6f);
    SetColour(data.ambient, 0.2f, 0.2f, 0.2f);
    scene->SetLightData(&data);
}

void SceneObject::UpdateScene(int ms, float scale)
{
    if (!scene) return;
    // The camera runs on real time and the scene on scaled time, cut to whole milliseconds: 33 ms
    // at scale 0.5 updates by 16. A scale of 0 or less freezes the scene while the camera still
    // moves.
    scene->AdvanceCurrentCamera(ms);
    if (scale > 0.0f) scene->Update(int(float(ms) * scale), 0);
}

void SceneObject::ToggleRenderModeFlag(bool& toggle, int flag)
{
    if (!scene) return;
    toggle = !toggle;
    for (int mode = 0; mode < scene->GetRenderModeCount(); ++mode) {
        if (toggle)
            scene->SetRenderMode(mode, flag, nullptr);
        else
            scene->ClearRenderMode(mode, flag);
    }
}

void SceneObject::ToggleWireframe() { ToggleRenderModeFlag(wireframe, kWireframeFlag); }

void SceneObject::ToggleNormals() { ToggleRenderModeFlag(normals, kNormalsFlag); }

void SceneObject::ToggleDebugDraw()
{
    if (!scene) return;
    debugDraw = !debugDraw;
    scene->SetCollisionTreeDebugDraw(debugDraw, kDebugDrawSettings[0], kDebugDrawSettings[1], kDebugDrawSettings[2],
                                     kDebugDrawSettings[3]);
}

void SceneObject::ToggleViewMode()
{
    if (scene) scene->SetViewMode(!scene->GetViewMode());
}

void SceneObject::HideScene()
{
    if (scene) scene->GetRoot()->Hide();
}

void SceneObject::ShowScene()
{
    if (scene) scene->GetRoot()->Unhide();
}

void SceneObject::ClearScene()
{
    if (scene) scene->ClearNode(scene->GetRoot(), true);
}

void SceneObject::UpdateRoot()
{
    if (scene) scene->GetRoot()->UpdateTransform();
}

void SceneObject::UpdateSceneBounds()
{
    if (scene) scene->ComputeSceneBounds();
}

void SceneObject::DrawDebugOutlines()
{
    if (scene) scene->GetRoot()->DrawBoundBoxesDebug(true);
}

void SceneObject::UpdateSoundListener(bool flat)
{
    if (!scene) return;
    const int index = scene->GetCurrentCameraIndex();
    const jrx::SceneCamera* camera = index >= 0 && index < scene->GetCameraCount() ? scene->GetCamera(index) : nullptr;
    const jrx::SMat4_4* view = camera ? camera->GetViewMatrix() : nullptr;
    BasicApp* app = BasicApp::GetApp();
    CNewSoundEngine* sound = app && app->GetMainWindow() ? app->GetMainWindow()->GetSoundEngine() : nullptr;
    if (!view || !sound) return;
    jrx::SVec3 eye;
    float rotation[4];
    camera->GetEyeAndRotation(&eye, rotation);
    // The view matrix's rotation rows are the side, the up and the view
    // direction negated.
    float forward[3] = {-view->Get(2, 0), -view->Get(2, 1), -view->Get(2, 2)};
    float up[3] = {-view->Get(1, 0), -view->Get(1, 1), -view->Get(1, 2)};
    if (flat) {
        // Keeps the ground-plane part of the view direction and makes z the up axis: a forward of
        // (0.6, 0, -0.8) becomes (0.6, 0, 0).
        forward[2] = 0.0f;
        up[0] = up[1] = 0.0f;
        up[2] = 1.0f;
    }
    sound->SetListenerPosition(eye.x, eye.y, eye.z);
    sound->SetListenerOrientation(forward, up);
    sound->ApplyListener();
}

void SceneObject::BuildCollisionTrees()
{
    if (scene)
        BuildNodeCollisionTrees(scene.get(), kCollisionTreeKind, 0, {scene->GetRoot()}, {kCollisionTreeSizeLimit},
                                nullptr);
}

// --- nodes ---------------------------------------------------------------------------------

jrx::SceneNode* SceneObject::AddModelNode(jrx::SceneNode* parent, const char* helperName, jrx::CBasicModel* model,
                                          const jrx::SMat4_4* matrix, int visionClass, bool asUnit, bool setupFlag)
{
    if (!scene || !model) return nullptr;
    jrx::SceneNode* node = nullptr;
    // A helper name that yields no node is not an error: the fallback adds the model under the
    // parent itself. Null therefore means that the plain add failed too, or that there was no
    // scene or model.
    if (HasName(helperName)) node = scene->AddModelNodeAtHelper(parent, helperName, model, matrix, asUnit, setupFlag);
    if (!node) node = scene->AddModelNode(parent, model, matrix, -1, false, asUnit, setupFlag);
    if (!node) return nullptr;
    if (visionClass != 0) SetNodeVisionClass(node, visionClass, true);
    node->SetFlag80(true, true);
    OnNodeAdded(node);
    return node;
}

jrx::SceneNode* SceneObject::AddEmptyNode(jrx::SceneNode* parent)
{
    if (!scene) return nullptr;
    jrx::SceneNode* node = scene->AddModelNode(parent, nullptr, nullptr, -1, false, false, true);
    if (node) OnNodeAdded(node);
    return node;
}

// Places the second model beside the first, from the same parent and helper, not below it. The
// scene is used untested, so the caller must have checked it as AddModelWithParts does, and
// OnNodeAdded is not called for this node.
jrx::SceneNode* SceneObject::AddSecondModel(const SAddModelParams& params)
{
    jrx::SceneNode* second = nullptr;
    if (HasName(params.helperName))
        second =
            scene->AddModelNodeAtHelper(params.parent, params.helperName, params.secondModel, nullptr, false, true);
    // Within this method only the fallback applies params.matrix; at a helper the second model is
    // added with no matrix, unlike the first.
    if (!second) second = scene->AddModelNode(params.parent, params.secondModel, params.matrix, -1, false, false, true);
    if (second) {
        second->SetName(params.nodeName, true);
        second->SetFlags(jrx::SceneNode::kTransparentSelect, true, true);
        second->SetAdvancedLighting(true, true);
    }
    return second;
}

jrx::SceneNode* SceneObject::AddModelWithParts(const SAddModelParams& params)
{
    if (!scene) return nullptr;
    jrx::SceneNode* node = AddModelNode(params.parent, params.helperName, params.model, params.matrix,
                                        params.visionClass, params.asUnit, params.setupFlag);
    jrx::CBasicModel* model = params.model;
    // The caller's model reference is given back after the node has been made, and also when
    // making it failed, so a failed add does not leave the model held.
    if (model && params.releaseModels && modelManager) modelManager->ReleaseModel(model, true);
    // Runs even when the first model gave no node, so the answer can be null while outSecondNode
    // has been filled.
    if (params.secondModel) {
        jrx::SceneNode* second = AddSecondModel(params);
        if (params.outSecondNode) *params.outSecondNode = second;
        jrx::CBasicModel* secondModel = params.secondModel;
        if (params.releaseModels && modelManager) modelManager->ReleaseModel(secondModel, true);
    }
    if (!node) return nullptr;
    node->SetFlags(kRenderCallbackFlag, false, true);
    node->SetName(params.nodeName, true);
    node->SetFlags(jrx::SceneNode::kMainTree, true, true);
    node->SetShadowReceiver(true, true);
    if (advancedLighting) {
        node->SetAdvancedLighting(true, true);
        scene->ApplyLightData(node, false);
    }
    return node;
}

jrx::SceneNode* SceneObject::AddModel(jrx::CBasicModel* model, jrx::SceneNode* parent, const jrx::SMat4_4* matrix,
                                      int visionClass, bool releaseModel, bool asUnit, bool setupFlag)
{
    SAddModelParams params;
    params.parent = parent;
    params.model = model;
    params.matrix = matrix;
    params.visionClass = visionClass;
    params.releaseModels = releaseModel;
    params.asUnit = asUnit;
    params.setupFlag = setupFlag;
    return AddModelWithParts(params);
}

jrx::SceneNode* SceneObject::AddModelFromFiles(jrx::SceneNode* parent, const char* helperName, const char* modelFile,
                                               const char* secondFile, jrx::SceneNode** outSecondNode,
                                               const char* nodeName, const jrx::SMat4_4* matrix, int visionClass,
                                               bool asUnit)
{
    // Tested before loading, so that no model is loaded that AddModelWithParts would then return
    // without releasing.
    if (!scene || !modelManager) return nullptr;
    SAddModelParams params;
    params.parent = parent;
    params.helperName = helperName;
    params.model = HasName(modelFile) ? modelManager->LoadModel(modelFile, true) : nullptr;
    params.secondModel = HasName(secondFile) ? modelManager->LoadModel(secondFile, true) : nullptr;
    params.outSecondNode = outSecondNode;
    params.nodeName = nodeName;
    params.matrix = matrix;
    params.visionClass = visionClass;
    params.releaseModels = true;
    params.asUnit = asUnit;
    return AddModelWithParts(params);
}

void SceneObject::ReplaceModel(jrx::SceneNode* node, jrx::SceneNode* secondNode, const char* modelFile,
                               bool releaseModel, const char* secondFile)
{
    // A node already showing modelFile returns here, before secondFile is looked at: the second
    // model changes only together with the first.
    if (!HasSceneAnd(node) || !modelManager || !jrx::IsModelNode(node) || !HasName(modelFile) ||
        node->GetFileName().Equals(modelFile))
        return;
    // Loaded before anything is changed, so a failed load leaves the node with its old model and
    // skeleton.
    jrx::CBasicModel* model = modelManager->LoadModel(modelFile, true);
    if (!model) return;
    // The skeleton is let go before the model it was bound to is replaced; none is bound here
    // afterwards, so the caller must use SetNodeSkeleton for the new model.
    static_cast<jrx::SceneModelNode*>(node)->UnbindSkeleton();
    // Passing 0 resets the vision class on the node and its whole subtree; a psi-active object
    // (class 2) must be marked again.
    SetNodeModel(node, model, 0);
    node->SetFlags(kRenderCallbackFlag, false, true);
    node->SetAdvancedLighting(true, true);
    if (secondNode) {
        // With no second file, or one that fails to load, secondNode is given a null model instead
        // of keeping the old one.
        jrx::CBasicModel* second = HasName(secondFile) ? modelManager->LoadModel(secondFile, true) : nullptr;
        secondNode->SetModel(second, true, true);
        secondNode->SetFlags(jrx::SceneNode::kTransparentSelect, true, true);
        if (second) modelManager->ReleaseModel(second, true);
    }
    if (releaseModel) modelManager->ReleaseModel(model, true);
}

void SceneObject::SetNodeModel(jrx::SceneNode* node, jrx::CBasicModel* model, int visionClass)
{
    if (!HasSceneAnd(node)) return;
    node->SetModel(model, true, true);
    SetNodeVisionClass(node, visionClass, true);
    OnNodeAdded(node);
}

void SceneObject::SetNodeVisionClass(jrx::SceneNode* node, int visionClass, bool recursive)
{
    if (!HasSceneAnd(node)) return;
    // GetNodeGameData answers null for a node whose slot held other data, so that node stays
    // unmarked by this call while its children are still visited.
    if (SNodeGameData* record = GetNodeGameData(node)) record->visionClass = visionClass;
    if (!recursive) return;
    for (int i = node->GetChildCount() - 1; i >= 0; --i) SetNodeVisionClass(node->GetChild(i), visionClass, true);
}

void SceneObject::DeleteNode(jrx::SceneNode* node)
{
    if (HasSceneAnd(node) && node->GetScene() == scene.get() && node != scene->GetRoot()) scene->DetachNode(node, true);
}

jrx::SceneNode* SceneObject::CloneNode(jrx::SceneNode* node)
{
    // The root has no parent to take the copy and so cannot be cloned. The copy becomes a sibling
    // of the original, and OnNodeAdded is not called for it.
    if (!HasSceneAnd(node) || !node->GetParent()) return nullptr;
    jrx::SceneNode* copy = node->Clone();
    if (copy) node->GetParent()->AddChild(copy, nullptr, true);
    return copy;
}

void SceneObject::HideNode(jrx::SceneNode* node)
{
    if (HasSceneAnd(node)) node->Hide();
}

void SceneObject::ShowNode(jrx::SceneNode* node)
{
    if (HasSceneAnd(node)) node->Unhide();
}

void SceneObject::ShowNodeTree(jrx::SceneNode* node)
{
    if (HasSceneAnd(node)) node->Show();
}

void SceneObject::DisableNode(jrx::SceneNode* node)
{
    if (HasSceneAnd(node)) node->Disable();
}

void SceneObject::EnableNode(jrx::SceneNode* node)
{
    if (!HasSceneAnd(node)) return;
    // Undoes HideNode as well as DisableNode: a node that was hidden before it was disabled comes
    // back no longer hidden.
    node->Enable();
    node->Unhide();
}

bool SceneObject::IsNodeHidden(const jrx::SceneNode* node) const
{
    return HasSceneAnd(node) && (node->IsHiddenInTree() || node->IsDisabledInTreeState());
}

bool SceneObject::WasNodeSeen(const jrx::SceneNode* node) const
{
    // Bit 0 is the one SetNodePassBit writes for pass 0, so the answer is as old as the last
    // culling that set it.
    return HasSceneAnd(node) && (node->GetVisiblePassMask() & 1u) != 0;
}

void SceneObject::SetNodeTransform(jrx::SceneNode* node, const jrx::SMat4_4* matrix)
{
    if (HasSceneAnd(node) && matrix) node->SetTransform(matrix);
}

const jrx::SMat4_4* SceneObject::GetNodeMatrix(const jrx::SceneNode* node)
{
    return node ? node->GetWorldMatrix() : nullptr;
}

const jrx::SAABox3* SceneObject::GetNodeBounds(const jrx::SceneNode* node)
{
    return node ? &node->GetBoundBox() : nullptr;
}

void SceneObject::SetNodeBounds(jrx::SceneNode* node, float x, float y, float z, float r)
{
    if (!HasSceneAnd(node)) return;
    jrx::SAABox3 box;
    // A cube of half side r: centre (10, 0, 5) with r = 2 spans (8, -2, 3) to (12, 2, 7). A
    // negative r would swap the corners.
    box.Set({x - r, y - r, z - r}, {x + r, y + r, z + r});
    node->SetBoundBox(box);
}

void SceneObject::SetNodeFlag80(jrx::SceneNode* node, bool on)
{
    if (HasSceneAnd(node)) node->SetFlag80(on, true);
}

void SceneObject::SetNodeSkeleton(jrx::SceneNode* node, jrx::BasicSkeleton* skeleton)
{
    if (!HasSceneAnd(node) || !jrx::IsModelNode(node)) return;
    auto* model = static_cast<jrx::SceneModelNode*>(node);
    // Binding the same skeleton again would only undo and repeat the work. A null skeleton passes
    // this test when one is bound, and then only the unbinding happens.
    if (model->GetSkeleton() == skeleton) return;
    model->UnbindSkeleton();
    if (skeleton) model->BindSkeleton(skeleton);
}

void SceneObject::ApplyNodePose(jrx::SceneNode* node, float skeletonTime)
{
    if (!HasSceneAnd(node)) return;
    jrx::UpdateSkinningTree(node, skeletonTime, true);
    node->UpdateTransform();
}

bool SceneObject::HasHelper(const jrx::SceneNode* node, const char* name) const
{
    return HasSceneAnd(node) && jrx::IsModelNode(node) &&
           static_cast<const jrx::SceneModelNode*>(node)->FindHelperIndex(name) >= 0;
}

bool SceneObject::GetHelperPositionByIndex(const jrx::SceneNode* node, int index, jrx::SVec3& position) const
{
    if (!HasSceneAnd(node) || !jrx::IsModelNode(node)) return false;
    const auto* model = static_cast<const jrx::SceneModelNode*>(node);
    // The range test also catches the negative index that GetHelperPosition passes on for an
    // unknown name; position is then left untouched.
    const jrx::SMat4_4* helper =
        index >= 0 && index < model->GetHelperCount() ? model->GetHelperMatrix(index) : nullptr;
    if (!helper) return false;
    // Works on a copy, so the node's stored helper matrix is not changed. A helper at (1, 0, 0) on
    // an unrotated, unscaled node at (10, 5, 0) gives (11, 5, 0); with no world matrix the
    // helper's own translation is the answer.
    jrx::SMat4_4 world = *helper;
    if (node->GetWorldMatrix()) world *= *node->GetWorldMatrix();
    position = world.GetTranslation();
    return true;
}

bool SceneObject::GetHelperPosition(const jrx::SceneNode* node, const char* name, jrx::SVec3& position) const
{
    if (!HasSceneAnd(node) || !jrx::IsModelNode(node)) return false;
    return GetHelperPositionByIndex(node, static_cast<const jrx::SceneModelNode*>(node)->FindHelperIndex(name),
                                    position);
}

jrx::SceneNode* SceneObject::FindChildByKind(const jrx::SceneNode* node, int& index, uint32_t kind) const
{
    if (!HasSceneAnd(node)) return nullptr;
    // The search starts at the caller's index and leaves it on the child found, or at the child
    // count when there is none. To go on, the caller must add one: with kinds model, light, model,
    // starting at 0 finds 0 and starting at 1 finds 2.
    for (; index < node->GetChildCount(); ++index)
        if (node->GetChild(index)->GetKind() == kind) return node->GetChild(index);
    return nullptr;
}

jrx::SceneNode* SceneObject::FindModelChild(const jrx::SceneNode* node, int& index) const
{
    return FindChildByKind(node, index, jrx::SceneNode::kModelNode);
}

// --- cameras -------------------------------------------------------------------------------

jrx::SceneCamera* SceneObject::GetCamera(int index) const
{
    if (!scene) return nullptr;
    jrx::SceneCamera* camera = index >= 0 && index < scene->GetCameraCount() ? scene->GetCamera(index) : nullptr;
    if (!camera) TVK_REPORT("GetScene()->GetCamera(index)");
    return camera;
}

int SceneObject::GetCameraCount() const { return scene ? scene->GetCameraCount() : 0; }

void SceneObject::RemoveCamera(int index)
{
    if (!scene || index < 0 || index >= scene->GetCameraCount()) return;
    scene->RemoveCamera(index);
    // Read back from the scene, because removing a camera can change which index is current.
    currentCamera = scene->GetCurrentCameraIndex();
}
