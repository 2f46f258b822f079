/*
 * Compares the state of the texture and program managers with the wanted settings and starts only
 * the rebuilds that differ. The texture scale and lighting come from the options, but the shader
 * quality is read from the tree, so a changed "shaders" value must be saved there before the call.
 */
#include "VyxLib/options/GraphicsOptions.h"

#include <string>

#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace {

// The texture scale is a power of two that a shift past 30 would overflow.
constexpr int kHighestTextureShift = 30;

// A define that is not set counts as different, which leads to a rebuild.
bool DefineIs(const jrx::CProgramManager& programs, const char* name, const std::string& value)
{
    const auto found = programs.GetDefines().find(name);
    return found != programs.GetDefines().end() && found->second == value;
}

bool ApplyTextureScale(int shift, jrx::CTextureManager& textures)
{
    // A shift of 2 gives scale 4, -1 gives 1 and 40 is held at 2 to the power of 30.
    const int scale = 1 << (shift < 0 ? 0 : shift > kHighestTextureShift ? kHighestTextureShift : shift);
    if (textures.scaleFactor == scale) return false;
    textures.scaleFactor = scale;
    textures.ReloadAll();
    return true;
}

}  // namespace

bool ApplyGraphicsOptions(const CSystemOptions& options, ConfigFile& config, DesktopWnd& window)
{
    // Must come before the comparison below, which reads this key back; it is written even when
    // the window has no managers.
    config.AddOrSetString("system/dyn_lights", options.dynLighting.CStr());
    bool rebuilt = false;
    if (jrx::CTextureManager* textures = window.GetTextureManager())
        rebuilt = ApplyTextureScale(options.scaleTexs, *textures);
    jrx::CMaterialManager* materials = window.GetMaterialManager();
    const jrx::CProgramManager* programs = materials ? materials->GetProgramManager() : nullptr;
    // Without a program manager the answer covers the textures alone.
    if (!programs) return rebuilt;
    const std::string shaders = config.GetStringDefault("system/shaders", "very_high");
    const std::string lights = config.GetStringDefault("system/dyn_lights", "dynLight_high");
    if (DefineIs(*programs, "shaders", shaders) && DefineIs(*programs, "dyn_lights", lights)) return rebuilt;
    materials->ApplyShaderQuality(config);
    return true;
}
