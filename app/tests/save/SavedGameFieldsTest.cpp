// A battle's save over the packed content writes every field the field
// list names, in the strategic tree and in the tactical one: a field
// dropped from a serializer (and so from its reading and writing at once)
// fails here though a round trip would not see it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/save/RecordFieldList.h"
#include "app/tests/save/SaveManagerFixture.h"

namespace {

class SavedGameFields : public savetest::SaveManagerTest {};

TEST_F(SavedGameFields, EveryRecordOfABattlesSaveWritesEveryListedField)
{
    savetest::CRecordFieldList list;
    std::string error;
    ASSERT_TRUE(list.ReadShipped(error)) << error;
    MakeGame();
    SetUpBattle();
    ASSERT_TRUE(QuickSaveTacticalJob());
    SaveEntries entries = Entries(Archive("quicksave"));
    std::set<std::string> seen;
    for (const char* entry : {"strat_game", "tact_game"}) {
        ASSERT_EQ(entries.count(entry), 1u) << entry;
        for (const std::string& fault : list.Check(entries[entry], &seen)) ADD_FAILURE() << entry << ": " << fault;
    }
    // The roots and a record of each kind of member: the clock, a record
    // under a pointer, the elements of a fixed array, pointer-held managers,
    // a class whose tag holds a blank. (The records of the units, squads and
    // plans are checked over a battle played: SaveLoadSameGameTest.)
    for (const char* tag :
         {"CStratGame", "TimeAndDate", "CFraction", "CMsgDialog", "TactGame", "DoorMng", "UnitMng", "Field manager"})
        EXPECT_EQ(seen.count(tag), 1u) << tag << " is not in the save";
}

}  // namespace
