// The developers' operations on the grid and the unit models.
#include <gtest/gtest.h>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/animation/UnitModel.h"

namespace battletest {
namespace {

using Developer = Battle;

// Two tests drive developer operations on a small battle. One zeroes a pass word by hand, so its
// old value can return only if the words are really computed again. The other switches a debug
// flag on unit models and reads it back from each unit.
TEST_F(Developer, PassWordsAreComputedAgainAndAFailedSaveReadsNothingBack)
{
    Field& cell = maptest::At(*game->GetFieldMng(), 3, 3);
    const uint16_t word = cell.passWord[0];
    cell.passWord[0] = 0;
    game->RecomputePassWords();
    EXPECT_EQ(cell.passWord[0], word);

    cell.passWord[0] = 0;
    const int64_t cells = game->GetFieldMng()->CellCount();
    // The reference to the cell is read again below, so this also relies on a failed save leaving
    // the grid's fields where they are.
    EXPECT_EQ(game->SaveAndLoadFields("fields.fld", false), -1) << "the memory file system takes no writes";
    EXPECT_EQ(game->GetFieldMng()->CellCount(), cells) << "the grid stays";
    EXPECT_EQ(cell.passWord[0], word) << "the pass words are computed again all the same";

    const FieldMng* grid = game->GetFieldMng();
    game->RebuildFields();
    EXPECT_EQ(game->GetFieldMng(), grid) << "no scene, no rebuild";
    EXPECT_EQ(game->GetFieldMng()->CellCount(), cells);
}

TEST_F(Developer, DebugModelsReachEveryPlacedUnit)
{
    const TactUnit& first = AddPlayerUnit();
    TactUnit& unplaced = AddPlayerUnit(2, 2);
    // The unplaced unit stands between two placed ones, so a loop that stopped at it instead of
    // passing over it would leave the third model unmarked.
    unplaced.Unplace();
    const TactUnit& third = AddPlayerUnit(3, 3);
    ASSERT_TRUE(first.GetModel() && unplaced.GetModel() && third.GetModel());
    game->SetDebugModels(true);
    EXPECT_TRUE(first.GetModel()->testModel);
    EXPECT_FALSE(unplaced.GetModel()->testModel) << "not placed";
    EXPECT_TRUE(third.GetModel()->testModel);
    game->SetDebugModels(false);
    EXPECT_FALSE(third.GetModel()->testModel);
}

}  // namespace
}  // namespace battletest
