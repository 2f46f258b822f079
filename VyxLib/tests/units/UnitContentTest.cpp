// The unit rows of the project's own content load through the real
// database from the packed archive.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/tests/database/ShippedDatabase.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

using UnitContent = dbtest::ShippedDatabase;

TEST_F(UnitContent, UnitTablesLoadAndNameWhatTheUnitsRead)
{
    LoadTables({
        {"Items/Configs/EffectType.txt", &CSharedData::LoadEffecttype},
        {"Items/Configs/EffectGroup.txt", &CSharedData::LoadEffectgroup},
        {"Items/Configs/Effect.txt", &CSharedData::LoadEffect},
        {"Game/Configs/Constant.txt", &CSharedData::LoadConstant},
        {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute},
        {"Units/Configs/AtomicSkill.txt", &CSharedData::LoadAtomicskill},
        {"Units/Configs/EnemyUnit.txt", &CSharedData::LoadEnemyunit},
        {"Units/Configs/ExperienceLevel.txt", &CSharedData::LoadExperiencelevel},
        {"Units/Configs/Character.txt", &CSharedData::LoadCharacter},
        {"Units/Configs/Race.txt", &CSharedData::LoadRace},
        {"Units/Configs/Skill.txt", &CSharedData::LoadSkill},
        {"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace},
        {"Units/Configs/Training.txt", &CSharedData::LoadTraining},
    });

    EXPECT_EQ(data->race.GetByKind(1)->name, "Human");
    EXPECT_EQ(data->race.GetByKind(5)->name, "Robot");
    for (const char* name : {"Man", "Woman", "RobotWalking"}) {
        const SubSubrace* subRace = data->subrace.GetItem(data->subrace.FindIndex(name));
        ASSERT_NE(subRace, nullptr) << name;
        EXPECT_FALSE(subRace->ListOfArmour.empty()) << name;
    }
    for (int skill = 0; skill < CAtomicSkillList::kNamedSkills; ++skill)
        EXPECT_GE(CAtomicSkillList::GetNamedIndex(skill), 0) << skill;
    EXPECT_GE(data->attribute.list.size(), 3u);
    EXPECT_GE(data->experiencelevel.list.size(), 3u);
    EXPECT_EQ(data->experiencelevel.GetLevelForExperience(100), 1);
    ASSERT_GE(data->character.list.size(), 2u);
    EXPECT_NE(data->character.list[0].GetCharacterUnit(), nullptr);
    EXPECT_NE(data->character.list[0].defaulttraining1Index, -1);
    EXPECT_GT(data->character.list[0].startsoldierlevelIndex, 0);
    ASSERT_FALSE(data->enemyunit.list.empty());
    EXPECT_FALSE(data->enemyunit.list[0].ListOfAttribute.empty());
    EXPECT_FALSE(data->training.list.empty());

    // Effects of the kinds the unit code combines, with a group among them;
    // the effect "None" is the database's mark of no effect.
    bool hasGroup = false;
    for (const SubEffect& effect : data->effect.list) {
        const SubEffecttype* type = data->effecttype.GetItem(effect.effecttypeIndex);
        ASSERT_NE(type, nullptr) << effect.name.CStr();
        EXPECT_TRUE(type->kind != kEffectBlank || effect.name == "None") << effect.name.CStr();
        hasGroup = hasGroup || (type->kind == kEffectGroup && !effect.ListOfChildEffect.empty());
    }
    EXPECT_TRUE(hasGroup);
    EXPECT_EQ(ExperienceMod, 1.0f);
    EXPECT_GT(DefaultSkillWeightBase, 0.0f);
}

TEST_F(UnitContent, EveryStartCharacterHasItsIdleAndSpeechVideos)
{
    LoadTables({
        {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute},
        {"Units/Configs/AtomicSkill.txt", &CSharedData::LoadAtomicskill},
        {"Units/Configs/Character.txt", &CSharedData::LoadCharacter},
        {"Units/Configs/Race.txt", &CSharedData::LoadRace},
        {"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace},
        {"Units/Configs/Situation.txt", &CSharedData::LoadSituation},
    });
    for (int character = 0; character < static_cast<int>(data->character.list.size()); ++character) {
        CVYXUnit unit(0);
        unit.CreateFromCharacterTemplate(character);
        for (const char* name : {"Idle", "Speech"}) {
            tvk::CString file;
            unit.GetSituationVideoFile(data->situation.FindIndex(name), file, 1);
            EXPECT_EQ(archive.FileExists(file.CStr()), 1)
                << data->character.list[character].name.CStr() << " " << name << ": \"" << file.CStr() << "\"";
        }
    }
}

// The equipment windows build a 3D view (camera and lights) for every
// sub-race but the first, which keeps whatever view the scene had: every
// character and enemy unit is of a later sub-race whose files are there.
TEST_F(UnitContent, EveryUnitsSubRaceHasItsEquipmentView)
{
    LoadTables({
        {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute},
        {"Units/Configs/Character.txt", &CSharedData::LoadCharacter},
        {"Units/Configs/EnemyUnit.txt", &CSharedData::LoadEnemyunit},
        {"Units/Configs/Race.txt", &CSharedData::LoadRace},
        {"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace},
    });
    std::vector<std::pair<std::string, int>> units;  // name, sub-race index
    for (const SubCharacter& character : data->character.list)
        units.emplace_back(character.name.CStr(), character.subraceIndex);
    for (const SubEnemyunit& enemy : data->enemyunit.list) units.emplace_back(enemy.name.CStr(), enemy.subraceIndex);
    for (const auto& [name, index] : units) {
        const SubSubrace* subRace = data->subrace.GetItem(index);
        ASSERT_NE(subRace, nullptr) << name;
        EXPECT_GT(index, 0) << name << " is of the first sub-race";
        for (const tvk::CString* file : {&subRace->camera.camerafile, &subRace->camera.lightfile})
            EXPECT_EQ(archive.FileExists(file->CStr()), 1) << name << ": \"" << file->CStr() << "\"";
    }
}

// People come round from a stun in the time a fight allows, and machines
// do not: a body knocked out by half again its health in stun damage heals
// it at its sub-race's rate (ten times the rate a second, at an unskilled
// Regeneration of 1) until it stands again.
TEST_F(UnitContent, PeopleComeRoundFromAStunAndMachinesDoNot)
{
    LoadTables({{"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace}});
    constexpr int kTicksPerSecond = 20;
    constexpr int kLongestSeconds = 60;
    const struct {
        const char* subRace;
        bool comesRound;
    } cases[] = {{"Man", true}, {"Woman", true}, {"RobotWalking", false}};
    for (const auto& c : cases) {
        const SubSubrace* subRace = data->subrace.GetItem(data->subrace.FindIndex(c.subRace));
        ASSERT_NE(subRace, nullptr) << c.subRace;
        CUnitHealth health;
        health.SetMaximum(subRace->basehp);
        health.AddDamage(0, 0, subRace->basehp * 3 / 2);
        ASSERT_EQ(health.GetState(), CUnitHealth::kStunned) << c.subRace;
        int ticks = 0;
        for (; ticks < kLongestSeconds * kTicksPerSecond && health.GetState() == CUnitHealth::kStunned; ++ticks)
            health.HealFractional(0.0f, 0.0f, subRace->stunrecovery * 10.0f / kTicksPerSecond);
        EXPECT_EQ(health.GetState() == CUnitHealth::kStanding, c.comesRound) << c.subRace << " after " << ticks;
        // Not at once either: the blow keeps him down for a while.
        if (c.comesRound) {
            EXPECT_GT(ticks, 5 * kTicksPerSecond) << c.subRace;
        }
    }
}

}  // namespace
