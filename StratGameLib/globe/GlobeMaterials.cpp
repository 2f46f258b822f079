/*
 * Describes the globe's materials and registers them with the scene's material manager, handing
 * out integer ids. Each creating function passes its textures to one shared routine, which turns
 * effect and parameter names into program manager indices, adds the description and takes a
 * reference on the new id. That reference belongs to the caller and goes back through
 * ReleaseMaterial. Nothing is cached here, so creating the same material twice registers it twice.
 */
#include "StratGameLib/globe/GlobeMaterials.h"

#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace globe_materials {
namespace {

// A sampler of a material: its parameter, file and the five texture options.
struct STextureParameter {
    const char* parameter;
    const char* file;
    bool wrapU, wrapV, wrapW, dontScale, mipmaps;
};

// Ribbons blend over the globe and are seen from both sides.
struct SRibbonLook {
    bool ribbon = false;
};

// A negative result comes from a missing material manager or from AddMaterial itself; unresolved
// names never stop the registration.
int Register(const char* name, const char* effect, const STextureParameter* textures, int textureCount,
             SRibbonLook look = {}, const char* colourParameter = nullptr, const jrx::SVec4* colour = nullptr)
{
    const jrx::SSceneServices services = jrx::GetSceneServices();
    jrx::CMaterialManager* materials = services.materials;
    if (!materials) return -1;
    jrx::CProgramManager* programs = materials->GetProgramManager();
    jrx::CMaterialDesc desc(materials->GetTextureManager(), programs);
    desc.name = name ? name : "";
    if (look.ribbon) {
        desc.blendMode = 1;
        desc.twoSided = 1;
    }
    const int effectId = programs ? programs->GetEffectId(effect) : -1;
    if (effectId >= 0) desc.AddEffect(effectId, false);
    for (int i = 0; i < textureCount; ++i) {
        const STextureParameter& t = textures[i];
        const int parameter = programs ? programs->GetParameterIndex(t.parameter) : -1;
        if (parameter >= 0 && materials->GetTexAnimManager())
            desc.SetTextureParameter(*materials->GetTexAnimManager(), parameter, t.file, t.wrapU, t.wrapV, t.wrapW,
                                     t.dontScale, t.mipmaps);
    }
    // Unlike the textures, whose parameters are only looked up, the colour parameter is registered
    // here with a full declaration, one four-float value, before it is set.
    if (colourParameter && colour && programs) {
        jrx::SParameterDecl declaration;
        declaration.name = colourParameter;
        declaration.semantic = jrx::psValue;
        declaration.type = jrx::ptFloatVec4;
        declaration.count = 1;
        const int parameter = programs->RegisterParameter(declaration);
        const float value[4] = {colour->x, colour->y, colour->z, colour->w};
        if (parameter >= 0) desc.SetParameter(parameter, value);
    }
    const int id = materials->AddMaterial(desc);
    // Taken only for a valid id; this is the reference that ReleaseMaterial later drops.
    if (id >= 0) materials->AddRefMaterial(id);
    return id;
}

}  // namespace

int CreateVeskarMaterial(bool terraformed)
{
    // Picks the same entry of both colour sets: true gives index 1, hence VeskarB1 and VeskarB2,
    // while the other four textures stay the same.
    const int set = terraformed ? 1 : 0;
    const STextureParameter textures[] = {
        {"sfxVeskarTex0", kColourSet1[set], true, false, false, false, false},
        {"sfxVeskarTex1", kNormalTexture, true, false, false, false, true},
        {"sfxVeskarTex2", kHeightTexture, true, false, false, false, false},
        {"sfxVeskarTex3", kGradTexture, false, false, false, false, true},
        {"sfxVeskarTex4", kDetailTexture, true, true, false, false, true},
        {"sfxVeskarTex5", kColourSet2[set], true, false, false, false, false},
    };
    // The count has to match the table above, since Register reads that many entries through a
    // bare pointer.
    return Register("veskarMaterial", "sfxVeskar", textures, 6);
}

int CreateVeskarLowMaterial() { return Register("veskarMaterialLow", "sfxVeskarLow", nullptr, 0); }

int CreateBorderMaterial(const jrx::SVec4& colour)
{
    const STextureParameter fibres = {"sfxBorderTex", kFibresTexture, true, true, false, false, true};
    // {true} selects the ribbon look, blend mode 1 and two-sided; the null name is registered as
    // an empty string.
    return Register(nullptr, "sfxBorder", &fibres, 1, {true}, "sfxBorderColor", &colour);
}

int CreateAqueductMaterial()
{
    const STextureParameter detail = {"sfxAqueductTex", kDetailTexture, true, true, false, false, true};
    return Register(nullptr, "sfxAqueduct", &detail, 1, {true});
}

void ReleaseMaterial(int material)
{
    jrx::CMaterialManager* materials = jrx::GetSceneServices().materials;
    // The test for -1 lets callers pass on the result of a failed creation unchecked.
    if (materials && material >= 0) materials->ReleaseMaterial(material, false);
}

void AddMaterialReference(int material)
{
    jrx::CMaterialManager* materials = jrx::GetSceneServices().materials;
    if (materials && material >= 0) materials->AddRefMaterial(material);
}

}  // namespace globe_materials
