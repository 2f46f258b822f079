// The field manager's record: the recomputed cells by their ids, empty
// entries and ids that name no cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/records/RecordText.h"

namespace {

using recordtest::Load;
using recordtest::Replaced;
using recordtest::Save;

class FieldRecord : public testing::Test {
protected:
    // A flat grid of 4 by 3 cells with a second cell at height 300 over (2, 1). That column alone
    // has a level 1, which lets the tests tell levels apart. The columns are compacted once all
    // cells are in.
    void SetUp() override
    {
        maptest::BuildFlat(grid, 4, 3);
        grid.AddCell(maptest::MakeCell(2, 1, 300.0f));
        grid.CompactColumns();
    }
    // The id must name an existing cell, since the result is dereferenced without a check.
    Field& Cell(int x, int y, int level) { return *grid.GetField(SFieldId{x, y, level}); }

    FieldMng grid;
};

TEST_F(FieldRecord, TheRecomputedCellsComeBackByTheirIds)
{
    grid.MarkRecomputed(Cell(0, 0, 0));
    grid.MarkRecomputed(Cell(2, 1, 1));
    grid.MarkRecomputed(Cell(3, 2, 0));
    const std::string text = Save(grid);
    EXPECT_EQ(text.rfind("\"Field manager\" RECORD", 0), 0u) << text;
    EXPECT_NE(text.find("\"END_OF_Field manager\""), std::string::npos) << text;
    // The id list only carries the cells through a save or load and is emptied after both; the
    // marked cells themselves are kept elsewhere.
    EXPECT_TRUE(grid.RecomputedFieldsIds().empty()) << "after a save";

    // The record holds ids and no cells, so the loading grid must be built the same way first.
    // Without the added cell, {2, 1, 1} would name nothing.
    FieldMng loaded;
    maptest::BuildFlat(loaded, 4, 3);
    loaded.AddCell(maptest::MakeCell(2, 1, 300.0f));
    loaded.CompactColumns();
    // This cell is not in the save, so its absence afterwards shows that the load replaces the
    // marks.
    loaded.MarkRecomputed(*loaded.GetField(SFieldId{1, 1, 0}));
    ASSERT_EQ(Load(loaded, text), 0);
    std::vector<SFieldId> ids;
    for (const Field* cell : loaded.RecomputedCells()) ids.push_back(loaded.GetId(*cell));
    EXPECT_EQ(ids, (std::vector<SFieldId>{{0, 0, 0}, {2, 1, 1}, {3, 2, 0}})) << "replaced, not merged";
    EXPECT_TRUE(loaded.RecomputedFieldsIds().empty()) << "after a load";
    EXPECT_EQ(Save(loaded), text);
}

TEST_F(FieldRecord, NoRecomputedCellsAndEmptyEntriesWriteNothing)
{
    const std::string none = Save(grid);
    EXPECT_NE(none.find("recomputedFieldsIds ARRAY 0"), std::string::npos) << none;
    grid.MarkRecomputed(Cell(1, 1, 0));
    ASSERT_EQ(Load(grid, none), 0);
    EXPECT_TRUE(grid.RecomputedFields().empty());

    // An empty entry left by an earlier load is not saved.
    const std::string one = Replaced(Save(grid), "ARRAY 0",
                                     "ARRAY 1\n    SFieldId RECORD\n      x INT 9\n"
                                     "    END_OF_SFieldId");
    // The hand-written id has x 9 in a grid 4 wide. It loads as a null entry, which
    // RecomputedFields still counts but RecomputedCells and the next save leave out.
    ASSERT_EQ(Load(grid, one), 0);
    ASSERT_EQ(grid.RecomputedFields().size(), 1u);
    EXPECT_EQ(*grid.RecomputedFields().begin(), nullptr);
    EXPECT_TRUE(grid.RecomputedCells().empty());
    EXPECT_NE(Save(grid).find("recomputedFieldsIds ARRAY 0"), std::string::npos);
}

TEST_F(FieldRecord, IdsThatNameNoCellLoadAsTheEmptyEntry)
{
    const SFieldId cases[] = {
        {1, 1, 1},   // posInList equal to the column's cell count
        {2, 1, 2},   // the same in the column of two cells
        {4, 0, 0},   // x equal to the grid width
        {0, 3, 0},   // y equal to the grid height
        {-1, 0, 0},  // negative
        {0, 0, -1},
    };
    for (const SFieldId& id : cases) {
        // The ids are set directly and resolved by AfterLoad, without any text. The valid {0, 0,
        // 0} beside each bad id shows that one bad id does not cost the others.
        grid.RecomputedFieldsIds() = {{0, 0, 0}, id};
        grid.AfterLoad();
        ASSERT_EQ(grid.RecomputedFields().size(), 2u) << id.x << id.y << id.posInList;
        // The null entry comes first in the set, although its id was given second.
        EXPECT_EQ(*grid.RecomputedFields().begin(), nullptr);
        EXPECT_EQ(grid.RecomputedCells().size(), 1u);
        EXPECT_TRUE(grid.RecomputedFieldsIds().empty());
    }
}

TEST_F(FieldRecord, AFailingIdEndsTheLoadAndKeepsTheRecomputedCells)
{
    grid.MarkRecomputed(Cell(1, 1, 0));
    const std::string text = Save(grid);
    // Marked after the save, so the grid holds two cells and the record one. The final count of 2
    // therefore means that the failed load changed nothing.
    grid.MarkRecomputed(Cell(0, 0, 0));
    // The count promises two ids but only one follows, and the end marker is renamed too, so
    // reading the second entry fails with -6.
    const std::string damaged = Replaced(Replaced(text, "ARRAY 1", "ARRAY 2"), "END_OF_recomputedFieldsIds", "x");
    EXPECT_EQ(Load(grid, damaged), -6);
    EXPECT_EQ(grid.RecomputedCells().size(), 2u);
}

}  // namespace
