// The twenty shared materials of the 3D interface (the tactical markers):
// ten colour slots, each with a variant that can show the over-effect
// (index s) and a plain one (index s + 10).
#include <utility>
#include <vector>

#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/scene/SceneColourSet.h"
#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace {

constexpr const char* kGui3dTexture = "Game/Textures/3DInterface/Tactical/Gui3D.dds";
// Slots below this take the bright colours of the constant table.
constexpr int kTableSlots = 7;
// The slots from here on take fixed scene colours: 7 is red, 8 and 9 are grey.
constexpr int kRedSlot = 7;
constexpr int kDefaultSlot = 8;

// Program-wide, resolved when a scene first makes its materials.
struct SGui3dEffects {
    // -1 stands for an effect that is not resolved or not known to the programs; AddKnownEffect
    // skips such ids.
    int localMatrix = -1, basic = -1, hilight = -1, over = -1;
    // The vision effects, present but disabled so the vision modes can
    // switch them like those of any other material.
    std::vector<int> vision;
    std::vector<int> visionSamplers;
    int basicTex = -1, basicCol = -1, hilightCol = -1, hilightTimer = -1;
} gEffects;

// Runs again whenever a scene makes its materials anew. The two lists are emptied first, or a
// second run would append the same ids again.
void ResolveEffects(const jrx::CProgramManager& programs)
{
    gEffects.localMatrix = programs.GetEffectId("localMatrix");
    gEffects.basic = programs.GetEffectId("gui3dBasic");
    gEffects.hilight = programs.GetEffectId("gui3dHilight");
    gEffects.over = programs.GetEffectId("gui3dOver");
    gEffects.vision.clear();
    for (const char* name : {"infra", "night", "psiPassive", "emp"})
        gEffects.vision.push_back(programs.GetEffectId(name));
    gEffects.visionSamplers.clear();
    for (const char* name : {"infraTex", "psiPassiveTex0", "psiPassiveTex1", "empTex0", "empTex1", "empTex2"})
        gEffects.visionSamplers.push_back(programs.GetParameterIndex(name));
    gEffects.basicTex = programs.GetParameterIndex("gui3dBasicTex");
    gEffects.basicCol = programs.GetParameterIndex("gui3dBasicCol");
    gEffects.hilightCol = programs.GetParameterIndex("gui3dHilightCol");
    gEffects.hilightTimer = programs.GetParameterIndex("gui3dHilightTimer");
}

// Effects the program lists lack stay out of the description.
void AddKnownEffect(jrx::CMaterialDesc& desc, int effect, bool disabled)
{
    if (effect >= 0) desc.AddEffect(effect, disabled);
}

// A slot beyond the end of the table falls back to its first colour: with five colours, slot 6
// takes colour 0. Without a table or with an empty one the missing colour is used. The alpha is
// 0.9 in each case.
jrx::SVec4 TableColour(int slot)
{
    const CConstantList* constants = GetConstants();
    if (!constants || constants->colours.empty()) {
        const jrx::SVec3 c = CConstantList::kMissingColour;
        return {c.x, c.y, c.z, 0.9f};
    }
    const size_t index = size_t(slot) < constants->colours.size() ? size_t(slot) : 0;
    const jrx::SVec3& c = constants->colours[index].bright;
    return {c.x, c.y, c.z, 0.9f};
}

// -1 means the default slot; -1 is also the answer outside -1 to 9.
int SlotOf(int slot)
{
    if (slot == -1) return kDefaultSlot;
    return slot >= 0 && slot < VyxUScene::kGui3dSlots ? slot : -1;
}

}  // namespace

// Sets the colours that MakeGui3dMaterial reads, so it has to run before it. The highlight states
// go back to 0 because new materials start with the highlight effect disabled.
void VyxUScene::FillGui3dColours()
{
    const CSceneColourSet& set = GetSceneColourSet();
    for (int s = 0; s < kGui3dSlots; ++s) {
        if (s < kTableSlots) {
            gui3d.basicColours[s] = TableColour(s);
            gui3d.highlightColours[s] = {1.0f, 1.0f, 1.0f, 0.8f};
        } else {
            const jrx::SVec4& fixed = s == kRedSlot ? set.red : set.grey;
            gui3d.basicColours[s] = {fixed.x, fixed.y, fixed.z, 0.9f};
            gui3d.highlightColours[s] = {1.0f, 1.0f, 1.0f, 1.0f};
        }
        gui3d.highlightStates[s] = 0;
    }
}

// Describes one material for a slot and answers its id, or a negative number on failure. The over
// and highlight effects are added disabled, ready for SetGui3dHighlight to switch them.
int VyxUScene::MakeGui3dMaterial(int slot)
{
    jrx::CMaterialDesc desc(textures, programs);
    desc.Reset(textures);
    desc.name = "gui3dMat";
    AddKnownEffect(desc, gEffects.localMatrix, false);
    AddKnownEffect(desc, gEffects.basic, false);
    AddKnownEffect(desc, gEffects.over, true);
    AddKnownEffect(desc, gEffects.hilight, true);
    for (const int effect : gEffects.vision) AddKnownEffect(desc, effect, true);
    // All vision samplers are given the same value, 0.
    const int unit = 0;
    for (const int sampler : gEffects.visionSamplers) desc.SetParameter(sampler, &unit);
    if (texAnims && gEffects.basicTex >= 0)
        desc.SetTextureParameter(*texAnims, gEffects.basicTex, kGui3dTexture, false, false, false, true, true);
    desc.SetParameter(gEffects.basicCol, &gui3d.basicColours[slot]);
    desc.SetParameter(gEffects.hilightCol, &gui3d.highlightColours[slot]);
    const float timer = 0.0f;
    desc.SetParameter(gEffects.hilightTimer, &timer);
    desc.Normalize();
    // Materials s and s + 10 have equal descriptions at this point, and so have slots 8 and 9.
    // They must still remain separate materials, because SetGui3dHighlight switches them
    // independently.
    desc.unique = true;
    const int id = materials->AddMaterial(desc);
    // This reference is the one ReleaseGui3dMaterials gives back.
    if (id >= 0) materials->AddRefMaterial(id);
    return id;
}

// Does its work once until the materials are released. Without a material or program manager it
// does nothing and leaves the flag unset, so a later call tries again.
void VyxUScene::CreateGui3dMaterials()
{
    if (gui3dCreated || !materials || !programs) return;
    ResolveEffects(*programs);
    FillGui3dColours();
    // The remainder gives both halves the same slots: index 7 and index 17 are both made for slot
    // 7.
    for (int i = 0; i < 2 * kGui3dSlots; ++i) gui3d.materials[i] = MakeGui3dMaterial(i % kGui3dSlots);
    gui3dCreated = true;
}

// The slot is checked first, so a wrong one answers -1 without making materials. Slot 3 with the
// over-effect gives entry 3; slot -1 without it gives entry 18, the plain variant of default slot
// 8.
int VyxUScene::GetGui3dMaterial(int slot, bool withOver)
{
    const int s = SlotOf(slot);
    if (s < 0) return -1;
    CreateGui3dMaterials();
    return gui3d.materials[withOver ? s : s + kGui3dSlots];
}

// The highlight goes to both variants of the slot, but the over-effect only to the first; the
// plain one has it switched off every time. Materials are not made here, and making them later
// resets the state recorded below, so get the material first.
int VyxUScene::SetGui3dHighlight(int slot, bool highlight, bool over)
{
    const int s = SlotOf(slot);
    if (s < 0) return -1;
    if (materials) {
        materials->SetEffectsEnabled(gui3d.materials[s], {{gEffects.hilight, highlight}, {gEffects.over, over}});
        materials->SetEffectsEnabled(gui3d.materials[s + kGui3dSlots],
                                     {{gEffects.hilight, highlight}, {gEffects.over, false}});
    }
    gui3d.highlightStates[s] = highlight ? 1 : 0;
    return 0;
}

bool VyxUScene::GetGui3dHighlightState(int slot) const
{
    const int s = SlotOf(slot);
    return s >= 0 && gui3d.highlightStates[s] != 0;
}

// Ids are set to -1 and the flag is cleared, so a second call does nothing and the next
// GetGui3dMaterial makes a new set.
void VyxUScene::ReleaseGui3dMaterials()
{
    if (!gui3dCreated) return;
    for (int& id : gui3d.materials) {
        if (id >= 0) materials->ReleaseMaterial(id, false);
        id = -1;
    }
    gui3dCreated = false;
}
