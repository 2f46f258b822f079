#pragma once
// The aggregate of all effects acting on a unit: factor arrays per table,
// summed bonuses, flags and bit sets that the rest of the game reads. The
// effect manager rebuilds it from scratch on every change of its list
// (Reset, then Apply for every entry in list order).
//
// A float slot no effect has set holds kUnset; readers take 1.0 for an unset
// factor and 0 for an unset sum. Arrays are sized to the current length of
// the database table named beside them (empty while no database exists).
#include <array>
#include <cfloat>
#include <string>
#include <vector>

struct SubEffect;

// The kind of an effect type, derived by the database from the type's name.
enum EEffectKind : int {
    kEffectBlank = 0,
    kEffectGroup = 1,
    kEffectCoverMod = 2,
    kEffectDetectionNew = 3,
    kEffectEnemyRaceMod = 4,
    kEffectAttributeMod = 5,
    kEffectAtomicSkillMod = 6,
    kEffectProtectionMod = 7,
    kEffectMovementTypeTraining = 8,
    kEffectWeaponModeTraining = 9,
    kEffectWeaponModeAddOn = 10,
    kEffectWeaponHandlingMod = 11,
    kEffectMovementTypeEquip = 12,
    kEffectShiningMod = 13,
    kEffectDamagedSuit = 14,
    kEffectPoisoned = 15,
    kEffectBurning = 16,
    kEffectParalyzed = 17,
    kEffectConfused = 18,
    kEffectControlled = 19,
    kEffectScanned = 20,
    kEffectLostCamouflageMoving = 21,
    kEffectEquipHandlingNew = 22,
    kEffectCounterEffectsOfType = 23,
    kEffectFriendlyFireMod = 24,
    kEffectAmbidexterity = 25,
    kEffectBerserker = 26,
    kEffectHackMode = 27,
    kEffectHackTimeToReady = 28,
    kEffectHackAccuracy = 29,
    kEffectHackAimingTime = 30,
    kEffectHackStrength = 31,
    kEffectHackRange = 32,
    kEffectHackConsumption = 33,
    kEffectHackDetectionType = 34,
    kEffectGraphical = 35,
    kEffectHackAccuracyBurst = 36,
    kEffectBuildingInBaseMod = 37,
    kEffectBuildingStationsMod = 38,
    kEffectManufacturingMod = 39,
    kEffectDrivingMod = 40,
    kEffectResearchMod = 41,
    kEffectExperienceBoost = 42,
    kEffectUnresolved = 43,  // an entry whose effect type is not known (yet)
};

// Two flags of one table row: {training, equip} for movement types,
// {training, addOn} for weapon modes, {strength 1, strength 2} for hacking.
using SFlagPair = std::array<bool, 2>;

struct CUnitModifiers {
    static constexpr float kUnset = -FLT_MAX;

    float cover = kUnset;
    std::vector<float> detection;         // per visibility type
    std::vector<float> enemyRace;         // per race
    std::vector<float> attributeMod;      // per attribute
    std::vector<float> atomicSkillMod;    // per atomic skill
    std::vector<float> protectionMod;     // per damage type
    std::vector<SFlagPair> movementType;  // per movement type
    std::vector<SFlagPair> weaponMode;    // per weapon mode
    std::vector<float> weaponHandling;    // per weapon origin
    std::vector<float> shining;           // per visibility type
    float damagedSuit = kUnset;
    float poisoned = kUnset;
    float burning = kUnset;
    bool paralyzed = false;
    bool confused = false;
    bool controlled = false;
    bool scanned = false;
    bool lostCamouflageMoving = false;
    std::vector<bool> equipHandling;   // per equipment handling group
    std::vector<bool> counterEffects;  // per effect type
    float friendlyFire = kUnset;
    bool ambidexterity = false;
    float berserker = kUnset;
    std::vector<SFlagPair> hackMode;  // per weapon mode
    float buildingInBase = kUnset;
    std::vector<float> buildingStations;  // per station type
    std::vector<float> manufacturing;     // per equipment type
    float driving = kUnset;
    std::vector<float> research;  // per technology origin
    float experienceBoost = kUnset;
    float hackTimeToReady = kUnset;
    float hackAccuracy = kUnset;
    float hackAccuracyBurst = kUnset;
    float hackAimingTime = kUnset;
    float hackStrength = kUnset;
    float hackRange = kUnset;
    float hackConsumption = kUnset;
    float hackDetectionType = kUnset;
    std::vector<std::string> graphics;  // graphic ids of Graphical effects, each once

    // Every slot unset, flags and bits clear, arrays sized to their tables,
    // no graphics. Keeps the arrays' storage.
    void Reset();
    // Folds one effect of `kind` (EEffectKind) into the aggregate, `usage`
    // times (taken as 1 below 1): factors multiply by strength^usage, sums
    // add strength*usage, Berserker keeps the largest strength, flags and
    // bits are set. Kinds indexed by a table need the effect's atomic part
    // with an index inside the array; kinds 0, 1 and 43 change nothing.
    void Apply(const SubEffect& effect, int kind, int usage);

    // The factor in `slot`, 1.0 when unset.
    static float Factor(float slot) { return slot == kUnset ? 1.0f : slot; }
    // The factor at `index` of `slots`, 1.0 when unset or outside.
    static float FactorAt(const std::vector<float>& slots, int index);
    // Whether `slot` holds a value.
    static bool IsSet(float slot) { return slot != kUnset; }
    // The value at `index` of `slots`, kUnset when outside.
    static float At(const std::vector<float>& slots, int index);
};
