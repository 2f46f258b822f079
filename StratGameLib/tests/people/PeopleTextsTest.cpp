// The people's info and biography texts and the mission history they read.
#include "StratGameLib/people/PeopleTexts.h"

#include <string>

#include "StratGameLib/tests/people/PeopleFixture.h"
#include "VyxLib/tests/texts/StyleMarks.h"
#include "VyxLib/tests/texts/TestCommonPackage.h"

namespace strat_test {
namespace {

// Patterns the people's texts are filled from. A key missing here comes out as the key itself,
// which is why the info text of a fallen person is expected to say STATUS_OUT.
const std::map<std::string, std::u16string> kCommon = {
    {"PEOPLE_NAME", u"Name %s"}, {"PEOPLE_NICK", u"Nick %s"},     {"PEOPLE_SOLDIER", u"Soldier %d %s %d %d %d"},
    {"STATUS_IDLE", u"Idle"},    {"PEOPLE_SCIENTIST", u"Sci %d"},  // takes too few values: shown as it stands
};

class PeopleTextsTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // Storage is the building whose name the info text leaves out; the test on listed
        // buildings sets it against Living.
        AddBuilding("Storage", 1, false, 2);
        // Each record's text is its own name, so an expected biography reads as the list of the
        // records chosen for it.
        for (const char* name :
             {"Bio_best_scientist", "Bio_best_technician", "Bio_best_soldier", "Bio_stealth_champion",
              "Bio_mission_defend_main_base_rebelion", "Bio_mission_defend_main_base", "Bio_mission_main_base_veskaran",
              "Bio_mission_main_base_expedition", "Bio_mission_main_base_rebelion", "Bio_mission_gate_activation",
              "Bio_mission_gate_deactivation", "Bio_missions"}) {
            SubMiscellaneousText& text = data->miscellaneousText.list.emplace_back();
            text.name = name;
            text.text = tvk::CMLString(name);
            text.text.WidenPlain();
        }
        // Relies on Bio_missions standing last in the list above, since back() must be its record.
        // The pattern makes the count visible: a missionsCount of 2 gives "Missions 2".
        data->miscellaneousText.list.back().text.SetWide(tvk::CWString(u"Missions %d"));
    }
    std::u16string Biography(int id)
    {
        tvk::CMLString text;
        GetBiography(Person(id), text);
        return text.GetWide().GetText();
    }
    // Words() takes the colour and bold marks out but leaves the line breaks, so tests of content
    // need not spell out the styling. MarkedInfo returns the same text with its marks.
    std::u16string Info(int id)
    {
        tvk::CMLString text;
        GetInfoText(Person(id), text);
        return texttest::Words(text);
    }
    std::u16string MarkedInfo(int id)
    {
        tvk::CMLString text;
        GetInfoText(Person(id), text);
        return text.GetWide().GetText();
    }
    // As a member this is constructed before SetUp runs and lasts until the fixture is destroyed,
    // so the patterns are there for each text a test asks for.
    texttest::CTestCommonPackage common{kCommon};
};

TEST_F(PeopleTextsTest, SomebodyAloneIsBestInEverythingUntilSomebodyKnowsMore)
{
    AddCharacter("Solo");
    AddCharacter("Other");
    Link();
    People().AddNewCharacter("Solo");
    EXPECT_EQ(Biography(0),
              u"<BR>Bio_best_scientist<BR>Bio_best_technician<BR>Bio_best_soldier<BR>Bio_stealth_champion");
    // Other's 5 scientist points take that title from Solo. Technician and soldier are still ties,
    // and a tie keeps those two lines, while a tie in stealth drops the line.
    People().AddNewCharacter("Other");
    Person(1).GetWatcher(CUnitExperience::kScientist).AddExperience(5);
    // The missions line appears once the count is above zero; the expectation before this one,
    // with the count untouched, has none.
    Unit(0).missionsCount = 2;
    EXPECT_EQ(Biography(0), u"<BR>Bio_best_technician<BR>Bio_best_soldier<BR>Missions 2")
        << "an equal stealth value is no championship";
}

TEST_F(PeopleTextsTest, MissionFlagsShowTheFirstTwoAndThenUpToThreeLines)
{
    AddCharacter("Veteran");
    AddCharacter("Rival");
    Link();
    People().AddNewCharacter("Veteran");
    People().AddNewCharacter("Rival");
    // Rival leads in the three roles and ties in stealth, so Veteran has no title lines and the
    // biography holds mission lines alone.
    Person(1).GetWatcher(CUnitExperience::kSoldier).AddExperience(5);
    Person(1).GetWatcher(CUnitExperience::kScientist).AddExperience(5);
    Person(1).GetWatcher(CUnitExperience::kTechnician).AddExperience(5);
    // Three lines are the limit. In the first case marks 2, 3 and 4 fill them and 5 to 7 are left
    // out. In the second, 0 and 1 take two lines, so of 4 to 7 just mark 4 still fits.
    const struct {
        std::vector<int> marks;
        std::u16string lines;
    } cases[] = {
        {{2, 3, 4, 5, 6, 7},
         u"<BR>Bio_mission_main_base_veskaran<BR>Bio_mission_main_base_expedition<BR>Bio_mission_main_base_rebelion"},
        {{0, 1, 4, 5, 6, 7},
         u"<BR>Bio_mission_defend_main_base_rebelion<BR>Bio_mission_defend_main_base<BR>Bio_mission_main_base_"
         u"rebelion"},
    };
    for (const auto& c : cases) {
        // Marks of the case before must go: if mark 2 stayed set, the second case would show its
        // line third, in place of the one for mark 4.
        Unit(0).missionMarks = {};
        for (int mark : c.marks) Unit(0).missionMarks[static_cast<size_t>(mark)] = true;
        EXPECT_EQ(Biography(0), c.lines);
    }
}

TEST_F(PeopleTextsTest, InfoTextShowsStatusAndBuildingOnlyInListedBuildings)
{
    AddCharacter("Keeper");
    Link();
    // The display name differs from the record name "Living", so finding "Quarters" in the text
    // shows which of the two is used.
    for (auto& building : data->building.list)
        if (building.name == "Living") building.localizedName = tvk::CMLString("Quarters").WidenPlain();
    const SBasePlatBuildingId living = Place("Living", 0, 0, 0, 0);
    const SBasePlatBuildingId storage = Place("Storage", 0, 1, 0, 0);
    CStratUnit& keeper = *People().AddNewCharacter("Keeper");
    // The soldier points are given first but are fewer, 150 against 300, so the expected order,
    // scientist before soldier, can't come from the order of these calls.
    keeper.GetWatcher(CUnitExperience::kSoldier).AddExperience(150);
    keeper.GetWatcher(CUnitExperience::kScientist).AddExperience(300);
    Put(living, 0);
    const std::u16string name = u"Name <BR>Nick <BR>";
    const std::u16string scientist = u"<BR>Sci %d<BR>";
    // The pattern "Soldier %d %s %d %d %d" filled with 1, the string "150 / 250" and then 0, 100
    // and 0. The 150 is the experience given above.
    const std::u16string soldier = u"<BR>Soldier 1 150 / 250 0 100 0<BR>";
    EXPECT_EQ(Info(0), name + u"<BR>Idle<BR>Quarters<BR>" + scientist + soldier) << "the highest level first";
    // Moving to Storage takes away both the status line and the building line; the name and the
    // two roles stay as they were.
    Put(storage, 0);
    EXPECT_EQ(Info(0), name + scientist + soldier);
}

// The person's name is the heading of the info text and the status is named
// in green, a wounded or fallen person's as a warning.
TEST_F(PeopleTextsTest, InfoTextMarksTheNameAndTheStatus)
{
    AddCharacter("Keeper");
    Link();
    const SBasePlatBuildingId living = Place("Living", 0, 0, 0, 0);
    CStratUnit& keeper = *People().AddNewCharacter("Keeper");
    Put(living, 0);
    const std::u16string name = u"<COLOR #FF9933><B>Name </B></COLOR><BR>Nick <BR>";
    const std::u16string idle = name + u"<BR><COLOR #00FF33>Idle</COLOR><BR>";
    // Compares just the beginning, because the building and role lines follow it. The check after
    // Kill() compares the whole text, which proves that nothing comes after the status.
    EXPECT_EQ(MarkedInfo(0).substr(0, idle.size()), idle);
    keeper.GetUnit()->GetHealth().Kill();
    const std::u16string out = name + u"<BR><COLOR #FFFF00>STATUS_OUT</COLOR><BR>";
    EXPECT_EQ(MarkedInfo(0), out) << "the fallen have no building and no role";
}

TEST_F(PeopleTextsTest, MissionResultsCountAndFlagByMissionKind)
{
    AddCharacter("Scout");
    Link();
    People().AddNewCharacter("Scout");
    CMissionDebriefingInfo debriefing;
    SUnitDebriefingInfo& entry = debriefing.unitsInfo.emplace_back();
    entry.unitId = Person(0).vyxUnitId;
    // Two entries, so enemiesKilled must rise by 2 with each recorded mission, up to 12 after the
    // six cases.
    entry.killedUnits = {4, 5};
    // An entry for a unit other than the test's one person. Recording has to get past it, and
    // Scout's counts must not change because of it.
    debriefing.unitsInfo.emplace_back().unitId = 99;
    // The last two rows expect no mark: a story mission of story type 4, and a mission of another
    // type whatever its story type. Both still count as missions and add their kills.
    const struct {
        int type;
        int storyType;
        int mark;  // -1 for none
    } cases[] = {
        {mtStory, 0, CVYXUnit::kGateActivation},
        {mtStory, 1, CVYXUnit::kChitan1},
        {mtStory, 2, CVYXUnit::kChitan2},
        {mtStory, 3, CVYXUnit::kBeastsGate},
        {mtStory, 4, -1},
        {mtGateDefense, 5, -1},
    };
    int missions = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.storyType);
        // The marks are cleared for each case so that exactly one set mark can be tied to the
        // mission just recorded. The mission and kill counters run on through the cases on
        // purpose.
        Unit(0).missionMarks = {};
        CMission mission;
        mission.type = c.type;
        mission.storyType = c.storyType;
        game->GetMissionList().PushBackQuiet(mission);
        // RecordMissionResults is given no mission, so the new one, at the end of the list, has to
        // be made the active one before the call.
        game->GetMissionList().SetActiveIndex(static_cast<unsigned>(game->GetMissionList().Size() - 1));
        RecordMissionResults(debriefing);
        EXPECT_EQ(Unit(0).missionsCount, ++missions);
        EXPECT_EQ(Unit(0).enemiesKilled, 2 * missions);
        const auto& marks = Unit(0).missionMarks;
        EXPECT_EQ(std::count(marks.begin(), marks.end(), true), c.mark < 0 ? 0 : 1);
        if (c.mark >= 0) {
            EXPECT_TRUE(marks[static_cast<size_t>(c.mark)]);
        }
    }
}

}  // namespace
}  // namespace strat_test
