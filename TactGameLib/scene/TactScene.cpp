/*
 * Creates a battle's scene, keeps its show mode and draws its frames. A show mode is an index into
 * one table, which gives the material function put on the nodes, the sky box rule and the render
 * path; SetShowMode applies the first two at once, while RenderFrame looks up the path at each
 * frame. Nodes added later get the current mode's materials through OnNodeAdded, so they match
 * what is already there. Init has to run while a battle exists, and until a scene is made the node
 * helpers return null or -1.
 */
#include "TactGameLib/scene/TactScene.h"

#include <GL/gl.h>

#include "TactGameLib/animation/TactPhysicsController.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/animation/HumanoidPlannerBase.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/RenderOptions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// FLAGS of the nodes the helpers set up.
constexpr uint32_t kRenderCallbackFlag = 0x2;
constexpr uint32_t kFlag8 = 0x8;
constexpr uint32_t kFlag200 = jrx::SceneNode::kMainTree;

// What a show mode selects: the game scene's vision material function, the
// trees it is installed on, whether the sky box may show and the path of a
// frame with effects on.
struct SShowMode {
    int visionFunction;  // VyxUScene::GetVisionMaterialFunction's mode
    bool alsoSkyBoxTree;
    bool skyBoxAllowed;
    TactScene::ERenderPath path;
};
// The row is the show mode itself, so the order matters, and the first number is not the row's:
// mode 3 uses vision function 4 and mode 4 uses function 3.
constexpr SShowMode kShowModes[TactScene::kShowModeCount] = {
    {0, true, true, TactScene::kPostProcessedPath},  {0, false, true, TactScene::kPostProcessedPath},
    {0, false, true, TactScene::kPostProcessedPath}, {4, false, false, TactScene::kNightPath},
    {3, true, true, TactScene::kInfraPath},          {5, false, false, TactScene::kPsiPath},
    {6, false, false, TactScene::kEmpPath},          {7, false, false, TactScene::kDirectPath},
    {8, false, true, TactScene::kDirectPath},
};

bool IsShowMode(int32_t mode) { return mode >= 0 && mode < TactScene::kShowModeCount; }

// Visits a node before its children, recursively. The subtree must not be null, as it is handed to
// the function unchecked.
template <typename Fn>
void ForEachNode(jrx::SceneNode* subtree, Fn fn)
{
    fn(subtree);
    for (int i = 0; i < subtree->GetChildCount(); ++i) ForEachNode(subtree->GetChild(i), fn);
}

// Starts at the children, so the flag of the node itself is left as it is.
void ClearChildRenderCallbacks(jrx::SceneNode* node)
{
    for (int i = 0; i < node->GetChildCount(); ++i) node->GetChild(i)->SetFlags(kRenderCallbackFlag, false, true);
}

}  // namespace

TactScene::TactScene()
{
    // The planners' test is one static hook, so the callback checks that the probed scene is this
    // battle's and answers false for another. It looks up the scene at each call, which lets it be
    // installed before CreateScene has run.
    HumanoidPlannerBase::SetGroundRayTest(
        [this](VyxUScene& probed, const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& hit) {
            int nodeId = -1;
            return &probed == scene.get() && TestSegment(from, to, hit, nodeId) != 0;
        });
}

// The callback holds this object's pointer, so it must not stay installed once the object is gone.
TactScene::~TactScene() { HumanoidPlannerBase::SetGroundRayTest(nullptr); }

void TactScene::Init(bool effects)
{
    if (!TactGame::Exists()) return;
    effectsEnabled = effects;
    CreateScene(effects);
}

void TactScene::CreateScene(bool withParticles)
{
    const CGameOptions* options = GetGameOptions();
    scene = std::make_unique<VyxUScene>(options && options->system ? options->system->resolutionX : 0);
    if (withParticles) scene->GetParticleManager();
    scene->SetRenderModeCount(1);
    scene->ClearRenderMode(0, ~0);
    scene->SetName("SceneObject");
    // The battle's solids write their depth and its sky lies inside the
    // cameras' far plane: drawn behind them, the sky is shaded only where
    // it shows, which the battle's camera looking down leaves next to
    // nothing of.
    scene->SetSkyBoxBehindSolids(true);
    showMode = 0;
}

// Mode 0 is set up as in CreateScene, then the settings are applied from the root, so nodes have
// to be in the tree by now to get them.
void TactScene::PrepareNodesForRendering()
{
    if (!scene) return;
    scene->SetRenderModeCount(1);
    scene->ClearRenderMode(0, ~0);
    jrx::SceneNode* root = scene->GetRoot();
    root->SetRenderModeIndex(0, false);
    ClearChildRenderCallbacks(root);
    root->SetAdvancedLighting(true, true);
}

// --- show modes and frames -----------------------------------------------------------------

void TactScene::SetShowMode(int32_t mode)
{
    if (mode == showMode) return;
    if (scene && mode != 0 && !scene->IsPostProcessingCreated()) scene->CreatePostProcessing();
    // The ban of the mode being left is lifted first, and ApplyShowMode sets it again if the new
    // mode has one. From mode 3 to 5 the sky box ends up banned; from 3 to 8 it is allowed. This
    // has to come before showMode changes, as it reads the old row.
    if (IsShowMode(showMode) && !kShowModes[showMode].skyBoxAllowed) skyBoxAllowed = true;
    showMode = mode;
    ApplyShowMode();
}

// The particle systems draw with the materials of their own effects, which
// no vision function replaces; the model leaves and the map's merged meshes
// take the mode's function.
void TactScene::ApplyShowMode()
{
    // A mode outside the table keeps the materials already installed, and ChooseRenderPath then
    // answers the plain path.
    if (!IsShowMode(showMode)) return;
    const SShowMode& mode = kShowModes[showMode];
    if (!mode.skyBoxAllowed) skyBoxAllowed = false;
    if (!scene) return;
    const MaterialFunction function = scene->GetVisionMaterialFunction(mode.visionFunction);
    scene->RemapMaterials(function);
    if (mode.alsoSkyBoxTree)
        ForEachNode(scene->GetSkyBoxRoot(),
                    [&](jrx::SceneNode* node) { VyxUScene::RemapNodeMaterial(node, function); });
}

// Unlike ApplyShowMode, this touches one subtree only, so adding a node does not remap the whole
// scene.
void TactScene::InstallMaterialFunction(jrx::SceneNode* subtree) const
{
    if (!scene || !IsShowMode(showMode)) return;
    const MaterialFunction function = scene->GetVisionMaterialFunction(kShowModes[showMode].visionFunction);
    ForEachNode(subtree, [&](jrx::SceneNode* node) { VyxUScene::RemapNodeMaterial(node, function); });
}

void TactScene::OnNodeAdded(jrx::SceneNode* node)
{
    if (node) InstallMaterialFunction(node);
}

// Effects being off outweighs the mode: mode 3 gives kNightPath with effects on and kPlainPath
// with them off.
TactScene::ERenderPath TactScene::ChooseRenderPath() const
{
    if (!effectsEnabled || !IsShowMode(showMode)) return kPlainPath;
    return kShowModes[showMode].path;
}

void TactScene::RenderFrame()
{
    if (!scene) return;
    scene->ShowSkyBox(skyBoxAllowed);
    // The walls are cut for this frame's eye before anything is drawn; done later, the view would
    // lag a frame behind the camera. Without a current camera they keep their last state.
    if (const jrx::SceneCamera* camera = GetCurrentCamera()) {
        jrx::SVec3 eye;
        float rotation[4];
        camera->GetEyeAndRotation(&eye, rotation);
        cutAwayWalls.Update(eye);
    }
    // The shots' and explosions' lights follow the dynamic lighting option.
    scene->SetAdvancedLightsForAll(GetRenderOptions().dynamicLights);
    switch (ChooseRenderPath()) {
    case kPlainPath: scene->RenderFrame(); break;
    case kPostProcessedPath: scene->RenderPostProcessedFrame(); break;
    case kNightPath: scene->RenderNightFrame(); break;
    case kInfraPath: scene->RenderInfraFrame(); break;
    case kPsiPath: scene->RenderPsiFrame(); break;
    case kEmpPath: scene->RenderEmpFrame(); break;
    case kDirectPath: scene->RenderDirectFrame(); break;
    }
    // The frame has put the window's matrices back: the overlays are drawn
    // in the world, with the camera's.
    scene->DrawInCameraView([this] { DrawOverlays(); });
}

// Each switch works on its own, and the physics lines also need a battle with a physics
// controller.
void TactScene::DrawOverlays()
{
    if (drawPhysicsBodies) scene->DrawNodeTreesGL();
    if (drawSceneLines) scene->DrawDebugLinesGL();
    if (drawNodeDebug) scene->GetRoot()->DrawBoundBoxesDebug(true);
    TactPhysicsController* physics = TactGame::Exists() ? TactGame::GetPhysicsController() : nullptr;
    if (drawPhysicsLines && physics) physics->DrawDebugSegments();
}

CMemoryStats& TactScene::ReportMemory(CMemoryStats& stats) const
{
    // The scene object's fields on top of SceneObject's, as the memory
    // report has always counted them.
    constexpr int32_t kOwnBytes = 16;
    SceneObject::ReportMemory(stats);
    stats.Add(kOwnBytes, "TactScene");
    return stats;
}

// --- node helpers ------------------------------------------------------------------------------

jrx::SceneNode* TactScene::GetParentNode(const jrx::SceneNode* node) const
{
    return HasSceneAnd(node) ? node->GetParent() : nullptr;
}

int TactScene::AddCameraAndSelect(jrx::SceneCamera* camera)
{
    if (!scene || !camera) return -1;
    SelectCamera(camera);
    return currentCamera;
}

// The index is kept here and in the engine scene, and both must change together: GetCurrentCamera
// tests this copy for -1 but takes the camera from the scene.
void TactScene::SetCurrentCamera(int index)
{
    if (!scene) return;
    currentCamera = index;
    scene->SetCurrentCamera(index);
}

jrx::SceneCamera* TactScene::GetCurrentCamera() const
{
    return scene && currentCamera != -1 ? scene->GetCurrentCamera() : nullptr;
}

jrx::SceneNode* TactScene::AddModelNode(jrx::CBasicModel* model)
{
    if (!scene) return nullptr;
    jrx::SceneNode* node = scene->AddModelNode(nullptr, model, nullptr, -1, false, false, true);
    if (node) node->SetFlag80(true, true);
    return node;
}

jrx::SceneNode* TactScene::CreateModelNode(jrx::SceneNode* parent, jrx::CBasicModel* model,
                                           const jrx::SMat4_4* transform, bool setupFlag, bool asUnit)
{
    if (!scene) return nullptr;
    jrx::SceneNode* node = scene->CreateNodeForModel(model, setupFlag, asUnit);
    if (!node) return nullptr;
    node->SetFlag8000(false, true);
    node->SetAdvancedLighting(false, true);
    node->SetFlag10000(false, false);
    node->SetFlags(kFlag8, false, true);
    node->SetFlag80(true, true);
    // The flag is what FindFlaggedNodeInfo looks for, so a search that starts at any node of this
    // subtree ends at that node.
    ForEachNode(node, [](jrx::SceneNode* n) { GetNodeGameData(n)->flags = 1; });
    OnNodeAdded(node);
    (parent ? parent : scene->GetRoot())->AddChild(node, transform, setupFlag);
    ForEachNode(node, [](jrx::SceneNode* n) {
        // The kind is compared with the whole mask, so a node with only some of the kFullLeaf bits
        // keeps its layer.
        if ((n->GetKind() & jrx::SceneNode::kFullLeaf) == jrx::SceneNode::kFullLeaf)
            jrx::UScene::SetLayerOfSubtree(n, kModelLeafLayer);
    });
    return node;
}

// The loader has already given the node the current mode's material function
// (OnNodeAdded).
jrx::SceneNode* TactScene::LoadModelNode(jrx::SceneNode* parent, const char* modelName, bool notReceiver)
{
    if (!scene) return nullptr;
    jrx::SceneNode* node = AddModelFromFiles(parent, nullptr, modelName, nullptr, nullptr, nullptr, nullptr, 0, false);
    if (!node) return nullptr;
    node->SetRenderModeIndex(0, false);
    ClearChildRenderCallbacks(node);
    node->SetFlag80(true, true);
    // The argument is negated: with notReceiver true, both shadow receiving and FLAGS 0x200 are
    // switched off over the subtree.
    node->SetShadowReceiver(!notReceiver, true);
    node->SetFlags(kFlag200, !notReceiver, true);
    return node;
}

SNodeGameData* TactScene::GetNodeInfo(jrx::SceneNode* node) const
{
    return HasSceneAnd(node) ? GetNodeGameData(node) : nullptr;
}

jrx::SceneNode* TactScene::FindFlaggedNodeInfo(jrx::SceneNode* node) const
{
    if (!HasSceneAnd(node)) return nullptr;
    const SNodeGameData* info = GetNodeGameData(node);
    if (info && info->flags) return node;
    // Each child's subtree is searched to its end before the next child. If the first child has a
    // flagged child and the second child is flagged itself, the deeper node under the first is
    // returned.
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (jrx::SceneNode* found = FindFlaggedNodeInfo(node->GetChild(i))) return found;
    return nullptr;
}
