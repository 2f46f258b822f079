// The smart-gamma chain (glow from the bright parts and a brightness
// adaptation over time through a ladder of small targets), its refresh from
// the game options, and the two experimental stereo frames.
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/RenderOptions.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/state/StartupState.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneCamera.h"

namespace {

using T = CSceneRenderTargets;

// Program-wide, like the targets: every scene's smart-gamma frame reads the
// adapted value the previous one wrote, whichever scene drew it.
bool gPingPong = false;
// The refresh looks at the options on every eleventh frame.
constexpr int kRefreshPeriod = 10;

jrx::SClearDesc ColourAndDepthClear(uint8_t mask)
{
    jrx::SClearDesc clear;
    clear.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
    clear.colourMask = mask;
    return clear;
}

void SetAspectLock(jrx::SceneCamera* camera, bool on)
{
    if (camera) camera->SetFixedAspect(on);
}

}  // namespace

void VyxUScene::RefreshSmartGamma()
{
    SSmartGamma& g = smartGamma;
    if (--g.countdown < 0 || g.countdown > kRefreshPeriod) {
        g.countdown = kRefreshPeriod;
        g.refreshDone = false;
    }
    if (g.refreshDone) return;
    const SRenderOptions options = GetRenderOptions();
    if (options.imagePostProcessing) {
        CreatePostProcessing();
        postProcessingMode = kSmartGamma;
        g.par1.w = 2.0f * options.smartGamma;
        PushSmartGammaParameters();
    } else if (postProcessingMode == kSmartGamma) {
        postProcessingMode = kNoPostProcessing;
    }
    g.refreshDone = true;
}

void VyxUScene::PushSmartGammaParameters()
{
    if (!materials) return;
    const SSmartGamma& g = smartGamma;
    const int composes[2] = {postMaterials[pmComposeA], postMaterials[pmComposeB]};
    for (int i = 0; i < 4; ++i)
        if (composes[i % 2] >= 0 && g.positions[i] >= 0)
            materials->SetEffectParameter(composes[i % 2], g.composeEffect, g.positions[i], 1, 0,
                                          i < 2 ? &g.par0 : &g.par1);
}

void VyxUScene::CullForFrame()
{
    ApplyCurrentCamera();
    UpdateCamera(GetCurrentCameraIndex(), 1);
    Cull(0, SceneVisibilityTest, SetNodePassBit);
    SetTreeChanged(false);
    BuildRenderQueue(1);
}

void VyxUScene::DrawPostQuad(int target, EPostMaterial material, const float viewport[4], const jrx::SClearDesc* clear)
{
    const jrx::SClearDesc keep;
    if (!clear) clear = &keep;
    if (target >= 0) {
        DrawScreenQuad(CSceneRenderTargets::GetTarget(target), postMaterials[material], nullptr, clear);
        return;
    }
    // The screen image fills the viewport the frame was given.
    const int rectangle[4] = {int(viewport[0]), int(viewport[1]), int(viewport[2]), int(viewport[3])};
    DrawScreenQuad(mainWindow, postMaterials[material], rectangle, clear);
}

void VyxUScene::RenderSmartGammaFrame()
{
    float viewport[4];
    SaveViewState(viewport);
    CullForFrame();
    UpdateDynamicLights();
    jrx::SceneCamera* camera = GetCurrentCamera();
    SetAspectLock(camera, true);
    const jrx::SClearDesc clear = ColourAndDepthClear(VyxUScene::kRgb);
    RenderLayers(T::GetTarget(T::kA), 0, &clear, 0, 255);
    SetAspectLock(camera, false);
    const struct {
        int target;
        EPostMaterial material;
    } ladder[] = {{T::kB, pmSeparation}, {T::kC, pmBlurH},       {T::kB, pmBlurV}, {T::kG3, pmF3},
                  {T::kG2, pmF2},        {T::kGLocal, pmFLocal}, {T::kG1, pmF1},   {T::kG0X, pmF0}};
    for (const auto& step : ladder) DrawPostQuad(step.target, step.material, viewport);
    // The adaptation step reads the adapted value of the last frame and
    // writes the other target, which this frame's compose then reads.
    if (gPingPong)
        DrawPostQuad(T::kG0A, pmF0B, viewport);
    else
        DrawPostQuad(T::kG0B, pmF0A, viewport);
    DrawPostQuad(kMainWindow, gPingPong ? pmComposeA : pmComposeB, viewport);
    gPingPong = !gPingPong;
    EndFrame();
    RestoreViewState(viewport);
}

void VyxUScene::RenderStereoFrame()
{
    const bool setA = postProcessingMode == kStereoA;
    const EPostMaterial eyes[2] = {setA ? pmStereoARight : pmStereoBRight, setA ? pmStereoALeft : pmStereoBLeft};
    const uint8_t eyeMasks[2] = {kBlue, kRed | kGreen};
    jrx::SceneCamera* camera = GetCurrentCamera();
    // The eyes are placed by moving the camera's view matrix.
    if (!camera || !camera->GetViewMatrix()) {
        RenderFrame();
        return;
    }
    float viewport[4];
    SaveViewState(viewport);
    const jrx::SMat4_4 saved = *camera->GetViewMatrix();
    camera->SetFixedAspect(true);
    for (int eye = 0; eye < 2; ++eye) {
        jrx::SMat4_4 view;
        saved.Multiply(jrx::SMat4_4(eye == 0 ? -stereoEyeSeparation : stereoEyeSeparation, 0.0f, 0.0f), view);
        camera->SetMatrix(&view);
        ApplyCurrentCamera();
        if (eye == 0) UpdateDynamicLights();
        UpdateCamera(GetCurrentCameraIndex(), 1);
        Cull(0, SceneVisibilityTest, SetNodePassBit);
        SetTreeChanged(false);
        BuildRenderQueue(1);
        const jrx::SClearDesc clear = ColourAndDepthClear(VyxUScene::kRgba);
        RenderLayers(T::GetTarget(T::kA), 0, &clear, 0, 255);
        jrx::SClearDesc depthFirst;
        depthFirst.flags = jrx::SClearDesc::kDepth;
        depthFirst.colourMask = eyeMasks[eye];
        DrawPostQuad(kMainWindow, eyes[eye], viewport, &depthFirst);
        // The quad's mask stays until changed, and the next eye's scene
        // pass needs all four channels.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    camera->SetFixedAspect(false);
    camera->SetMatrix(&saved);
    EndFrame();
    RestoreViewState(viewport);
}
