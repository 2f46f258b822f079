#pragma once
// The small marks of the strategic windows: each research origin's project
// mark ("Interface/Models/Research/Origin<origin>", shown by the
// laboratories' rows, the project in work and the library's technologies),
// the busy marks of the person rows by the kind of building the person
// works in ("Interface/Models/People/Busy<kind>"), the person rows' heal,
// training, upgrade and repair marks ("People/<mark>") and the library
// tree's expanded and collapsed glyphs ("Library/TreeExpanded",
// "TreeCollapsed") and the portrait of an empty place in a building
// ("Faces/EmptyPlace"). The tables and window files under content/ name these
// files.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The textures; they are written before the models are made.
std::vector<SContentFile> MakeStrategicMarkTextures();
std::vector<SContentFile> MakeStrategicMarkModels(CContentManagers& managers);

}  // namespace contentgen
