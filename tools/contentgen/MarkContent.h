#pragma once
// The globe's mark models, plain boxes in one colour each, standing on the
// plane z = 0 (the globe's surface under a mark) with z outwards, about one
// to two units across on the globe of radius 100: the stations' deploy,
// basic and upgraded marks, the geo-sonde's, the player's main base, the
// flags and bases of the sides and the ferals' gate (the named graphics of
// "Game/Configs/PGraphic.txt" name these files), the vehicles' marks and
// the three border point markers.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The models' colour textures, written before the models.
std::vector<SContentFile> MakeMarkTextures();
std::vector<SContentFile> MakeMarkModels(CContentManagers& managers);

// The folder of the named graphics' marks: "<folder><graphic name>.txt".
inline constexpr char kMarkFolder[] = "Game/Models/Geosphere/Marks/";

}  // namespace contentgen
