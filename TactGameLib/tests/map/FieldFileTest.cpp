// Field files: the exact text of a grid, text and binary round trips, and
// what the readers refuse.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/vfs/VirtualFileSystem.h"

using maptest::At;
using maptest::BuildFlat;
using maptest::MakeCell;

namespace {

// Sends field grids through FieldMng's writers and readers, using files in a virtual file system
// that the fixture owns. SetUp makes it the global one and TearDown puts back the one found when
// the fixture was built. Load and LoadLogic write a text there and return the reader's result, 0
// or -1. BuildSample makes a linked grid that is saved, read into a second grid and compared by
// ExpectSameGrid; other tests read hand-written text and check which cells, links and types come
// out.
class FieldFileTest : public ::testing::Test {
protected:
    void SetUp() override { tvk::SetGlobalFileSystem(&folder); }
    void TearDown() override { tvk::SetGlobalFileSystem(previous); }

    int Load(FieldMng& grid, const std::string& text)
    {
        streamtest::WriteBytes(folder, "grid.txt", text);
        return grid.LoadFieldManagerFile("grid.txt", false);
    }
    int LoadLogic(FieldMng& grid, const std::string& text)
    {
        streamtest::WriteBytes(folder, "grid.inf", text);
        return grid.LoadLogicFieldsFile("grid.inf");
    }

    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::CVirtualFileSystem folder;
};

// A 3 x 2 grid with two floors in column (1, 0), links of every code, a
// stairs material and values that need all 16 bits.
void BuildSample(FieldMng& grid)
{
    grid.CreateGrid(-4, 7, 3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) grid.AddCell(MakeCell(x, y, 10.0f * x + 0.125f * y));
    // Shares column (1, 0) with a lower cell, which makes seven cells in all. 40000 and 0x8000 |
    // 12 (32780) lie above 32767, so reading them as signed 16-bit numbers would change them.
    Field roof = MakeCell(1, 0, 310.5f);
    roof.level = 2;
    roof.overlayHeight = 330.25f;
    roof.normal = {0.6f, 0.0f, 0.8f};
    roof.ceil = 40000;
    roof.mat = 0x8000 | 12;
    roof.nodeId = -123456;
    roof.passable = 0;
    grid.AddCell(std::move(roof));
    // Links are pointers to cells, so the last cell goes in and the columns are compacted before
    // links are made.
    grid.CompactColumns();
    maptest::LinkLowestCells(grid);
    At(grid, 0, 0).pass[kEast] = Field::kLinkObstructed;
    Field& upper = grid.Column(1, 0)[1];
    upper.neighb[kWest] = &At(grid, 0, 0);
    upper.pass[kWest] = Field::kLinkNone;
    At(grid, 2, 1).neighb[kSouthWest] = &upper;
    // The text layout has no item for step lengths, so a loaded grid has to work them out again
    // and match these.
    grid.ComputeStepLengths();
}

// The sizes are checked with ASSERT so that a short read leaves before the loop indexes both cell
// lists. A fatal failure ends only this function, not the calling test.
void ExpectSameGrid(const FieldMng& read, const FieldMng& written)
{
    ASSERT_EQ(read.StartX(), written.StartX());
    ASSERT_EQ(read.StartY(), written.StartY());
    ASSERT_EQ(read.Width(), written.Width());
    ASSERT_EQ(read.Height(), written.Height());
    ASSERT_EQ(read.CellCount(), written.CellCount());
    for (size_t i = 0; i < written.Cells().size(); ++i) {
        const Field& a = read.Cells()[i];
        const Field& b = written.Cells()[i];
        EXPECT_EQ(read.GetId(a), written.GetId(b)) << i;
        EXPECT_EQ(a.height, b.height) << i;
        EXPECT_EQ(a.overlayHeight, b.overlayHeight) << i;
        EXPECT_EQ(a.normal.x, b.normal.x) << i;
        EXPECT_EQ(a.normal.z, b.normal.z) << i;
        EXPECT_EQ(a.level, b.level) << i;
        EXPECT_EQ(a.passable, b.passable) << i;
        EXPECT_EQ(a.ceil, b.ceil) << i;
        EXPECT_EQ(a.mat, b.mat) << i;
        EXPECT_EQ(a.nodeId, b.nodeId) << i;
        for (int d = 0; d < kDirectionCount; ++d) {
            EXPECT_EQ(a.pass[d], b.pass[d]) << i << " " << d;
            EXPECT_EQ(a.stepLength[d], b.stepLength[d]) << i << " " << d;
            // Both links must be null or both set before they are followed; they are compared by
            // id because the two grids hold different cells.
            ASSERT_EQ(a.neighb[d] == nullptr, b.neighb[d] == nullptr) << i << " " << d;
            if (a.neighb[d]) {
                EXPECT_EQ(read.GetId(*a.neighb[d]), written.GetId(*b.neighb[d])) << i << " " << d;
            }
        }
        EXPECT_EQ(a.searchCost, -1) << i;
    }
}

}  // namespace

TEST_F(FieldFileTest, AOneCellGridIsWrittenAsTheFormatShowsIt)
{
    FieldMng grid;
    grid.CreateGrid(3, -2, 4, 5);
    Field cell = MakeCell(0, 1, 12.5f);
    cell.mat = 3;
    grid.AddCell(std::move(cell));
    grid.CompactColumns();
    ASSERT_EQ(grid.SaveFieldManagerFile("one.txt", false), 0);
    // Only the one cell is written, not the empty columns of the 4 x 5 grid. POS gives the column
    // inside the grid, without the start of 3 and -2, then the height and overlay height. -1 in
    // NEIGHB means no neighbour.
    EXPECT_EQ(streamtest::ReadBytes(folder, "one.txt"),
              "FIELD_MANAGER\r\n"
              "  STARTX 3\r\n"
              "  STARTY -2\r\n"
              "  WIDTH 4\r\n"
              "  HEIGHT 5\r\n"
              "  NUM_NOTNULL_FIELDS 1\r\n"
              "  FIELD\r\n"
              "    POS 0 1 12.5 12.5\r\n"
              "    NORM 0 0 1\r\n"
              "    NEIGHB -1 -1 -1 -1 -1 -1 -1 -1\r\n"
              "    PASS 0 0 0 0 0 0 0 0\r\n"
              "    PASSABLE 1\r\n"
              "    CEIL 0\r\n"
              "    LVL 0\r\n"
              "    NODEID 0\r\n"
              "    MAT 3\r\n"
              "  END_OF_FIELD\r\n"
              "END_OF_FIELD_MANAGER\r\n");
    EXPECT_EQ(FieldMng().SaveFieldManagerFile("none.txt", false), -1) << "no grid";
}

TEST_F(FieldFileTest, GridsReadBackInTextAndBinary)
{
    FieldMng written;
    BuildSample(written);
    struct SCase {
        const char* file;
        bool binary;
        bool idMode;
    };
    // The reading mode has to match the file: the binary one carries ids and needs idMode true.
    // Reading it with false fails, as the last check shows.
    const SCase cases[] = {{"grid.txt", false, false}, {"grid.bin", true, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(written.SaveFieldManagerFile(c.file, c.binary), 0);
        FieldMng read;
        ASSERT_EQ(read.LoadFieldManagerFile(c.file, c.idMode), 0);
        ExpectSameGrid(read, written);
        EXPECT_EQ(read.Statistics().cells, 7);
        EXPECT_EQ(read.Statistics().largestColumn, 2);
    }
    FieldMng byNames;
    ASSERT_EQ(written.SaveFieldManagerFile("names.bin", true), 0);
    EXPECT_EQ(byNames.LoadFieldManagerFile("names.bin", false), -1) << "ids read as names";
}

TEST_F(FieldFileTest, ABadFileFailsTheRead)
{
    const std::string head = "FIELD_MANAGER STARTX 0 STARTY 0 WIDTH 2 HEIGHT 1 NUM_NOTNULL_FIELDS 2 ";
    const std::string cell = "FIELD POS 0 0 0 0 END_OF_FIELD ";
    struct SCase {
        const char* name;
        std::string text;
        int result;
        int cells;
    };
    // Broken syntax and sizes over the limits give -1, while a cell that fits no column is only
    // dropped: POS 2 lies outside WIDTH 2, so one of two cells remains. The announced count need
    // not equal the cells read. The size is fixed once the count is met, so a later WIDTH 9 makes
    // no room for column 5. 4096 x 1025 keeps to the side limit but has too many columns, 4198400.
    const SCase cases[] = {
        {"whole", head + cell + cell + "END_OF_FIELD_MANAGER", 0, 2},
        {"an unknown item in a cell", head + "FIELD POS 0 0 0 0 SPEED 4 END_OF_FIELD END_OF_FIELD_MANAGER", -1, 0},
        {"a cell cut short", head + "FIELD POS 0 0 0 0", -1, 0},
        {"no end", head + cell, -1, 0},
        {"a cell outside the grid", head + "FIELD POS 2 0 0 0 END_OF_FIELD " + cell + "END_OF_FIELD_MANAGER", 0, 1},
        {"cells without a grid", "FIELD_MANAGER " + cell + "END_OF_FIELD_MANAGER", 0, 0},
        {"WIDTH after the count", head + "WIDTH 9 FIELD POS 5 0 0 0 END_OF_FIELD END_OF_FIELD_MANAGER", 0, 0},
        {"too wide", "FIELD_MANAGER WIDTH 4097 HEIGHT 1 NUM_NOTNULL_FIELDS 0 END_OF_FIELD_MANAGER", -1, 0},
        {"too many columns", "FIELD_MANAGER WIDTH 4096 HEIGHT 1025 NUM_NOTNULL_FIELDS 0 END_OF_FIELD_MANAGER", -1, 0},
        {"a negative height", "FIELD_MANAGER WIDTH 4 HEIGHT -1 NUM_NOTNULL_FIELDS 0 END_OF_FIELD_MANAGER", -1, 0},
        {"a huge count", "FIELD_MANAGER WIDTH 1 HEIGHT 1 NUM_NOTNULL_FIELDS 2000000000 END_OF_FIELD_MANAGER", 0, 0},
    };
    for (const SCase& c : cases) {
        FieldMng grid;
        // Nine cells to begin with, so that a count of 0 shows the old grid was dropped.
        BuildFlat(grid, 3, 3);
        EXPECT_EQ(Load(grid, c.text), c.result) << c.name;
        EXPECT_EQ(grid.CellCount(), c.cells) << c.name;
        if (c.result < 0) {
            EXPECT_TRUE(grid.IsEmpty()) << c.name;
        }
    }
    FieldMng kept;
    BuildFlat(kept, 3, 3);
    // The first keyword is checked before the old grid is dropped, so this failure, unlike those
    // above, leaves the nine cells.
    EXPECT_EQ(Load(kept, "STARTX 0 " + head), -1);
    EXPECT_EQ(kept.CellCount(), 9) << "a wrong first keyword keeps the grid";
    EXPECT_EQ(kept.LoadFieldManagerFile("missing.txt", false), -1);
}

TEST_F(FieldFileTest, OnlyNeighboursInTheAdjacentColumnAreLinked)
{
    // NEIGHB names cells by their order in the file, east in the third place and west in the
    // seventh. The first cell names cells 1 and 2 before they have been read, so links can be
    // resolved only afterwards.
    const std::string text =
        "FIELD_MANAGER WIDTH 3 HEIGHT 1 NUM_NOTNULL_FIELDS 3 "
        "FIELD POS 0 0 0 0 NEIGHB -1 -1 1 -1 -1 -1 2 -1 PASS 0 0 1 0 0 0 1 0 END_OF_FIELD "
        "FIELD POS 1 0 0 0 NEIGHB -1 -1 2 -1 -1 -1 0 -1 END_OF_FIELD "
        "FIELD POS 2 0 0 0 END_OF_FIELD "
        "END_OF_FIELD_MANAGER";
    FieldMng grid;
    ASSERT_EQ(Load(grid, text), 0);
    EXPECT_EQ(At(grid, 0, 0).neighb[kEast], &At(grid, 1, 0));
    EXPECT_EQ(At(grid, 0, 0).neighb[kWest], nullptr) << "cell 2 is not west of column 0";
    EXPECT_EQ(At(grid, 1, 0).neighb[kEast], &At(grid, 2, 0));
    EXPECT_EQ(At(grid, 1, 0).neighb[kWest], &At(grid, 0, 0));
    EXPECT_EQ(At(grid, 1, 0).pass[kWest], Field::kLinkNone) << "a link without its code is not walkable";
    for (const Field* link : At(grid, 2, 0).neighb) EXPECT_EQ(link, nullptr) << "no NEIGHB, no links";
}

TEST_F(FieldFileTest, LogicFieldsSetTheTypeOfTheNearestCell)
{
    FieldMng grid;
    BuildFlat(grid, 3, 3);
    At(grid, 2, 2).logicType = 4;
    // The fourth and fifth numbers pick the cell and the last is the type: 75 75 means cell (1, 1)
    // even in the record that starts with 9 9 9. 500 and 1e30 lie beyond the grid's 150 units;
    // those records are skipped without failing the read.
    const std::string records =
        "LOGIC_FIELDS 5 "
        "0 0 0 25 25 0 7 "
        "9 9 9 75 75 3 1 "
        "0 0 0 75 75 0 2 "
        "0 0 0 500 25 0 5 "
        "0 0 0 1e30 -1e30 0 5 "
        "END_OF_LOGIC_FIELDS";
    ASSERT_EQ(LoadLogic(grid, records), 0);
    EXPECT_EQ(At(grid, 0, 0).logicType, 7);
    EXPECT_EQ(At(grid, 1, 1).logicType, 2) << "the later record wins";
    EXPECT_EQ(At(grid, 2, 2).logicType, 4) << "named by no record";

    // These texts carry a record for (125, 125), the centre of cell (2, 2). Its type stays 4, so a
    // file that fails anywhere must change no cell.
    const char* const broken[] = {"LOGIC_FIELDS 2 0 0 0 125 125 0 3 END_OF_LOGIC_FIELDS",
                                  "LOGIC_FIELDS 1 0 0 0 125 125 0 3", "FIELD_MANAGER 1 0 0 0 125 125 0 3"};
    for (const char* text : broken) {
        EXPECT_EQ(LoadLogic(grid, text), -1) << text;
        EXPECT_EQ(At(grid, 2, 2).logicType, 4) << text;
    }
}
