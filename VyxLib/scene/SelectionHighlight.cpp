/*
 * Swaps the materials under a node for variants that show a highlight or selection state.
 * SetNodeSelectionState packs both booleans and the scene services into one visit record and walks
 * the subtree; SelectionVariant edits a description of a leaf's material and registers the result.
 * The leaf gets the new id while the original material is left as it was, so other leaves using it
 * keep their look.
 */
#include "VyxLib/scene/SelectionHighlight.h"

#include <utility>

#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

enum ESelectionFlag { kHighlighted = 0x1, kSelected = 0x2 };

struct SSelectionVisit {
    jrx::SSceneServices services;
    int flags;
};

// Resolved on the first use of the highlight, program-wide.
int gHilightEffect = -1;
int gSelectedEffect = -1;
bool gResolved = false;

int SelectionVariant(const SSelectionVisit& visit, int material)
{
    if (!gResolved) {
        gHilightEffect = visit.services.programs->GetEffectId("sfxGuiHilight");
        gSelectedEffect = visit.services.programs->GetEffectId("sfxGuiSelected");
        // Set even when an id came back negative, so a missing effect is looked up once and then
        // skipped by the loop below.
        gResolved = true;
    }
    jrx::CMaterialDesc desc(visit.services.materials->GetTextureManager(), visit.services.programs);
    if (!visit.services.materials->GetMaterialDesc(desc, material)) return material;
    // Enabled wins when both lists hold an effect: the old state goes first.
    for (const auto& [effect, on] : {std::pair{gHilightEffect, (visit.flags & kHighlighted) != 0},
                                     std::pair{gSelectedEffect, (visit.flags & kSelected) != 0}}) {
        if (effect < 0) continue;
        desc.RemoveEffect(effect, true);
        desc.AddEffect(effect, !on);
    }
    desc.Normalize();
    const int variant = visit.services.materials->AddMaterial(desc);
    // A failed registration gives back the old id, and the caller then leaves the leaf alone.
    return variant < 0 ? material : variant;
}

}  // namespace

void SetNodeSelectionState(jrx::SceneNode* node, bool highlighted, bool selected)
{
    SSelectionVisit visit{jrx::GetSceneServices(), (highlighted ? kHighlighted : 0) | (selected ? kSelected : 0)};
    if (!node || !visit.services.materials || !visit.services.programs) return;
    node->Visit(&visit, [](void* context, jrx::SceneNode* visited) {
        // The whole mask must match before the cast: with kFullLeaf as 0xa, a kind of 0x8 leaves
        // 0x8 and is passed over.
        if ((visited->GetKind() & jrx::SceneNode::kFullLeaf) != jrx::SceneNode::kFullLeaf) return true;
        auto* leaf = static_cast<jrx::SceneDummyModelLeaf*>(visited);
        if (leaf->GetMaterial() < 1) return true;
        const int variant = SelectionVariant(*static_cast<SSelectionVisit*>(context), leaf->GetMaterial());
        if (variant != leaf->GetMaterial()) leaf->SetMaterial(variant, false);
        return true;
    });
}
