#pragma once
// The signs of the windows' small buttons, pale strokes on clear that a
// button's face shows through: the battle's camera and vision lists, the
// minimap's orientations, the log console's roll, the plan buttons (plan,
// take a step away, clear the plan) and the globe's report handles
// (a chevron towards the screen's middle). Each sign's model is as large as
// its button ("Interface/Models/Signs/<sign>.txt"). Also each faction's
// emblem for the diplomacy panels ("Interface/Models/Factions/<faction>.txt",
// 112 units square): a shield in the faction's colour with its mark. The
// window files and the faction table name these files.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The textures; they are written before the models are made.
std::vector<SContentFile> MakeButtonSignTextures();
std::vector<SContentFile> MakeButtonSignModels(CContentManagers& managers);

}  // namespace contentgen
