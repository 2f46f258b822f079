#include "TactGameLib/combat/GroundMaterialIndex.h"

#include "TactGameLib/map/GroundMaterial.h"
#include "VyxLib/database/SharedData.h"

int GetNodeMaterialCode(const Field* cell)
{
    if (!cell) return kNoGroundMaterialCode;
    const int code = cell->mat & ~Field::kStairsBit;
    return code <= groundmat::kLastCode ? code : kNoGroundMaterialCode;
}

int GetFieldMaterialIndex(const Field* cell)
{
    const int code = GetNodeMaterialCode(cell);
    const CSharedData* data = GSharedData();
    // A missing cell has no floor at all, so it has no material even when
    // the table lists one for the unknown code.
    if (!cell || code == 0 || !data) return -1;
    return data->material.FindIndexByKind(code);
}
