#pragma once
// Stand-in of the strategic tutorial state (game database: tutorial windows)
// until it is built: there is none, so a level-up is recorded nowhere.
#include <cstdint>

// Records `guiTime` as the moment of the last level-up in the strategic
// tutorial state, when one exists.
inline void RecordStratLevelUp(uint32_t) {}
