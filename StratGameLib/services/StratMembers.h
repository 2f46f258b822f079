#pragma once
// Stand-ins for the members of the strategic game that later work builds,
// each an empty class with the operations the strategic game's construction,
// tick, per-frame update, new game and suspension call; every operation is
// noted (VyxLib/services/StandInCalls.h) so their order can be checked. The
// few flags the game reads are plain members that tests set. Each class
// names the subsystem whose work replaces it; the callers do not change.
#include "VyxLib/services/StandInCalls.h"

// Game windows (equipment window): the cached 3D unit models.
class CUnitModelCache {
public:
    void Destroy() { NoteStandInCall("unitModelCache.Destroy"); }
};
