/*
 * Turns the console's requests into text calls, recorded only while recording is on. The render
 * settings live in one shared object that callers change directly through Render(), and such
 * changes are not recorded by themselves.
 */
#include "TactGameLib/services/ConsoleServices.h"

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactUnit.h"

namespace consolestandin {

namespace {

void Record(const std::string& call)
{
    if (tactstandin::IsRecording()) tactstandin::Record(call);
}

std::string OnUnit(const char* operation, const TactUnit& unit)
{
    return std::string("TactGame ") + operation + " " + std::to_string(unit.id);
}

}  // namespace

void ToggleNakedModel(const TactUnit& unit) { Record(OnUnit("ToggleNakedModel", unit)); }

SRenderState& Render()
{
    static SRenderState state;
    return state;
}

void SetEffect(const std::string& effect, bool enabled)
{
    // The switch is only recorded: SRenderState keeps no list of effects, so nothing here can tell
    // later which are on.
    Record("Render Effect " + effect + (enabled ? " on" : " off"));
}

void SetAllEffects(bool enabled) { Record(std::string("Render AllEffects") + (enabled ? " on" : " off")); }

void AddRenderModeFlag(int32_t flag) { Record("Render ModeFlag " + std::to_string(flag)); }

void ReloadPrograms() { Record("Render ReloadPrograms"); }

void ReloadTextures() { Record("Render ReloadTextures"); }

// Reads both qualities at the moment of the call, so callers set them in Render() first.
void ReloadShaders() { Record("Render ReloadShaders " + Render().shadersQuality + " " + Render().lightsQuality); }

void ResizeWindow(int32_t width, int32_t height)
{
    Record("Render Resize " + std::to_string(width) + " " + std::to_string(height));
}

void SetVideoMode(int32_t width, int32_t height, int32_t refresh, int32_t bits)
{
    // The values follow the parameter order: 800, 600, 60 and 32 give "Render VideoMode 800 600 60
    // 32".
    Record("Render VideoMode " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(refresh) +
           " " + std::to_string(bits));
}

void SaveScene(const std::string& path) { Record("Render SaveScene " + path); }

void Reset() { Render() = SRenderState(); }

}  // namespace consolestandin
