/*
 * Sets up and tears down a game scene and drives its plain frame. Construction registers the scene
 * with the shared render targets and fetches the managers and effect ids that the other scene
 * methods rely on; destruction undoes this in reverse, helpers first and targets last. Each frame
 * runs from saving the view through culling, queue building and the light update to drawing, and
 * the light update is also what moves the particles on. The post-processed entry point settles the
 * mode first and then hands over to one of three frame methods.
 */
#include "VyxLib/scene/VyxUScene.h"

#include <algorithm>
#include <iterator>

#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/StarSkyBox.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/materials/MaterialParam.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

VyxUScene::VyxUScene(int screenWidth)
{
    BasicApp* app = BasicApp::GetApp();
    mainWindow = app ? app->GetMainWindow() : nullptr;
    // The array has no initialiser in the class, and -1 is what marks a material as not made.
    std::fill(std::begin(postMaterials), std::end(postMaterials), -1);
    // Must stay ahead of the early returns: the destructor calls RemoveScene in every case, so
    // each scene has to be counted even without a main window.
    CSceneRenderTargets::AddScene(mainWindow, screenWidth);
    if (!mainWindow) return;
    textures = mainWindow->GetTextureManager();
    texAnims = mainWindow->GetTexAnimManager();
    programs = mainWindow->GetProgramManager();
    materials = mainWindow->GetMaterialManager();
    if (!programs) return;
    debugEffect = programs->GetEffectId("debug");
    debugSwitchParameter = programs->FindParameter("dbSwitch", jrx::psValue, jrx::ptFloat, kDebugSwitchSize);
    debugTextureParameter = programs->FindParameter("dbTex", jrx::psValue, jrx::ptSampler2D, 1);
    skyBoxEffect = programs->GetEffectId("tacticalSkyBox");
    const char* skyBoxNames[5] = {"tsbColorL0", "tsbColorAmbient", "tsbColorFog", "tsbColorSky", "tsbColorSurround"};
    for (int i = 0; i < 5; ++i)
        skyBoxParameters[i] = programs->FindParameter(skyBoxNames[i], jrx::psColor, jrx::ptFloatVec4, 1);
}

VyxUScene::~VyxUScene()
{
    // The helpers were built with a pointer to this scene, so they go while it is still whole;
    // left to the members' own destruction they would outlive the materials and targets released
    // below.
    particleManager.reset();
    starSkyBox.reset();
    ReleaseGui3dMaterials();
    ReleasePostProcessing();
    CSceneRenderTargets::RemoveScene();
}

CMemoryStats& VyxUScene::ReportMemory(CMemoryStats& stats) const
{
    PhysicsScene::ReportMemory(stats);
    // The base class has already reported its part, so only the difference in size is added.
    stats.Add(int32_t(sizeof(VyxUScene) - sizeof(PhysicsScene)), "VyxUScene");
    return stats;
}

void VyxUScene::UpdateDynamicLights()
{
    PhysicsScene::UpdateDynamicLights();
    if (particleManager && programs) particleManager->Update(programs->GetTime(), uint32_t(programs->GetGameTime()));
}

CGameParticleManager* VyxUScene::GetParticleManager()
{
    if (!particleManager) particleManager = std::make_unique<CGameParticleManager>(this);
    return particleManager.get();
}

CStarSkyBox* VyxUScene::GetStarSkyBox()
{
    if (!starSkyBox) starSkyBox = std::make_unique<CStarSkyBox>(this);
    return starSkyBox.get();
}

void VyxUScene::RenderFrame()
{
    // The view state is saved before the camera is applied, so the caller's
    // matrices and viewport come back with it.
    float viewport[4];
    SaveViewState(viewport);
    ApplyCurrentCamera();
    UpdateCamera(GetCurrentCameraIndex(), 1);
    Cull(0, SceneVisibilityTest, SetNodePassBit);
    BuildRenderQueue(1);
    UpdateDynamicLights();
    const jrx::SClearDesc keep;  // no clear, all four channels written
    RenderLayers(mainWindow, 0, &keep, 0, 255);
    DrawDebug();
    if (IsStatisticsVisible()) UpdateStatistics();
    EndFrame();
    RestoreViewState(viewport);
}

void VyxUScene::RenderPostProcessedFrame()
{
    if (postProcessingMode != kNoPostProcessing) CreatePostProcessing();
    // May change postProcessingMode, so it has to come before the switch, which then picks the
    // frame by the updated mode.
    RefreshSmartGamma();
    switch (postProcessingMode) {
    case kSmartGamma: RenderSmartGammaFrame(); break;
    case kStereoA:
    case kStereoB: RenderStereoFrame(); break;
    default: RenderFrame(); break;
    }
}

void VyxUScene::ClearSceneTarget() { CSceneRenderTargets::ClearTarget(CSceneRenderTargets::kA); }
