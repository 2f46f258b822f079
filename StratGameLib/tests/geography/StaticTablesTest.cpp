// The static tables of the planet: the grid passes on small hand-made
// grids, the distances and boxes of the small planet, and the table files:
// written, read back, and computed instead when damaged.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

using Grid = CTerritoryGrid;

// Returns a reference, so the tests both set up and check cells through it. The position goes
// through Grid::CellIndex, so no test depends on the order in which the cells are stored.
int& Cell(CTerritoryGrid& grid, int column, int row)
{
    return grid.cells[static_cast<size_t>(Grid::CellIndex(column, row))];
}

// Fills the cells of columns [c0, c1) and rows [r0, r1) with `value`.
void Fill(CTerritoryGrid& grid, int c0, int c1, int r0, int r1, int value)
{
    // The upper bounds are exclusive: Fill(grid, 99, 102, 49, 52, v) sets columns 99 to 101 and
    // rows 49 to 51, nine cells.
    for (int c = c0; c < c1; ++c)
        for (int r = r0; r < r1; ++r) Cell(grid, c, r) = value;
}

TEST(TerritoryGridTest, GetCellRoundsAndClampsToTheGrid)
{
    // Each cell holds its own index, so the value GetCell returns tells which cell it chose.
    CTerritoryOwnershipTable grid;
    for (int i = 0; i < Grid::kCells; ++i) grid.cells[static_cast<size_t>(i)] = i;
    // A column is the longitude plus 180, rounded with halves going up: 0.5 gives 180.5 and column
    // 181, -0.5 gives 179.5 and column 180. Rows add 90 in the same way. A position more than half
    // a cell below the range lands in the last column or row, not the first: longitude -180.6
    // gives column 359, and lattitude -200 gives row 179.
    const struct {
        float longitude, lattitude;
        int column, row;
    } cases[] = {
        {-180.0f, -90.0f, 0, 0}, {0.0f, 0.0f, 180, 90},       {180.0f, 0.0f, 359, 90}, {179.4f, 89.4f, 359, 179},
        {0.0f, -90.4f, 180, 0},  {0.5f, 0.5f, 181, 91},       {-0.5f, -0.5f, 180, 90}, {-180.6f, 0.0f, 359, 90},
        {0.0f, 90.0f, 180, 179}, {500.0f, -200.0f, 359, 179},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.GetCell({c.longitude, c.lattitude}), Grid::CellIndex(c.column, c.row))
            << c.longitude << " " << c.lattitude;
}

TEST(TerritoryGridTest, GapsTakeTheNeighbourMajorityAndTiesTheLargerValue)
{
    CTerritoryOwnershipTable grid;
    grid.cells.assign(Grid::kCells, 7);
    // A gap between 2 (left) and 5 (right), three each with two -1 above
    // and below: the tie goes to 5. A -1 cell among -1 cells stays.
    Fill(grid, 99, 102, 49, 52, -1);
    // With the 5s in column 101 this leaves a gap of one column, rows 49 to 51. Its end cells also
    // border three 7s. Even if they fill with 7 first, the centre still sees three 2s against
    // three 5s, so the tie does not depend on the order of filling.
    Fill(grid, 99, 100, 49, 52, 2);
    Fill(grid, 101, 102, 49, 52, 5);
    // A hole of five by five cells. The centre at (202, 102) has only -1 neighbours at first, so
    // it can take a value only after the cells around it have theirs.
    Fill(grid, 200, 205, 100, 105, -1);
    CTerritoryOwnershipTable gaps = grid;
    // With no value in the whole grid there is nothing to spread, and FillGaps must still return;
    // a loop that waited for the last -1 to go would not end here.
    gaps.cells.assign(Grid::kCells, -1);
    Cell(gaps, 10, 10) = -1;
    gaps.FillGaps();
    EXPECT_TRUE(std::all_of(gaps.cells.begin(), gaps.cells.end(), [](int v) { return v == -1; }))
        << "an all -1 neighbourhood changes nothing";

    grid.FillGaps();
    EXPECT_EQ(Cell(grid, 100, 50), 5);
    EXPECT_EQ(Cell(grid, 202, 102), 7) << "filled from the outside in over passes";
}

// A region is absorbed when it borders a single other value and does not reach the grid's edge.
// The cases break one condition at a time: the 4s border only 1 but lie on the edge, and the
// second block of 3s lies inside but also borders the 2s at column 203.
TEST(TerritoryGridTest, AnIslandJoinsTheTerritoryAroundIt)
{
    CTerritoryOwnershipTable grid;
    grid.cells.assign(Grid::kCells, 1);
    Fill(grid, 0, Grid::kColumns, 0, 30, 4);  // the south: touches the edge, so it stays
    Fill(grid, 100, 104, 80, 83, 3);          // an island in 1
    Fill(grid, 200, 203, 80, 83, 3);          // touches 1 and 2: stays
    Fill(grid, 203, 206, 80, 83, 2);
    grid.AbsorbEnclaves();
    EXPECT_EQ(Cell(grid, 101, 81), 1);
    EXPECT_EQ(Cell(grid, 201, 81), 3);
    EXPECT_EQ(Cell(grid, 10, 10), 4);
    EXPECT_EQ(Cell(grid, 10, 100), 1);
}

TEST(TerritoryGridTest, TheBeginTerritoryGrowsSouthAndSideways)
{
    CTerritoryOwnershipTable grid;
    grid.cells.assign(Grid::kCells, 0);
    Fill(grid, 100, 110, 80, 90, 6);
    Cell(grid, 0, 5) = 6;  // at the grid's edge: grows inside only
    // The block covers columns 100 to 109 and rows 80 to 89. The checks ask for at least three
    // cells of growth to the west, east and south (lower rows), and leave the exact shape open.
    grid.GrowBeginTerritory(6);
    int minColumn = Grid::kColumns, maxColumn = -1, minRow = Grid::kRows;
    // Columns 50 to 159 leave out the lone cell at column 0; counting it would pull minColumn to 0
    // and minRow to 5 whatever the block did.
    for (int c = 50; c < 160; ++c) {
        for (int r = 0; r < Grid::kRows; ++r) {
            if (Cell(grid, c, r) != 6) continue;
            minColumn = std::min(minColumn, c);
            maxColumn = std::max(maxColumn, c);
            minRow = std::min(minRow, r);
        }
    }
    EXPECT_LE(minRow, 80 - 3);
    EXPECT_LE(minColumn, 100 - 3);
    EXPECT_GE(maxColumn, 109 + 3);
    // Column 359 is next to column 0 on the globe, but the growth treats the grid as flat.
    EXPECT_EQ(Cell(grid, 359, 5), 0) << "no wrap across the first column";
}

// Three territories inside one closed square: 0 and 2 share the same
// outline, 1 lies elsewhere.
TEST(TerritoryGridTest, TheStrictTestEndsWithTheLowestStandingCandidate)
{
    CTerritoryList list;
    CTerritoryBorder square;
    for (const CGeoPoint& p : {CGeoPoint(0, 0), CGeoPoint(10, 0), CGeoPoint(10, 10), CGeoPoint(0, 10), CGeoPoint(0, 0)})
        square.points.push_back({p, false});
    // The points were added by hand, so the vectors the point test works from must be brought up
    // to date before a territory is looked up.
    square.UpdateArcVectors();
    square.territoryIndex[0] = 0;
    square.territoryIndex[1] = 2;
    list.territories.resize(3);
    list.territories[0].borderList = {&square};
    list.territories[2].borderList = {&square};
    // The boxes come from the border points, so the border lists have to be filled first.
    list.boundBoxes.Compute(list);
    CTerritoryOwnershipTable grid;
    tvk::CRandomLcg random(1);
    // (5, 5) lies inside the outline of both 0 and 2, and the lower index is the answer. (50, 5)
    // lies in neither, which gives -1.
    EXPECT_EQ(grid.TerritoryAt(list, {5, 5}, random), 0);
    EXPECT_EQ(grid.TerritoryAt(list, {50, 5}, random), -1);
}

class StaticTablesTest : public PlanetTest {
protected:
    // Asks `game` afresh at each call, so no reference is held across a Rebuild().
    CTerritoryList& List() { return game->GetTerritoryList(); }

    template <typename Table>
    std::string Text(Table& table)
    {
        std::string text;
        db::SaveRecordText(table, text, jrx::kMDSGroup);
        return text;
    }
    // The five files as the game's tables write them now.
    std::map<std::string, std::string> Texts()
    {
        return {{CTerritoryDistances::kFile, Text(List().distances)},
                {CTerritoryBoundBoxTable::kFile, Text(List().boundBoxes)},
                {CTerritoryOwnershipTable::kFile, Text(List().ownership)},
                {CGeoReCoGon::kFile, Text(List().reCoGon)},
                {CTerritoryOTToReCoGonTable::kFile, Text(List().otToReCoGon)}};
    }
    // The returned string is one static buffer that the next call overwrites, so callers that need
    // the text for longer copy it. A path that is not there yields an empty text and gains an
    // empty entry, because the lookup uses operator[].
    std::string& File(const char* path)
    {
        static std::string text;
        const std::vector<uint8_t>& bytes = planetFiles.files[path];
        text.assign(bytes.begin(), bytes.end());
        return text;
    }
    // Changes only the stored bytes; the tables follow when the files are read again, as by
    // Rebuild().
    void Put(const char* path, const std::string& text) { planetFiles.files[path].assign(text.begin(), text.end()); }
};

TEST_F(StaticTablesTest, DistancesCountBorderCrossings)
{
    const CTerritoryDistances& distances = List().distances;
    const int count = static_cast<int>(std::size(planet_test::kTerritories));
    ASSERT_EQ(distances.width, count);
    for (int a = 0; a < count; ++a) {
        EXPECT_EQ(distances.GetDistance(a, a), 0);
        // The table must read the same in both directions, and this also covers the pairs without
        // a connection, where both sides give -1.
        for (int b = 0; b < count; ++b) EXPECT_EQ(distances.GetDistance(a, b), distances.GetDistance(b, a));
    }
    // Landing 0, Dunmoor 1, Kessel 2, Ashfield 3, Marsh 4, Ridge 5, Highland 6, Isle 7.
    EXPECT_EQ(distances.GetDistance(0, 6), 3);
    EXPECT_EQ(distances.GetDistance(3, 6), 6);
    EXPECT_EQ(distances.GetDistance(2, 1), 1);
    EXPECT_EQ(distances.GetDistance(7, 0), -1) << "no border";
    EXPECT_EQ(distances.GetDistance(4, 7), -1);
}

TEST_F(StaticTablesTest, BoxesSpanEachTerritorysBorderPoints)
{
    const SAABox2& kessel = List().boundBoxes.boxes[2];
    EXPECT_EQ(kessel.minX, 0.0f);
    EXPECT_EQ(kessel.minY, 10.0f);
    EXPECT_EQ(kessel.maxX, 20.0f);
    EXPECT_EQ(kessel.maxY, 35.0f);
    EXPECT_TRUE(List().boundBoxes.Contains({20.0f, 10.0f}, 2)) << "edges are inside";
    EXPECT_FALSE(List().boundBoxes.Contains({20.1f, 10.0f}, 2));
    const SAABox2& isle = List().boundBoxes.boxes[7];
    // With the minimum above the maximum no longitude can satisfy both limits, so Contains needs
    // no special case for a territory without borders.
    EXPECT_GT(isle.minX, isle.maxX) << "no borders: an empty box";
    for (const CGeoPoint& p : {CGeoPoint(0, 0), CGeoPoint(90, -40), CGeoPoint(-180, 90)})
        EXPECT_FALSE(List().boundBoxes.Contains(p, 7));
}

TEST_F(StaticTablesTest, TheGameReadsWhatTheWritersWrote)
{
    // The fixture put the writers' files in; the game holds exactly them.
    const std::map<std::string, std::string> read = Texts();
    for (const auto& [path, text] : read) EXPECT_EQ(text, File(path.c_str())) << path;
    // The cell-to-node grid serves each cell with the node nearest to it.
    const CGeoPoint point(12.0f, -33.0f);
    // Whole degrees fall exactly on a cell: 12 + 180 is column 192 and -33 + 90 is row 57. The
    // node nearest to the point is therefore also the one nearest to the cell.
    EXPECT_EQ(List().otToReCoGon.GetCell(point), List().reCoGon.FindNearestNode(point));

    // Through the file writers (temporary and rename) into a real folder.
    ASSERT_EQ(files.MakePath("Game/Configs/Strategic/"), 0);
    ASSERT_EQ(List().SaveStaticTables(&files), 0);
    for (const auto& [path, text] : read) {
        const int handle = files.Open(path.c_str(), tvk::fmRead);
        ASSERT_NE(handle, -1) << path;
        std::string written(static_cast<size_t>(files.GetLength(handle)), '\0');
        files.Read(handle, written.data(), static_cast<int>(written.size()));
        files.Close(handle);
        EXPECT_EQ(written, text) << path;
        EXPECT_EQ(files.FileExists((path + ".tmp").c_str()), 0) << path;
    }
}

TEST_F(StaticTablesTest, ValidFilesAreTakenAsTheyStand)
{
    // Each file changed in a way no computation gives.
    std::string distances = File(CTerritoryDistances::kFile);
    // Only the first match changes, which is the entry GetDistance(3, 0) reads. The opposite
    // direction keeps 3, and a computed table would be symmetric.
    distances.replace(distances.find("INT 3"), 5, "INT 9");
    Put(CTerritoryDistances::kFile, distances);
    std::string boxes = File(CTerritoryBoundBoxTable::kFile);
    // The old number stays in the text behind "dummy FLT", so it becomes the value of a field the
    // box does not have, and minX reads -77.
    boxes.replace(boxes.find("minX FLT"), 8, "minX FLT -77 dummy FLT");
    Put(CTerritoryBoundBoxTable::kFile, boxes);
    const std::string graph =
        "CGeoReCoGon RECORD\n nodes ARRAY 2\n  SRCGNode RECORD\n   pt GeoPoint RECORD\n"
        "    longitude FLT 1\n    lattitude FLT 2\n   END_OF_GeoPoint\n   edges ARRAY 1\n"
        "    INT 1\n   END_OF_edges\n  END_OF_SRCGNode\n  SRCGNode RECORD\n   edges ARRAY 1\n"
        "    INT 0\n   END_OF_edges\n  END_OF_SRCGNode\n END_OF_nodes\nEND_OF_CGeoReCoGon\n";
    Put(CGeoReCoGon::kFile, graph);
    CTerritoryOTToReCoGonTable nodes;
    // Node 1 is the second of the two nodes in the graph above, so this table fits the graph it is
    // loaded with.
    nodes.cells.assign(Grid::kCells, 1);
    Put(CTerritoryOTToReCoGonTable::kFile, Text(nodes));
    CTerritoryOwnershipTable owners;
    // Territory 7 is the isle, which has no borders, so no computation would hand it the whole
    // planet.
    owners.cells.assign(Grid::kCells, 7);
    Put(CTerritoryOwnershipTable::kFile, Text(owners));
    Rebuild();

    EXPECT_EQ(List().LoadStaticTables(), 0) << "nothing computed";
    EXPECT_EQ(List().distances.GetDistance(3, 0), 9);
    EXPECT_EQ(List().boundBoxes.boxes[0].minX, -77.0f);
    ASSERT_EQ(List().reCoGon.nodes.size(), 2u);
    EXPECT_EQ(List().reCoGon.nodes[0].pt, CGeoPoint(1.0f, 2.0f));
    EXPECT_EQ(List().reCoGon.nodes[1].edges, std::vector<int>{0});
    EXPECT_EQ(List().otToReCoGon.GetCell({0, 0}), 1);
    EXPECT_EQ(List().ownership.GetCell({0, 0}), 7);
}

TEST_F(StaticTablesTest, DamagedFilesAreComputedInstead)
{
    const std::map<std::string, std::string> computed = Texts();
    // Returns an edited copy and leaves the stored file alone. Only the first match is changed; a
    // pattern that is not found fails the test, so a case cannot pass on an undamaged file.
    const auto replaced = [&](const char* path, const std::string& from, const std::string& to) {
        std::string text = File(path);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << path << ": " << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // 64800 is 360 columns times 180 rows, and counts on both sides of it are refused. In the
    // graph the inserted text joins the number that follows: an edge to node 5 becomes 163865 or
    // -5, neither of them a node.
    const struct {
        const char* path;
        std::string text;
    } cases[] = {
        {CTerritoryDistances::kFile, replaced(CTerritoryDistances::kFile, "width INT 15", "width INT 14")},
        {CTerritoryDistances::kFile, replaced(CTerritoryDistances::kFile, "CTerritoryDistances RECORD", "X RECORD")},
        {CTerritoryBoundBoxTable::kFile, replaced(CTerritoryBoundBoxTable::kFile, "ARRAY 15", "ARRAY 14")},
        {CTerritoryOwnershipTable::kFile, replaced(CTerritoryOwnershipTable::kFile, "64800 ARRAY", "64799 ARRAY")},
        {CTerritoryOwnershipTable::kFile, replaced(CTerritoryOwnershipTable::kFile, "64800 ARRAY", "64801 ARRAY")},
        {CTerritoryOwnershipTable::kFile, replaced(CTerritoryOwnershipTable::kFile, "64800 ARRAY", "64802 ARRAY")},
        {CTerritoryOwnershipTable::kFile, replaced(CTerritoryOwnershipTable::kFile, "ARRAY ", "ARRAY 15 ")},
        {CTerritoryOTToReCoGonTable::kFile, replaced(CTerritoryOTToReCoGonTable::kFile, "ARRAY ", "ARRAY -2 ")},
        {CGeoReCoGon::kFile, replaced(CGeoReCoGon::kFile, "INT ", "INT 16386")},
        {CGeoReCoGon::kFile, replaced(CGeoReCoGon::kFile, "INT ", "INT -")},
        {CGeoReCoGon::kFile, "CGeoReCoGon RECORD\n nodes ARRAY 0\n END_OF_nodes\nEND_OF_CGeoReCoGon\n"},
    };
    for (const auto& c : cases) {
        // A copy, because File() reuses its buffer. Putting it back at the end of the pass keeps
        // one damaged file per case.
        const std::string good = File(c.path);
        Put(c.path, c.text);
        Rebuild();
        EXPECT_EQ(Texts(), computed) << c.path << " " << c.text.substr(0, 80);
        // The damaged file is still in place, so this second load has to compute again and reports
        // 1, where a load of valid files reports 0.
        EXPECT_EQ(List().LoadStaticTables(), 1) << c.path << " " << c.text.substr(0, 80);
        Put(c.path, good);
    }
}

}  // namespace
}  // namespace strat_test
