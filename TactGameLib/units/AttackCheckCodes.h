#pragma once
// The answers of the attack checks (TactUnit::CheckAttack and
// TactUnit::CheckAttackNow); the battle log turns codes 2 to 21 into the
// attack-check messages of a unit of the player's squad.
#include <cstdint>

enum EAttackCheck : int32_t {
    kCheckPossible = 0,
    kCheckLenient = 1,  // a refusal the lenient flag keeps quiet
    kCheckTargetDead = 2,
    kCheckMissingData = 3,  // no predicted data, damage type, ranged or radius record, or mode kind
    kCheckNotTargetable = 4,
    kCheckNoTool = 5,
    kCheckNoSkill = 6,
    kCheckNotUsable = 7,
    kCheckNoAmmo = 8,
    kCheckNotEnoughRounds = 9,
    kCheckNoModes = 10,
    kCheckTargetUnitRequired = 11,
    kCheckHealInorganic = 12,
    kCheckHealNoEffect = 13,
    kCheckRepairOrganic = 14,
    kCheckRepairNoEffect = 15,
    kCheckRepairArmourNoEffect = 16,
    kCheckControlInorganic = 17,
    kCheckControlOrganic = 18,
    kCheckCannotPlaceMissile = 19,
    kCheckCannotSee = 20,
    kCheckCannotAttack = 21,  // not placed, turned sides, or the projectile's way blocked
    // Beyond the checks' own codes: the shot would strike no enemy.
    kCheckNoChance = 22,
};
