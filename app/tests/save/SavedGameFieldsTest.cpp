// Saves over the packed content write every field the field list names,
// and no other: a field dropped from a serializer (and so from its reading
// and writing at once) fails here though a round trip would not see it,
// and so does a field added to one and not to the list. The campaign's
// small world, a new campaign with an order of each kind under way, holds
// every kind of the list's campaign part, each of its forms and each field
// its records may leave out.
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/random/GameSeed.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/save/CampaignFieldsWorld.h"
#include "app/tests/save/RecordFieldList.h"
#include "app/tests/save/SaveManagerFixture.h"
#include "lua_utils/timer.h"
#include "platform/Clock.h"

namespace {

// The entries of a save that hold records.
constexpr const char* kRecordEntries[] = {"shared", "strat_game", "tact_game", "random"};
constexpr int kCampaignSeed = 3;

class SavedGameFields : public savetest::SaveManagerTest {
protected:
    void SetUp() override
    {
        lua_utils::set_runtime_clock(&scriptClock);
        savetest::SaveManagerTest::SetUp();
        std::string error;
        ASSERT_TRUE(list.ReadShipped(error)) << error;
    }
    void TearDown() override
    {
        savetest::SaveManagerTest::TearDown();
        lua_utils::set_runtime_clock(nullptr);
    }
    // The quick save's records checked against the list; what they wrote
    // goes into `met`.
    void CheckQuickSave()
    {
        SaveEntries entries = Entries(Archive("quicksave"));
        for (const char* entry : kRecordEntries)
            for (const std::string& fault : list.Check(entries[entry], &met)) ADD_FAILURE() << entry << ": " << fault;
    }

    // The scripts' clock, moved only by the frames the world runs.
    plat::ManualClock scriptClock;
    savetest::CRecordFieldList list;
    savetest::MetFields met;
};

TEST_F(SavedGameFields, EveryRecordOfABattlesSaveWritesEveryListedField)
{
    MakeGame();
    SetUpBattle();
    ASSERT_TRUE(QuickSaveTacticalJob());
    SaveEntries entries = Entries(Archive("quicksave"));
    for (const char* entry : {"strat_game", "tact_game"}) ASSERT_EQ(entries.count(entry), 1u) << entry;
    CheckQuickSave();
    // The roots and a record of each kind of member: the clock, a record
    // under a pointer, the elements of a fixed array, pointer-held managers,
    // a class whose tag holds a blank. (The records of a battle on its map
    // are checked over the opening battle: SavedBattleFields.)
    for (const char* tag :
         {"CStratGame", "TimeAndDate", "CFraction", "CMsgDialog", "TactGame", "DoorMng", "UnitMng", "Field manager"})
        EXPECT_EQ(met.count(tag), 1u) << tag << " is not in the save";
}

TEST_F(SavedGameFields, ACampaignsSaveHoldsEveryKindOfItsPartWithEveryField)
{
    // The player looks at the globe, where meetings may start.
    CStratWindowSwitch::Get().SetCurrentWindow(manager->GetGeosphereWnd());
    manager->GetGeosphereWnd()->Show();
    // Drawn from a fixed seed, as the program's seed option gives it: where
    // missions come up decides which orders stay under way.
    Config().AddOrSetInt(kGameSeedOption, kCampaignSeed);
    ASSERT_EQ(StartCampaignJob(), 0);
    savetest::PutCampaignOrdersUnderWay(*GetGameContext(), scriptClock);
    ASSERT_TRUE(QuickSaveStrategicJob());
    CheckQuickSave();
    for (const std::string& missing : list.Unmet(met, "campaign")) ADD_FAILURE() << missing;
}

}  // namespace
