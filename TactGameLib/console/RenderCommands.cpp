// The console's rendering, display and sound commands: the battle scene's
// drawing switches, shader effects and textures, the window and display
// mode, the vision modes and the post-processing of the game's renderer.
#include <string>

#include "TactGameLib/console/ConsoleCommands.h"
#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "tvk/vfs/PathUtils.h"

namespace tactconsole {

namespace {

// The render mode flag that keeps only the light maps.
constexpr int32_t kLightmapsOnlyFlag = 64;
// The divisor is 2 to the scale, which must stay below 2^31.
constexpr int32_t kScaleBits = 32, kHighestScale = 30;
// What video_mode asks for, whatever it is given.
constexpr int32_t kVideoWidth = 1280, kVideoHeight = 960, kVideoRefresh = 85;
constexpr bool kTrueColour = true;  // 32 bits

TactScene* RenderScene() { return TactGame::GetTactScene(); }

// The battle's scene renderer; null without a battle scene.
VyxUScene* Renderer()
{
    TactScene* scene = RenderScene();
    return scene ? scene->GetScene() : nullptr;
}

// The application's window, whose managers the game's scenes use.
DesktopWnd* Window()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

jrx::CTextureManager* Textures()
{
    DesktopWnd* window = Window();
    return window ? window->GetTextureManager() : nullptr;
}

// Enables or disables the named shader effect on every material of the
// battle scene; a name that is no effect gives -1, which no material has.
void SetEffect(const char* name, bool enabled)
{
    VyxUScene* renderer = Renderer();
    const jrx::CProgramManager* programs = renderer ? renderer->GetProgramManager() : nullptr;
    if (!programs) return;
    renderer->SetEffectsEnabledForAll({{programs->GetEffectId(name), enabled}});
}

void SetAllEffects(bool enabled)
{
    if (VyxUScene* renderer = Renderer()) renderer->SetAllEffectsEnabled(enabled);
}

// The renderer has no switch of this kind: the console says so.
void NotAvailable(const TactCmdTerminal& terminal, const char* command)
{
    terminal.PrintText((std::string(command) + ": not available\n").c_str());
}

}  // namespace

void Wireframe(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->ToggleWireframe();
}

void Normals(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->ToggleNormals();
}

void Hide(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->HideScene();
}

void Unhide(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->ShowScene();
}

void ChangeView(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->ToggleViewMode();
}

void DebugDraw(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->ToggleDebugDraw();
}

void SceneStats(TactCmdTerminal&, CmdArgValue*)
{
    if (VyxUScene* renderer = Renderer()) renderer->SetStatisticsVisible(!renderer->IsStatisticsVisible());
}

// The window's resize with its force flag leaves an unchanged size alone.
void Resolution(TactCmdTerminal&, CmdArgValue* values)
{
    if (DesktopWnd* window = Window()) window->Resize(values[0].GetInt(), values[1].GetInt(), true);
}

void ListenerHeight(TactCmdTerminal&, CmdArgValue* values)
{
    TactGame::GetTactGame()->debugInfo.listenerHeight = values[0].GetFloat();
}

void OnlyLightmaps(TactCmdTerminal&, CmdArgValue*)
{
    SetAllEffects(false);
    SetEffect("lightMapRGB", true);
    if (VyxUScene* renderer = Renderer()) renderer->SetRenderMode(0, kLightmapsOnlyFlag, nullptr);
}

void AllEffectsOff(TactCmdTerminal&, CmdArgValue*)
{
    SetAllEffects(false);
    SetEffect("diffuse", true);
}

void AllEffectsOn(TactCmdTerminal&, CmdArgValue*) { SetAllEffects(true); }

void EffectOff(TactCmdTerminal&, CmdArgValue* values) { SetEffect(Word(values[0]).c_str(), false); }

void EffectOn(TactCmdTerminal&, CmdArgValue* values) { SetEffect(Word(values[0]).c_str(), true); }

void ReloadAllPrograms(TactCmdTerminal&, CmdArgValue*)
{
    DesktopWnd* window = Window();
    if (jrx::CMaterialManager* materials = window ? window->GetMaterialManager() : nullptr) materials->ReloadPrograms();
}

// The scale is taken modulo 32 as the divisor's shift; a negative scale, or
// 31 (2^31 does not fit the signed divisor), changes nothing.
void SetTexturesScale(TactCmdTerminal&, CmdArgValue* values)
{
    const int32_t scale = values[0].GetInt();
    jrx::CTextureManager* textures = Textures();
    if (!textures || scale < 0 || scale % kScaleBits > kHighestScale) return;
    textures->scaleFactor = int32_t{1} << (scale % kScaleBits);
}

void ReloadAllTextures(TactCmdTerminal&, CmdArgValue*)
{
    if (jrx::CTextureManager* textures = Textures()) textures->ReloadAll();
}

void ToggleShaderLights(TactCmdTerminal& terminal, CmdArgValue*) { NotAvailable(terminal, "toggle_shader_lights"); }

// The qualities go to the configuration, which the material manager reads
// again when it rebuilds the shader programs.
void ShadersQuality(TactCmdTerminal&, CmdArgValue* values)
{
    const std::string shaders = Word(values[0]), lights = Word(values[1]);
    if (CGameOptions* options = GetGameOptions(); options && options->system) {
        options->system->shaders = shaders.c_str();
        options->system->dynLighting = lights.c_str();
    }
    BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    if (config) {
        config->AddOrSetString("system/shaders", shaders);
        config->AddOrSetString("system/dyn_lights", lights);
    }
    DesktopWnd* window = Window();
    jrx::CMaterialManager* materials = window ? window->GetMaterialManager() : nullptr;
    if (materials && config) materials->ApplyShaderQuality(*config);
    if (VyxUScene* renderer = Renderer()) renderer->SetAdvancedLightsForAll(lights != "dynLight_low");
}

// The renderer ignores modes outside 0 to 16 itself.
void DebugEffectMode(TactCmdTerminal&, CmdArgValue* values)
{
    if (VyxUScene* renderer = Renderer()) renderer->SetDebugEffectMode(values[0].GetInt());
}

void VideoMode(TactCmdTerminal&, CmdArgValue*)
{
    if (DesktopWnd* window = Window()) window->ChangeResolution(kVideoWidth, kVideoHeight, kVideoRefresh, kTrueColour);
}

template <int32_t Mode>
void Vision(TactCmdTerminal&, CmdArgValue*)
{
    if (TactScene* scene = RenderScene()) scene->SetShowMode(Mode);
}

// Smart gamma alone keeps the option "image_post_processing" on: while it
// is set, the renderer goes back to smart gamma on its own.
template <int32_t Mode>
void PostProcessing(TactCmdTerminal&, CmdArgValue*)
{
    if (CGameOptions* options = GetGameOptions(); options && options->system)
        options->system->imagePostProcessing = Mode == VyxUScene::kSmartGamma;
    TactScene* scene = RenderScene();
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
    VyxUScene* renderer = Renderer();
    if (renderer && name && tvk::IsRelativePathBelow(name)) renderer->Save(name, false, nullptr);
}

}  // namespace tactconsole
