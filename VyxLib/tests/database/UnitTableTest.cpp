// The logic of the unit tables: texts, kinds and numbering, experience
// levels, training follow-ups, the named atomic skills and the lookups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "VyxLib/tests/database/UnitTestSupport.h"
#include "VyxLib/tests/options/OptionsTestSupport.h"
#include "tvk/report/LogFacility.h"

namespace {

using dbtest::IdName;
using dbtest::ListFile;
using dbtest::LoadText;
using dbtest::Shown;

// Every character key of id 5 but "title", and a training's name.
std::vector<std::pair<std::string, std::u16string>> UnitTextEntries()
{
    std::vector<std::pair<std::string, std::u16string>> entries;
    for (const char* word : {"battery", "biography", "building", "grenade", "name", "nick", "powerplant", "project",
                             "regiondead", "regionfame", "shift", "technology", "weapon"}) {
        const std::string text = std::string(word) + " text";
        entries.emplace_back(std::string("Character/005::") + word, std::u16string(text.begin(), text.end()));
    }
    entries.emplace_back("Training/-01::name", u"Basic");
    return entries;
}

TEST(UnitTexts, RecordsFillTheirTextsFromTheirIdInTheirSection)
{
    const dbtest::CTestLocalisation localisation(UnitTextEntries());
    CCharacterList characters;
    ASSERT_EQ(LoadText(characters, ListFile("Character", "SubCharacter", {dbtest::CharacterFields(5, "")})), 0);
    const SubCharacter& ann = characters.list.at(0);
    const struct {
        const tvk::CMLString& text;
        const char* key;
        const char* shown;  // the key itself when the pack lacks it
    } texts[] = {
        {ann.GetBatteryText(), "005::battery", "battery text"},
        {ann.GetBiographyText(), "005::biography", "biography text"},
        {ann.GetBuildingText(), "005::building", "building text"},
        {ann.GetGrenadeText(), "005::grenade", "grenade text"},
        {ann.GetName(), "005::name", "name text"},
        {ann.GetNickText(), "005::nick", "nick text"},
        {ann.GetTitleText(), "005::title", "005::title"},
        {ann.GetPowerplantText(), "005::powerplant", "powerplant text"},
        {ann.GetProjectText(), "005::project", "project text"},
        {ann.GetRegionDeadText(), "005::regiondead", "regiondead text"},
        {ann.GetRegionFameText(), "005::regionfame", "regionfame text"},
        {ann.GetShiftText(), "005::shift", "shift text"},
        {ann.GetTechnologyText(), "005::technology", "technology text"},
        {ann.GetWeaponText(), "005::weapon", "weapon text"},
    };
    ASSERT_EQ(std::size(texts), static_cast<size_t>(kCharacterTexts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].key);
        EXPECT_EQ(&texts[i].text, &ann.texts[i]) << "fill order";
        EXPECT_STREQ(texts[i].text.CStr(), texts[i].key);
        EXPECT_EQ(Shown(texts[i].text), texts[i].shown);
    }

    CTrainingList trainings;
    ASSERT_EQ(LoadText(trainings, ListFile("Training", "SubTraining", {"id INT -1\n"})), 0);
    const SubTraining& training = trainings.list.at(0);
    EXPECT_STREQ(training.nameText.CStr(), "-01::name");
    EXPECT_EQ(Shown(training.nameText), "Basic");
    EXPECT_STREQ(training.abbrText.CStr(), "-01::abbr");
    EXPECT_EQ(Shown(training.GetDescriptionText()), "-01::description");
    EXPECT_STREQ(training.tooltipText.CStr(), "-01::tooltip");
}

// Situations are numbered by id and get the kind of their name; sub-races,
// races and enemy-unit types likewise get theirs.
TEST(UnitKinds, SituationAlternativesAreHeldToTheirLimitWithAReport)
{
    constexpr int kMax = SubSituation::kMaxAlternatives;
    const struct {
        int count, held;
    } cases[] = {{2000000000, kMax}, {kMax + 1, kMax}, {kMax, kMax}, {3, 3}, {0, 0}, {-1, 0}, {-2147483647, 0}};
    std::vector<std::string> fields;
    for (const auto& c : cases)
        fields.push_back(IdName(1, "Hit") + "videoalternatives INT " + std::to_string(c.count) +
                         "\nsoundalternatives INT " + std::to_string(c.count) + "\n");
    optionstest::CKeptLog log;
    CSituationList situations;
    {
        const tvk::LogFacility facility(&log, vfstest::PrintReport, "test", nullptr);
        ASSERT_EQ(LoadText(situations, ListFile("Situation", "SubSituation", fields)), 0);
    }
    ASSERT_EQ(situations.list.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(situations.list[i].videoalternatives, cases[i].held) << cases[i].count;
        EXPECT_EQ(situations.list[i].soundalternatives, cases[i].held) << cases[i].count;
    }
    EXPECT_NE(log.lines.find("\"Units/Configs/Situation.txt\": situation \"Hit\" has soundalternatives 2000000000"),
              std::string::npos)
        << log.lines;
}

TEST(UnitKinds, NamesGiveKindsAndListsNumberTheirRecords)
{
    CSituationList situations;
    const struct {
        std::vector<int> ids;
        std::vector<const char*> names;
        std::vector<int> kinds;
    } files[] = {
        {{10, 20, 30}, {"Idle", "EnemyIdle", "Hit"}, {1, 24, 3}},
        {{7, 3, 12}, {"None", "hit", "Changed"}, {0, 0, 23}},
    };
    for (const auto& file : files) {
        std::vector<std::string> fields;
        for (size_t i = 0; i < file.ids.size(); ++i) fields.push_back(IdName(file.ids[i], file.names[i]));
        ASSERT_EQ(LoadText(situations, ListFile("Situation", "SubSituation", fields)), 0);
        ASSERT_EQ(situations.list.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(situations.list[i].id, static_cast<int>(i));
            EXPECT_EQ(situations.list[i].situationKind, file.kinds[i]) << file.names[i];
        }
    }
    EXPECT_EQ(situations.FindIndexByKind(23), 2);
    EXPECT_EQ(situations.FindIndexByKind(3), -1);
    EXPECT_EQ(situations.list[0].soundalternatives, 0) << "no sounds unless the file gives them";
    EXPECT_FALSE(situations.list[0].isloop);

    CSubRaceList subraces;
    const std::string camera = "SubCamera SubCamera RECORD\nEND_OF_SubCamera\n";
    ASSERT_EQ(LoadText(subraces,
                       ListFile("Subrace", "SubSubrace",
                                {IdName(1, "None") + camera, IdName(2, "Elf") + camera, IdName(3, "Man") + camera})),
              0);
    EXPECT_EQ(subraces.list[0].kind, kSubraceKindOther);
    EXPECT_EQ(subraces.list[1].kind, kSubraceKindOther);
    EXPECT_EQ(subraces.list[2].kind, 0);
    EXPECT_EQ(subraces.GetByKind(0), &subraces.list[2]);
    EXPECT_EQ(subraces.FindIndexByKind(kSubraceKindOther), 0);
    EXPECT_EQ(subraces.GetByKind(5), nullptr) << "a kind no sub-race has";

    CRaceList races;
    ASSERT_EQ(
        LoadText(races, ListFile("Race", "Race",
                                 {IdName(1, "Human"), IdName(2, "Robot"), IdName(3, "Human"), IdName(4, "Human ")})),
        0);
    EXPECT_EQ(races.list[3].raceKind, 0) << "a trailing blank is another name";
    EXPECT_EQ(races.FindIndexByKind(1), 0) << "the first of two races of one kind";
    EXPECT_EQ(races.GetByKind(5), &races.list[1]);
    EXPECT_EQ(races.GetByKind(12), nullptr);

    CEnemyUnitTypeList types;
    ASSERT_EQ(
        LoadText(types, ListFile("Enemyunittype", "SubEnemyunittype", {IdName(1, "Commander"), IdName(2, "Sniper")})),
        0);
    EXPECT_EQ(types.list[0].kind, 4);
    EXPECT_EQ(types.list[1].kind, 5);
}

std::string Trainings(const std::vector<const char*>& needed)
{
    std::vector<std::string> fields;
    for (const char* value : needed)
        fields.push_back(IdName(static_cast<int>(fields.size()), "t") +
                         (value ? std::string("trainingneededIndex INT ") + value + "\n" : ""));
    return ListFile("Training", "SubTraining", fields);
}

std::vector<int> FollowUps(const CTrainingList& trainings)
{
    std::vector<int> followUps;
    for (const SubTraining& training : trainings.list) followUps.push_back(training.followUpIndex);
    return followUps;
}

TEST(Trainings, FollowUpsLinkToTheTrainingThatNeedsThem)
{
    CTrainingList trainings;
    ASSERT_EQ(LoadText(trainings, Trainings({"0", "0", "1", "1"})), 0);
    EXPECT_EQ(FollowUps(trainings), (std::vector<int>{-1, 3, -1, -1})) << "the last of two wins";
    ASSERT_EQ(LoadText(trainings, Trainings({"0", "2", "0"})), 0);
    EXPECT_EQ(FollowUps(trainings), (std::vector<int>{-1, -1, -1})) << "a training's own 0 resets what came before";
    ASSERT_EQ(LoadText(trainings, Trainings({nullptr, "-1", "7", "0"})), 0);
    EXPECT_EQ(trainings.list[0].trainingneededIndex, -1) << "omitted";
    EXPECT_EQ(FollowUps(trainings), (std::vector<int>{-1, -1, -1, -1})) << "-1 and 7 name no training";
    EXPECT_EQ(trainings.list[3].index, 3);

    SubTraining training;
    training.isallowedforsoldier = training.isallowedforscientist = training.isallowedfortechnician = true;
    for (int kind : {0, 1, 2}) EXPECT_TRUE(training.IsAllowedFor(kind)) << kind;
    for (int kind : {3, -1}) EXPECT_FALSE(training.IsAllowedFor(kind)) << kind;
}

TEST(AtomicSkills, TheNamedSkillsKeepTheirPositionsUntilALoadCompletes)
{
    std::vector<std::string> fields;
    const char* const names[] = {"DeploySpeed",    "WalkSpeed",    "EquipSpeed",         "Regeneration",
                                 "FallResistance", "Capacity",     "HitPoints",          "StealthCommon",
                                 "AttackPreDelay", "MovePreDelay", "AttackMovingTarget", "WalkSpeed"};
    for (const char* name : names) fields.push_back(IdName(static_cast<int>(fields.size()), name));
    CAtomicSkillList skills;
    ASSERT_EQ(LoadText(skills, ListFile("Atomicskill", "SubAtomicskill", fields)), 0);
    const int expected[] = {1, 2, 3, 4, 5, 10, 6, 7, 8, 9, 0};
    for (int skill = 0; skill < CAtomicSkillList::kNamedSkills; ++skill)
        EXPECT_EQ(CAtomicSkillList::GetNamedIndex(skill), expected[skill]) << skill;
    EXPECT_EQ(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kNamedSkills), -1);

    fields.back() = "id FLT 1\n";
    ASSERT_EQ(LoadText(skills, ListFile("Atomicskill", "SubAtomicskill", {IdName(0, "Capacity"), fields.back()})), -6);
    EXPECT_EQ(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kCapacity), 5) << "a failed load changes nothing";

    ASSERT_EQ(LoadText(skills, ListFile("Atomicskill", "SubAtomicskill", {IdName(0, "Capacity")})), 0);
    EXPECT_EQ(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kCapacity), 0);
    EXPECT_EQ(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kWalkSpeed), -1) << "missing from the file";
}

TEST(UnitRecords, DetectionEntriesAndRangeCheckedGetters)
{
    CRaceList races;
    const std::string detections =
        "ListOfDetection ARRAY 2\nSubDetection RECORD\nvisibilitytypeIndex INT 3\nshiningmod FLT 0.5\nPTR 0\n"
        "END_OF_SubDetection\nSubDetection RECORD\nvisibilitytypeIndex INT 4\nPTR 1\n"
        "Activedetection Activedetection RECORD\nrangemod FLT 2\nEND_OF_Activedetection\nEND_OF_SubDetection\n"
        "END_OF_ListOfDetection\n";
    ASSERT_EQ(LoadText(races, ListFile("Race", "Race", {IdName(1, "Human") + detections})), 0);
    const std::vector<SubDetection>& entries = races.list.at(0).ListOfDetection;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].activeDetection, nullptr);
    EXPECT_FLOAT_EQ(entries[0].shiningmod, 0.5f);
    ASSERT_NE(entries[1].activeDetection, nullptr);
    EXPECT_FLOAT_EQ(entries[1].activeDetection->rangemod, 2.0f);

    CCharacterList characters;
    characters.list.resize(2);
    characters.list[1].subraceIndex = 4;
    EXPECT_EQ(characters.GetItem(-1), nullptr);
    EXPECT_EQ(characters.GetItem(2), nullptr);
    EXPECT_EQ(characters.GetItem(1), &characters.list[1]);
    EXPECT_EQ(characters.FindIndexBySubRace(4), 1);
    EXPECT_EQ(characters.FindIndexBySubRace(5), -1);
}

TEST(UnitRecords, ArmourLookups)
{
    SubSubrace subrace;
    subrace.ListOfArmour.resize(3);
    const char* const ids[] = {"light", "heavy", "light"};
    for (size_t i = 0; i < 3; ++i) {
        subrace.ListOfArmour[i].armourStringId = ids[i];
        subrace.ListOfArmour[i].armourTemplateIndex = static_cast<int>(i) + 10;
    }
    EXPECT_EQ(subrace.FindArmourIndex("light"), 0);
    EXPECT_EQ(subrace.FindArmourIndex("Heavy"), -1);
    EXPECT_EQ(subrace.FindArmourIndexByItem(11), 1);
    EXPECT_EQ(subrace.FindArmourIndexByItem(-1), -1);

    SubArmour& armour = subrace.ListOfArmour[0];
    armour.ListOfMaterialSound.resize(2);
    armour.ListOfMaterialSound[1].materialIndex = 4;
    EXPECT_EQ(armour.FindMaterialSound(4), &armour.ListOfMaterialSound[1]);
    EXPECT_EQ(armour.FindMaterialSound(-1), &armour.ListOfMaterialSound[0]) << "not linked yet";
    EXPECT_EQ(armour.FindMaterialSound(5), nullptr);
}

// The armour and its material sounds load their sounds as they are read.
TEST(UnitRecords, ArmourSoundsLoadWhileTheSubRaceIsRead)
{
    const dbtest::CIdleSoundEngine sound;
    CSubRaceList subraces;
    const std::string armour =
        "ListOfArmour ARRAY 1\nSubArmour RECORD\ns_movingid STR \"move.wav\"\nListOfMaterialSound ARRAY 1\n"
        "SubMaterialSound RECORD\nmaterialid STR \"Rock\"\ns_stepid STR \"step.wav\"\n"
        "s_bodyfallid STR \"empty.wav\"\nEND_OF_SubMaterialSound\nEND_OF_ListOfMaterialSound\nEND_OF_SubArmour\n"
        "END_OF_ListOfArmour\n";
    ASSERT_EQ(
        LoadText(subraces, ListFile("Subrace", "SubSubrace",
                                    {IdName(1, "Man") + "SubCamera SubCamera RECORD\nEND_OF_SubCamera\n" + armour})),
        0);
    const SubArmour& entry = subraces.list.at(0).ListOfArmour.at(0);
    EXPECT_STREQ(entry.movingSound.fileName.CStr(), "move.wav");
    EXPECT_STREQ(entry.ListOfMaterialSound.at(0).materialid.CStr(), "Rock");
    EXPECT_STREQ(entry.ListOfMaterialSound.at(0).stepSound.fileName.CStr(), "step.wav");
    EXPECT_EQ(sound.Loads(), 2) << "the moving and step sounds; \"empty.\" means none";
}

}  // namespace
