#pragma once
// The ground material of a field cell's floor as footsteps, landings and
// impacts use it: its code, and the entry of the database's material table
// ("Items/Configs/Material.txt") of that code, whose sounds and effects
// match the surface.
#include "TactGameLib/map/Field.h"

// The code of a cell without a known material.
inline constexpr int kNoGroundMaterialCode = 15;

// The material code of the cell's floor (bits 0..14 of `mat`) when it is
// 0..12, else kNoGroundMaterialCode; kNoGroundMaterialCode for no cell.
int GetNodeMaterialCode(const Field* cell);

// The position in the material table of the first material of the cell's
// code; -1 for no cell, code 0, no database or a code no material has.
int GetFieldMaterialIndex(const Field* cell);
