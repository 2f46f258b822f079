#pragma once
// The database the tactical benchmarks run on: the unit tests' units, the
// item world and the rows a test battle needs, with the stand-ins' call
// recording off so that it costs nothing in the timed loops.
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace benchtact {

// The shared data created and filled; destroyed by DestroySharedData.
inline CSharedData* CreateBenchDatabase()
{
    tactstandin::SetRecording(false);
    CSharedData* data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    itemtest::BuildItemWorld(*data);
    battletest::AddBattleRows(*data);
    return data;
}

}  // namespace benchtact
