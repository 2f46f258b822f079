#include "jrxkit/core/draw/BasicMaterialManager.h"

namespace jrx {

namespace {

void ClearUnitSets(int32_t (&unitSets)[16])
{
    for (int32_t& set : unitSets) set = -1;
}

}  // namespace

void CBasicMaterialManager::DrawMeshRecord(const SOptimizedMeshRecord& record, int drawFlags, int row, intptr_t extra)
{
    DrawRecordFrom(1, record, drawFlags, row, extra);
}

void CBasicMaterialManager::DrawWithMaterial(CDrawable& drawable, int drawFlags, int materialId, intptr_t extra)
{
    DrawDrawableFrom(1, drawable, drawFlags, materialId, extra);
}

void CBasicMaterialManager::DrawRecordFrom(int mask, const SOptimizedMeshRecord& record, int drawFlags, int row,
                                           intptr_t extra)
{
    if (record.materialId == 0) return;
    int32_t unitSets[16];
    ClearUnitSets(unitSets);
    AttributeBindingList attributes;
    ApplyMaterial(record.materialId, drawFlags, mask, unitSets, attributes);
    DrawOptimizedMesh(record, row, mask, unitSets, extra, attributes);
    UnapplyMaterial(record.materialId, drawFlags);
}

void CBasicMaterialManager::DrawDrawableFrom(int mask, CDrawable& drawable, int drawFlags, int materialId,
                                             intptr_t extra)
{
    int32_t unitSets[16];
    ClearUnitSets(unitSets);
    AttributeBindingList attributes;
    if (materialId == 0) {
        drawable.Draw(drawFlags, false, mask, unitSets, attributes, extra);
        return;
    }
    ApplyMaterial(materialId, drawFlags, mask, unitSets, attributes);
    drawable.Draw(drawFlags, true, mask, unitSets, attributes, extra);
    UnapplyMaterial(materialId, drawFlags);
}

}  // namespace jrx
