// The tactical sky box kept in step with the map's lights and colours
// (effect "tacticalSkyBox"), the surround tint of the "mixColorConst"
// materials and the per-map tuning of the smart-gamma composition.
#include "VyxLib/scene/MapLightTweaks.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace {

// The order is fixed by its uses: the values index skyBoxParameters, the first three also index
// the colour table in SetSkyBoxColourAlpha, and 3 and 4 are the literal cases of
// ApplySkyBoxColour.
enum ESkyBoxParameter { sbLight, sbAmbient, sbFog, sbSky, sbSurround };

// The leaves whose materials carry the sky box's effect: the children of
// the sky box's first child. Null when there are none.
jrx::SceneNode* SkyBoxModel(const jrx::UScene& scene)
{
    jrx::SceneNode* root = scene.GetSkyBoxRoot();
    if (!root || root->GetChildCount() == 0) return nullptr;
    jrx::SceneNode* model = root->GetChild(0);
    return model->GetChildCount() > 0 ? model : nullptr;
}

// Gives -1 for a node without a mesh-leaf bit, which SetSkyBoxParameter skips like a leaf that has
// no material.
int LeafMaterial(jrx::SceneNode* node)
{
    if (!(node->GetKind() & jrx::SceneNode::kMeshLeaf)) return -1;
    return static_cast<jrx::SceneDummyModelLeaf*>(node)->GetMaterial();
}

jrx::SVec4 WithAlpha(const float rgb[3]) { return {rgb[0], rgb[1], rgb[2], 1.0f}; }

}  // namespace

// Sets the parameter on every sky-box leaf's material whose effect has it.
void VyxUScene::SetSkyBoxParameter(int parameter, const float value[4])
{
    jrx::SceneNode* model = SkyBoxModel(*this);
    if (!model || !materials || parameter < 0) return;
    for (int i = 0; i < model->GetChildCount(); ++i) {
        const int material = LeafMaterial(model->GetChild(i));
        if (material < 0) continue;
        // Materials address a parameter by its position within the effect, not by its program-wide
        // id, so the id is translated for each material; a negative position means this one lacks
        // it.
        const int position = materials->FindEffectParameter(material, skyBoxEffect, parameter);
        if (position >= 0) materials->SetEffectParameter(material, skyBoxEffect, position, 1, 0, value);
    }
}

void VyxUScene::ApplySkyBoxLight(const float surround[3])
{
    // Must come before the upload at the end, which reads the stored surroundColour and not the
    // argument.
    SetSurroundColour(surround);
    const jrx::SLightData& light = GetLightData();
    lightColour = {light.colour0[0], light.colour0[1], light.colour0[2], light.colour0[3]};
    ambientColour = {light.ambient[0], light.ambient[1], light.ambient[2], light.ambient[3]};
    fogColour = {light.fogColour[0], light.fogColour[1], light.fogColour[2], light.fogColour[3]};
    // The colours are stored before this exit, so they are up to date for a later
    // SetSkyBoxColourAlpha even when there is no sky box to update yet.
    if (!SkyBoxModel(*this) || !programs) return;
    SetSkyBoxParameter(programs->FindParameter("tsbDirL0", jrx::psValue, jrx::ptFloatVec4, 1), light.direction0);
    SetSkyBoxParameter(skyBoxParameters[sbLight], &lightColour.x);
    SetSkyBoxParameter(skyBoxParameters[sbAmbient], &ambientColour.x);
    SetSkyBoxParameter(skyBoxParameters[sbFog], &fogColour.x);
    const jrx::SVec4 around = WithAlpha(surroundColour);
    SetSkyBoxParameter(skyBoxParameters[sbSurround], &around.x);
}

// Changes the fourth component of the light (0), ambient (1) or fog (2) colour and uploads the
// whole vector, since the parameter is set as one unit. Other values of `which` are ignored. The
// new alpha lasts until ApplySkyBoxLight copies all four components from the light data again.
void VyxUScene::SetSkyBoxColourAlpha(int which, float value)
{
    jrx::SVec4* colours[3] = {&lightColour, &ambientColour, &fogColour};
    if (which < sbLight || which > sbFog) return;
    colours[which]->w = value;
    SetSkyBoxParameter(skyBoxParameters[which], &colours[which]->x);
}

// Case 3 stores the sky colour and uploads it with alpha 1. Case 4 uploads the surround colour
// last stored by SetSurroundColour and does not read `colour`. Any other value does nothing.
void VyxUScene::ApplySkyBoxColour(int which, const float colour[3])
{
    if (which == 3) {
        for (int i = 0; i < 3; ++i) skyColour[i] = colour[i];
        const jrx::SVec4 sky = WithAlpha(skyColour);
        SetSkyBoxParameter(skyBoxParameters[sbSky], &sky.x);
    } else if (which == 4) {
        const jrx::SVec4 around = WithAlpha(surroundColour);
        SetSkyBoxParameter(skyBoxParameters[sbSurround], &around.x);
    }
}

// Stores the colour without uploading it; ApplySkyBoxLight or case 4 of ApplySkyBoxColour sends it
// to the materials.
void VyxUScene::SetSurroundColour(const float colour[3])
{
    for (int i = 0; i < 3; ++i) surroundColour[i] = colour[i];
}

void VyxUScene::ApplyMixColour(const float colour[3])
{
    if (materials && programs) {
        const int effect = programs->GetEffectId("mixColorConst");
        const int parameter = programs->GetParameterIndex("mixColorConstColor");
        const jrx::SVec4 tinted = WithAlpha(colour);
        // Writes to the material, not to the mesh record, so records that share an id simply set
        // the same value again.
        auto tint = [&](int material) {
            if (material < 1 || !materials->HasEffect(material, effect, false)) return;
            const int position = materials->FindEffectParameter(material, effect, parameter);
            if (position >= 0) materials->SetEffectParameter(material, effect, position, 1, 0, &tinted.x);
        };
        for (const jrx::SOptimizedMesh& record : GetOptimizedMeshes()) tint(record.materialId);
        for (const jrx::SOptimizedMesh& record : GetOctreeMeshes()) tint(record.materialId);
    }
    ApplySkyBoxColour(4, colour);
}

// Takes both gamma values from one lookup with the same `variant` that is recorded beside them, so
// flag and values stay in step. refreshDone is cleared with each change of map tuning.
void VyxUScene::ApplyMapLightTweaks(const tvk::CString& name, bool variant)
{
    smartGamma.refreshDone = false;
    smartGamma.lightTweakVariant = variant ? 1 : 0;
    const SMapLightTweak tweak = FindMapLightTweak(name, variant);
    smartGamma.par0 = tweak.par0;
    smartGamma.par1 = tweak.par1;
}
