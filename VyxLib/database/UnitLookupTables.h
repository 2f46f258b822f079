#pragma once
// The unit tables with lookups of their own whose records the record
// serializers II declare: atomic skills (with the eleven named skills kept
// ready), characters, races and visibility types. The other unit tables
// answer by name through CDatabaseTable::FindIndex.
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/UnitRecords.h"

// "Units/Configs/AtomicSkill.txt".
class CAtomicSkillList : public db::CDatabaseTable<SubAtomicskill, "Atomicskill", CAtomicSkillList> {
public:
    // The atomic skills the unit code reads by position, with the names they are found by.
    enum ENamedSkill : int {
        kWalkSpeed,           // "WalkSpeed"
        kEquipSpeed,          // "EquipSpeed"
        kRegeneration,        // "Regeneration"
        kFallResistance,      // "FallResistance"
        kCapacity,            // "Capacity"
        kAttackMovingTarget,  // "AttackMovingTarget"
        kHitPoints,           // "HitPoints"
        kStealthCommon,       // "StealthCommon"
        kAttackPreDelay,      // "AttackPreDelay"
        kMovePreDelay,        // "MovePreDelay"
        kDeploySpeed,         // "DeploySpeed"
        kNamedSkills
    };

    // Numbers the skills, then caches the named ones.
    void OnLoaded(int objectFlags);
    // Sets each named skill's program-wide position to FindIndex of its name.
    void CacheNamedIndices() const;
    // The position of a named skill as of the last table load that
    // completed (it outlives the database), -1 when that table lacked it or
    // none completed; -1 for a value outside ENamedSkill.
    static int GetNamedIndex(int skill);

private:
    static std::array<int, kNamedSkills> namedIndices;
};

// "Units/Configs/Character.txt".
class CCharacterList : public db::CDatabaseTable<SubCharacter, "Character", db::SNumberedByIndex<SubCharacter>> {
public:
    // The position of the first character of sub-race `subraceIndex`, -1 when none.
    int FindIndexBySubRace(int subraceIndex) const { return FindIndexBy<&SubCharacter::subraceIndex>(subraceIndex); }
};

// "Units/Configs/Race.txt".
class CRaceList : public db::CDatabaseTable<Race, "Race", db::SNumberedByIndex<Race>> {
public:
    // The position of the first race of `kind` (ERaceKind), -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&Race::raceKind>(kind); }
    // The first race of `kind`, null when none.
    const Race* GetByKind(int kind) const { return GetItem(FindIndexByKind(kind)); }
};

// "Units/Configs/VisibilityType.txt".
class CVisibilityTypeList
    : public db::CDatabaseTable<SubVisibilitytype, "Visibilitytype", db::SNumberedByIndex<SubVisibilitytype>> {
public:
    // The position of the first visibility type of `kind` (EVisibilityKind), -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubVisibilitytype::visibilityKind>(kind); }
};
