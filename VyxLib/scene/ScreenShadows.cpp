// Soft screen-space shadows: every material is switched to the shadow-render
// effect, which writes a shadow term per pixel into "RT_A" (four times with
// sub-pixel offsets, one channel each, at high quality), then to the
// shadow-receive effect, which reads "RT_A" as a screen-space mask while
// the scene is drawn into the window.
#include "VyxLib/scene/ScreenShadows.h"

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/RenderOptions.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/VisionModes.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// Program-wide: resolved the first time a shadow mask is drawn; the values
// never change.
struct SShadowBlock {
    int renderEffect = -1;
    int renderParameters[4] = {-1, -1, -1, -1};  // sfxsrPar, Dirs, Offset, Scale
    int receiveEffect = -1;
    int receiveTexture = -1;
    int receiveParameters[4] = {-1, -1, -1, -1};  // sfxsmPar, Dirs, Offset, Scale
} gShadow;

const float kPar[4] = {128.0f, 0.0078125f, 0.0f, 0.0f};
const float kDirs[12] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.7071f, -0.7071f, 0.0f, 0.0f, 0.7071f, 0.7071f, 0.0f};
const float kOffset[4] = {0.0f, 0.0f, 0.5f, 0.0f};
const float kShadowScale[4] = {0.00004f, 0.00004f, 0.00002f, 1.0f};
const float* const kValues[4] = {kPar, kDirs, kOffset, kShadowScale};

// The sub-pixel offsets of the four passes, in texture unit 3, and the one
// channel each writes (red, green, blue, alpha).
constexpr float kStep = 1.0f / 2048.0f;
const float kPassOffsets[4][4] = {
    {kStep, kStep, 0, 0}, {-kStep, kStep, 0, 0}, {kStep, -kStep, 0, 0}, {-kStep, -kStep, 0, 0}};

void ResolveShadowIds(const jrx::CProgramManager& programs)
{
    gShadow.renderEffect = programs.GetEffectId("sfxShadowRender");
    gShadow.receiveEffect = programs.GetEffectId("sfxShadowMap");
    const char* render[4] = {"sfxsrPar", "sfxsrDirs", "sfxsrOffset", "sfxsrScale"};
    const char* receive[4] = {"sfxsmPar", "sfxsmDirs", "sfxsmOffset", "sfxsmScale"};
    for (int i = 0; i < 4; ++i) {
        gShadow.renderParameters[i] = programs.GetParameterIndex(render[i]);
        gShadow.receiveParameters[i] = programs.GetParameterIndex(receive[i]);
    }
    gShadow.receiveTexture = programs.GetParameterIndex("sfxsmTex0");
}

void SetShadowValues(jrx::CMaterialDesc& desc, const int (&parameters)[4])
{
    for (int i = 0; i < 4; ++i) desc.SetParameter(parameters[i], kValues[i]);
}

void SendUnit3(const float value[4])
{
    if (jrx::glMultiTexCoord4fvARB) jrx::glMultiTexCoord4fvARB(GL_TEXTURE3_ARB, value);
}

}  // namespace

EShadowQuality ShadowQualityOf(const char* value)
{
    if (value && value[0] == 'l') return sqLow;
    if (value && value[0] == 'm') return sqMedium;
    return sqHigh;
}

EShadowQuality ReadShadowQuality(ConfigFile* config)
{
    return config ? ShadowQualityOf(config->GetStringDefault("system/shaders", "very_high")) : sqHigh;
}

// The two halves of the shadowed frame switch a material the same way: the
// other half's effect off, this half's on (a registered copy with it and
// the shared values where the material lacks it), then this half's list.
int VyxUScene::ShadowVariant(int material, bool receive)
{
    if (material < 0 || !materials) return material;
    const int effect = receive ? gShadow.receiveEffect : gShadow.renderEffect;
    materials->SetEffectsEnabled(material, {{receive ? gShadow.renderEffect : gShadow.receiveEffect, false}});
    int result = material;
    if (materials->HasEffect(material, effect, false)) {
        materials->SetEffectsEnabled(material, {{effect, true}});
    } else if (effect >= 0) {
        jrx::CMaterialDesc desc(textures, programs);
        if (materials->GetMaterialDesc(desc, material)) {
            desc.AddEffect(effect, false);
            const jrx::TexAnimBasic* mask = CSceneRenderTargets::GetTexture(CSceneRenderTargets::kA);
            if (receive && mask) desc.AddTextureWithParameter(gShadow.receiveTexture, mask);
            SetShadowValues(desc, receive ? gShadow.receiveParameters : gShadow.renderParameters);
            const int copy = materials->AddMaterial(desc);
            if (copy >= 0) result = copy;
        }
    }
    materials->SetEffectsEnabled(result, GetEffectSwitchList(receive ? eslShadowRestore : eslShadowRender));
    return result;
}

int VyxUScene::ShadowRenderMaterial(int material) { return ShadowVariant(material, false); }

int VyxUScene::ShadowReceiveMaterial(int material) { return ShadowVariant(material, true); }

void VyxUScene::RenderShadowMask(BasicOglWnd* target, int pass, int quality)
{
    if (gShadow.renderEffect < 0 && programs) ResolveShadowIds(*programs);
    RemapMaterials([this](int material, jrx::SceneNode*) { return ShadowRenderMaterial(material); });
    jrx::SClearDesc white;
    white.flags = jrx::SClearDesc::kColour;
    white.colour[0] = white.colour[1] = white.colour[2] = white.colour[3] = 1.0f;
    ClearWindow(target, &white, false);
    jrx::SClearDesc depth;
    depth.flags = jrx::SClearDesc::kDepth;
    if (quality == sqMedium) {
        const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        SendUnit3(zero);
        RenderLayers(target, pass, &depth, 0, 255);
    } else {
        for (int i = 0; i < 4; ++i) {
            SendUnit3(kPassOffsets[i]);
            depth.colourMask = uint8_t(1u << i);
            RenderLayers(target, pass, &depth, 0, 255);
        }
    }
    RemapMaterials([this](int material, jrx::SceneNode*) { return ShadowReceiveMaterial(material); });
}

void VyxUScene::RenderShadowedFrame()
{
    ShowSkyBox(GetRenderOptions().backgroundAnimation);
    // Saved first, as the plain frame does, so the caller's matrices come
    // back with the view state.
    float viewport[4];
    SaveViewState(viewport);
    ApplyCurrentCamera();
    UpdateCamera(GetCurrentCameraIndex(), 1);
    Cull(0, SceneVisibilityTest, SetNodePassBit);
    BasicApp* app = BasicApp::GetApp();
    const EShadowQuality quality = ReadShadowQuality(app ? app->GetConfig() : nullptr);
    jrx::SceneNode* skyBox = GetSkyBoxRoot();
    if (quality != sqLow) {
        SetNodePassBit(skyBox, 0, false);  // the sky box casts and receives no shadow
        RenderShadowMask(CSceneRenderTargets::GetTarget(CSceneRenderTargets::kA), 0, quality);
    }
    SetNodePassBit(skyBox, 0, true);
    jrx::SClearDesc keep;
    keep.colourMask = kRgb;
    RenderLayers(mainWindow, 0, &keep, 0, 255);
    DrawDebug();
    if (IsStatisticsVisible()) UpdateStatistics();
    EndFrame();
    RestoreViewState(viewport);
}
