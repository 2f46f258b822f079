#pragma once
// The models of the player's base and its camera, plain boxes in one colour
// each: the Veskar ground, the anchor model with a helper per platform and
// per cell, the pedestals, the cupola walls and doors with their upper
// parts, the aqueduct pipe, the default building models of sizes 1 to 4
// with their construction sites, the deploy marker and the base's sky box;
// and the base camera looking down at the base.
//
// The base lies on the plane z = 0: platform (row, column) is centred at
// ((column - 2) x 5,000, (row - 2) x 5,000), 4,000 a side; the anchor of its
// cell (x, y), 1,000 a side, is the cell's centre, the platform's centre plus
// (-1,500 + 1,000 x, -1,500 + 1,000 y). A building of size s covers s x s
// cells from its first cell.
// An unturned cupola wall closes the platform's side at x = -2,000.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The models' colour textures, written before the models.
std::vector<SContentFile> MakeBaseTextures();
// The models and the camera file.
std::vector<SContentFile> MakeBaseModels(CContentManagers& managers);

}  // namespace contentgen
