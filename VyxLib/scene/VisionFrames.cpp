// The frames of the vision modes: the scene into a render target, then the
// mode's screen quads from target to target and at last onto the screen.
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/SceneCamera.h"

namespace {

using T = CSceneRenderTargets;

constexpr int kMaxQuads = 4;

}  // namespace

struct VyxUScene::SVisionFrame {
    int sceneTarget;  // kMainWindow: the scene straight onto the screen
    uint8_t colourMask;
    struct {
        int target;
        EPostMaterial material;
    } quads[kMaxQuads];
    int quadCount;
};

void VyxUScene::RenderVisionFrame(const SVisionFrame& frame)
{
    float viewport[4];
    SaveViewState(viewport);
    CullForFrame();
    UpdateDynamicLights();
    jrx::SceneCamera* camera = GetCurrentCamera();
    if (camera) camera->SetFixedAspect(true);
    jrx::SClearDesc clear;
    clear.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
    clear.colourMask = frame.colourMask;
    RenderLayers(frame.sceneTarget == kMainWindow ? mainWindow : T::GetTarget(frame.sceneTarget), 0, &clear, 0, 255);
    if (camera) camera->SetFixedAspect(false);
    for (int i = 0; i < frame.quadCount; ++i) DrawPostQuad(frame.quads[i].target, frame.quads[i].material, viewport);
    EndFrame();
    RestoreViewState(viewport);
}

void VyxUScene::RenderInfraFrame()
{
    RenderVisionFrame({T::kB, kRgb, {{T::kC, pmInfraBlurH}, {T::kB, pmInfraBlurV}, {kMainWindow, pmInfra}}, 3});
}

void VyxUScene::RenderNightFrame()
{
    RenderVisionFrame(
        {T::kB,
         kRgba,
         {{T::kC, pmNightSeparation}, {T::kB, pmNightBlurH}, {T::kC, pmNightBlurV}, {kMainWindow, pmNight}},
         4});
}

void VyxUScene::RenderPsiFrame()
{
    // RT_D keeps the psi image between frames: the second blur mixes the new
    // image with it and the store copies the mix back.
    RenderVisionFrame(
        {T::kA, kRgba, {{T::kC, pmPsiBlur}, {T::kB, pmPsiBlur2}, {T::kD, pmPsiStore}, {kMainWindow, pmPsi}}, 4});
}

void VyxUScene::RenderEmpFrame()
{
    RenderVisionFrame(
        {T::kA, kRgba, {{T::kD, pmEmpSeparation}, {T::kC, pmEmpBlur1}, {T::kD, pmEmpBlur2}, {kMainWindow, pmEmp}}, 4});
}

void VyxUScene::RenderDirectFrame() { RenderVisionFrame({kMainWindow, kRgba, {}, 0}); }
