#pragma once
// Stand-in of the ground material table's lookup (tactical combat, AI and
// perception, subsystem 24: GetFieldMaterialIndex), which replaces this
// header. Until that table exists a material code is its own index.
#include "TactGameLib/map/Field.h"

// The ground material index of a field cell's floor: its material code
// (bits 0..14 of `mat`) when it is 1..12; -1 for no cell, code 0 or a code
// no material has.
inline int GetFieldMaterialIndex(const Field* cell)
{
    constexpr int kLastMaterialCode = 12;
    const int code = cell ? cell->mat & ~Field::kStairsBit : 0;
    return code >= 1 && code <= kLastMaterialCode ? code : -1;
}
