// The twelve base materials of the effects and the parameter sets that turn
// one into a system's own material.
#include <cstring>

#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/GameParticleSystemPool.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

constexpr int kGlOne = 1;
constexpr int kGlFuncAdd = 0x8006;
constexpr int kGlFuncReverseSubtract = 0x800B;

enum EBlend { kAdditive, kDefault, kReverseSubtract };

// Every texture goes through its sampler parameter, the two of the flash
// and shell materials too: each takes the next slot, so those two still
// fill the first two slots.
struct STextureBinding {
    const char* parameter;
    const char* file;
    // Given for the first two wrap arguments of SetTextureParameter; the third comes from
    // options[0].
    bool wrap;
    bool options[3];  // W wrap, "DONT_SCALE", mipmaps
};

// The strings are looked up in the effect programs when the base is first needed. A material with
// one texture leaves the second binding's file null, which CreateBaseMaterial skips.
struct SBaseMaterialSpec {
    const char* effect;
    const char* states;
    const char* scale;
    EBlend blend;
    STextureBinding textures[2];
};

#define FX "Game/Textures/Effects/"
// A row's position is the base number passed to MakeSystemMaterial, so rows must not be reordered
// or inserted without changing the callers. The names are written out in full because they follow
// no single pattern: compare "prtSolid1States0" with "prtLine1States", or "Txtr0" with "Tex0".
const SBaseMaterialSpec kBaseMaterials[CGameParticleSystemPool::kBaseMaterialCount] = {
    {"prtFlash1",
     "prtFlash1States",
     "prtFlash1Scale",
     kAdditive,
     {{"prtFlash1Tex0", FX "simple1.dds", false, {0, 1, 1}}, {"prtFlash1Tex1", FX "prtGrad1.dds", false, {0, 1, 0}}}},
    {"prtLine1",
     "prtLine1States",
     "prtLine1Scale",
     kAdditive,
     {{"prtLine1Txtr0", FX "LineSparks1.dds", false, {0, 1, 1}}}},
    {"prtLine1b",
     "prtLine1bStates",
     "prtLine1bScale",
     kAdditive,
     {{"prtLine1bTex0", FX "LinePsi1.dds", false, {0, 1, 1}}, {"prtLine1bTex1", FX "LinePsi2.dds", true, {0, 1, 1}}}},
    {"prtSmoke1",
     "prtSmoke1States",
     "prtSmoke1Scale",
     kDefault,
     {{"prtSmoke1Txtr0", FX "Smoke1.dds", true, {1, 1, 1}}}},
    {"prtSolid1",
     "prtSolid1States0",
     "prtSolid1Scale",
     kDefault,
     {{"prtSolid1Tex0", FX "solid3D_diff.dds", false, {0, 1, 1}},
      {"prtSolid1Tex1", FX "solid3D_norm.dds", false, {0, 1, 1}}}},
    {"prtLine2", "prtLine2States", "prtLine2Scale", kAdditive, {{"prtLine2Txtr0", FX "line.dds", true, {0, 1, 1}}}},
    {"prtSimple1",
     "prtSimple1States",
     "prtSimple1Scale",
     kAdditive,
     {{"prtSimple1Tex0", FX "simple1.dds", false, {0, 0, 1}}}},
    {"prtSmoke2",
     "prtSmoke2States",
     "prtSmoke2Scale",
     kDefault,
     {{"prtSmoke2Tex0", FX "smoke2D.dds", true, {0, 0, 1}}}},
    {"prtSmoke3", "prtSmoke3States", "prtSmoke3Scale", kDefault, {{"prtSmoke3Tex0", FX "Smoke3.dds", true, {1, 0, 1}}}},
    {"prtWarp1",
     "prtWarp1States",
     "prtWarp1Scale",
     kReverseSubtract,
     {{"prtWarp1Tex0", FX "Warp.dds", true, {0, 1, 1}}}},
    {"prtWarp2", "prtWarp2States", "prtWarp2Scale", kAdditive, {{"prtWarp2Tex0", FX "Sword.dds", true, {0, 1, 1}}}},
    {"prtPlasma1",
     "prtPlasma1States",
     "prtPlasma1Scale",
     kAdditive,
     {{"prtPlasma1Tex0", FX "Warp.dds", true, {0, 1, 1}}, {"prtPlasma1Tex1", FX "prtGrad1.dds", false, {0, 1, 0}}}},
};
#undef FX

// Sets the mode and the parameters together, since the description may hold another blend already:
// MakeSystemMaterial can put the default over an additive base, whose parameters must then go.
void ApplyBlend(jrx::CMaterialDesc& desc, EBlend blend)
{
    if (blend == kDefault) {
        desc.blendMode = 1;
        desc.blendParams.reset();
        return;
    }
    desc.blendMode = 2;
    desc.blendParams = std::make_unique<jrx::SBlendParams>();
    jrx::SBlendParams& p = *desc.blendParams;
    // With all factors one, the source is added to the background or subtracted from it: over a
    // background of 0.5, a source of 0.3 gives 0.8 when additive and 0.2 with the reverse
    // subtraction.
    p.equation = blend == kAdditive ? kGlFuncAdd : kGlFuncReverseSubtract;
    p.sourceRGB = p.destinationRGB = p.sourceAlpha = p.destinationAlpha = kGlOne;
}

}  // namespace

// Works in two rounds on the same scratch description. The first loads the textures and records
// their descriptions; the second builds the real material from that record and registers it. The
// index must be a row of kBaseMaterials, and materials must not be null.
void CGameParticleSystemPool::CreateBaseMaterial(int index)
{
    const SBaseMaterialSpec& spec = kBaseMaterials[index];
    SBaseMaterial& base = baseMaterials[size_t(index)];
    // Without programs the ids become -1 and the material is still made, only without an effect.
    base.effect = programs ? programs->GetEffectId(spec.effect) : -1;
    base.states = programs ? programs->GetParameterIndex(spec.states) : -1;
    base.scale = programs ? programs->GetParameterIndex(spec.scale) : -1;
    scratch.Reset(materials->GetTextureManager());
    for (const STextureBinding& t : spec.textures) {
        if (!t.file || !materials->GetTexAnimManager()) continue;
        const int parameter = programs ? programs->GetParameterIndex(t.parameter) : -1;
        const int slot = scratch.SetTextureParameter(*materials->GetTexAnimManager(), parameter, t.file, t.wrap, t.wrap,
                                                     t.options[0], t.options[1], t.options[2]);
        // A texture that gets no slot is left out of the record, so DescribeBaseMaterial numbers
        // the remaining ones without a gap.
        if (slot >= 0) base.textures.push_back({parameter, scratch.Texture(slot)});
    }
    DescribeBaseMaterial(index);
    base.material = materials->AddMaterial(scratch);
    // The base holds a reference of its own, apart from those of the systems made from it.
    materials->AddRefMaterial(base.material);
}

// Starts from an emptied scratch each time, so nothing a previous system changed in it carries
// over to the next.
void CGameParticleSystemPool::DescribeBaseMaterial(int index)
{
    const SBaseMaterial& base = baseMaterials[size_t(index)];
    scratch.Reset(materials->GetTextureManager());
    if (base.effect >= 0) scratch.AddEffect(base.effect, false);
    ApplyBlend(scratch, kBaseMaterials[index].blend);
    for (const SBaseTexture& texture : base.textures) {
        // The first recorded texture gets slot 0 and the second slot 1; the sampler parameter is
        // then given that slot number.
        const int slot = scratch.textureCount++;
        scratch.Texture(slot) = texture.desc;
        scratch.SetParameter(texture.parameter, &slot);
    }
}

// Reading the registered base back would copy every parameter its effect
// holds, the particle states' arrays among them, only for the system's
// registration to copy them again: the description it was made from gives
// the same material.
const CGameParticleSystemPool::SBaseMaterial& CGameParticleSystemPool::BaseMaterial(int index)
{
    // A base is created at its first use; a negative material id marks one that does not exist
    // yet.
    if (baseMaterials[size_t(index)].material < 0) CreateBaseMaterial(index);
    DescribeBaseMaterial(index);
    return baseMaterials[size_t(index)];
}

// Returns the id of the newly registered material, or -1 without a material manager. It also notes
// the effect and the states parameter in the system.
int CGameParticleSystemPool::MakeSystemMaterial(SGameParticleSystem& system, int base,
                                                std::initializer_list<SMaterialValue> values, int flags,
                                                const char* slot0File, bool defaultBlend)
{
    // Both node settings are written whether the flag is on or off, so an earlier setting does not
    // linger. They apply even when no material can be made.
    system.node->SetAdvancedLighting((flags & kLighting) != 0, true);
    system.node->SetFlag80((flags & kEffect) != 0, true);
    if (!materials) return -1;
    // Besides returning the record, this fills scratch with the base's description. All the
    // changes below go to scratch, so the registered base stays as it is.
    const SBaseMaterial& record = BaseMaterial(base);
    system.effect = record.effect;
    system.statesParameter = record.states;
    if (programs) {
        const CGameParticleManager& m = *manager;
        // The projection scale is read once, when the material is made.
        const float scale[4] = {m.GetProjectionScaleX(), m.GetProjectionScaleY(), 0, 0};
        scratch.SetParameter(record.scale, scale);
        for (const SMaterialValue& v : values) scratch.SetParameter(programs->GetParameterIndex(v.name), &v.value);
    }
    // Only the file name is replaced; the wrap and other settings of slot 0 stay those of the
    // base. A base without textures ignores the file.
    if (slot0File && scratch.textureCount > 0) scratch.Texture(0).fileName = slot0File;
    // Must follow the BaseMaterial call, which sets the base's own blend.
    if (defaultBlend) ApplyBlend(scratch, kDefault);
    scratch.unique = true;
    // A lit system's material is registered lit at once: the unlit one
    // would have no user.
    if ((flags & kLit) && scene) scene->LightDescription(scratch, scene->GetLightData(), nullptr, 0, false);
    return materials->AddMaterial(scratch);
}
