/*
 * Brackets a draw call between ApplyMaterial and UnapplyMaterial, both supplied by a derived
 * class. Each draw starts with its own array mask, unit sets and attribute list; the apply fills
 * them in and the draw then reads them, so the order cannot change.
 */
#include "jrxkit/core/draw/BasicMaterialManager.h"

#include "jrxkit/core/scene/OptimizedMesh.h"

namespace jrx {

namespace {

// The start value is -1 because 0 already names a texture-coordinate set.
void ClearUnitSets(int32_t (&unitSets)[16])
{
    for (int32_t& set : unitSets) set = -1;
}

}  // namespace

void CBasicMaterialManager::DrawMeshRecord(const SOptimizedMesh& record, int drawFlags, int listIndex, intptr_t)
{
    if (record.materialId == 0) return;
    int32_t unitSets[16];
    ClearUnitSets(unitSets);
    AttributeBindingList attributes;
    int mask = RecordArrayMask(record.materialId);
    ApplyMaterial(record.materialId, drawFlags, mask, unitSets, attributes);
    DrawMeshRanges(record, listIndex, mask, unitSets, nullptr, attributes);
    UnapplyMaterial(record.materialId, drawFlags);
}

int CBasicMaterialManager::RecordArrayMask(int) const { return 1; }

void CBasicMaterialManager::DrawWithMaterial(CDrawable& drawable, int drawFlags, int materialId, intptr_t extra)
{
    DrawDrawableFrom(1, drawable, drawFlags, materialId, extra);
}

void CBasicMaterialManager::DrawDrawableFrom(int mask, CDrawable& drawable, int drawFlags, int materialId,
                                             intptr_t extra)
{
    int32_t unitSets[16];
    ClearUnitSets(unitSets);
    AttributeBindingList attributes;
    // Without a material the unit sets stay at -1, and nothing was applied, so nothing is
    // unapplied.
    if (materialId == 0) {
        drawable.Draw(drawFlags, false, mask, unitSets, attributes, extra);
        return;
    }
    ApplyMaterial(materialId, drawFlags, mask, unitSets, attributes);
    drawable.Draw(drawFlags, true, mask, unitSets, attributes, extra);
    // Takes the same flags as the apply, since they decide which state has to be restored.
    UnapplyMaterial(materialId, drawFlags);
}

}  // namespace jrx
