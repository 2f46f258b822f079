/*
 * Exercises CMission against the small world that BuildMissionWorld fills into the shared data.
 * The fixture creates that data before each test and destroys it afterwards, so missions here hold
 * little more than indices and flags, and their getters resolve these to entries of the shared
 * lists. Expected maps and objectives are compared by address with those entries. The text tests
 * also put a CTestCommonPackage on the stack, which supplies the named strings for as long as it
 * lives. Releasing items works through a CItemManager that the test creates before the mission.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/missions/MissionWorld.h"
#include "VyxLib/tests/texts/StyleMarks.h"
#include "VyxLib/tests/texts/TestCommonPackage.h"

namespace {

using namespace missiontest;
using texttest::Named;
using texttest::Wide;
using texttest::Words;

class Missions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // BuildMissionWorld writes through this pointer, so the data has to exist first.
        data = CreateSharedData(nullptr);
        BuildMissionWorld(*data);
    }
    void TearDown() override { DestroySharedData(); }

    // A mission on "second", objective kill_all, in a fortress, own hostility 3.
    static void MakeTwoPhase(CMission& mission)
    {
        mission.SetMapIndex(kSecond);
        // Index 0 counts within the map's own objective list, not within the objective types.
        // "second" lists one objective, so 0 is its only valid index.
        mission.SetMapObjectiveIndex(0);
        mission.SetPlacePurposeTypeIndex(kFortress);
        mission.hostility = 3.0f;
    }

    CSharedData* data = nullptr;
};

TEST_F(Missions, ANewMissionStartsFromTheDefaults)
{
    // The mission is const, so each getter called below has to be a const method.
    const CMission mission;
    EXPECT_EQ(mission.storyType, 5);
    EXPECT_EQ(mission.attacker, 1);
    EXPECT_EQ(mission.defender, 4);
    EXPECT_EQ(mission.dayTime, 1);
    for (int index : {mission.GetMapIndex(), mission.GetMapObjectiveIndex(), mission.GetObjectiveTypeIndex(),
                      mission.GetPlacePuropseTypeIndex(), mission.GetTerritoryOffs()})
        EXPECT_EQ(index, -1);
    EXPECT_FALSE(mission.IsTerritoryOffsValid());
    EXPECT_FALSE(mission.slotIdValid);
    EXPECT_FALSE(mission.squadIdValid);
    ASSERT_EQ(mission.fractionInfo.size(), 2u);
    for (const FractionInfo& info : mission.fractionInfo) {
        EXPECT_EQ(info.technology, 5);
        EXPECT_EQ(info.population, 5);
        EXPECT_EQ(info.resources, 5);
    }
    // The shared data does hold maps at this point. The null results come from the index -1, which
    // has to be recognised before any list is indexed.
    EXPECT_EQ(mission.GetMap(), nullptr);
    EXPECT_EQ(mission.GetCurrentObjectiveType(), nullptr);
    tvk::CString path;
    EXPECT_FALSE(mission.GetSceneConfigFile(path));
}

TEST_F(Missions, TheFirstPhaseIsPlayedOnThePreviousMapWithItsReachObjective)
{
    CMission mission;
    MakeTwoPhase(mission);
    const SubMap& first = data->map.list[kFirst];
    const SubMap& second = data->map.list[kSecond];
    struct Row {
        bool passed;
        int type;
        int storyType;
        const SubMap* map;
        const SObjective* objective;
        const char* config;
        float hostility;
    } rows[] = {
        {false, 0, 5, &first, &first.ListOfObjectivetype[kReach], "Maps/first.txt", 3.0f},
        {true, 0, 5, &second, &second.ListOfObjectivetype[0], "Maps/second.txt", 7.0f},
        {false, mtStory, CMission::kTwoPhaseStory, &first, &first.ListOfObjectivetype[kReach], "Maps/first.txt", 7.0f},
        {true, mtStory, CMission::kTwoPhaseStory, &second, &second.ListOfObjectivetype[0], "Maps/second.txt", 3.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "passed " << row.passed << ", type " << row.type);
        mission.firstPhasePassed = row.passed;
        mission.type = row.type;
        mission.storyType = row.storyType;
        EXPECT_TRUE(mission.IsTwoPhaseMap());
        EXPECT_EQ(mission.GetCurrentMap(), row.map);
        // The address has to match, so a copy of the right objective would fail.
        EXPECT_EQ(mission.GetCurrentMapObjective(), row.objective);
        EXPECT_EQ(mission.GetCurrentObjectiveType(),
                  &data->objectivetype.list[static_cast<size_t>(row.objective->objectivetypeIndex)]);
        EXPECT_FLOAT_EQ(mission.GetEffectiveHostility(), row.hostility);
        tvk::CString path;
        EXPECT_TRUE(mission.GetSceneConfigFile(path));
        EXPECT_STREQ(path.CStr(), row.config);
    }
    // A one-phase map and an unknown purpose: the own hostility throughout.
    mission.SetMapIndex(kFirst);
    // The world holds two purposes, so 9 lies past the end of the list and has to be refused
    // rather than looked up.
    mission.SetPlacePurposeTypeIndex(9);
    EXPECT_FALSE(mission.IsTwoPhaseMap());
    EXPECT_FLOAT_EQ(mission.GetEffectiveHostility(), 3.0f);
}

TEST_F(Missions, ADirectScenePathMustStayBelowTheGameFolders)
{
    CMission mission;
    MakeTwoPhase(mission);
    // With this flag the mission counts as one-phase although "second" has a previous map, and the
    // scene file comes from tactAppPathToCfg instead of the map's configfile.
    mission.useHackForTactApp = true;
    mission.SetObjectiveTypeIndex(kKillAll);
    EXPECT_FALSE(mission.IsTwoPhaseMap());
    EXPECT_EQ(mission.GetCurrentMapObjective(), &data->map.list[kSecond].ListOfObjectivetype[0]);
    EXPECT_EQ(mission.GetCurrentObjectiveType(), &data->objectivetype.list[kKillAll]);
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"Scenes/arena.txt", true}, {"/etc/x", false}, {"a/../b", false}, {"C:x", false}, {"", false}};
    // Refused are an absolute path, one that climbs with "..", one with a drive letter and an
    // empty one.
    for (const auto& c : cases) {
        mission.tactAppPathToCfg.Assign(c.path);
        // The preset shows that the output is written on success only: a refused path leaves the
        // caller's string as it was.
        tvk::CString path("unchanged");
        EXPECT_EQ(mission.GetSceneConfigFile(path), c.accepted) << c.path;
        EXPECT_STREQ(path.CStr(), c.accepted ? c.path : "unchanged") << c.path;
    }
}

TEST_F(Missions, DescriptionsLeaveOutWhatTheCallerAndTheMissionExclude)
{
    texttest::CTestCommonPackage common(
        {{"OBJ_EH1", u"Hostility %d"}, {"OBJ_DANGER", u"Danger"}, {"OBJ_CURRENT", u"Also:"}});
    CMission mission;
    MakeTwoPhase(mission);
    // With the first phase passed, the current map is "second". That gives "Kill all" as the
    // objective and the fortress's 7, not the mission's own 3, as the hostility.
    mission.firstPhasePassed = true;
    // This is the name of a miscellaneous text, not the words shown. The lookup turns "Extra" into
    // "Find the gate".
    mission.additionalObjective.Assign("Extra");
    const std::u16string head = u"Fortress<BR>";
    const std::u16string hostility = u"<BR>Hostility 7<BR>";
    const std::u16string tail = u"<BR>Kill all<BR><BR>Also:<BR>Find the gate<BR>";
    const struct {
        bool brief;
        bool tutorial;
        bool danger;
        std::u16string text;
    } cases[] = {
        {false, false, false, head + hostility + tail},
        {true, false, true, head + u"<BR>Danger<BR>" + tail},
        {false, true, false, head + tail},
    };
    // The hostility line needs both a full description and a mission that is no tutorial, so
    // either flag alone removes it. The danger line depends on its own argument and appears even
    // in the brief form.
    for (const auto& c : cases) {
        mission.isTutorial = c.tutorial;
        tvk::CMLString text;
        mission.GetDescription(text, c.brief, c.danger);
        EXPECT_EQ(Words(text), c.text) << c.brief << c.tutorial << c.danger;
    }
    // No purpose and an unknown additional objective: the given text is appended to.
    mission.SetPlacePurposeTypeIndex(-1);
    // No text has this name, so the heading "Also:" is dropped together with the remark and no
    // empty section is left.
    mission.additionalObjective.Assign("Missing");
    tvk::CMLString text = Named(u"Before");
    mission.GetDescription(text, true, false);
    EXPECT_EQ(Words(text), u"Before<BR>Kill all<BR>");
    // A hostility from a damaged save that no int holds shows at the int's limit.
    mission.isTutorial = false;
    // The purpose is still -1, so the mission's own hostility is shown. Converting a NaN or an
    // out-of-range float to int is undefined in C++, so such values have to be caught before the
    // cast. Ordinary ones lose their fraction towards zero: -2.9 becomes -2, not -3.
    for (const auto& [hostility, shown] : std::vector<std::pair<float, std::u16string>>{
             {std::nanf(""), u"Hostility 0"}, {1e30f, u"Hostility 2147483647"}, {-2.9f, u"Hostility -2"}}) {
        mission.hostility = hostility;
        tvk::CMLString line;
        mission.GetDescription(line, false, false);
        // The 4 is the length of the leading "<BR>". Cutting there leaves the objective that
        // follows out of the comparison.
        EXPECT_EQ(Words(line).substr(0, shown.size() + 4), u"<BR>" + shown);
    }
}

TEST_F(Missions, AHostilityFormatThatDoesNotTakeTwoNumbersIsShownAsItIs)
{
    CMission mission;
    MakeTwoPhase(mission);
    mission.SetObjectiveTypeIndex(kReach);
    const struct {
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {u"From %d to %d", u"From 2 to 5<BR>Fortress<BR>Reach"},
        {u"Level %s", u"Level %s<BR>Fortress<BR>Reach"},
        {u"Only %d", u"Only %d<BR>Fortress<BR>Reach"},
    };
    for (const auto& c : cases) {
        // The package lives for one pass of the loop, so each case sees only its own format.
        texttest::CTestCommonPackage common({{"OBJ_EH2", c.format}});
        // GetHostilityText replaces the given text, so "old" must be gone, whereas GetDescription
        // appends to what it is given.
        tvk::CMLString text = Named(u"old");
        mission.GetHostilityText(text, 2, 5);
        EXPECT_EQ(Words(text), c.text);
    }
}

// The mission panel's and the objectives' texts mark their parts with the
// style set: the place a heading, the objective a name, the danger a
// warning, the additional objective a remark under its heading.
TEST_F(Missions, TextsMarkTheirPartsWithTheStyleSet)
{
    texttest::CTestCommonPackage common(
        {{"OBJ_EH2", u"Day %d night %d"}, {"OBJ_DANGER", u"Danger"}, {"OBJ_CURRENT", u"Also:"}});
    CMission mission;
    MakeTwoPhase(mission);
    // The two texts take their objective from different places. The hostility text names the type
    // set here, Reach, while the description names the objective of the current map, Kill all.
    mission.SetObjectiveTypeIndex(kReach);
    mission.firstPhasePassed = true;
    mission.additionalObjective.Assign("Extra");
    tvk::CMLString hostility;
    mission.GetHostilityText(hostility, 2, 5);
    // Wide keeps the style marks that are absent from what Words returns, so the colours and tags
    // can be compared here.
    EXPECT_EQ(Wide(hostility),
              u"Day 2 night 5<BR><COLOR #FF9933><B>Fortress</B></COLOR><BR><COLOR #00FF33>Reach</COLOR>");
    tvk::CMLString description;
    mission.GetDescription(description, true, true);
    EXPECT_EQ(Wide(description),
              u"<COLOR #FF9933><B>Fortress</B></COLOR><BR><BR><COLOR #FFFF00>Danger</COLOR><BR>"
              u"<BR><COLOR #00FF33>Kill all</COLOR><BR><BR><COLOR #FF9933><B>Also:</B></COLOR><BR>"
              u"<COLOR #66CCFF><I>Find the gate</I></COLOR><BR>");
}

TEST_F(Missions, VeskarDaysAlsoSetTheEnemyPowerAsAnUnsignedNumber)
{
    CMission mission;
    mission.SetVeskarDaysSinceTheBeginning(12);
    EXPECT_EQ(mission.veskarDaysSinceTheBeginning, 12);
    EXPECT_FLOAT_EQ(mission.enemyPower, 12.0f);
    // As an unsigned 32-bit number -1 is 4294967295. A float cannot hold that exactly, so both
    // sides round to 4294967296; a signed conversion would give -1.
    mission.SetVeskarDaysSinceTheBeginning(-1);
    EXPECT_FLOAT_EQ(mission.enemyPower, 4294967295.0f);
}

TEST_F(Missions, ReleasingTheItemsGivesBackEveryUse)
{
    data->itemTemplate.list.emplace_back().name.Assign("Crate");
    CItemManager manager;
    CMission mission;
    // The kept item gets a second use from AcquireItem, the lost one has just the use it was
    // created with. One release each takes them from 2 to 1 and from 1 to 0, and at 0 the item is
    // gone.
    const int kept = manager.CreateItem(&data->itemTemplate.list[0])->id;
    manager.AcquireItem(kept);
    const int lost = manager.CreateItem(&data->itemTemplate.list[0])->id;
    // The -1 stands among real ids and has to be passed over without ending the release early, or
    // the lost item behind it would survive.
    mission.GetItems() = {kept, -1, lost};
    mission.ReleaseItems();
    EXPECT_TRUE(mission.GetItems().empty());
    EXPECT_EQ(manager.GetItem(lost), nullptr);
    ASSERT_NE(manager.GetItem(kept), nullptr);
    EXPECT_EQ(manager.GetItem(kept)->usage, 1);
}

}  // namespace
