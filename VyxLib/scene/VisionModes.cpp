// The switchable-effect table, its switch lists and the material functions
// of the vision modes.
#include "VyxLib/scene/VisionModes.h"

#include <string>

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// The ids are looked up by these names, so a changed name also changes which effect a row
// switches. Worked example: the flag word of "infra", 0xAAA6, ends in binary 0110, so column 0
// holds 10 (disable in normal vision) and column 1 holds 01 (enable in infra vision), while the
// three A digits disable it in the rest. The last seven rows, the vision effects, all carry bit
// 0x2, which is how the normal list turns them off.
SSwitchableEffect gSwitchableEffects[kSwitchableEffectCount] = {
    {"diffuse", 0x5955, -1},
    {"mixColor", 0xAA55, -1},
    {"perPixelNS", 0x6995, -1},
    {"paralax", 0xAA99, -1},
    {"selfIllumination", 0xAA95, -1},
    {"lightMapRGB", 0xA955, -1},
    {"lightMap3D", 0xAA95, -1},
    {"reflection", 0xAA99, -1},
    {"basicLights", 0xAA99, -1},
    {"advancedLights", 0xAA99, -1},
    {"fog", 0xAA99, -1},
    {"damaged", 0xA995, -1},
    {"groundBlend3", 0xA955, -1},
    {"perPixelNS3", 0xAA95, -1},
    {"glittering", 0xAA99, -1},
    {"paralax3", 0xAA99, -1},
    {"infra", 0xAAA6, -1},
    {"night", 0xAA9A, -1},
    {"psiActive", 0xAA6A, -1},
    {"psiPassive", 0xAA6A, -1},
    {"emp", 0xA9AA, -1},
    {"matrix", 0x9AAA, -1},
    {"cartoon", 0x6AAA, -1},
};

// Enable and disable masks of the lists, in EEffectSwitchList order.
constexpr uint16_t kListMasks[eslCount][2] = {
    {0x1, 0x2},       {0x4, 0x8},       {0x10, 0x20}, {0x40, 0x80}, {0x100, 0x200},
    {0x1000, 0x2000}, {0x4000, 0x8000}, {0x0, 0x800}, {0x1, 0x0},
};

// Handed out by reference, so a later ResolveEffectTable changes the contents seen through
// references already held.
EffectSwitchList gLists[eslCount];

// Program-wide ids of the vision effects and their samplers.
struct SVisionIds {
    // An effect id of -1 makes VisionCopy skip the copying, so that mode then only applies its
    // switch list.
    int infra = -1, night = -1, psiActive = -1, psiPassive = -1, emp = -1, matrix = -1, cartoon = -1;
    int infraTex = -1, psiActiveTex = -1, psiPassiveTex0 = -1, psiPassiveTex1 = -1;
    int empTex[3] = {-1, -1, -1};
    int matrixTex[4] = {-1, -1, -1, -1};
} gIds;

// The vision class of a node that psi vision shows as active.
constexpr int kPsiActiveClass = 2;

// Also serves as a marker: InfraVisionMaterial makes no copy of a material that already uses this
// file.
constexpr const char* kNoise2D = "Game/Textures/Effects/Noise2D.dds";
constexpr const char* kPsiNoise = "Game/Textures/Effects/PsiNoise.dds";
constexpr const char* kEmpFiles[3] = {"Game/Textures/Effects/EmpFiltr.dds", "Game/Textures/Effects/EmpLight.dds",
                                      "Game/Textures/Effects/EmpCube.dds"};
// Row i belongs to kEmpFiles[i] and empTex[i]; its five values go to SetTextureParameter in this
// order.
constexpr bool kEmpOptions[3][5] = {
    {true, true, true, true, false}, {true, true, false, true, false}, {true, true, true, true, true}};
// The position is the sampler number: file i is bound to "matrixTex" + i, so reordering the files
// swaps the textures in the shader.
constexpr const char* kMatrixFiles[4] = {"Game/Textures/Effects/MatrixMask.dds", "Game/Textures/Effects/MatrixText.dds",
                                         "Game/Textures/Effects/MatrixGrid.dds",
                                         "Game/Textures/Effects/MatrixNois.dds"};

void ResolveVisionIds(const jrx::CProgramManager& programs)
{
    gIds.infra = programs.GetEffectId("infra");
    gIds.night = programs.GetEffectId("night");
    gIds.psiActive = programs.GetEffectId("psiActive");
    gIds.psiPassive = programs.GetEffectId("psiPassive");
    gIds.emp = programs.GetEffectId("emp");
    gIds.matrix = programs.GetEffectId("matrix");
    gIds.cartoon = programs.GetEffectId("cartoon");
    gIds.infraTex = programs.GetParameterIndex("infraTex");
    gIds.psiActiveTex = programs.GetParameterIndex("psiActiveTex");
    gIds.psiPassiveTex0 = programs.GetParameterIndex("psiPassiveTex0");
    gIds.psiPassiveTex1 = programs.GetParameterIndex("psiPassiveTex1");
    // Looks up "empTex0" to "empTex2"; the temporary string lives until the call returns, so its
    // c_str() is valid for the lookup.
    for (int i = 0; i < 3; ++i) gIds.empTex[i] = programs.GetParameterIndex(("empTex" + std::to_string(i)).c_str());
    for (int i = 0; i < 4; ++i)
        gIds.matrixTex[i] = programs.GetParameterIndex(("matrixTex" + std::to_string(i)).c_str());
}

// Looks through the used texture slots from the last to the first; with a textureCount of 0 the
// loop does not run and the answer is false.
bool HasTextureFile(const jrx::CMaterialDesc& desc, const char* file)
{
    for (int slot = desc.textureCount - 1; slot >= 0; --slot)
        if (desc.Texture(slot).fileName == file) return true;
    return false;
}

}  // namespace

const SSwitchableEffect* GetSwitchableEffects() { return gSwitchableEffects; }

// Does not empty `list` first, so a caller that refills one must clear it. The ids are copied as
// they stand at the time of the call, so the table has to be resolved before.
void BuildEffectSwitchList(EffectSwitchList& list, uint16_t enableMask, uint16_t disableMask)
{
    for (const SSwitchableEffect& row : gSwitchableEffects) {
        // Example with the infra masks 0x4 and 0x8: "diffuse" (0x5955, last digit 0101) has only
        // 0x4 and is enabled, "paralax" (0xAA99, last digit 1001) has only 0x8 and is disabled. A
        // zero mask never matches, so the shadow-restore masks 0x1 and 0x0 can only enable, and
        // rows without bit 0x1 are left out.
        const bool enable = (row.flags & enableMask) != 0, disable = (row.flags & disableMask) != 0;
        if (enable != disable) list.emplace_back(row.id, enable);
    }
}

void ResolveEffectTable(const jrx::CProgramManager& programs)
{
    // The ids must be in place before the lists are built, because the lists hold copies of them
    // and not references to the rows.
    for (SSwitchableEffect& row : gSwitchableEffects) row.id = programs.GetEffectId(row.name);
    for (int i = 0; i < eslCount; ++i) {
        // Without the clear, a second resolve would append every pair again behind the old ones.
        gLists[i].clear();
        BuildEffectSwitchList(gLists[i], kListMasks[i][0], kListMasks[i][1]);
    }
    ResolveVisionIds(programs);
}

const EffectSwitchList& GetEffectSwitchList(EEffectSwitchList list) { return gLists[list]; }

// The common pattern: a material that lacks `effect` (disabled counts) is
// replaced by a registered copy with it enabled and `fill` applied; `fill`
// answers false to keep the material after all. Then the list.
template <class Fill>
int VyxUScene::VisionCopy(int material, int effect, int list, bool normalise, Fill fill)
{
    if (material < 0 || !materials) return material;
    int result = material;
    // A copy made earlier still carries the effect after another mode has disabled it, so coming
    // back to the mode finds it here and only flips switches instead of registering another copy.
    if (effect >= 0 && !materials->HasEffect(material, effect, false)) {
        jrx::CMaterialDesc desc(textures, programs);
        // When the description cannot be read, the fill declines or the registration fails,
        // `result` stays the original id and the caller goes on drawing that material.
        if (materials->GetMaterialDesc(desc, material)) {
            desc.AddEffect(effect, false);
            if (fill(desc)) {
                if (normalise) desc.Normalize();
                const int copy = materials->AddMaterial(desc);
                if (copy >= 0) result = copy;
            }
        }
    }
    // Runs on every path past the first check, with or without a copy. When a copy was made, only
    // the copy is switched and the source material keeps its state.
    materials->SetEffectsEnabled(result, GetEffectSwitchList(EEffectSwitchList(list)));
    return result;
}

// Needs no copy: the list enables the sixteen ordinary effects and disables the vision ones in
// place, so a copy made for a vision mode goes on being used and looks normal again.
int VyxUScene::NormalVisionMaterial(int material)
{
    if (material >= 0 && materials) materials->SetEffectsEnabled(material, GetEffectSwitchList(eslNormal));
    return material;
}

int VyxUScene::InfraVisionMaterial(int material)
{
    return VisionCopy(material, gIds.infra, eslInfra, true, [this](jrx::CMaterialDesc& desc) {
        // Answering false drops the description, so the material stays without the infra effect
        // but still gets the infra switch list.
        if (HasTextureFile(desc, kNoise2D)) return false;
        if (texAnims) desc.SetTextureParameter(*texAnims, gIds.infraTex, kNoise2D, true, true, false, false, true);
        return true;
    });
}

int VyxUScene::NightVisionMaterial(int material)
{
    return VisionCopy(material, gIds.night, eslNight, true, [](jrx::CMaterialDesc&) { return true; });
}

int VyxUScene::PsiVisionMaterial(int material, jrx::SceneNode* node)
{
    // Read only: a node without a game record is passive, and remapping
    // neither gives every leaf a record nor drops other user data.
    const bool active = node && node->GetUserDataSize() == kNodeGameDataSize &&
                        reinterpret_cast<const SNodeGameData*>(node->GetUserData())->visionClass == kPsiActiveClass;
    // The node decides which effect the copy receives, not which list is applied: "psiActive" and
    // "psiPassive" share the flag word 0xAA6A, whose bit 0x40 enables both ids in the psi list.
    return VisionCopy(
        material, active ? gIds.psiActive : gIds.psiPassive, eslPsi, true, [this, active](jrx::CMaterialDesc& desc) {
            // Without the texture-animation manager the copy is still registered with its psi
            // effect, only with no textures set here.
            if (!texAnims) return true;
            if (active) {
                desc.SetTextureParameter(*texAnims, gIds.psiActiveTex, kPsiGradientTexture, true, true, false, true,
                                         false);
            } else {
                desc.SetTextureParameter(*texAnims, gIds.psiPassiveTex0, kPsiNoise, true, true, true, true, false);
                desc.SetTextureParameter(*texAnims, gIds.psiPassiveTex1, kPsiGradientTexture, true, true, false, true,
                                         false);
            }
            return true;
        });
}

int VyxUScene::EmpVisionMaterial(int material)
{
    return VisionCopy(material, gIds.emp, eslEmp, true, [this](jrx::CMaterialDesc& desc) {
        // The manager is tested in the loop condition, so when it is null no texture is set and
        // the effect is still added.
        for (int i = 0; i < 3 && texAnims; ++i) {
            const bool* o = kEmpOptions[i];
            desc.SetTextureParameter(*texAnims, gIds.empTex[i], kEmpFiles[i], o[0], o[1], o[2], o[3], o[4]);
        }
        return true;
    });
}

int VyxUScene::MatrixVisionMaterial(int material)
{
    // Unlike the infra, night, psi and EMP copies, this one and the cartoon copy are registered
    // without Normalize.
    return VisionCopy(material, gIds.matrix, eslMatrix, false, [this](jrx::CMaterialDesc& desc) {
        for (int i = 0; i < 4 && texAnims; ++i)
            desc.SetTextureParameter(*texAnims, gIds.matrixTex[i], kMatrixFiles[i], true, true, true, true, true);
        return true;
    });
}

int VyxUScene::CartoonVisionMaterial(int material)
{
    return VisionCopy(material, gIds.cartoon, eslCartoon, false, [](jrx::CMaterialDesc&) { return true; });
}

// The returned function holds a plain pointer to this scene and must not be called after the scene
// is gone. Mode numbers are not the columns of the flag word: modes 3 to 6 use columns 1 to 4, and
// modes 7 and 8 use columns 6 and 7, since column 5 is the shadow render.
MaterialFunction VyxUScene::GetVisionMaterialFunction(int mode)
{
    switch (mode) {
    case 3: return [this](int m, jrx::SceneNode*) { return InfraVisionMaterial(m); };
    case 4: return [this](int m, jrx::SceneNode*) { return NightVisionMaterial(m); };
    // The only mode whose choice depends on the leaf; the other functions ignore the node.
    case 5: return [this](int m, jrx::SceneNode* node) { return PsiVisionMaterial(m, node); };
    case 6: return [this](int m, jrx::SceneNode*) { return EmpVisionMaterial(m); };
    case 7: return [this](int m, jrx::SceneNode*) { return MatrixVisionMaterial(m); };
    case 8: return [this](int m, jrx::SceneNode*) { return CartoonVisionMaterial(m); };
    default: return [this](int m, jrx::SceneNode*) { return NormalVisionMaterial(m); };
    }
}
