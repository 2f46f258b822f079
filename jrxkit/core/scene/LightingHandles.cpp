/*
 * Resolves the names of the lighting effects and parameters to numbers and keeps them in one
 * shared object. A lookup overwrites all entries, and references already handed out by
 * GetLightingHandles see the new values.
 */
#include "jrxkit/core/scene/LightingHandles.h"

#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

namespace {

// Indexed by EEffect, as the next table is by EParameter, so the orders must match: entry 12 there
// is "l3dTex0", the value of kL3dTex0.
const char* const kEffectNames[SLightingHandles::kEffectCount] = {"basicLights", "advancedLights", "fog", "lightMap3D"};
const char* const kParameterNames[SLightingHandles::kParameterCount] = {
    "blDirL0",  "blDirL1", "blColorL0", "blColorL1",   "blAmbientColor", "alOmniColor", "alOmniPosition", "fogParams",
    "fogColor", "l3dBase", "l3dOrigin", "l3dSizeReci", "l3dTex0",        "l3dTex1",     "l3dTex2",        "l3dTex3"};

SLightingHandles handles;

}  // namespace

void LookUpLightingHandles(const CProgramManager* programs)
{
    for (int i = 0; i < SLightingHandles::kEffectCount; ++i)
        handles.effects[i] = programs ? programs->GetEffectId(kEffectNames[i]) : -1;
    for (int i = 0; i < SLightingHandles::kParameterCount; ++i)
        handles.parameters[i] = programs ? programs->GetParameterIndex(kParameterNames[i]) : -1;
}

const SLightingHandles& GetLightingHandles() { return handles; }

}  // namespace jrx
