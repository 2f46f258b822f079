// The materials of the post-processing chains and the vision frames: each
// a unique material of one screen effect reading render targets and
// effect textures, made once per scene in the order of EPostMaterial.
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/VisionModes.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace {

using T = CSceneRenderTargets;

// A sampler fed by a render target, or by a file with its five load
// options (U wrap, V wrap, W wrap, don't scale, mipmaps).
struct STextureSource {
    // Null marks an unused slot; MakePostMaterial stops at the first one, so the used slots must
    // stand together at the front.
    const char* parameter = nullptr;
    int target = -1;  // -1: the file
    const char* file = nullptr;
    // Read only when a file is the source; the order must match the arguments File takes, because
    // MakePostMaterial passes them on by index.
    bool options[5] = {};
};

// One four-component constant of an effect. An entry with a null parameter is skipped on its own,
// so unlike textures a gap would not end the list.
struct SValue {
    const char* parameter = nullptr;
    float value[4] = {};
};

// One table row. Slots an initializer leaves out take their default values, whose null parameter
// means unused, and blendMode stays 0 unless the row sets it, as ipHaloBlend does.
struct SPostMaterialDesc {
    const char* name;
    const char* effect;
    STextureSource textures[6];
    SValue values[3];
    int blendMode = 0;
};

constexpr const char* kGammaMap = "Game/Textures/Effects/GammaMap.dds";
constexpr const char* kInfraGradient = "Game/Textures/Effects/InfraGradient.dds";
constexpr const char* kScanlines = "Game/Textures/Effects/ScanlinesEffect.dds";
constexpr const char* kHazeMap = "Game/Textures/Effects/HazeMap.dds";
constexpr const char* kNightGradient = "Game/Textures/Effects/NightGradient.dds";
constexpr const char* kPsiStars = "Game/Textures/Effects/PsiStars.dds";

// The target id must be 0 or more, since MakePostMaterial reads a negative one as a file source.
STextureSource Target(const char* parameter, int target) { return {parameter, target, nullptr, {}}; }

STextureSource File(const char* parameter, const char* file, bool u, bool v, bool w, bool dontScale, bool mipmaps)
{
    return {parameter, -1, file, {u, v, w, dontScale, mipmaps}};
}

SValue Value(const char* parameter, float x, float y = 0.0f, float z = 0.0f, float w = 0.0f)
{
    return {parameter, {x, y, z, w}};
}

// Both eyes and both colour sets read the same scene image from kA; apart from the name, the rows
// differ only in the three mask vectors.
SPostMaterialDesc Stereo(const char* name, SValue r, SValue g, SValue b)
{
    return {name, "ipPPSVA", {Target("ipPPSVATex", T::kA)}, {r, g, b}};
}

// The two compose rows differ in name and adapted target alone. RenderSmartGammaFrame picks the
// one reading the target its adaptation step has just written: with gPingPong false, pmF0A writes
// kG0B and pmComposeB reads kG0B.
SPostMaterialDesc Compose(const char* name, int adapted)
{
    return {
        name,
        "ipSG2Compose",
        {Target("ipSG2ComposeTex0", T::kA), Target("ipSG2ComposeTex1", T::kB), Target("ipSG2ComposeTex2", adapted),
         Target("ipSG2ComposeTex3", T::kGLocal), File("ipSG2ComposeTex4", kGammaMap, false, false, false, true, false)},
        {}};
}

SPostMaterialDesc OneTarget(const char* name, const char* effect, const char* parameter, int target)
{
    return {name, effect, {Target(parameter, target)}, {}};
}

// The description of material `which` of EPostMaterial.
const SPostMaterialDesc& PostMaterialDesc(int which)
{
    // Built on the first call. A row is found by its position, not its name: ipPPSVAR and ipPPSVAL
    // each occur twice with different masks, so a new row must go in at the place its
    // EPostMaterial value has.
    static const SPostMaterialDesc table[] = {
        OneTarget("ipTest", "ipTest", "ipTestTex0", T::kA),
        Stereo("ipPPSVAR", Value("ipPPSVAColorMaskR", 0, 0, 0, 0), Value("ipPPSVAColorMaskG", 0, 0, 0, 0),
               Value("ipPPSVAColorMaskB", 0.25f, 0.25f, 0.8f, 0)),
        Stereo("ipPPSVAL", Value("ipPPSVAColorMaskR", 0.7f, 0, 0.3f, 0), Value("ipPPSVAColorMaskG", 0, 0.7f, 0.3f, 0),
               Value("ipPPSVAColorMaskB", 0, 0, 0, 0)),
        Stereo("ipPPSVAR", Value("ipPPSVAColorMaskR", 0, 0, 0, 0), Value("ipPPSVAColorMaskG", 0.3f, 0.8f, 0, 0),
               Value("ipPPSVAColorMaskB", 0.3f, 0, 0.8f, 0)),
        Stereo("ipPPSVAL", Value("ipPPSVAColorMaskR", 0.55f, 0.3f, 0.3f, 0), Value("ipPPSVAColorMaskG", 0, 0, 0, 0),
               Value("ipPPSVAColorMaskB", 0, 0, 0, 0)),
        {"ipHaloBlend", "ipHaloBlend", {Target("ipHaloBlendTex", T::kB)}, {}, jrx::CMaterialDesc::kBlendDefault},
        {"ipHaloBlurA",
         "ipBlur13",
         {Target("ipBlurTex", T::kB)},
         {Value("ipBlurPars", 0.0026035155f, 0.00034704860f, 1, 0)}},
        {"ipHaloBlurB",
         "ipBlur13",
         {Target("ipBlurTex", T::kC)},
         {Value("ipBlurPars", 0.00026035155f, -0.0034704860f, 0, 1)}},
        {"ipInfra",
         "ipInfra",
         {Target("ipInfraTex0", T::kB), File("ipInfraTex1", kInfraGradient, false, false, false, true, false),
          File("ipInfraTex2", kScanlines, true, true, true, true, false),
          File("ipInfraTex3", kHazeMap, true, true, true, false, true)},
         {Value("ipInfraTime", 0)}},
        {"ipInfraBlurH",
         "ipInfraBlur",
         {Target("ipInfraBlurTex", T::kB)},
         {Value("ipInfraBlurParams", 0.001953125f, 0.001953125f, 1, 0)}},
        {"ipInfraBlurV",
         "ipInfraBlur",
         {Target("ipInfraBlurTex", T::kC)},
         {Value("ipInfraBlurParams", 0.001953125f, -0.001953125f, 1, 0)}},
        {"ipNight",
         "ipNight",
         {Target("ipNightTex0", T::kC), File("ipNightTex1", kNightGradient, false, false, false, true, false),
          File("ipNightTex2", kScanlines, true, true, true, true, false)},
         {Value("ipNightTime", 0)}},
        OneTarget("ipNightSeparation", "ipNightSeparation", "ipNightSeparationTex", T::kB),
        {"ipNightBlurH",
         "ipNightBlur",
         {Target("ipNightBlurTex", T::kC)},
         {Value("ipNightBlurParams", 0.001953125f, 0.0025390624f, 1, 0)}},
        {"ipNightBlurV",
         "ipNightBlur",
         {Target("ipNightBlurTex", T::kB)},
         {Value("ipNightBlurParams", 0.001953125f, -0.0025390624f, 1, 0)}},
        {"ipPsi",
         "ipPsi",
         {Target("ipPsiTex0", T::kB), File("ipPsiTex1", kPsiGradientTexture, false, false, false, true, false),
          File("ipPsiTex2", kScanlines, true, true, true, true, false),
          File("ipPsiTex3", kHazeMap, true, true, true, true, false),
          File("ipPsiTex4", kPsiStars, true, true, true, true, false), Target("ipPsiTex5", T::kA)},
         {Value("ipPsiTime", 0)}},
        {"ipPsiBlur",
         "ipPsiBlur",
         {Target("ipPsiBlurTex", T::kA)},
         {Value("ipPsiBlurParams", 0.001953125f, 0.0025390624f, 1, 0)}},
        {"ipPsiBlur2",
         "ipPsiBlur2",
         {Target("ipPsiBlur2Tex0", T::kC), Target("ipPsiBlur2Tex1", T::kD)},
         {Value("ipPsiBlurParams", 0.001953125f, -0.0025390624f, 1, 0)}},
        OneTarget("ipPsiStore", "ipPsiStore", "ipPsiStoreTex", T::kB),
        {"ipEmp",
         "ipEmp",
         {Target("ipEmpTex0", T::kA), Target("ipEmpTex1", T::kD),
          File("ipEmpTex2", kScanlines, true, true, true, true, false),
          File("ipEmpTex3", kHazeMap, true, true, true, true, false)},
         {Value("ipEmpTime", 0)}},
        {"ipEmpSeparation",
         "ipEmpSeparation",
         {Target("ipEmpSeparationTex0", T::kA)},
         {Value("ipEmpSeparationParams", 0.001953125f, 0.0025390624f, 0, 0)}},
        {"ipEmpBlur1",
         "ipEmpBlur1",
         {Target("ipEmpBlurTex", T::kD)},
         {Value("ipEmpBlurParams", 0.009765625f, 0.0126953125f, 0, 0)}},
        {"ipEmpBlur2",
         "ipEmpBlur2",
         {Target("ipEmpBlurTex", T::kC)},
         {Value("ipEmpBlurParams", 0.009765625f, 0.0126953125f, 0.001953125f, 0.001953125f)}},
        Compose("ipSG2ComposeA", T::kG0A),
        Compose("ipSG2ComposeB", T::kG0B),
        OneTarget("ipSG2Separation", "ipSG2Separation", "ipSG2SeparationTex", T::kA),
        OneTarget("ipSG2F3", "ipSG2F3", "ipSG2F3Tex", T::kB),
        OneTarget("ipSG2F2", "ipSG2F2", "ipSG2F2Tex", T::kG3),
        OneTarget("ipSG2FLocal", "ipSG2FLocal", "ipSG2FLocalTex", T::kG3),
        OneTarget("ipSG2F1", "ipSG2F1", "ipSG2F1Tex", T::kG2),
        OneTarget("ipSG2F0", "ipSG2F0", "ipSG2F0Tex", T::kG1),
        {"ipSG2F0A", "ipSG2F0AB", {Target("ipSG2F0ABTex0", T::kG0A), Target("ipSG2F0ABTex1", T::kG0X)}, {}},
        {"ipSG2F0B", "ipSG2F0AB", {Target("ipSG2F0ABTex0", T::kG0B), Target("ipSG2F0ABTex1", T::kG0X)}, {}},
        {"ipSG2BlurH",
         "ipBlur",
         {Target("ipBlurTex", T::kB)},
         {Value("ipBlurPars", 0.0029296875f, 0.0012695312f, 1, 0)}},
        {"ipSG2BlurV",
         "ipBlur",
         {Target("ipBlurTex", T::kC)},
         {Value("ipBlurPars", 0.0009765625f, -0.0038085936f, 0, 1)}},
    };
    // Catches a row added or dropped without the enum following, but not two rows in swapped
    // places, which leave the count equal.
    static_assert(sizeof(table) / sizeof(table[0]) == VyxUScene::pmCount, "one description per material");
    return table[which];
}

}  // namespace

// Turns one table row into a registered material: names are looked up as ids, the descriptor
// collects the effect, textures and values, and the manager answers the material id, negative on
// failure. Both managers are used untested, so the caller must have checked them, as
// CreatePostProcessing does.
int VyxUScene::MakePostMaterial(int which)
{
    const SPostMaterialDesc& entry = PostMaterialDesc(which);
    jrx::CMaterialDesc desc(textures, programs);
    desc.name = entry.name;
    const int effect = programs->GetEffectId(entry.effect);
    // A negative effect id leaves the material without an effect; the material is still added, so
    // its slot in postMaterials is filled as usual.
    if (effect >= 0) desc.AddEffect(effect, false);
    desc.blendMode = entry.blendMode;
    for (const STextureSource& source : entry.textures) {
        if (!source.parameter) break;
        const int parameter = programs->GetParameterIndex(source.parameter);
        if (source.target >= 0) {
            // A target with no texture at this moment is passed over and its parameter stays
            // unset. The descriptor is built once, so the render targets must exist before
            // CreatePostProcessing runs if they are to be bound.
            if (const jrx::TexAnimBasic* texture = CSceneRenderTargets::GetTexture(source.target))
                desc.AddTextureWithParameter(parameter, texture);
        } else if (texAnims) {
            const bool* o = source.options;
            desc.SetTextureParameter(*texAnims, parameter, source.file, o[0], o[1], o[2], o[3], o[4]);
        }
    }
    for (const SValue& value : entry.values)
        if (value.parameter) desc.SetParameter(programs->GetParameterIndex(value.parameter), value.value);
    desc.unique = true;
    const int id = materials->AddMaterial(desc);
    // Takes the reference that ReleasePostProcessing gives back, and only for an id that was
    // really made, since failure hands out a negative one.
    if (id >= 0) materials->AddRefMaterial(id);
    return id;
}

void VyxUScene::CreatePostProcessing()
{
    // RefreshSmartGamma calls this at each refresh with post-processing on, so a finished set
    // returns at once. Missing managers return with the flag still clear, which lets a later call
    // try again.
    if (postProcessingCreated || !materials || !programs) return;
    for (int i = 0; i < pmCount; ++i) postMaterials[i] = MakePostMaterial(i);
    haloBlendEffect = programs->GetEffectId("ipHaloBlend");
    // Parameter positions are looked up in a finished material, so the lookups here and below must
    // follow the loop that fills postMaterials.
    haloColourPosition = materials->FindEffectParameter(postMaterials[pmHaloBlend], haloBlendEffect,
                                                        programs->GetParameterIndex("ipHaloBlendColor"));
    SSmartGamma& g = smartGamma;
    g.composeEffect = programs->GetEffectId("ipSG2Compose");
    g.par0Parameter = programs->GetParameterIndex("ipSG2ComposePar0");
    g.par1Parameter = programs->GetParameterIndex("ipSG2ComposePar1");
    const int composes[2] = {postMaterials[pmComposeA], postMaterials[pmComposeB]};
    // The four positions pair two materials with two parameters: 0 is A with par0, 1 is B with
    // par0, 2 is A with par1 and 3 is B with par1. PushSmartGammaParameters walks the same order,
    // so both loops must change together.
    for (int i = 0; i < 4; ++i)
        g.positions[i] =
            materials->FindEffectParameter(composes[i % 2], g.composeEffect, i < 2 ? g.par0Parameter : g.par1Parameter);
    postProcessingCreated = true;
    ResolveEffectTable(*programs);
}

void VyxUScene::ReleasePostProcessing()
{
    if (!postProcessingCreated) return;
    for (int& id : postMaterials) {
        if (id >= 0 && materials) materials->ReleaseMaterialById(id);
        // Reset even when the manager is gone, so that PushSmartGammaParameters sees a negative id
        // and skips the material instead of addressing a released one.
        id = -1;
    }
    // A later CreatePostProcessing rebuilds everything and looks the parameter positions up again.
    postProcessingCreated = false;
}
