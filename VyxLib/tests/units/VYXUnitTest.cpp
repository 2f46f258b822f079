/*
 * Checks how a unit is filled from a character, an enemy unit or a bare sub-race, and how it
 * survives being saved as text and loaded again. The fixture links an inborn effect, a training
 * and three templates, so that creating one unit exercises levels, trainings, effects and
 * attributes together. Saved units refer to table records by name, and loading turns those names
 * back into pointers into the same tables. The last tests feed the loader empty and altered
 * references.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/units/UnitFixture.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using unittest::UnitFixture;

class VYXUnitTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        // The effects have to be in the table before units are made, and their positions are kept
        // for the tests. The first is tied to the human race below, so humans receive it at
        // creation.
        inborn = AddEffect(kEffectCoverMod, 2.0f);
        poison = AddEffect(kEffectPoisoned, 1.0f, true);
        data->race.list[unittest::kHuman].inbornAbilitiesIndex = inborn;
        const int boost = AddEffect(kEffectAttributeMod, 1.0f);
        // The effect is reached by position because each addition may move the records. It raises
        // attribute 0, which gives the drill a result that can be measured.
        Effect(boost).atomic->attributeIndex = 0;
        SubTraining& training = Add(data->training.list, "Drill");
        training.pointsneeded = 1;
        training.isallowedforsoldier = true;
        training.permanentEffectIndex = boost;

        // This reference holds until the next character is added, which may move the list, so the
        // hero is filled in completely first.
        SubCharacter& hero = Add(data->character.list, "Hero");
        hero.subraceIndex = unittest::kMan;
        hero.startsoldierlevelIndex = 2;
        hero.defaulttraining1Index = 0;
        hero.unit = std::make_shared<Characterunit>();
        hero.unit->defaultArmourIndex = unittest::kSecondArmour;
        hero.unit->ListOfAttribute = {{1, 5}};
        SubCharacter& robot = Add(data->character.list, "Tin");
        robot.subraceIndex = unittest::kRobotWalking;
        // The name has a place for one number, while the nick asks for a string and a write-back,
        // which a single number cannot serve.
        robot.texts[kCharacterNameText].SetWide(tvk::CWString(u"Unit %d"));
        robot.texts[kCharacterNickText].SetWide(tvk::CWString(u"%s%n"));

        SubEnemyunit& enemy = Add(data->enemyunit.list, "Raider");
        enemy.subraceIndex = unittest::kWoman;
        // The sub-race Woman has no armours of its own in this database, so the enemy's armour can
        // come from this record alone.
        enemy.defaultArmourIndex = unittest::kArmour;
        enemy.experiencelevelIndex = 1;
        enemy.ListOfTraining = {0};
        enemy.localizedName.SetWide(tvk::CWString(u"Raider"));
    }

    int inborn = 0;
    int poison = 0;
};

TEST_F(VYXUnitTest, CharacterTemplateGivesLevelsTrainingsArmourAndInbornEffect)
{
    CVYXUnit unit(4);
    unit.CreateFromCharacterTemplate(0);
    EXPECT_EQ(unit.GetRace(), &data->race.list[unittest::kHuman]);
    EXPECT_TRUE(unit.IsHuman());
    EXPECT_FALSE(unit.IsAlien());
    // The hero's own choice of the second armour must win over the sub-race's list, which starts
    // with the first.
    EXPECT_EQ(unit.GetDefaultArmour(), &data->itemTemplate.list[unittest::kSecondArmour]);
    CUnitExperience& soldier = *unit.GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
    EXPECT_EQ(soldier.GetCurrentLevel(), 2);
    EXPECT_EQ(soldier.GetPointsToDistribute(), 0);
    EXPECT_EQ(soldier.GetTrainingPoints(), 1);  // two levels, one paid for the drill
    EXPECT_TRUE(unit.IsSoldier());
    EXPECT_FALSE(unit.IsScientist());
    EXPECT_TRUE(unit.GetTrainings().IsTrainingCompleted(0));
    EXPECT_TRUE(unit.GetEffectMng().HasEffect(inborn, -1));
    // A level set by the template and a bonus from an effect are kept apart: attribute 1 has level
    // 5, while the completed drill gives attribute 0 a bonus of 1.
    EXPECT_EQ(unit.GetAttrSkillList().FindAttribute(1)->GetLevel(), 5);
    EXPECT_EQ(unit.GetAttrSkillList().FindAttribute(0)->GetBonus(), 1);  // the drill's effect
}

TEST_F(VYXUnitTest, EnemyAndSubRaceCreators)
{
    CVYXUnit enemy(1);
    enemy.CreateFromEnemyUnitTemplate(0);
    EXPECT_EQ(enemy.GetEnemyUnitTemplate(), &data->enemyunit.list[0]);
    EXPECT_EQ(enemy.GetSubRace(), &data->subrace.list[unittest::kWoman]);
    EXPECT_EQ(enemy.GetDefaultArmour(), &data->itemTemplate.list[unittest::kArmour]);
    EXPECT_TRUE(enemy.GetTrainings().IsTrainingCompleted(0));
    EXPECT_EQ(std::u16string(enemy.GetName().GetWide().GetText()), u"Raider");

    CVYXUnit recruit(2);
    recruit.CreateBySubRace(unittest::kMan);
    // A bare sub-race names no default, so either of the two armours that the sub-race lists is
    // accepted.
    const SubItemTemplate* armour = recruit.GetDefaultArmour();
    EXPECT_TRUE(armour == &data->itemTemplate.list[0] || armour == &data->itemTemplate.list[1]);
    EXPECT_EQ(recruit.GetHealth().GetMaximum(), 100);
}

TEST_F(VYXUnitTest, IndexOutsideTheTableLeavesAResetUnit)
{
    // One index lies below the tables and the other beyond them, as they hold two characters, one
    // enemy unit and three sub-races.
    for (int index : {-1, 5}) {
        CVYXUnit unit(0);
        // The unit is filled first, so the checks after the failed call show that old values are
        // cleared, not just left unset.
        unit.CreateFromCharacterTemplate(0);
        unit.enemiesKilled = 3;
        unit.CreateFromCharacterTemplate(index);
        EXPECT_EQ(unit.GetRace(), nullptr) << index;
        // Without a race the unit still counts as humanoid, and below as alien, so neither answer
        // proves that GetRace gives a record.
        EXPECT_TRUE(unit.IsHumanoid()) << index;
        EXPECT_EQ(unit.enemiesKilled, 0) << index;
        unit.CreateFromEnemyUnitTemplate(index);
        unit.CreateBySubRace(index);
        EXPECT_EQ(unit.GetSubRace(), nullptr) << index;
        EXPECT_TRUE(unit.IsAlien()) << index;
    }
}

TEST_F(VYXUnitTest, RobotNumberFillsOnlyMatchingFormats)
{
    CVYXUnit robot(3);
    robot.CreateFromCharacterTemplate(1);
    EXPECT_TRUE(robot.IsRobot());
    EXPECT_FALSE(robot.IsHumanoid());
    // The number goes in where the text has one matching place. Formatting the nick with an int
    // would be undefined behaviour, so it stays as it is.
    robot.SetRobotNumber(7);
    EXPECT_EQ(std::u16string(robot.GetName().GetWide().GetText()), u"Unit 7");
    EXPECT_EQ(std::u16string(robot.GetNick().GetWide().GetText()), u"%s%n");  // shown as written

    // Saved and loaded: the texts are rebuilt from the number.
    CVYXUnit loaded;
    ASSERT_EQ(unittest::LoadRecord(loaded, unittest::SaveRecord(robot)), 0);
    EXPECT_EQ(std::u16string(loaded.GetName().GetWide().GetText()), u"Unit 7");
}

TEST_F(VYXUnitTest, SaveHooksRoundTripTheUnit)
{
    CVYXUnit saved(6);
    saved.CreateFromCharacterTemplate(0);
    // The first armour is used here because the hero's default is the second, so a mix-up of the
    // two fields would show.
    saved.enemyArmourIndex = unittest::kArmour;
    saved.missionMarks[CVYXUnit::kChitan1] = true;
    saved.enemiesKilled = 9;
    saved.GetHealth().AddDamage(5, 6, 7);
    saved.GetEffectMng().AddEffectByIndex(poison, 42);
    const std::string text = unittest::SaveRecord(saved);
    ASSERT_FALSE(text.empty());

    CVYXUnit loaded;
    ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
    EXPECT_EQ(loaded.GetId(), 6);
    // Comparing pointers works because both units resolve to records of the same tables.
    EXPECT_EQ(loaded.GetSubRace(), saved.GetSubRace());
    EXPECT_EQ(loaded.GetRace(), saved.GetRace());
    EXPECT_EQ(loaded.GetCharacterTemplate(), saved.GetCharacterTemplate());
    EXPECT_EQ(loaded.GetDefaultArmour(), saved.GetDefaultArmour());
    EXPECT_EQ(loaded.enemyArmourIndex, unittest::kArmour);
    EXPECT_TRUE(loaded.missionMarks[CVYXUnit::kChitan1]);
    EXPECT_EQ(loaded.enemiesKilled, 9);
    EXPECT_EQ(loaded.GetHealth().GetDamage(CUnitHealth::kStun), 7);
    EXPECT_TRUE(loaded.GetEffectMng().HasEffect(inborn, -1));
    EXPECT_TRUE(loaded.GetEffectMng().HasEffect(poison, 42));
    EXPECT_TRUE(loaded.GetTrainings().IsTrainingCompleted(0));
    EXPECT_EQ(loaded.GetAttrSkillList().FindAttribute(1)->GetLevel(), 5);
    EXPECT_EQ(loaded.GetExperienceMng().GetExperience(CUnitExperience::kSoldier)->GetCurrentLevel(), 2);
    // Saving the loaded unit must give the same text, which also covers saved fields that are not
    // checked one by one above.
    EXPECT_EQ(unittest::SaveRecord(loaded), text);
}

TEST_F(VYXUnitTest, EmptyReferencesSaveAsEmptyIdsAndLoadUnset)
{
    CVYXUnit empty(0);
    const std::string text = unittest::SaveRecord(empty);
    // An unset reference is written as an empty name, and loading must read that as no record.
    EXPECT_NE(text.find("subRaceStringId STR \"\""), std::string::npos);
    CVYXUnit loaded;
    ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
    EXPECT_EQ(loaded.GetSubRace(), nullptr);
    EXPECT_EQ(loaded.GetDefaultArmour(), nullptr);
    EXPECT_EQ(loaded.enemyArmourIndex, -1);
    // A text that was not set gives a null pointer, so it is compared directly; building a string
    // from null would be undefined.
    EXPECT_TRUE(loaded.GetName().GetWide().GetText() == nullptr);
}

TEST_F(VYXUnitTest, DamagedSavesAreMadeSafe)
{
    CVYXUnit saved(1);
    saved.CreateFromCharacterTemplate(0);
    std::string text = unittest::SaveRecord(saved);
    // Unknown names, a misnumbered career and a stack count of 0.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        // Just the first match is replaced. A failed assertion leaves this lambda but not the
        // test, so the later steps still run.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"Man\"", "\"Nobody\"");
    replace("usage INT 1", "usage INT 0");
    // Spoils the stored number of the career at type 2; the loaded one must still report 2, the
    // type it is looked up by.
    replace("type INT 2", "type INT 9");
    replace("\"Drill\"", "\"Gone\"");
    CVYXUnit loaded;
    // The load itself still succeeds: an unknown name becomes an unset reference and a usage of 0
    // is raised to 1.
    ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
    EXPECT_EQ(loaded.GetSubRace(), nullptr);
    ASSERT_NE(loaded.GetExperienceMng().GetExperience(2), nullptr);
    EXPECT_EQ(loaded.GetExperienceMng().GetExperience(2)->GetType(), 2);
    EXPECT_EQ(loaded.GetEffectMng().GetEffects().front().usage, 1);
    // The training list keeps one entry per training of the table.
    ASSERT_EQ(loaded.GetTrainings().GetCount(), 1);
    // The renamed entry matches no training, so its completion is dropped, and the table's own
    // training stays listed as not completed.
    EXPECT_EQ(loaded.GetTrainings().GetTraining(0)->GetRecord(), &data->training.list[0]);
    EXPECT_FALSE(loaded.GetTrainings().IsTrainingCompleted(0));
}

}  // namespace
