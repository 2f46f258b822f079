#pragma once
// The database the tactical benchmarks run on: the unit tests' units, the
// item world and the rows a test battle needs, with the stand-ins' call
// recording off so that it costs nothing in the timed loops.
#include "TactGameLib/tests/units/BattleDatabase.h"

namespace benchtact {

// The shared data created and filled; destroyed by DestroySharedData.
inline CSharedData* CreateBenchDatabase() { return battletest::NewBattleDatabase(); }

}  // namespace benchtact
