#pragma once
// Stand-ins for what the developers' console asks of parts not built yet,
// each recorded in StandInCalls as "<part> <operation> <values>":
// - the body-model switch of "naked", replaced by "Building plans,
//   equipment transactions and items on the ground";
// - the scene renderer's and the resource managers' switches that the
//   engine does not hold yet (scene statistics, shader effects by name,
//   program and texture reloads, the texture scale divisor, the shader and
//   dynamic lights, the debug effect mode, the window's size and display
//   mode, scene saving, the footstep drawing), replaced by "Battle window:
//   per-frame tick and sync, system menu, input routing and the unit panel
//   row".
// Main thread only.
#include <cstdint>
#include <string>

class TactUnit;

namespace consolestandin {

// --- the body model: recorded as "TactGame <operation> ..." -------------------------------
void ToggleNakedModel(const TactUnit& unit);

// --- the renderer and the resource managers: recorded as "Render <operation> ..." ---------
struct SRenderState {
    bool sceneStats = false;
    bool shaderLights = false;
    bool dynamicLights = true;
    int32_t debugEffectMode = 16;  // 16: off
    int32_t textureScaleDivisor = 1;
    bool footsteps = false;
    std::string shadersQuality, lightsQuality;
};
SRenderState& Render();
// Switches the named shader effect on every material (-1 ids: none).
void SetEffect(const std::string& effect, bool enabled);
void SetAllEffects(bool enabled);
// Adds `flag` to the flags of the scene's render mode 0.
void AddRenderModeFlag(int32_t flag);
void ReloadPrograms();
void ReloadTextures();
// The shaders read again with the qualities in Render().
void ReloadShaders();
// The application window's client size and display mode.
void ResizeWindow(int32_t width, int32_t height);
void SetVideoMode(int32_t width, int32_t height, int32_t refresh, int32_t bits);
// The battle scene saved to `path` below the writable root.
void SaveScene(const std::string& path);

// Every state above back to its defaults.
void Reset();

}  // namespace consolestandin
