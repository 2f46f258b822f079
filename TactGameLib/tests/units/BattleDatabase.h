#pragma once
// The rows a test battle's units need, added to a database built by
// unittest::BuildUnitDatabase and itemtest::BuildItemWorld (the eleven named
// attributes, races, the slots "MainHand", "OffHand", "DoubleHand",
// "RobotHand" and "Bag", a rifle and its ammunition): the six movement types
// with codes 1 to 6, all common and working without special equipment; the
// homing missiles' sub-race; every sub-race 0.5 wide, walking at 1 unit a
// tick, carrying 10 and handling items; the visibility types "None",
// "Seeing" (90 degrees, 10 by day, 5 by night) and "Hearing" (all round,
// 5, through walls), which no race detects or shines in until a test gives
// it a detection entry. The constants the units read get simple values.
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {

// The sub-race of homing missiles, after the unit database's three.
constexpr int kMissileSubRace = 3;
constexpr int kSubRaceKindMissile = 19;

inline SubVisibilitytype& AddVisibilityType(CSharedData& data, const char* name, int kind, float range, int angle,
                                            bool throughWalls)
{
    SubVisibilitytype& type = unittest::AddRecord(data.visibilitytype.list, name);
    type.id = kind;
    type.visibilityKind = kind;
    type.rangeday = type.rangenight = range;
    type.angle = angle;
    type.isthroughwall = throughWalls;
    return type;
}

inline void AddBattleRows(CSharedData& data)
{
    // The suit effect the battle's suit checks and attacks apply: temporary, of kind DamagedSuit.
    const int damagedSuit = unittest::AddEffect(data, kEffectDamagedSuit, 1.0f, true);
    data.effect.list[static_cast<size_t>(damagedSuit)].name = "DamagedSuit";
    data.effect.list[static_cast<size_t>(damagedSuit)].temporary->duration = 10;
    data.effect.damagedSuitIndex = damagedSuit;
    // The grief of a family whose member fell, and mind control: plain effects.
    const int grief = unittest::AddEffect(data, kEffectAttributeMod, 1.0f);
    data.effect.list[static_cast<size_t>(grief)].name = "FamilyMemberFallen";
    const int controlled = unittest::AddEffect(data, kEffectControlled, 0.0f);
    data.effect.list[static_cast<size_t>(controlled)].name = "Controlled";
    const char* names[] = {"Standing", "Walking", "Running", "Kneeling", "Laying", "Crowling"};
    for (int code = 1; code <= 6; ++code) {
        SubMovementtype& type = unittest::AddRecord(data.movementtype.list, names[code - 1]);
        type.id = code;
        type.kind = code;
        type.iscommon = true;
        type.workwithoutspecequip = true;
        type.speedmod = 1.0f;
        type.sizemod = 1.0f;
        type.accuracymod = 1.0f;
        type.detrangemod = 1.0f;
        type.detanglemod = 1.0f;
    }
    AddVisibilityType(data, "None", 0, 0.0f, 0, false);
    AddVisibilityType(data, "Seeing", 1, 10.0f, 90, false).rangenight = 5.0f;
    AddVisibilityType(data, "Hearing", 2, 5.0f, 360, true);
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

// A new shared data holding the unit and item test worlds and these rows;
// DestroySharedData frees it.
inline CSharedData* NewBattleDatabase()
{
    CSharedData* data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    itemtest::BuildItemWorld(*data);
    AddBattleRows(*data);
    return data;
}

}  // namespace battletest
