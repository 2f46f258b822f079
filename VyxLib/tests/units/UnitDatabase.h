#pragma once
// A tiny game database built in memory for the unit tests, fuzzers and
// benchmarks: three attributes, a human race with two skills and a robot
// race, the eleven named atomic skills plus one fed by skills and one fed by
// none, the sub-races "Man" (with two armours), "Woman" and "RobotWalking",
// three experience levels (thresholds 0, 100, 250), two damage types and
// two armours. Callers add effects, trainings, characters and enemy units;
// records hold pointers into the tables, so they add them before making
// units. The constants are set to plain values.
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace unittest {

// Positions of the database's records.
enum EFixture : int {
    kHuman = 0,
    kRobot = 1,
    kMan = 0,
    kWoman = 1,
    kRobotWalking = 2,
    kSkillFedAtomic = 11,  // after the eleven named atomic skills
    kUnfedAtomic = 12,
    kArmour = 0,
    kSecondArmour = 1,
};

// Appends a named record at the next position.
template <typename Record>
Record& AddRecord(std::vector<Record>& list, const std::string& name)
{
    Record& record = list.emplace_back();
    record.name.Assign(name.c_str());
    record.index = static_cast<int>(list.size()) - 1;
    return record;
}

inline SubSubrace& AddSubRace(CSharedData& data, const char* name, int kind, int raceIndex)
{
    SubSubrace& subRace = data.subrace.list.emplace_back();
    subRace.name.Assign(name);
    subRace.ownIndex = static_cast<int>(data.subrace.list.size()) - 1;
    subRace.kind = kind;
    subRace.raceIndex = raceIndex;
    subRace.basehp = 100;
    subRace.basecapacity = 10.0f;
    return subRace;
}

// An effect with a type of its own of `kind` (EEffectKind), an empty atomic
// part and `strength`; permanent unless `temporary`. Returns its position.
inline int AddEffect(CSharedData& data, int kind, float strength, bool temporary = false)
{
    SubEffecttype& type = AddRecord(data.effecttype.list, "type" + std::to_string(data.effecttype.list.size()));
    type.kind = kind;
    SubEffect& effect = AddRecord(data.effect.list, "effect" + std::to_string(data.effect.list.size()));
    effect.effecttypeIndex = type.index;
    effect.strength = strength;
    if (temporary)
        effect.temporary = std::make_shared<Temporaryeffect>();
    else
        effect.permanent = std::make_shared<Permanenteffect>();
    effect.atomic = std::make_shared<Atomiceffect>();
    return effect.index;
}

inline void BuildUnitDatabase(CSharedData& data)
{
    AverageSkill = 0.0f;
    DefaultSkillWeightBase = 2.0f;
    ExperienceMod = 1.0f;
    TrainingSpeed = 1.0f;
    EUdefaultLevelUpPoints = 0.0f;
    HPPercentNoMission = 50.0f;
    CloseCombatRange = 1.5f;
    flamethrowerAimingTime = 300.0f;
    AverageAttackPreDelay = 100.0f;

    for (int i = 0; i < 3; ++i) AddRecord(data.attribute.list, "attr" + std::to_string(i));
    Race& human = AddRecord(data.race.list, "Human");
    human.raceKind = kRaceHuman;
    human.isorganic = true;
    human.ListOfAttribute = {0, 1, 2};
    Race& robot = AddRecord(data.race.list, "Robot");
    robot.raceKind = kRaceRobot;
    robot.ListOfAttribute = {0, 1};

    // Skill 0 = attr0 + attr1, skill 1 = 2 * attr2; both human.
    Skill& first = AddRecord(data.skill.list, "Strength");
    first.raceIndex = kHuman;
    first.ListOfSkillAttribute = {{0, 1.0f}, {1, 1.0f}};
    Skill& second = AddRecord(data.skill.list, "Agility");
    second.raceIndex = kHuman;
    second.ListOfSkillAttribute = {{2, 2.0f}};

    for (const char* name :
         {"WalkSpeed", "EquipSpeed", "Regeneration", "FallResistance", "Capacity", "AttackMovingTarget", "HitPoints",
          "StealthCommon", "AttackPreDelay", "MovePreDelay", "DeploySpeed", "Fed", "Unfed"})
        AddRecord(data.atomicskill.list, name);
    data.atomicskill.list[kSkillFedAtomic].ListOfAtomicSkillSkill = {{0, 3.0f}, {1, 1.0f}};
    data.atomicskill.list[kUnfedAtomic].implicitifnotdefined = 2;
    data.atomicskill.CacheNamedIndices();

    AddSubRace(data, "Man", 0, kHuman);
    AddSubRace(data, "Woman", 1, kHuman);
    AddSubRace(data, "RobotWalking", 7, kRobot);

    for (int threshold : {0, 100, 250}) data.experiencelevel.list.push_back({-1, -1, threshold});
    db::NumberRecords(data.experiencelevel.list, &SubExperiencelevel::index);

    AddRecord(data.dmgtype.list, "Projectile");
    AddRecord(data.dmgtype.list, "Fire");
    for (const char* name : {"Armour", "Vest"}) {
        SubItemTemplate& armour = AddRecord(data.itemTemplate.list, name);
        armour.armour = std::make_shared<Armour>();
        armour.armour->ListOfProtection = {0.3f, 1.0f};
    }
    std::vector<SubArmour>& armours = data.subrace.list[kMan].ListOfArmour;
    armours.resize(2);
    armours[0].armourTemplateIndex = kArmour;
    armours[1].armourTemplateIndex = kSecondArmour;
}

// A unit of sub-race `subRace` with the database as it is now.
inline std::unique_ptr<CVYXUnit> MakeBareUnit(int subRace = kMan)
{
    auto unit = std::make_unique<CVYXUnit>(0);
    unit->SetSubRace(subRace);
    unit->GetAttrSkillList().Rebuild();
    unit->GetEffectMng().RebuildLookups();
    unit->RecomputeDerived();
    return unit;
}

}  // namespace unittest
