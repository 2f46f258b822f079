// Scene lighting: lit variants of the scene's materials and the omni slots
// of the dynamic lights.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/scene/LightingHandles.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

using H = SLightingHandles;

// (rgb x intensity, alpha).
void ScaleColour(const float* colour, float intensity, float* out)
{
    // Nothing is clamped: intensity 2 turns a channel of 0.5 into 1 and one of 1 into 2.
    for (int i = 0; i < 3; ++i) out[i] = colour[i] * intensity;
    out[3] = colour[3];
}

// The model leaves with a mesh that lighting looks at: kind bits 0xa and,
// when `flags` is not 0, those FLAGS bits.
std::vector<SceneDummyModelLeaf*> LitLeaves(SceneNode* subtree, uint32_t flags)
{
    // The visitor takes a plain function and a data pointer, so the lambda captures nothing and
    // reaches the flags and the result through this struct. Callers change materials only after
    // the walk has ended.
    struct SWalk {
        uint32_t flags;
        std::vector<SceneDummyModelLeaf*> leaves;
    } walk{flags, {}};
    if (!subtree) return walk.leaves;
    subtree->Visit(&walk, [](void* data, SceneNode* node) {
        auto& w = *static_cast<SWalk*>(data);
        // All bits of kFullLeaf must be set, not just one of them, before the cast to the leaf
        // class below is valid.
        if ((node->GetKind() & SceneNode::kFullLeaf) != SceneNode::kFullLeaf) return true;
        // A mask of 0 lets every leaf through, since both sides are then 0.
        if ((node->GetFlags() & w.flags) != w.flags) return true;
        auto* leaf = static_cast<SceneDummyModelLeaf*>(node);
        if (leaf->HasMesh()) w.leaves.push_back(leaf);
        return true;
    });
    return walk.leaves;
}

void SetBasicParameters(CMaterialDesc& desc, const H& h, const SLightData& data)
{
    float value[4];
    desc.SetParameter(h.parameters[H::kDirL0], data.direction0);
    desc.SetParameter(h.parameters[H::kDirL1], data.direction1);
    ScaleColour(data.colour0, data.intensity0, value);
    desc.SetParameter(h.parameters[H::kColorL0], value);
    ScaleColour(data.colour1, data.intensity1, value);
    desc.SetParameter(h.parameters[H::kColorL1], value);
    ScaleColour(data.ambient, data.ambientIntensity, value);
    desc.SetParameter(h.parameters[H::kAmbientColor], value);
}

// "l3dBase" holds as many directions as the effect declares; the profile's
// fill it from the start, the rest stay 0.
std::vector<float> BaseDirections(const CProgramManager& programs, int parameter, const LightMap3D::SProfile& profile)
{
    const CProgramManager::SParameter* p = programs.GetParameter(parameter);
    const size_t count = p ? size_t(std::max(p->count, 0)) : 0;
    std::vector<float> values(count * 3, 0.0f);
    // An effect that declares four directions and a profile with three give 12 floats, the last
    // three 0. Directions beyond the declared count are dropped. A parameter the programs lack
    // gives an empty vector, which the caller does not set.
    for (size_t i = 0; i < std::min(count, profile.dirs.size()); ++i)
        std::copy(profile.dirs[i].begin(), profile.dirs[i].begin() + 3, values.begin() + std::ptrdiff_t(i * 3));
    return values;
}

void SetLightMapParameters(CMaterialDesc& desc, CMaterialManager& materials, const H& h, const LightMap3D& map,
                           const LightMap3D::SProfile& profile)
{
    CProgramManager* programs = materials.GetProgramManager();
    const std::vector<float> base = BaseDirections(*programs, h.parameters[H::kL3dBase], profile);
    if (!base.empty()) desc.SetParameter(h.parameters[H::kL3dBase], base.data());
    float reciprocal[3], origin[3];
    // The two values map a position p onto the grid as p * reciprocal + origin, 0 at its start and
    // 1 at its end. For a delta of 2, a resolution of 16 and an origin of -8, the extent is 32,
    // the reciprocal 1/32 and the stored origin 0.25: p = -8 gives 0 and p = 24 gives 1.
    for (int i = 0; i < 3; ++i) {
        const float extent = map.GetDeltas().Get(i) * float(map.GetResolution()[i]);
        // A grid of no extent maps everything onto its origin instead of
        // dividing by zero.
        reciprocal[i] = extent != 0.0f ? 1.0f / extent : 0.0f;
        origin[i] = -map.GetOrigin().Get(i) * reciprocal[i];
    }
    desc.SetParameter(h.parameters[H::kL3dSizeReci], reciprocal);
    desc.SetParameter(h.parameters[H::kL3dOrigin], origin);
    TexAnimManager* animations = materials.GetTexAnimManager();
    if (!animations) return;
    // A profile named "hall" uses "hall_0.dds" to "hall_3.dds". The four texture handles must
    // follow each other from kL3dTex0 on.
    for (int i = 0; i < 4; ++i) {
        const std::string file = profile.fileName + "_" + std::to_string(i) + ".dds";
        desc.SetTextureParameter(*animations, h.parameters[H::kL3dTex0 + i], file.c_str(), false, false, false, true,
                                 false);
    }
}

}  // namespace

// Null keeps the stored data and lights the scene with it again. The enabled field is set after
// the copy, so the caller's own value for it has no effect.
int UScene::SetLightData(const SLightData* data)
{
    if (data) lightData = *data;
    lightData.enabled = 1;
    return ApplyLightData(root, true);
}

void UScene::ToggleBasicLights()
{
    if (!lightData.enabled) {
        lightData.enabled = 1;
        ApplyLightData(root, true);
        return;
    }
    // Only the enabled field changes in the light data. The colours and directions stay, so the
    // next toggle lights the scene with them again.
    lightData.enabled = 0;
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    const int basic = GetLightingHandles().effects[H::kBasicLights];
    // A material without the effect is its own variant: it stays as it is
    // (material 0 above all).
    for (SceneDummyModelLeaf* leaf : LitLeaves(root, 0)) {
        const int id = leaf->GetMaterial();
        if (id >= 0 && materials->HasEffect(id, basic, false))
            leaf->SetMaterial(materials->RemoveEffectVariant(id, basic), false);
    }
}

// Leaves are lit only with the kAdvancedLighting flag, and get the light map only with kLightMap.
// Optimized records carry no such choice: those with a material above 0 are lit, without the light
// map. Ids of 0 and below are left alone.
int UScene::ApplyLightData(SceneNode* subtree, bool withOptimized)
{
    if (!SceneMaterials()) return 0;
    for (SceneDummyModelLeaf* leaf : LitLeaves(subtree, SceneNode::kAdvancedLighting)) {
        if (leaf->GetMaterial() <= 0) continue;
        const bool withMap = (leaf->GetFlags() & SceneNode::kLightMap) != 0;
        leaf->SetMaterial(MakeLitMaterial(leaf->GetMaterial(), lightData, lightMap.get(), lightMapProfile, withMap),
                          false);
    }
    if (!withOptimized) return 0;
    for (std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes})
        for (SOptimizedMesh& record : *records)
            if (record.materialId > 0)
                SetRecordMaterialIfChanged(
                    record, MakeLitMaterial(record.materialId, lightData, lightMap.get(), lightMapProfile, false));
    return 0;
}

// Lights a copy of the description and adds that as a material, so other users of `id` keep their
// look. When there is no manager, no description or no room for the new material, the answer is
// `id` itself, and callers can assign the result unchecked.
int UScene::MakeLitMaterial(int id, const SLightData& data, const LightMap3D* map, int profile, bool withLightMap) const
{
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return id;
    CMaterialDesc desc(materials->GetTextureManager(), materials->GetProgramManager());
    if (!materials->GetMaterialDesc(desc, id)) return id;
    LightDescription(desc, data, map, profile, withLightMap);
    const int lit = materials->AddMaterial(desc);
    return lit >= 0 ? lit : id;
}

// The second argument of AddEffect adds the effect switched off. Advanced lights and fog are thus
// always part of the description, and SwitchOmniLightsByUse or SetAdvancedLightsForAll can later
// switch the advanced lights on in the material itself without making a new variant.
void UScene::LightDescription(CMaterialDesc& desc, const SLightData& data, const LightMap3D* map, int profile,
                              bool withLightMap) const
{
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    const H& h = GetLightingHandles();
    desc.AddEffect(h.effects[H::kBasicLights], false);
    SetBasicParameters(desc, h, data);
    desc.AddEffect(h.effects[H::kAdvancedLights], data.advancedLights == 0);
    desc.SetParameter(h.parameters[H::kOmniColor], data.omniColours);
    desc.SetParameter(h.parameters[H::kOmniPosition], data.omniPositions);
    // A fog of no strength blends nothing into the picture: the pixels are
    // spared its work.
    desc.AddEffect(h.effects[H::kFog], data.fogParams[2] <= 0.0f);
    desc.SetParameter(h.parameters[H::kFogColor], data.fogColour);
    desc.SetParameter(h.parameters[H::kFogParams], data.fogParams);
    // A profile index outside the map's profiles has nothing to show.
    if (withLightMap && map && profile >= 0 && profile < int(map->GetProfiles().size())) {
        desc.AddEffect(h.effects[H::kLightMap3D], false);
        SetLightMapParameters(desc, *materials, h, *map, map->GetProfiles()[size_t(profile)]);
    }
    // Effects the effect list lacks were added as id -1: not a real effect.
    desc.RemoveEffect(-1, true);
}

// Writes the slots straight into the existing material, unlike MakeLitMaterial, so a moving light
// creates no materials. A negative position means that the material lacks the parameter, which is
// then skipped.
void UScene::SetOmniLights(int id, const SLightData& data) const
{
    CMaterialManager* materials = SceneMaterials();
    if (!materials || !data.advancedLights) return;
    const H& h = GetLightingHandles();
    const int effect = h.effects[H::kAdvancedLights];
    const int position = materials->FindEffectParameter(id, effect, h.parameters[H::kOmniPosition]);
    if (position >= 0)
        materials->SetEffectParameter(id, effect, position, SLightData::kOmniCount, 0, data.omniPositions);
    const int colour = materials->FindEffectParameter(id, effect, h.parameters[H::kOmniColor]);
    if (colour >= 0) materials->SetEffectParameter(id, effect, colour, SLightData::kOmniCount, 0, data.omniColours);
}

// An id appears once for each user, so two leaves sharing a material list it twice and callers
// must stand repeats. Plain records are reached through materialGroups, whose indices must still
// fit optimizedMeshes.
std::vector<int> UScene::OmniLitMaterials() const
{
    std::vector<int> ids;
    for (SceneDummyModelLeaf* leaf : LitLeaves(root, SceneNode::kAdvancedLighting))
        if (leaf->GetMaterial() >= 0) ids.push_back(leaf->GetMaterial());
    for (const std::vector<int>& group : materialGroups)
        for (const int index : group)
            if (optimizedMeshes[size_t(index)].materialId > 0) ids.push_back(optimizedMeshes[size_t(index)].materialId);
    for (const SOptimizedMesh& record : octreeMeshes)
        if (record.materialId > 0) ids.push_back(record.materialId);
    return ids;
}

void UScene::ApplyOmniLights()
{
    for (const int id : OmniLitMaterials()) SetOmniLights(id, lightData);
}

void UScene::UpdateDynamicLights()
{
    if (!lightData.enabled || !lightData.advancedLights) return;
    const SceneCamera* camera = GetCurrentCamera();
    // Without a light list or a camera the slots keep what SetLightData stored. The materials are
    // written only when the selection has changed, but the switch by use below runs either way.
    if (dynamicLights && camera) {
        bool changed = false;
        dynamicLights->Select(&camera->GetFrustum(), &lightData, &changed);
        if (changed) ApplyOmniLights();
    }
    SwitchOmniLightsByUse();
}

// Turns the advanced effect off while no slot holds a light and on again once one does.
// unlitOmniMaterials remembers, in ascending order, the ids switched off here. With materials 4
// and 9 shaded and omniCount 0, both go off and the list becomes 4, 9; at omniCount 2 both go on
// and the list is emptied.
void UScene::SwitchOmniLightsByUse()
{
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    const int effect = GetLightingHandles().effects[H::kAdvancedLights];
    const bool lit = lightData.omniCount > 0;
    // With lights in use and nothing switched off earlier there is nothing to restore, which
    // spares the walk over the tree.
    if (lit && unlitOmniMaterials.empty()) return;
    for (const int id : OmniLitMaterials()) {
        const bool shaded = materials->HasEffect(id, effect, true);
        // Looked up anew for each id, because an insertion invalidates the iterator. Inserting at
        // the lower bound keeps the list sorted for the next search.
        const auto at = std::lower_bound(unlitOmniMaterials.begin(), unlitOmniMaterials.end(), id);
        const bool switchedHere = at != unlitOmniMaterials.end() && *at == id;
        if (!lit && shaded) {
            materials->SetEffectsEnabled(id, {{effect, false}});
            if (!switchedHere) unlitOmniMaterials.insert(at, id);
        } else if (lit && !shaded && switchedHere) {
            // An effect that is off for another reason is not in the list and stays off.
            materials->SetEffectsEnabled(id, {{effect, true}});
        }
    }
    // Emptied only after the loop, which still needs the entries to tell its own switches from
    // others.
    if (lit) unlitOmniMaterials.clear();
}

DynamicLightList* UScene::GetDynamicLightList()
{
    // Made on first request, so UpdateDynamicLights skips the selection for a scene that never
    // asked for the list. The scene keeps ownership.
    if (!dynamicLights) dynamicLights = std::make_unique<DynamicLightList>();
    return dynamicLights.get();
}

void UScene::SetAdvancedLightsForAll(bool on)
{
    const uint8_t flag = on ? 1 : 0;
    // With lighting off only the wish is stored; LightDescription reads it when the scene is lit
    // again.
    if (!lightData.enabled) {
        lightData.advancedLights = flag;
        return;
    }
    // Repeating the current setting must not reach the materials: it would switch on again what
    // SwitchOmniLightsByUse turned off for empty slots.
    if (lightData.advancedLights == flag) return;
    lightData.advancedLights = flag;
    SetEffectsEnabledForAll({{GetLightingHandles().effects[H::kAdvancedLights], on}});
    // Shaded or not until the next frame says whether a slot holds a light.
}

// The scene keeps its own copy of the map, and null drops the one held. Materials do not change
// here: the map shows after the next ApplyLightData. The profile is stored unchecked, as
// LightDescription ignores an index out of range.
void UScene::SetLightMap(const LightMap3D* map, int profile)
{
    lightMap = map ? std::make_unique<LightMap3D>(*map) : nullptr;
    lightMapProfile = profile;
}

}  // namespace jrx
