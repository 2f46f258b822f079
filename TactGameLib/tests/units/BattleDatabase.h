#pragma once
// The rows a test battle's units need, added to a database built by
// unittest::BuildUnitDatabase and itemtest::BuildItemWorld (the eleven named
// attributes, races, the slots "MainHand", "OffHand", "DoubleHand",
// "RobotHand" and "Bag", a rifle and its ammunition): the six movement types
// with codes 1 to 6, all common and working without special equipment; the
// homing missiles' sub-race; every sub-race 0.5 wide, walking at 1 unit a
// tick, carrying 10 and handling items. The constants the
// units read get simple values.
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {

// The sub-race of homing missiles, after the unit database's three.
constexpr int kMissileSubRace = 3;
constexpr int kSubRaceKindMissile = 19;

inline void AddBattleRows(CSharedData& data)
{
    const char* names[] = {"Standing", "Walking", "Running", "Kneeling", "Laying", "Crowling"};
    for (int code = 1; code <= 6; ++code) {
        SubMovementtype& type = unittest::AddRecord(data.movementtype.list, names[code - 1]);
        type.id = code;
        type.kind = code;
        type.iscommon = true;
        type.workwithoutspecequip = true;
        type.speedmod = 1.0f;
        type.sizemod = 1.0f;
    }
    data.movementtype.OnLoaded(0);
    unittest::AddSubRace(data, "FireballSub", kSubRaceKindMissile, unittest::kRobot);
    for (SubSubrace& subRace : data.subrace.list) {
        subRace.size = 0.5f;
        subRace.basespeed = 1.0f;
        subRace.basecapacity = 10.0f;
        subRace.canmanipulate = true;
    }
    DEFAULT_STEP_TIME = 2.0f;
    DEFAULT_CROSS_STEP_TIME = 3.0f;
    DEFAULT_MOVE_END_TIME = 1.0f;
    RegenerationLimit = 0.5f;
}

}  // namespace battletest
