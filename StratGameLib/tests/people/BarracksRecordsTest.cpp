// The strategic barracks' record, loaded after the shared entry: the
// fixture's shared barracks outlive the game, as the shared entry read
// before the strategic one restores them.
#include <string>

#include "StratGameLib/tests/people/PeopleFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace strat_test {
namespace {

// Saves and reloads the strategic barracks as record text, into a restarted game as well as a
// running one, and checks what becomes of stored values that are out of range. Both helpers go
// through People(), so after Restart they work on the new game's barracks. A person's record holds
// the number of its campaign unit and not the unit itself; on load that number is looked up in the
// shared barracks, which is why those have to outlive the restart.
class BarracksRecordsTest : public PeopleTest {
protected:
    std::string SaveBarracks()
    {
        std::string text;
        EXPECT_EQ(db::SaveRecordText(People(), text, jrx::kMDSGroup), 0);
        return text;
    }
    int LoadBarracks(const std::string& text) { return db::LoadRecordText(People(), text, jrx::kMDSGroup); }
    // Gives "-" for an empty place and for a person without a campaign unit, so a failed load
    // shows up as a wrong name instead of a crash.
    std::string NameOf(const CStratUnit* person)
    {
        return person && person->GetUnit() ? person->GetUnit()->GetCharacterTemplate()->name.CStr() : "-";
    }
    // Four people in the living quarters; the third retired.
    void BuildRoster()
    {
        // The order counts: characters are written before Link, and the quarters stand before
        // anybody joins so that people can get a home there. A failed ASSERT in this helper ends
        // only the helper, and the calling test goes on.
        for (const char* name : {"P0", "P1", "P2", "P3"}) AddCharacter(name);
        Link();
        Place("Living", 0, 0, 0, 0);
        for (const char* name : {"P0", "P1", "P2", "P3"}) People().AddNewCharacter(name);
        ASSERT_TRUE(People().Retire("P2"));
    }
};

TEST_F(BarracksRecordsTest, ARosterComesBackTheSameInAFreshGame)
{
    BuildRoster();
    // The changed values differ from what a fresh roster would have, so finding them after the
    // load means that they came from the record.
    People().Get(0)->home = SBasePlatBuildingId();
    People().Get(1)->location = slScientistVehicle;
    People().robotsCounter = 3;
    People().firstTimeRebelAlliance = false;
    People().firstTimeExpeditionAlliance = false;
    const std::string saved = SaveBarracks();
    // The count of 4 includes the place of the retired P2, written as "PTR 0". Ids are positions
    // in this list, so leaving the gap out would turn P3 from id 3 into id 2.
    EXPECT_NE(saved.find("units PARRAY 4"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PTR 0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("firstTimeRebelAlliance BOOL FALSE"), std::string::npos) << saved;

    Restart();
    ASSERT_EQ(LoadBarracks(saved), 0);
    EXPECT_EQ(SaveBarracks(), saved);
    ASSERT_EQ(People().Size(), 4);
    EXPECT_EQ(People().Get(2), nullptr) << "the retired third person's place stays empty";
    ASSERT_EQ(People().GetDeadCount(), 1);
    EXPECT_EQ(NameOf(People().GetDead(0)), "P2");
    // The dead are numbered on their own: P2 had id 2 among the living and is entry 0 here.
    EXPECT_EQ(People().GetDead(0)->GetId(), 0);
    EXPECT_TRUE(People().GetDead(0)->retired);
    EXPECT_EQ(NameOf(People().Get(3)), "P3");
    EXPECT_TRUE(People().Get(0)->home.IsNone()) << "no home stays none";
    EXPECT_FALSE(People().Get(3)->home.IsNone());
    EXPECT_EQ(People().Get(1)->location, slScientistVehicle);
    EXPECT_FALSE(People().Get(1)->IsAtBase());
    EXPECT_EQ(People().robotsCounter, 3);
}

// A save loaded into a game with other people replaces them all (the
// sanitizer build sees any old person that survives).
TEST_F(BarracksRecordsTest, ALoadReplacesThePeopleOfARunningGame)
{
    BuildRoster();
    const std::string saved = SaveBarracks();
    // Joins after the save, so the roster has five places against the saved four. Coming back to 4
    // shows that the load replaces people and does not merge them.
    People().AddNewCharacter("P0");
    ASSERT_EQ(People().Size(), 5);
    ASSERT_EQ(LoadBarracks(saved), 0);
    EXPECT_EQ(People().Size(), 4);
    EXPECT_EQ(People().GetDeadCount(), 1);
    for (int id = 0; id < People().Size(); ++id) {
        // The retired person's place is null and is skipped; the others have to carry their
        // position as id.
        if (const CStratUnit* person = People().Get(id)) {
            EXPECT_EQ(person->GetId(), id);
        }
    }
}

TEST_F(BarracksRecordsTest, AllianceFlagsSavedFalseKeepTheRebelsFromJoiningAgain)
{
    AddCharacter(Role(srRebelPair, 0));
    AddCharacter(Role(srRebelPair, 1));
    Link();
    People().firstTimeRebelAlliance = false;
    const std::string saved = SaveBarracks();
    Restart();
    // A fresh game starts with the flag set. Without this check, the false needed below could have
    // been there before the load.
    ASSERT_TRUE(People().firstTimeRebelAlliance);
    ASSERT_EQ(LoadBarracks(saved), 0);
    SetRelationshipType(gsRetRebel, rtAlliance);
    // The daily roster is where allied rebels would join. Both characters of the pair exist, so a
    // size of 0 is due to the loaded flag and not to missing data.
    NextDay();
    EXPECT_EQ(People().Size(), 0);
}

// Values no game holds take the default constructor's, one report a load;
// a campaign unit past the shared barracks leaves the person without one.
TEST_F(BarracksRecordsTest, UnknownValuesTakeDefaultsWithOneReport)
{
    AddCharacter("P0");
    Link();
    People().AddNewCharacter("P0");
    // The same bad record is used for two people. The stored id 7 gives way to the positions 0 and
    // 1, while home, location and the training fields fall back to their defaults. The building
    // name goes too, although it is a known one, since training 99 does not exist.
    const std::string person =
        "CStratUnit RECORD\nid INT 7\nvyxUnitId INT 0\nretired BOOL FALSE\n"
        "home SBasePlatBuildingId RECORD\nplatX INT 5\nplatY INT 0\nbuildingOffs INT 0\n"
        "END_OF_SBasePlatBuildingId\n(int&)location INT 4\n"
        "trainingList CStratUnitTrainingList RECORD\ncurrentTraining INT 99\n"
        "currentTrainingBuildingId STR \"Training-m\"\nlastFinishedTrainingOffs INT -2\n"
        "END_OF_CStratUnitTrainingList\nEND_OF_CStratUnit\n";
    const std::string unbound = "CStratUnit RECORD\nid INT 0\nvyxUnitId INT 40\nEND_OF_CStratUnit\n";
    const std::string text = "CStratBarracks RECORD\nunits PARRAY 2\nPTR 1\n" + person + "PTR 1\n" + person +
                             "END_OF_units\ndeadUnits PARRAY 1\nPTR 1\n" + unbound +
                             "END_OF_deadUnits\nEND_OF_CStratBarracks\n";
    // The log facility has to be set up before the load, so that the reports made during it end up
    // in log.lines.
    tvk::test::KeptLog log;
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    ASSERT_EQ(LoadBarracks(text), 0);
    ASSERT_EQ(People().Size(), 2);
    for (int id = 0; id < 2; ++id) {
        SCOPED_TRACE(id);
        const CStratUnit& loaded = *People().Get(id);
        EXPECT_EQ(loaded.GetId(), id);
        EXPECT_TRUE(loaded.home.IsNone());
        EXPECT_EQ(loaded.location, slBase);
        EXPECT_EQ(loaded.GetTrainingList().currentTraining, -1);
        EXPECT_EQ(loaded.GetTrainingList().currentTrainingBuildingId, "");
        EXPECT_EQ(loaded.GetTrainingList().lastFinishedTrainingOffs, -1);
        EXPECT_NE(loaded.GetUnit(), nullptr);
    }
    ASSERT_EQ(People().GetDeadCount(), 1);
    EXPECT_EQ(People().GetDead(0)->GetUnit(), nullptr);
    EXPECT_EQ(People().GetDead(0)->vyxUnitId, 40) << "left as saved, bound to nothing";
    const size_t reset = log.lines.find("barracks: 2 saved people");
    EXPECT_NE(reset, std::string::npos) << log.lines;
    // The search goes on just behind the first report, so a second one would be found. Two bad
    // people give one line with the number 2.
    EXPECT_EQ(log.lines.find("barracks: 2", reset + 1), std::string::npos) << log.lines;
    EXPECT_NE(log.lines.find("barracks: 1 saved people name no campaign unit"), std::string::npos) << log.lines;
    People().DoOneTick(CStratGame::kTicksPerDay - 3);  // the unbound person does not stop the day
}

}  // namespace
}  // namespace strat_test
