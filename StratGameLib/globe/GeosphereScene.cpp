/*
 * Builds and drives the scene graph of the strategic globe: cameras, the planet and its low-detail
 * copy, and the empty nodes that marks hang from. Build tears down the previous scene and makes a
 * new one, after which marks are added with AddMarkModel and AddBorderNode and placed with
 * GetMarkMatrix. Shader values take one path: CollectParameters lists the globe's materials and
 * their parameter positions, and WriteParameter sends a value to each of them. These lists run
 * parallel and must be collected again whenever the globe's materials change. The setters store
 * terraform values even without a scene, so a later Build can write them.
 */
#include "StratGameLib/globe/GeosphereScene.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <set>
#include <string>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/globe/GeosphereController.h"
#include "StratGameLib/globe/GlobeMaterials.h"
#include "StratGameLib/globe/GlobeMesh.h"
#include "StratGameLib/globe/StratCameras.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "tvk/report/LogFacility.h"

namespace {

// Node flag of a node drawn through a render callback of its own; the
// globe and its marks draw as plain models.
constexpr uint32_t kRenderCallbackFlag = 0x2;
// The same bit is part of kExtraFlags, so marks added with extraFlags carry it as well.
constexpr uint32_t kBorderFlag = 0x4000;
// The terraform phase runs over 1.75 levels; the atmosphere mixes through
// three colours, the middle one at the phase's wrap.
constexpr float kPhasePerLevel = 0.5714286f;
// The phase handed to the shaders runs from 0 up to 1.2 and then starts again at 0.
constexpr float kPhaseScale = 1.2f;
constexpr float kLevelScale = 0.1f;
// The first entry equals the initial atmosphereColour in the header, which is the colour for t =
// 0; change both together.
const jrx::SVec4 kAtmosphere[3] = {{0.95f, 0.6f, 0.3f, 0.6f}, {0.5f, 0.6f, 0.75f, 0.95f}, {0.4f, 0.6f, 0.95f, 1.2f}};

// Linear per component: b = 0 gives first, b = 1 gives second. b is not clamped, so values outside
// 0..1 extrapolate.
jrx::SVec4 Mix(const jrx::SVec4& first, const jrx::SVec4& second, float b)
{
    return {first.x + (second.x - first.x) * b, first.y + (second.y - first.y) * b, first.z + (second.z - first.z) * b,
            first.w + (second.w - first.w) * b};
}

// Compares against the whole mask because kFullLeaf may span several bits, and a node with only
// some of them must not pass. The casts to SceneDummyModelLeaf below rely on this test.
bool IsModelLeaf(const jrx::SceneNode* node)
{
    return (node->GetKind() & jrx::SceneNode::kFullLeaf) == jrx::SceneNode::kFullLeaf;
}

jrx::CMaterialManager* Materials() { return jrx::GetSceneServices().materials; }

// Reported once per file, so a missing mark model does not flood the log.
void ReportMissingModel(const char* file)
{
    // The set lives as long as the program, so a file already reported stays quiet after the scene
    // is rebuilt.
    static std::set<std::string> reported;
    if (reported.insert(file).second) tvk::LogPrintf("globe: the mark model \"%s\" does not load\n", file);
}

}  // namespace

CGeosphereScene::CGeosphereScene()
{
    // The globe and its ribbons shade themselves; only the marks take the
    // scene's lights, which AddMarkModel switches on for them.
    advancedLighting = false;
    // Gives GetBaseCameraMatrix a defined answer before the first Build.
    baseCameraMatrix.SetIdentity();
    if (!modelManager) modelManager = jrx::GetSceneServices().models;
}

// The qualified name spells out that this class's version runs; overrides of derived classes are
// out of reach in a destructor.
CGeosphereScene::~CGeosphereScene() { CGeosphereScene::DestroyScene(); }

// The order matters: the scene must exist before cameras are added, the cameras before the globe
// matrix is computed, and globeRoot before anything that hangs below it.
void CGeosphereScene::Build(const CGeosphereController& controller, CStratCameraList& cameras)
{
    DestroyScene();
    // Asks again because the services may have had no model manager when the constructor ran.
    if (!modelManager) modelManager = jrx::GetSceneServices().models;
    CreateScene();
    LoadCameras(cameras);
    // This is the camera at index 0, which need not be the default one that LoadCameras makes
    // current.
    const jrx::SMat4_4* first = GetFirstCameraMatrix();
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    jrx::SMat4_4 globeMatrix;
    controller.GetGlobeMatrix(globeMatrix, first ? *first : identity);

    globeRoot = AddEmptyNode(nullptr);
    SetNodeTransform(globeRoot, &globeMatrix);
    // Starts with the material for the state that is not terraformed, even if terraformed is still
    // true from an earlier scene; SetTerraformed has to be called after Build to switch it.
    globeNode = AddGlobeModel(MakeGlobeModel("VeskarGlobe", globe_materials::CreateVeskarMaterial(false)));
    globeMaterialCount = globeNode ? globeNode->GetChildCount() : 0;
    jrx::CMaterialManager* materials = Materials();
    jrx::CProgramManager* programs = materials ? materials->GetProgramManager() : nullptr;
    // Must be known before CollectParameters, which picks materials by this effect; with -1 it
    // collects none.
    veskarEffect = programs ? programs->GetEffectId("sfxVeskar") : -1;
    CollectParameters();
    // Clears the flags on the root and what hangs below it so far. The low-detail globe is added
    // later and therefore needs its own call.
    globeRoot->SetFlags(jrx::SceneNode::kNewNode | kRenderCallbackFlag, false, true);
    globeRoot->SetName("geosphere", false);
    globeRoot->SetAdvancedLighting(false, true);

    globeLowNode = AddGlobeModel(MakeGlobeModel("VeskarGlobeLow", globe_materials::CreateVeskarLowMaterial()));
    if (globeLowNode) {
        globeLowNode->Hide();
        globeLowNode->SetFlags(jrx::SceneNode::kNewNode | kRenderCallbackFlag, false, true);
        globeLowNode->SetAdvancedLighting(false, true);
    }
    AddMarkNodes();
}

void CGeosphereScene::LoadCameras(CStratCameraList& cameras)
{
    baseCameraMatrix.SetIdentity();
    for (SubCamera& entry : cameras.cameras) {
        auto* camera = new jrx::SceneCamera;
        // A camera that fails to load is logged but still added, so its entry gets a scene index
        // like the others.
        if (camera->LoadAnimation(entry.path.CStr()) != 0)
            tvk::LogPrintf("globe: the camera file \"%s\" does not load\n", entry.path.CStr());
        entry.sceneCameraIndex = scene->AddCamera(camera, nullptr);
        // If several entries are marked as default, the last one wins.
        if (!entry.isDefault) continue;
        scene->SetCurrentCamera(entry.sceneCameraIndex);
        currentCamera = entry.sceneCameraIndex;
        if (const jrx::SMat4_4* view = camera->GetViewMatrix()) baseCameraMatrix = *view;
    }
}

// Takes over the caller's reference to the material and releases it on every path, including
// failure. Returns null when there is no model manager, mesh or model.
jrx::CBasicModel* CGeosphereScene::MakeGlobeModel(const char* name, int material)
{
    jrx::MeshBase* mesh = modelManager ? BuildGlobeMesh(modelManager->GetMeshManager(), kRadius) : nullptr;
    jrx::CBasicModel* model = mesh ? modelManager->CreateModel(jrx::CBasicModel::kModel, false, 0) : nullptr;
    if (model) {
        model->SetFileName(name);
        static_cast<jrx::DummyModel*>(model)->AddMesh(mesh, material);
    } else if (mesh) {
        // Without a model nothing has taken over the mesh, so it is given back here.
        modelManager->GetMeshManager()->ReleaseMesh(&mesh, true);
    }
    // The model holds the material now.
    globe_materials::ReleaseMaterial(material);
    return model;
}

jrx::SceneNode* CGeosphereScene::AddGlobeModel(jrx::CBasicModel* model)
{
    return model ? AddModel(model, globeRoot, nullptr, 0, true, false, true) : nullptr;
}

// The marks hang below globeRoot, so they turn with the globe when SetRootTransform changes its
// matrix.
void CGeosphereScene::AddMarkNodes()
{
    markNode = AddEmptyNode(globeRoot);
    markNode->SetName("markNode", false);
    const struct {
        jrx::SceneNode** node;
        const char* name;
    } children[] = {{&borderNode, "borderNode"},
                    {&aquaductNode, "aquaductNode"},
                    {&slotNode, "slotNode"},
                    {&missionNode, "missionNode"},
                    {&vehicleNode, "vehicleNode"}};
    for (const auto& child : children) {
        *child.node = AddEmptyNode(markNode);
        (*child.node)->SetName(child.name, false);
    }
}

// May be called repeatedly: Build starts with it and the destructor ends with it. The node
// pointers are cleared because their nodes go with the scene.
void CGeosphereScene::DestroyScene()
{
    ReleaseGlobeMaterials();
    SceneObject::DestroyScene();
    globeRoot = globeNode = globeLowNode = markNode = nullptr;
    borderNode = aquaductNode = slotNode = missionNode = vehicleNode = nullptr;
    globeMaterialCount = 0;
}

// The handle lists are indexed like globeMaterials, so all four are emptied together.
void CGeosphereScene::ReleaseGlobeMaterials()
{
    for (int material : globeMaterials) globe_materials::ReleaseMaterial(material);
    globeMaterials.clear();
    selectDirHandles.clear();
    selectColourHandles.clear();
    terraformHandles.clear();
}

void CGeosphereScene::CollectParameters()
{
    ReleaseGlobeMaterials();
    jrx::CMaterialManager* materials = Materials();
    // The lists are already empty here, so later WriteParameter calls do nothing.
    if (!globeNode || !materials) return;
    for (int i = 0; i < globeNode->GetChildCount(); ++i) {
        const jrx::SceneNode* child = globeNode->GetChild(i);
        if (!IsModelLeaf(child)) continue;
        const int material = static_cast<const jrx::SceneDummyModelLeaf*>(child)->GetMaterial();
        if (veskarEffect >= 0 && materials->HasEffect(material, veskarEffect, true)) globeMaterials.push_back(material);
    }
    // Leaves can share a material, and unique removes only adjacent duplicates, hence the sort: 7,
    // 3, 7 becomes 3, 7, 7 and then 3, 7. Each material then gets one reference, matching the
    // single release in ReleaseGlobeMaterials.
    std::sort(globeMaterials.begin(), globeMaterials.end());
    globeMaterials.erase(std::unique(globeMaterials.begin(), globeMaterials.end()), globeMaterials.end());
    const jrx::CProgramManager* programs = materials->GetProgramManager();
    const struct {
        const char* name;
        std::vector<int>* handles;
    } parameters[] = {{"sfxVeskarSelectDir", &selectDirHandles},
                      {"sfxVeskarSelectColor", &selectColourHandles},
                      {"sfxVeskarTeraform", &terraformHandles}};
    for (int material : globeMaterials) {
        globe_materials::AddMaterialReference(material);
        for (const auto& parameter : parameters) {
            // The name gives an index in the program manager, which is then turned into the
            // position within this material's effect. A failed lookup still pushes -1 to keep the
            // lists aligned.
            const int index = programs ? programs->GetParameterIndex(parameter.name) : -1;
            parameter.handles->push_back(index >= 0 ? materials->FindEffectParameter(material, veskarEffect, index)
                                                    : -1);
        }
    }
    // The terraform values last written, as SetTerraformLevel and then
    // SetTerraformPhase leave them (the phase's write is the one that stays).
    WriteParameter(terraformHandles, {terraformLevel, terraformPhase, 0.0f, 0.0f});
}

void CGeosphereScene::WriteParameter(const std::vector<int>& handles, const jrx::SVec4& value)
{
    jrx::CMaterialManager* materials = Materials();
    if (!materials) return;
    const float values[4] = {value.x, value.y, value.z, value.w};
    for (size_t i = 0; i < globeMaterials.size() && i < handles.size(); ++i)
        if (handles[i] != -1) materials->SetEffectParameter(globeMaterials[i], veskarEffect, handles[i], 1, 0, values);
}

void CGeosphereScene::RenderFrame()
{
    if (!scene) return;
    // The globe's shaders read the sun's direction from texture coordinate set 3.
    const float direction[4] = {lightDir.x, lightDir.y, lightDir.z, lightDir.w};
    // The current texture coordinate is GL state used by the vertices that follow, so it has to be
    // set before the base class draws. The entry point is null where the extension is missing.
    if (jrx::glMultiTexCoord4fvARB) jrx::glMultiTexCoord4fvARB(GL_TEXTURE3_ARB, direction);
    SceneObject::RenderFrame();
}

void CGeosphereScene::ApplyCamera()
{
    if (scene) scene->ApplyCurrentCamera();
}

const jrx::SMat4_4* CGeosphereScene::GetFirstCameraMatrix() const
{
    return scene && scene->GetCameraCount() > 0 ? scene->GetCamera(0)->GetViewMatrix() : nullptr;
}

jrx::SceneCamera* CGeosphereScene::GetCurrentCamera() const { return scene ? scene->GetCurrentCamera() : nullptr; }

void CGeosphereScene::SetRootTransform(const jrx::SMat4_4& matrix)
{
    if (globeRoot) globeRoot->SetTransform(&matrix);
}

// With a model, AddModel receives the transform; the empty replacement node gets it separately.
// Either way the same flags and name follow, so callers can treat both alike.
jrx::SceneNode* CGeosphereScene::AddMarkModel(jrx::SceneNode* parent, const char* modelFile, bool hidden,
                                              const jrx::SMat4_4* transform, bool extraFlags)
{
    if (!scene || !parent) return nullptr;
    // A slot without a graphic names no file, and a scene without a model
    // manager (no renderer) loads none: both give quiet empty nodes.
    const bool loadable = modelManager && modelFile && *modelFile;
    jrx::CBasicModel* model = loadable ? modelManager->LoadModel(modelFile, true) : nullptr;
    jrx::SceneNode* node = nullptr;
    if (model) {
        node = AddModel(model, parent, transform, 0, true, false, true);
    } else {
        if (loadable) ReportMissingModel(modelFile);
        node = AddEmptyNode(parent);
        if (node && transform) node->SetTransform(transform);
    }
    if (!node) return nullptr;
    if (hidden) node->Hide();
    // This clearing must come before the flags are set below, because kExtraFlags contains the
    // same 0x2 bit. The later call sets 0x400A with extraFlags and 0x8 without.
    node->SetFlags(kRenderCallbackFlag, false, true);
    node->SetName(kMarkNodeName, true);
    node->SetAdvancedLighting(true, true);
    node->SetFlags(kMarkFlag | (extraFlags ? kExtraFlags : 0u), true, true);
    return node;
}

jrx::SceneNode* CGeosphereScene::AddBorderNode(jrx::SceneNode* parent, jrx::CBasicModel* model)
{
    if (!scene || !parent || !model) return nullptr;
    // The fifth argument is false here, unlike for globe and mark models, and the node holds its
    // own reference to the model.
    jrx::SceneNode* node = AddModel(model, parent, nullptr, 0, false, false, true);
    if (!node) return nullptr;
    parent->UpdateBoundsUpward();
    node->SetFlags(kBorderFlag, true, true);
    node->Show();
    return node;
}

void CGeosphereScene::GetMarkMatrix(jrx::SMat4_4& out, float heightFactor, float longitude, float lattitude,
                                    float heading) const
{
    // Each step acts in the axes left by the previous one. The turn about x tips the z axis
    // towards -y, and the extra 90 degrees about z bring that to the zero meridian. Longitude 0,
    // lattitude 0 and heightFactor 1 thus end at (100, 0, 0), with y pointing to the north pole at
    // +z.
    out.SetIdentity();
    out.RotateDeg(longitude + 90.0f, {0.0f, 0.0f, 1.0f});
    out.RotateDeg(90.0f - lattitude, {1.0f, 0.0f, 0.0f});
    // By now z points outwards, so the heading spins the mark on the spot; the move along z comes
    // last for the same reason.
    if (heading != 0.0f) out.RotateDeg(heading, {0.0f, 0.0f, 1.0f});
    out.Translate(0.0f, 0.0f, heightFactor * kRadius);
}

void CGeosphereScene::GetMarkMatrix(const CGeoPoint& point, float heightFactor, float heading, jrx::SMat4_4& out) const
{
    GetMarkMatrix(out, heightFactor, point.longitude, point.lattitude, heading);
}

// The new material is put on the leaves before the creating reference is released.
// CollectParameters then replaces the tracked materials and handles, which still belong to the old
// one. The low-detail globe keeps its material.
void CGeosphereScene::SetTerraformed(bool value)
{
    terraformed = value;
    const int material = globe_materials::CreateVeskarMaterial(value);
    SetGlobeMaterial(material);
    globe_materials::ReleaseMaterial(material);
    CollectParameters();
}

void CGeosphereScene::SetGlobeMaterial(int material)
{
    // A negative material leaves the present ones in place.
    if (!globeNode || material < 0) return;
    for (int i = 0; i < globeNode->GetChildCount(); ++i) {
        jrx::SceneNode* child = globeNode->GetChild(i);
        if (IsModelLeaf(child)) static_cast<jrx::SceneDummyModelLeaf*>(child)->SetMaterial(material, true);
    }
}

void CGeosphereScene::SetTerraformLevel(float t)
{
    terraformLevel = kLevelScale * t;
    // For t = 2 the level is 0.2. It also fills the third component, which the next
    // SetTerraformPhase sets back to 0, so call the level first and the phase second.
    WriteParameter(terraformHandles, {terraformLevel, terraformPhase, terraformLevel, 0.0f});
}

void CGeosphereScene::SetTerraformPhase(float t)
{
    // t = 0.875 gives progress 0.5, so b = 0.5, phase 0.6 and a colour halfway between the first
    // two. t = 2.625 gives progress 1.5, with the same b and phase but halfway between the last
    // two. b stays within 0..1 for t from 0 to 3.5.
    const float progress = t * kPhasePerLevel;
    const float b = progress >= 1.0f ? progress - 1.0f : progress;
    terraformPhase = b * kPhaseScale;
    WriteParameter(terraformHandles, {terraformLevel, terraformPhase, 0.0f, 0.0f});
    atmosphereColour =
        progress < 1.0f ? Mix(kAtmosphere[0], kAtmosphere[1], b) : Mix(kAtmosphere[1], kAtmosphere[2], b);
    // Build does not set the halo colour, so a new scene takes it from the next call of this
    // method.
    if (scene) scene->GetHaloColour() = atmosphereColour;
}

// Neither value is stored, and CollectParameters rewrites only the terraform values, so the
// selection must be set again after the materials change.
void CGeosphereScene::SetSelection(const jrx::SVec4& direction, const jrx::SVec4& colour)
{
    WriteParameter(selectDirHandles, direction);
    WriteParameter(selectColourHandles, colour);
}

CGeosphereScene* GGeosphereScene()
{
    CGeosphere* geosphere = GGeosphere();
    return geosphere ? &geosphere->GetScene() : nullptr;
}

// The scene object exists as long as its geosphere, but its nodes only between Build and
// DestroyScene; use this getter when nodes are needed.
CGeosphereScene* GLoadedGeosphereScene()
{
    CGeosphereScene* scene = GGeosphereScene();
    return scene && scene->IsSceneLoaded() ? scene : nullptr;
}
