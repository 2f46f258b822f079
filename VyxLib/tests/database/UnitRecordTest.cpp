// The unit records: experience levels, visibility types, races, skills and
// squads, their kinds and localised texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"

namespace {

using dbtest::LoadRecord;
using dbtest::LoadText;
using dbtest::SaveText;

std::string Levels(const std::vector<int>& increments)
{
    std::string text =
        "Experiencelevel RECORD\nListOfExperiencelevel ARRAY " + std::to_string(increments.size()) + "\n";
    for (size_t i = 0; i < increments.size(); ++i)
        text += "SubExperiencelevel RECORD\nidlevel INT " + std::to_string(i + 1) + "\nexperiencetreshold INT " +
                std::to_string(increments[i]) + "\nEND_OF_SubExperiencelevel\n";
    return text + "END_OF_ListOfExperiencelevel\nEND_OF_Experiencelevel\n";
}

std::vector<int> Thresholds(const CExperienceLevelList& levels)
{
    std::vector<int> thresholds;
    for (const SubExperiencelevel& level : levels.list) thresholds.push_back(level.experiencetreshold);
    return thresholds;
}

TEST(ExperienceLevels, IncrementsBecomeThresholdsAndSaveBackAsIncrements)
{
    const struct {
        std::vector<int> increments, thresholds;
    } cases[] = {
        {{0, 100, 150}, {0, 100, 250}},
        {{}, {}},
        {{2147483600, 100, -5}, {2147483600, 2147483647, 2147483642}},
        {{-2147483600, -100}, {-2147483600, -2147483648}},
    };
    for (const auto& c : cases) {
        CExperienceLevelList levels;
        ASSERT_EQ(LoadText(levels, Levels(c.increments)), 0);
        EXPECT_EQ(Thresholds(levels), c.thresholds);
        for (size_t i = 0; i < levels.list.size(); ++i) EXPECT_EQ(levels.list[i].index, static_cast<int>(i));

        CExperienceLevelList reloaded;
        ASSERT_EQ(LoadText(reloaded, SaveText(levels)), 0);
        EXPECT_EQ(Thresholds(reloaded), c.thresholds);
    }
    CExperienceLevelList levels;
    ASSERT_EQ(LoadText(levels, Levels({0, 100, 150})), 0);
    EXPECT_EQ(SaveText(levels).find("experiencetreshold INT 250"), std::string::npos);
}

TEST(ExperienceLevels, AmountsFindTheLevelOfTheirThreshold)
{
    CExperienceLevelList levels;
    ASSERT_EQ(LoadText(levels, Levels({0, 100, 200})), 0);
    const struct {
        int amount;
        int level;
    } amounts[] = {{50, 0}, {100, 1}, {299, 1}, {300, 2}, {5000, 2}, {-5, 0}};
    for (const auto& a : amounts) EXPECT_EQ(levels.GetLevelForExperience(a.amount), a.level) << a.amount;

    ASSERT_EQ(LoadText(levels, Levels({})), 0);
    EXPECT_EQ(levels.GetLevelForExperience(100), 0) << "an empty table";

    ASSERT_EQ(LoadText(levels, Levels({2000000000, 2000000000, 5})), 0);
    EXPECT_EQ(levels.GetLevelForExperience(2100000000), 0) << "a total beyond int stays at its limit";
}

std::string VisibilityType(const char* name)
{
    return std::string("SubVisibilitytype RECORD\nid INT 3\nname STR \"") + name +
           "\"\nrangeday FLT 40\nrangenight FLT 12\nangle INT 90\nisthroughwall BOOL TRUE\n"
           "ng_visualizationid INT 7\ng_iconid STR \"eye\"\ndetectatomicskillIndex INT 2\n"
           "ListOfDetectionGroup ARRAY 1\nSubDetectionGroup RECORD\ndetectiongroupIndex INT 1\nshining FLT 0.5\n"
           "shiningduration INT 4\nEND_OF_SubDetectionGroup\nEND_OF_ListOfDetectionGroup\n"
           "END_OF_SubVisibilitytype\n";
}

TEST(VisibilityType, KindFromTheExactNameOnlyWithObjectFlagsOne)
{
    const struct {
        const char* name;
        int objectFlags, kind;
    } cases[] = {{"Metal", 1, 10}, {"metal", 1, 0}, {"Hearthbeat", 1, 7}, {"Metal", 3, -4}, {"Seeing", 3, -4}};
    for (const auto& c : cases) {
        SubVisibilitytype type;
        type.visibilityKind = -4;
        ASSERT_EQ(LoadRecord(type, VisibilityType(c.name), c.objectFlags), 0);
        EXPECT_EQ(type.visibilityKind, c.kind) << c.name << " " << c.objectFlags;
        EXPECT_EQ(type.ng_visualizationid, 7);
        EXPECT_FLOAT_EQ(type.rangenight, 12.0f);
        EXPECT_EQ(type.hideatomicskillIndex, -1);
        ASSERT_EQ(type.ListOfDetectionGroup.size(), 1u);
        EXPECT_EQ(type.ListOfDetectionGroup[0].shiningduration, 4);
    }
}

std::string RaceText(int id, const char* name)
{
    return "Race RECORD\nid INT " + std::to_string(id) + "\nname STR \"" + name +
           "\"\nisorganic BOOL TRUE\ninbornabilitiesid STR \"Regeneration\"\n"
           "ListOfDetection ARRAY 2\n"
           "SubDetection RECORD\nvisibilitytypeIndex INT 1\nshiningmod FLT 0.5\ndeadbodyshiningmod FLT 0.25\n"
           "PTR 1\nActivedetection Activedetection RECORD\nrangemod FLT 2\nanglemod FLT 1.5\n"
           "END_OF_Activedetection\nEND_OF_SubDetection\n"
           "SubDetection RECORD\nvisibilitytypeIndex INT 4\nshiningmod FLT 1\ndeadbodyshiningmod FLT 1\nPTR 0\n"
           "END_OF_SubDetection\nEND_OF_ListOfDetection\n"
           "ListOfAttribute ARRAY 2\nINT 3\nINT 5\nEND_OF_ListOfAttribute\nEND_OF_Race\n";
}

TEST(Race, KindFromTheExactNameAndTextsFromTheRaceSection)
{
    const dbtest::CTestLocalisation texts({{"Race/012::name", u"Living flame"}, {"Race/001::name", u"Humans"}});
    const struct {
        int id;
        const char* name;
        int objectFlags, kind;
        const char* shownName;
    } cases[] = {{12, "Fireball", 1, 12, "Living flame"},
                 {1, "Human ", 1, 0, "Humans"},
                 {1, "Human", 1, 1, "Humans"},
                 {2, "Robot", 3, -3, "002::name"}};
    for (const auto& c : cases) {
        Race race;
        race.raceKind = -3;
        ASSERT_EQ(LoadRecord(race, RaceText(c.id, c.name), c.objectFlags), 0);
        EXPECT_EQ(race.raceKind, c.kind) << c.name;
        EXPECT_EQ(dbtest::Shown(race.localizedName), c.shownName);
    }
    Race race;
    ASSERT_EQ(LoadRecord(race, RaceText(12, "Fireball")), 0);
    EXPECT_EQ(dbtest::Shown(race.localizedDescription), "012::description") << "a key the pack lacks shows itself";
    EXPECT_TRUE(race.isorganic);
    EXPECT_EQ(race.ListOfAttribute, (std::vector<int>{3, 5}));
    ASSERT_EQ(race.ListOfDetection.size(), 2u);
    ASSERT_NE(race.ListOfDetection[0].activeDetection, nullptr);
    EXPECT_FLOAT_EQ(race.ListOfDetection[0].activeDetection->anglemod, 1.5f);
    EXPECT_EQ(race.ListOfDetection[1].activeDetection, nullptr);
    EXPECT_EQ(race.inbornAbilitiesIndex, -1);
}

TEST(Skill, TextKeysHoldTheIdInAtLeastThreeDigits)
{
    const dbtest::CTestLocalisation texts({{"Skill/042::name", u"Marksman"},
                                           {"Skill/042::description", u"Hits what it aims at"},
                                           {"Skill/1234::name", u"Medic"},
                                           {"Race/042::name", u"Wrong section"}});
    const struct {
        int id;
        const char *name, *description;
    } cases[] = {{42, "Marksman", "Hits what it aims at"},
                 {1234, "Medic", "1234::description"},
                 {7, "007::name", "007::description"}};
    for (const auto& c : cases) {
        Skill skill;
        ASSERT_EQ(LoadRecord(skill, "Skill RECORD\nid INT " + std::to_string(c.id) +
                                        "\nname STR \"s\"\nraceIndex INT 2\nListOfSkillAttribute ARRAY 1\n"
                                        "SubSkillAttribute RECORD\nattributeIndex INT 3\ngenerator FLT 0.5\n"
                                        "END_OF_SubSkillAttribute\nEND_OF_ListOfSkillAttribute\nEND_OF_Skill\n"),
                  0);
        EXPECT_EQ(dbtest::Shown(skill.localizedName), c.name);
        EXPECT_EQ(dbtest::Shown(skill.localizedDescription), c.description);
        EXPECT_EQ(skill.raceIndex, 2);
        ASSERT_EQ(skill.ListOfSkillAttribute.size(), 1u);
        EXPECT_FLOAT_EQ(skill.ListOfSkillAttribute[0].generator, 0.5f);
    }
}

const char kEnemyUnits[] =
    "ListOfEnemyUnit ARRAY 1\nSubEnemyUnit RECORD\nenemyunitIndex INT 4\ndefaultcount INT 2\nprobability FLT 0.5\n"
    "END_OF_SubEnemyUnit\nEND_OF_ListOfEnemyUnit\n";

TEST(Squad, FieldsInAnyOrderUpToTheListWhichEndsTheRecord)
{
    SubSquad squad;
    ASSERT_EQ(LoadRecord(squad, std::string("SubSquad RECORD\nname STR \"Patrol\"\nid INT 9\nstrength FLT 1.5\n"
                                            "minmembers INT 2\nmaxmembers INT 5\nfactionid STR \"Ferals\"\n"
                                            "typeIndex INT 1\n") +
                                    kEnemyUnits + "END_OF_SubSquad\n"),
              0);
    EXPECT_EQ(squad.id, 9);
    EXPECT_STREQ(squad.name.CStr(), "Patrol");
    EXPECT_EQ(squad.maxmembers, 5);
    EXPECT_STREQ(squad.factionid.CStr(), "Ferals");
    ASSERT_EQ(squad.ListOfEnemyUnit.size(), 1u);
    EXPECT_EQ(squad.ListOfEnemyUnit[0].defaultcount, 2);

    SubSquad listFirst;
    ASSERT_EQ(LoadRecord(listFirst, std::string("SubSquad RECORD\n") + kEnemyUnits +
                                        "id INT 9\nname STR \"Patrol\"\ntypeIndex INT 1\nEND_OF_SubSquad\n"),
              0);
    ASSERT_EQ(listFirst.ListOfEnemyUnit.size(), 1u);
    EXPECT_EQ(listFirst.id, -1);
    EXPECT_EQ(listFirst.name.GetLength(), 0u);
    EXPECT_EQ(listFirst.typeIndex, -1);
}

TEST(AtomicSkill, ReadsItsTypeNameAndSkills)
{
    SubAtomicskill skill;
    ASSERT_EQ(LoadRecord(skill,
                         "SubAtomicskill RECORD\nid INT 4\nname STR \"Aim\"\nimplicitifnotdefined INT 10\n"
                         "typeid STR \"Combat\"\nListOfAtomicSkillSkill ARRAY 1\nSubAtomicSkillSkill RECORD\n"
                         "baseweight FLT 0.75\nEND_OF_SubAtomicSkillSkill\nEND_OF_ListOfAtomicSkillSkill\n"
                         "END_OF_SubAtomicskill\n"),
              0);
    EXPECT_EQ(skill.implicitifnotdefined, 10);
    EXPECT_STREQ(skill.typeId.CStr(), "Combat");
    EXPECT_EQ(skill.atomicSkillTypeIndex, -1);
    ASSERT_EQ(skill.ListOfAtomicSkillSkill.size(), 1u);
    EXPECT_EQ(skill.ListOfAtomicSkillSkill[0].skillIndex, -1);
}

}  // namespace
