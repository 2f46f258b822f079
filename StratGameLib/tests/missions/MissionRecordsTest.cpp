// The records of the mission list and its missions: empty lists, marks
// re-made for their own items with nodes only where they can stand, the
// sanction counters in stored order, the stored states, the faction entries
// as stored, the debriefing sharing its tag with its unit entries, the
// integer item of "slotId", and the checks of a loaded list.
#include <string>
#include <vector>

#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/tests/missions/MissionFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

// Round-trips the mission list and single missions through record text, and checks what loading
// makes of hand-written or altered records. Save writes the fixture's list and Load reads into
// that same list, so a test can save, clear or change the items, load and compare. LoadMission
// does the same for one free-standing mission given only its field lines. The load helpers return
// the archive's code and leave the check to the caller: 0 is success, and the last step of the
// debriefing test expects a negative one.
class MissionRecordsTest : public MissionTest {
protected:
    std::string Save()
    {
        std::string text;
        EXPECT_EQ(db::SaveRecordText(Missions(), text, jrx::kMDSGroup), 0);
        return text;
    }
    int Load(const std::string& text) { return db::LoadRecordText(Missions(), text, jrx::kMDSGroup); }
    // The field lines are put straight between the record's opening and closing lines, so `fields`
    // has to end with a newline, as in "mapIndex INT 4\n". Without it the closing line would run
    // into the last value.
    int LoadMission(CMission& mission, const std::string& fields)
    {
        return db::LoadRecordText(mission, "CMission RECORD\n" + fields + "END_OF_CMission\n", jrx::kMDSGroup);
    }
};

std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to)
{
    // A missing `from` is reported and the text comes back unchanged. The guard matters because
    // std::string::replace throws when the position is npos.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `text` with the value of the first entry `entry` (name and tag) set to `value`.
std::string WithValue(std::string text, const std::string& entry, const std::string& value)
{
    // The added space makes the tag match as a whole word, and the number that follows is not part
    // of the search.
    const size_t at = text.find(entry + " ");
    EXPECT_NE(at, std::string::npos) << entry;
    if (at == std::string::npos) return text;
    // The value runs up to the line's newline, which stays in place so the next entry keeps its
    // own line: "mapIndex INT 0" becomes "mapIndex INT 999" and nothing after it moves.
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, entry + " " + value);
    return text;
}

TEST_F(MissionRecordsTest, AnEmptyListLoadsEmptyAndReplacesTheItems)
{
    // An item goes in before the load, so a size of 0 afterwards proves that the load removed it
    // and did not merely add nothing.
    Missions().PushBack(MissionOn(mtAttack, "Kessel"));
    ASSERT_EQ(Load("CMissionList RECORD\nmissionList ARRAY 0\nEND_OF_missionList\nactiveIndex INT 3\n"
                   "END_OF_CMissionList\n"),
              0);
    EXPECT_EQ(Missions().Size(), 0u);
    // The stored index is kept although no item has it. GetActiveItem therefore has to check the
    // range itself and answer null for 3 in an empty list.
    EXPECT_EQ(Missions().activeIndex, 3);
    EXPECT_EQ(Missions().GetActiveItem(), nullptr);
}

TEST_F(MissionRecordsTest, ItemsComeBackWithTheirStatesAndMarksOfTheirOwn)
{
    InstallScene();
    Missions().PushBack(MissionOn(mtAttack, "Kessel"));
    Missions().PushBack(MissionOn(mtDefense, "Brevia", 12));
    Missions().PushBackQuiet(MissionOn(mtAttack, "Marsh"));  // shown at (0, 0)
    Missions().PushBack(MissionOn(mtStory, "Kessel", 12));
    Item(0).state = msWin;
    Item(1).state = msLost;
    Item(1).mark.Hide();
    Item(3).state = msDisabled;
    Item(3).lifetime = 77;
    Missions().activeIndex = 1;
    const std::string text = Save();
    Missions().Clear();
    // Counted after Clear, so this is the scene without any mission's mark. The load may add
    // exactly two nodes to it, for items 0 and 3.
    const int nodesWithoutMarks = CountGlobeNodes();

    ASSERT_EQ(Load(text), 0);
    ASSERT_EQ(Missions().Size(), 4u);
    const EMissionState states[] = {msWin, msLost, msActive, msDisabled};
    // The mission's state does not decide about the node: the won item 0 and the disabled item 3
    // both have one. Item 1 lacks it because its mark was hidden before the save, item 2 because
    // it stands at (0, 0).
    const bool nodes[] = {true, false, false, true};
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Item(i).state, states[i]);
        // The mark points back at its item. The items that were saved are gone since Clear, so the
        // owner has to be the newly loaded item.
        EXPECT_EQ(Item(i).mark.owner, &Item(i));
        EXPECT_EQ(Item(i).mark.HasGlobeModel(), nodes[i]);
        EXPECT_EQ(Item(i).missionListIndex, static_cast<int>(i));
    }
    EXPECT_EQ(Item(3).lifetime, 77);
    EXPECT_EQ(CountGlobeNodes(), nodesWithoutMarks + 2);
    EXPECT_EQ(Missions().GetActiveItem(), &Item(1));
    // A second save compares the fields not checked one by one: a value that was written but not
    // read back would change the text.
    EXPECT_EQ(Save(), text);
}

TEST_F(MissionRecordsTest, SanctionsKeepTheirOrderAndADuplicate)
{
    // "b" is stored twice, with 2 and 9, around "a" with 4. An ordered or unique-keyed container
    // would sort the names or drop one of the two, and the checks by position would fail.
    ASSERT_EQ(Load("CMissionList RECORD\nmissionList ARRAY 0\nEND_OF_missionList\nsanctionMap ARRAY 3\n"
                   "SSanction RECORD\nid STR \"b\"\nval INT 2\nEND_OF_SSanction\n"
                   "SSanction RECORD\nid STR \"a\"\nval INT 4\nEND_OF_SSanction\n"
                   "SSanction RECORD\nid STR \"b\"\nval INT 9\nEND_OF_SSanction\nEND_OF_sanctionMap\n"
                   "END_OF_CMissionList\n"),
              0);
    const std::vector<SSanction>& entries = Missions().sanctionMap.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_EQ(entries[1].name, "a");
    EXPECT_EQ(entries[2].count, 9);
    EXPECT_EQ(Missions().GetMapSanction("b"), 2) << "the first of the two";
    // The lookup and the increase both use the first "b", so its count goes from 2 to 3. The
    // template "t" had no entry and starts at 1.
    Missions().AddSanctions("b", "t", "g");
    EXPECT_EQ(Missions().GetMapSanction("b"), 3);
    EXPECT_EQ(Missions().GetSceneTemplateSanction("t"), 1);
}

TEST_F(MissionRecordsTest, FactionEntriesLoadAsStored)
{
    // The list is resized before a mission is constructed, because the default constructor takes
    // the size of fractionInfo from it: three factions give three entries.
    data->faction.list.resize(3);
    const size_t factions = CMission().fractionInfo.size();
    ASSERT_EQ(factions, 3u);
    const std::string entry = "FractionInfo RECORD\ntechnology INT 1\nresources INT 3\nEND_OF_FractionInfo\n";
    // One entry is fewer than the game's three factions and five are more. Both sizes have to
    // survive, so the stored count wins over the faction list, and neither padding nor cutting
    // takes place.
    for (const size_t stored : {size_t{1}, factions + 2}) {
        SCOPED_TRACE(stored);
        std::string entries;
        for (size_t i = 0; i < stored; ++i) entries += entry;
        CMission mission;
        ASSERT_EQ(LoadMission(mission, "fractionInfo ARRAY " + std::to_string(stored) + "\n" + entries +
                                           "END_OF_fractionInfo\n"),
                  0);
        ASSERT_EQ(mission.fractionInfo.size(), stored);
        EXPECT_EQ(mission.fractionInfo.back().technology, 1);
        EXPECT_EQ(mission.fractionInfo.back().population, 5) << "no population entry";
        EXPECT_EQ(mission.fractionInfo.back().resources, 3);
    }
    // With no fractionInfo in the record at all, the three entries from the constructor remain.
    CMission without;
    ASSERT_EQ(LoadMission(without, "mapIndex INT 4\n"), 0);
    EXPECT_EQ(without.fractionInfo.size(), factions);
}

TEST_F(MissionRecordsTest, TheDebriefingAndItsUnitsShareTheirTag)
{
    CMission mission;
    SUnitDebriefingInfo unit;
    // The values differ from one another, so two fields swapped between save and load would show.
    // 0.5 has an exact binary form and can be compared without a tolerance after its trip through
    // text.
    unit.unitId = 4;
    unit.soldierExperience = 120;
    unit.damageDone = 33;
    unit.effectivness = 0.5f;
    unit.killedUnits = {7, 9};
    // The second unit keeps its defaults. Its empty killedUnits shows that the 7 and 9 of the
    // first unit do not carry over into the next entry.
    mission.debriefingInfo.unitsInfo = {unit, SUnitDebriefingInfo()};
    mission.slotId = 6;
    mission.veskarDaysSinceTheBeginning = 12;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(mission, text, jrx::kMDSGroup), 0);
    EXPECT_NE(text.find("slotId ERROR_SIMPLE_TYPE 6"), std::string::npos);

    CMission loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    ASSERT_EQ(loaded.debriefingInfo.unitsInfo.size(), 2u);
    const SUnitDebriefingInfo& first = loaded.debriefingInfo.unitsInfo[0];
    EXPECT_EQ(first.unitId, 4);
    EXPECT_EQ(first.soldierExperience, 120);
    EXPECT_EQ(first.damageDone, 33);
    EXPECT_EQ(first.effectivness, 0.5f);
    EXPECT_EQ(first.killedUnits, (std::vector<int>{7, 9}));
    EXPECT_TRUE(loaded.debriefingInfo.unitsInfo[1].killedUnits.empty());
    EXPECT_EQ(loaded.slotId, 6);
    EXPECT_EQ(loaded.veskarDaysSinceTheBeginning, 12);
    std::string again;
    ASSERT_EQ(db::SaveRecordText(loaded, again, jrx::kMDSGroup), 0);
    EXPECT_EQ(again, text);

    // In its place in the record, an "INT" tag fails the field.
    CMission tagged;
    EXPECT_EQ(
        db::LoadRecordText(tagged, ReplacedOnce(text, "slotId ERROR_SIMPLE_TYPE 6", "slotId INT 6"), jrx::kMDSGroup),
        -7);
}

// Each damage of a saved item and what the checks of the loaded list make of it.
TEST_F(MissionRecordsTest, LoadedItemsNameOnlyRealPlacesAndRecords)
{
    // The mission starts with a real map, objective, objective type and place purpose, so in the
    // cases below only the one damaged entry can be out of range.
    CMission mission = MissionOn(mtAttack, "Kessel", 12);
    mission.mapIndex = AddMap("Field", 0, {killAll});
    mission.mapObjectiveIndex = 0;
    mission.objectiveTypeIndex = killAll;
    mission.placePurposeTypeIndex = plain;
    Missions().PushBack(mission);
    // The flag starts as true so that the cases can tell when the checks clear it. It survives a
    // damaged list index, territory or slot, and is lost with a damaged map, objective, objective
    // type or place purpose.
    Item(0).dataWasPreparedForTacticalGame = true;
    const std::string text = Save();
    const struct {
        const char* name;
        std::string text;
        bool prepared;
    } cases[] = {
        {"index", WithValue(text, "missionListIndex INT", "5"), true},
        {"territory", WithValue(text, "territoryOffs INT", "9999"), true},
        {"slot", WithValue(text, "slotId ERROR_SIMPLE_TYPE", "999"), true},
        {"map", WithValue(text, "mapIndex INT", "999"), false},
        {"objective", WithValue(text, "mapObjectiveIndex INT", "4"), false},
        {"objective type", WithValue(text, "objectiveTypeIndex INT", "999"), false},
        {"place purpose", WithValue(text, "placePurposeTypeIndex INT", "999"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The load replaces the item of the previous case, so no damage adds up. AfterLoad has to
        // come next, as the expectations below describe the list once its checks have run.
        ASSERT_EQ(Load(c.text), 0);
        Missions().AfterLoad();
        const CMissionListItem& item = Item(0);
        // The item's own place in the list counts: a stored 5 becomes 0 again.
        EXPECT_EQ(item.missionListIndex, 0);
        // From here on an index passes if it is -1 or if its getter finds a record. The test fixes
        // that rule and leaves open which of the two a damaged value ends up as.
        EXPECT_TRUE(item.territoryOffs == -1 || MissionTerritory(item) != nullptr);
        const CTerritory* territory = MissionTerritory(item);
        // A slot without a territory is a script's and stays.
        EXPECT_TRUE(!item.slotIdValid || !territory || item.slotId < static_cast<int>(territory->Size()));
        EXPECT_TRUE(item.mapIndex == -1 || item.GetMap());
        EXPECT_TRUE(item.mapObjectiveIndex == -1 || item.GetMapObjective());
        EXPECT_TRUE(item.objectiveTypeIndex == -1 || item.GetObjectiveType());
        EXPECT_TRUE(item.placePurposeTypeIndex == -1 || item.GetPlacePurposeType());
        EXPECT_EQ(item.dataWasPreparedForTacticalGame, c.prepared);
    }
}

}  // namespace
}  // namespace strat_test
