// The console's rendering, display and sound commands: the battle scene's
// drawing switches, shader effects and textures, the window and display
// mode, the vision modes and the post-processing of the game's renderer.
#include <string>

#include "TactGameLib/console/ConsoleCommands.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/services/ConsoleServices.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/scene/VyxUScene.h"
#include "tvk/vfs/PathUtils.h"

namespace tactconsole {

namespace {

namespace services = consolestandin;

// The render mode flag that keeps only the light maps.
constexpr int32_t kLightmapsOnlyFlag = 64;
// The debug effect modes 0 to 15; 16 switches the debug effect off.
constexpr int32_t kDebugEffectOff = 16;
// The divisor is 2 to the scale, which must stay below 2^31.
constexpr int32_t kScaleBits = 32, kHighestScale = 30;
// What video_mode asks for, whatever it is given.
constexpr int32_t kVideoWidth = 1280, kVideoHeight = 960, kVideoRefresh = 85, kVideoBits = 32;

TactScene* Scene() { return TactGame::GetTactScene(); }

std::string Word(const CmdArgValue& value) { return value.GetString() ? value.GetString() : ""; }

}  // namespace

void Wireframe(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->ToggleWireframe();
}

void Normals(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->ToggleNormals();
}

void Hide(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->HideScene();
}

void Unhide(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->ShowScene();
}

void ChangeView(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->ToggleViewMode();
}

void DebugDraw(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->ToggleDebugDraw();
}

void SceneStats(TactCmdTerminal&, CmdArgValue*)
{
    services::SRenderState& render = services::Render();
    render.sceneStats = !render.sceneStats;
}

void Resolution(TactCmdTerminal&, CmdArgValue* values) { services::ResizeWindow(values[0].GetInt(), values[1].GetInt()); }

void ListenerHeight(TactCmdTerminal&, CmdArgValue* values)
{
    TactGame::GetTactGame()->debugInfo.listenerHeight = values[0].GetFloat();
}

void OnlyLightmaps(TactCmdTerminal&, CmdArgValue*)
{
    services::SetAllEffects(false);
    services::SetEffect("lightMapRGB", true);
    services::AddRenderModeFlag(kLightmapsOnlyFlag);
}

void AllEffectsOff(TactCmdTerminal&, CmdArgValue*)
{
    services::SetAllEffects(false);
    services::SetEffect("diffuse", true);
}

void AllEffectsOn(TactCmdTerminal&, CmdArgValue*) { services::SetAllEffects(true); }

void EffectOff(TactCmdTerminal&, CmdArgValue* values) { services::SetEffect(Word(values[0]), false); }

void EffectOn(TactCmdTerminal&, CmdArgValue* values) { services::SetEffect(Word(values[0]), true); }

void ReloadAllPrograms(TactCmdTerminal&, CmdArgValue*) { services::ReloadPrograms(); }

// The scale is taken modulo 32 as the divisor's shift; a negative scale, or
// 31 (2^31 does not fit the signed divisor), changes nothing.
void SetTexturesScale(TactCmdTerminal&, CmdArgValue* values)
{
    const int32_t scale = values[0].GetInt();
    if (scale < 0 || scale % kScaleBits > kHighestScale) return;
    services::Render().textureScaleDivisor = int32_t{1} << (scale % kScaleBits);
}

void ReloadAllTextures(TactCmdTerminal&, CmdArgValue*) { services::ReloadTextures(); }

void ToggleShaderLights(TactCmdTerminal&, CmdArgValue*)
{
    services::SRenderState& render = services::Render();
    render.shaderLights = !render.shaderLights;
}

void ShadersQuality(TactCmdTerminal&, CmdArgValue* values)
{
    services::SRenderState& render = services::Render();
    render.shadersQuality = Word(values[0]);
    render.lightsQuality = Word(values[1]);
    if (CGameOptions* options = GetGameOptions(); options && options->system) {
        options->system->shaders = render.shadersQuality.c_str();
        options->system->dynLighting = render.lightsQuality.c_str();
    }
    services::ReloadShaders();
    render.dynamicLights = render.lightsQuality != "dynLight_low";
}

void DebugEffectMode(TactCmdTerminal&, CmdArgValue* values)
{
    const int32_t mode = values[0].GetInt();
    if (mode >= 0 && mode <= kDebugEffectOff) services::Render().debugEffectMode = mode;
}

void VideoMode(TactCmdTerminal&, CmdArgValue*)
{
    services::SetVideoMode(kVideoWidth, kVideoHeight, kVideoRefresh, kVideoBits);
}

template <int32_t Mode>
void Vision(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = Scene()) scene->SetShowMode(Mode);
}

// Smart gamma alone keeps the option "image_post_processing" on: while it
// is set, the renderer goes back to smart gamma on its own.
template <int32_t Mode>
void PostProcessing(TactCmdTerminal&, CmdArgValue*)
{
    if (CGameOptions* options = GetGameOptions(); options && options->system)
        options->system->imagePostProcessing = Mode == VyxUScene::kSmartGamma;
    TactScene* scene = Scene();
    if (VyxUScene* renderer = scene ? scene->GetScene() : nullptr) renderer->SetPostProcessingMode(Mode);
}

template void Vision<0>(TactCmdTerminal&, CmdArgValue*);
template void Vision<3>(TactCmdTerminal&, CmdArgValue*);
template void Vision<4>(TactCmdTerminal&, CmdArgValue*);
template void Vision<5>(TactCmdTerminal&, CmdArgValue*);
template void Vision<6>(TactCmdTerminal&, CmdArgValue*);
template void Vision<7>(TactCmdTerminal&, CmdArgValue*);
template void PostProcessing<0>(TactCmdTerminal&, CmdArgValue*);
template void PostProcessing<2>(TactCmdTerminal&, CmdArgValue*);
template void PostProcessing<3>(TactCmdTerminal&, CmdArgValue*);
template void PostProcessing<4>(TactCmdTerminal&, CmdArgValue*);

// The file name is typed input: only names below the working folder, the
// game's writable root, are written.
void SaveScene(TactCmdTerminal&, CmdArgValue* values)
{
    const char* name = values[0].GetString();
    if (name && tvk::IsRelativePathBelow(name)) services::SaveScene(name);
}

}  // namespace tactconsole
