#pragma once
// The models of the base's buildings, one look per kind of the building
// table ("Game/Configs/Strategic/Buildings/Building.txt", which names them
// in "g_modelid"): the cupola's tiered dome, the laboratories' glass roofs,
// the workshop's saw-tooth roof and crane, the hangar's vault and door, the
// quarters' storeys, the wards' red cross, the bays and training yards in
// the colour of their trade, the water tanks, the power plants' chimneys,
// the stores' barrels, ingots and crates, the dish of communication and the
// monument. Each is plain boxes in a few colours, one mesh a colour.
//
// A building of size s covers s x s cells (1,000 a side) from its first
// cell's centre, inset 50 at its edges (see BaseModels.h); it stands on
// z = 0.
#include <string>
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

inline constexpr char kBaseBuildingFolder[] = "Game/Models/Strategic/Base/Buildings/";

// The model file of the building kind `type` (the table's "type").
std::string BaseBuildingModelPath(const std::string& type);

// The parts' colour textures, written before the models.
std::vector<SContentFile> MakeBaseBuildingTextures();
std::vector<SContentFile> MakeBaseBuildingModels(CContentManagers& managers);

}  // namespace contentgen
