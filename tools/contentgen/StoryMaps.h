#pragma once
// The battle maps of the story's missions, each a short description
// (MissionMap.h): the excavated gate at Dunmoor and the far side of the
// main gate, the cave on the first moon and the deep cave on the second
// (which ships as a scene configuration), and the ferals' main base, the
// largest of the maps. A further map is one more description here.
#include <vector>

#include "MissionMap.h"

namespace contentgen {

const std::vector<SMapDescription>& StoryMaps();

}  // namespace contentgen
