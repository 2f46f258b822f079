#pragma once
// The battle maps of the missions the strategic game creates, each a short
// description (MissionMap.h): the outskirts of the main base (the clean-up),
// the base's compound (its defence), the ferals' camp (an attack), the
// Veskarans' outpost (a capture), the ferals' pens (a rescue) and the
// aqueduct's pumping station (the robots' attack on it), which ships as a
// scene configuration. A further map is one more description here.
#include <vector>

#include "MissionMap.h"

namespace contentgen {

const std::vector<SMapDescription>& MissionMaps();

}  // namespace contentgen
