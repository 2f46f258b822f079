#pragma once
// The shader effects and global parameters of scene lighting, looked up once
// per scene construction in the program manager and shared by all scenes
// (the lookups are the same for every scene of a program). -1 where the
// effect list lacks one.
namespace jrx {

class CProgramManager;

struct SLightingHandles {
    enum EEffect { kBasicLights, kAdvancedLights, kFog, kLightMap3D, kEffectCount };
    enum EParameter {
        kDirL0,
        kDirL1,
        kColorL0,
        kColorL1,
        kAmbientColor,
        kOmniColor,
        kOmniPosition,
        kFogParams,
        kFogColor,
        kL3dBase,
        kL3dOrigin,
        kL3dSizeReci,
        kL3dTex0,  // kL3dTex0 + i for texture i of 4
        kParameterCount = kL3dTex0 + 4,
    };
    int effects[kEffectCount] = {-1, -1, -1, -1};
    int parameters[kParameterCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Looks the handles up in `programs` (all -1 for null).
void LookUpLightingHandles(const CProgramManager* programs);
const SLightingHandles& GetLightingHandles();

}  // namespace jrx
