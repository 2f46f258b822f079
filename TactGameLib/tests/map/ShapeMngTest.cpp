// Footprint shapes: pass words on open grids and around walls, positions,
// coverage, anchors and footprint reservations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/map/GridFixture.h"

using maptest::At;
using maptest::BuildFlat;
using maptest::Cut;

namespace {

// Whether shape `s`'s mask lies inside a width x height grid when anchored
// on (x, y).
bool MaskFits(const SShape& s, int x, int y, int width, int height)
{
    // Mask rows run southwards while y grows northwards, so the row offset is subtracted. For the
    // 2 x 2 block on (3, 4), row 0 lies at y 4 and row 1 at y 3.
    for (int row = 0; row < s.rows; ++row)
        for (int col = 0; col < s.cols; ++col) {
            const int cx = x + col - s.centreCol;
            const int cy = y - (row - s.centreRow);
            // Only covered mask cells count, so a corner missing from a rounded shape may hang
            // over the grid's edge.
            if (s.Covers(col, row) && (cx < 0 || cy < 0 || cx >= width || cy >= height)) return false;
        }
    // Reached when each covered cell lies inside, which is what the open-grid test below takes as
    // leave to stand.
    return true;
}

// Cuts the links between columns x and x + 1 (straight and diagonal, both
// ways) on every row except those in [doorLow, doorHigh].
void BuildWall(FieldMng& grid, int x, int height, int doorLow, int doorHigh)
{
    // Cut works on one side of a link, so both columns are handled. A wall cut from one side only
    // would still let units through the other way.
    for (int y = 0; y < height; ++y) {
        if (y < doorLow || y > doorHigh) {
            Cut(grid, x, y, kEast);
            Cut(grid, x + 1, y, kWest);
        }
        // The diagonals go on the door rows too, so the doorway is crossed by its straight links
        // alone.
        for (const int d : {kNorthEast, kSouthEast}) Cut(grid, x, y, d);
        for (const int d : {kNorthWest, kSouthWest}) Cut(grid, x + 1, y, d);
    }
}

}  // namespace

TEST(ShapeMngTest, OnAnOpenGridEveryShapeStandsAndStepsWhereItsMaskFits)
{
    // Side 7 leaves room in the middle for steps in all directions and still brings the masks up
    // against each edge.
    constexpr int kSide = 7;
    FieldMng grid;
    BuildFlat(grid, kSide, kSide);
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    // Three square shapes, 0 to 2, are followed by one crawling shape for each of the eight
    // directions.
    ASSERT_EQ(shapes.ShapeCount(), 11);
    for (int k = 0; k < shapes.ShapeCount(); ++k) {
        const SShape& s = *shapes.GetShape(k);
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) {
                // A shape that does not fit keeps a word of 0, without direction bits, even where
                // a neighbouring anchor would fit.
                uint16_t expected = 0;
                if (MaskFits(s, x, y, kSide, kSide)) {
                    expected = Field::kStandBit;
                    // A direction bit needs the mask to fit at both ends of the step. The 3x3 on
                    // (1, 1) stands, but its west bit stays off because the mask on (0, 1) would
                    // reach column -1.
                    for (int d = 0; d < kDirectionCount; ++d)
                        if (MaskFits(s, x + kDirectionSteps[d].dx, y + kDirectionSteps[d].dy, kSide, kSide))
                            expected |= static_cast<uint16_t>(1 << d);
                }
                EXPECT_EQ(At(grid, x, y).passWord[k], expected) << s.name << " at " << x << ", " << y;
            }
    }
}

TEST(ShapeMngTest, ADoorwayTwoCellsWideLetsOnlyTheSmallestSquareThrough)
{
    FieldMng grid;
    BuildFlat(grid, 8, 8);
    // The wall runs between columns 3 and 4 and leaves rows 3 and 4 open.
    BuildWall(grid, 3, 8, 3, 4);
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    // The 2 x 2 block anchored on (3, 4) covers (3..4, 3..4): the doorway.
    EXPECT_EQ(At(grid, 3, 4).passWord[0] & Field::kStandBit, Field::kStandBit);
    // Passing the door takes two steps: from columns 2..3 onto 3..4, astride the wall line, and
    // then onto 4..5, beyond it. Both bits are needed for the unit to get through.
    EXPECT_EQ(At(grid, 2, 4).passWord[0] & (1 << kEast), 1 << kEast);
    EXPECT_EQ(At(grid, 3, 4).passWord[0] & (1 << kEast), 1 << kEast);
    EXPECT_EQ(At(grid, 3, 5).passWord[0], 0) << "its block straddles the wall";
    // One step north the block would cover rows 4..5, and row 5 is walled, so the target cannot be
    // stood on and the bit is off.
    EXPECT_EQ(At(grid, 3, 4).passWord[0] & (1 << kNorth), 0);
    for (int y = 0; y < 8; ++y) {
        // Centred on column 3 or 4 the 3x3 has cells on both sides of the wall over three rows,
        // one more than the door has.
        for (int x : {3, 4}) EXPECT_EQ(At(grid, x, y).passWord[1], 0) << "3x3 at " << x << ", " << y;
        // On column 3 the mask covers columns 2..5, so the wall cuts through its middle on all
        // four rows. On column 4 it covers 3..6, and only the outer column, which lacks its
        // corners, lies across the wall: rows 3 and 4, just the door's.
        EXPECT_EQ(At(grid, 3, y).passWord[2], 0) << "4x4 at 3, " << y;
    }
    EXPECT_NE(At(grid, 4, 4).passWord[2] & Field::kStandBit, 0) << "the rounded 4x4 crosses on its middle rows";
    EXPECT_NE(At(grid, 4, 4).passWord[3 + kEast], 0) << "crawling east through the doorway";
}

TEST(ShapeMngTest, StandWordsNeedAPassableAnchorAndLinksThatLeadBack)
{
    FieldMng grid;
    // Shape 0 on (1, 2) covers (1..2, 1..2), so the cells changed below reach its word through
    // different parts of the block.
    BuildFlat(grid, 4, 4);
    At(grid, 1, 1).passable = 0;
    At(grid, 2, 2).passable = 0;  // the east cell of (1, 2)'s block
    At(grid, 1, 2).ceil = 181;
    // A ceil of 0 means no limit: it lies in the block of (1, 2) and does not pull the clearance
    // below the anchor's 181.
    At(grid, 2, 1).ceil = 0;
    At(grid, 1, 3).ceil = 300;
    // The west neighbour of (3, 0) is (2, 0), not (1, 3), so following the link and turning back
    // ends on another cell. The whole word drops to 0, stand bit included.
    At(grid, 1, 3).neighb[kEast] = &At(grid, 3, 0);  // a link that does not lead back
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    EXPECT_EQ(At(grid, 1, 1).passWord[0], 0) << "the anchor is not passable";
    EXPECT_EQ(At(grid, 1, 2).passWord[0] & Field::kStandBit, Field::kStandBit) << "only the anchor is asked";
    EXPECT_EQ(At(grid, 1, 2).Clearance(0), 184) << "181 rounded up to 4";
    EXPECT_EQ(At(grid, 1, 3).passWord[0], 0) << "asymmetric link";
}

TEST(ShapeMngTest, OnlyTheSquareShapesAreMadeSymmetric)
{
    FieldMng grid;
    BuildFlat(grid, 7, 7);
    // One way only: (2, 3)'s 2 x 2 block may step east onto (3, 3)'s, not back.
    Cut(grid, 3, 2, kWest);
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    // A crawling shape's index is kFirstCrawl plus the direction it faces.
    const int crawlS = ShapeMng::kFirstCrawl + kSouth;
    EXPECT_NE(At(grid, 2, 3).passWord[crawlS] & (1 << kEast), 0);
    EXPECT_EQ(At(grid, 3, 3).passWord[crawlS] & (1 << kWest), 0);
    EXPECT_EQ(At(grid, 2, 3).passWord[0] & (1 << kEast), 0) << "the square words lose the one-way bit";
    int crawlAsymmetries = 0;
    for (Field& cell : grid.Cells())
        for (int k = 0; k < shapes.ShapeCount(); ++k)
            for (int d = 0; d < kDirectionCount; ++d) {
                // GetNeighbour gives null without a free link, so a direction bit whose link is
                // gone counts as one-way here.
                const Field* next = cell.GetNeighbour(d);
                if (!(cell.passWord[k] & (1 << d))) continue;
                const bool back = next && (next->passWord[k] & (1 << OppositeDirection(d)));
                // Shapes 0 to 2 must hold each step in both directions. For the crawling shapes
                // the one-way bits are only counted, and the count has to be above zero, or the
                // cut would not have shown the difference.
                if (k <= 2)
                    EXPECT_TRUE(back) << k << " at " << cell.x << ", " << cell.y << " towards " << d;
                else if (!back)
                    ++crawlAsymmetries;
            }
    EXPECT_GT(crawlAsymmetries, 0) << "crawl words keep their bits";
}

TEST(ShapeMngTest, ShapesStandAtTheMiddleOfTheirMasks)
{
    FieldMng grid;
    // The grid starts at (2, -1) so that ids and world cells differ: column 1 of the grid is world
    // column 3, whose centre lies at 3 * 50 + 25 = 175.
    BuildFlat(
        grid, 4, 4, [](int, int) { return 7.0f; }, 2, -1);
    ShapeMng shapes(grid);
    struct SCase {
        int shape;
        float dx;
        float dy;
    };
    // A mask of even size has its middle between cells, half a cell east and half a cell south of
    // the anchor. The 3x3 has its middle on the anchor itself.
    const SCase cases[] = {{0, 25, -25}, {1, 0, 0}, {2, 25, -25}};
    const jrx::SVec3 cell = grid.GetFieldPositionById({1, 1, 0});
    for (const SCase& c : cases) {
        const jrx::SVec3 at = shapes.GetShapePosition({1, 1, 0}, c.shape);
        EXPECT_FLOAT_EQ(at.x, cell.x + c.dx) << c.shape;
        EXPECT_FLOAT_EQ(at.y, cell.y + c.dy) << c.shape;
        EXPECT_FLOAT_EQ(at.z, 7.0f) << c.shape;
    }
    EXPECT_FLOAT_EQ(cell.x, 175.0f);
    // Column 9 lies outside the 4 x 4 grid, so there is no cell position to add.
    const jrx::SVec3 bare = shapes.GetShapePosition({9, 9, 0}, 0);
    EXPECT_FLOAT_EQ(bare.x, 25.0f) << "a missing cell gives the offset";
    EXPECT_FLOAT_EQ(shapes.GetShapePositionAtField(nullptr, 0).x, 0.0f);
    // The shapes run from 0 to 10, so 11 is the first index past the end and gives zero instead of
    // the cell's position.
    EXPECT_FLOAT_EQ(shapes.GetShapePosition({1, 1, 0}, 11).x, 0.0f);
}

TEST(ShapeMngTest, CoverageFollowsTheMask)
{
    FieldMng grid;
    // Anchored on (4, 4) of a 9 x 9 grid, the masks keep clear of the edges, so the full cover is
    // expected.
    BuildFlat(grid, 9, 9);
    ShapeMng shapes(grid);
    for (int k = 0; k < shapes.ShapeCount(); ++k) {
        const SShape& s = *shapes.GetShape(k);
        std::set<std::pair<int, int>> expected;
        for (int row = 0; row < s.rows; ++row)
            for (int col = 0; col < s.cols; ++col)
                if (s.Covers(col, row)) expected.insert({4 + col - s.centreCol, 4 - (row - s.centreRow)});
        std::vector<Field*> covered;
        shapes.GetCoveredFields(At(grid, 4, 4), k, covered);
        std::set<std::pair<int, int>> got;
        for (const Field* cell : covered) got.insert({cell->x, cell->y});
        EXPECT_EQ(got, expected) << s.name;
        // The set above would swallow a cell reported twice; comparing the counts catches it.
        EXPECT_EQ(covered.size(), static_cast<size_t>(shapes.CellCount(k))) << s.name;

        std::vector<Field*> flood{&At(grid, 4, 4)};
        shapes.ExpandByFootprint(flood, k, true);
        EXPECT_EQ(flood.size(), covered.size()) << s.name << ": the start cell is not taken twice";
    }
    // The body of the shape facing north lies south of its anchor and is reached over this link.
    // Without it the list stays empty rather than half filled.
    Cut(grid, 4, 4, kSouth);
    std::vector<Field*> none;
    shapes.GetCoveredFields(At(grid, 4, 4), 3, none);
    EXPECT_TRUE(none.empty()) << "crawlN without its southern hub";
}

TEST(ShapeMngTest, AnchorsAndCrawlingTurnsWalkFreeLinks)
{
    FieldMng grid;
    BuildFlat(grid, 6, 6);
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    // The 3x3 has its centre at column 1, row 1, so from corner (0, 0) the anchor is one cell east
    // and one south: (1, 3) leads to (2, 2).
    EXPECT_EQ(shapes.WalkToAnchor(At(grid, 1, 3), 1, 0, 0), &At(grid, 2, 2)) << "3x3 with its north-west corner here";
    EXPECT_EQ(shapes.WalkToAnchor(At(grid, 1, 3), 1, 3, 0), nullptr) << "outside the mask";
    // A 3x3 cannot be anchored on the corner cell, but the one anchored on (1, 1) covers it, and
    // that is enough here.
    EXPECT_TRUE(shapes.AnyPlacementCanStand(At(grid, 0, 0), 1, 180));
    // The centre of (2, 1) is (125, 75), a few units from the target point, while that of (2, 2)
    // is (125, 125).
    EXPECT_EQ(shapes.BestAnchorNear(At(grid, 2, 2), 1, {130.0f, 80.0f, 0.0f}), &At(grid, 2, 1));

    CAtomicPlan crawl;
    crawl.stance.stand = 2;  // prone
    crawl.stance.dir = kNorth;
    SFieldId id{2, 2, 0};
    int shape = ShapeMng::kFirstCrawl + kNorth;
    // A turn while prone moves the anchor along with the shape, since the body trails behind it.
    // Both are written back through the references, so the later calls start from the new shape.
    EXPECT_TRUE(shapes.TurnCrawlingAnchor(crawl, kEast, id, shape));
    EXPECT_EQ(id, (SFieldId{3, 1, 0})) << "one step back, one step east";
    EXPECT_EQ(shape, ShapeMng::kFirstCrawl + kEast);
    EXPECT_FALSE(shapes.TurnCrawlingAnchor(crawl, 8, id, shape));
    SFieldId edge{0, 0, 0};
    // Facing north, the step back from row 0 leaves the grid, so the turn is refused.
    EXPECT_FALSE(shapes.TurnCrawlingAnchor(crawl, kEast, edge, shape));
    CAtomicPlan kneel;
    kneel.stance.stand = 1;
    kneel.stance.dir = kNorth;
    SFieldId kneeling{2, 2, 0};
    int kept = 0;
    // A kneeling unit turns on the spot: the call succeeds and leaves anchor and shape as they
    // were.
    EXPECT_TRUE(shapes.TurnCrawlingAnchor(kneel, kEast, kneeling, kept));
    EXPECT_EQ(kneeling, (SFieldId{2, 2, 0}));
    EXPECT_EQ(kept, 0);
}

// Only (3, 3) and (4, 4) let a "2x2" unit stand; (1, 1) lacks head room.
TEST(ShapeMngTest, NearestPlaceableAsksTheUnitsPlacementTest)
{
    TactGame game;
    game.CreateManagers(0);
    FieldMng& grid = *game.GetFieldMng();
    BuildFlat(grid, 6, 6);
    game.GetShapeMng()->ComputePassWords();
    // Only the stand bits are cleared; the direction bits stay, so what decides the result is
    // which cells get the stand bit back below.
    for (Field& cell : grid.Cells()) cell.passWord[0] &= static_cast<uint16_t>(~Field::kStandBit);
    At(grid, 3, 3).passWord[0] |= Field::kStandBit;
    At(grid, 4, 4).passWord[0] |= Field::kStandBit;
    // The word is assigned, not merged, so that no older clearance bits mix in. 44 stands for a
    // clearance of 176 and 45 for 180, and the unit needs more than the first. The cell is nearer
    // to (0, 0) than (3, 3), so passing it over shows that the height was asked.
    At(grid, 1, 1).passWord[0] = Field::kStandBit | (44 << Field::kClearanceShift);
    TactUnit unit;
    EXPECT_EQ(game.GetShapeMng()->NearestPlaceable(unit, At(grid, 0, 0)), &At(grid, 3, 3));
    EXPECT_EQ(At(grid, 3, 3).searchEstimate, -1) << "search marks reset";
    // The second search runs on the same cells and relies on the marks the first one reset.
    At(grid, 1, 1).passWord[0] = Field::kStandBit | (45 << Field::kClearanceShift);
    EXPECT_EQ(game.GetShapeMng()->NearestPlaceable(unit, At(grid, 0, 0)), &At(grid, 1, 1));
    game.Suspend();
    FieldMng loose;
    BuildFlat(loose, 6, 6);
    ShapeMng looseShapes(loose);
    looseShapes.BuildShapes();
    // This open grid has cells where shape 0 can stand, so the null below does not come from a
    // lack of room.
    looseShapes.ComputePassWords();
    EXPECT_EQ(looseShapes.NearestPlaceable(unit, At(loose, 0, 0)), nullptr) << "no battle set up";
}

TEST(ShapeMngTest, FootprintsReserveAndMeasureTheirCells)
{
    FieldMng grid;
    // Each cell gets a height of its own, x * 10 + y, so the spans and distances below can be
    // traced to single cells.
    BuildFlat(grid, 6, 6, [](int x, int y) { return static_cast<float>(x * 10 + y); });
    ShapeMng shapes(grid);
    shapes.ReserveFootprint(At(grid, 2, 3), 0, 100, 10, 5, SReservation::kOtherUnit);
    int reserved = 0;
    for (const Field& cell : grid.Cells()) reserved += cell.Reservations() ? 1 : 0;
    EXPECT_EQ(reserved, 4);
    // Asked at tick 100, the wait is the full length of 10 given to the reservation.
    EXPECT_EQ(At(grid, 3, 2).GetWaitTime(100, 5, std::vector<int>{5}, false), 10u);
    // The release repeats the arguments of the reservation. Afterwards the cell holds no list at
    // all, not an empty one.
    shapes.UnreserveFootprint(At(grid, 2, 3), 0, 100, 10, 5, SReservation::kOtherUnit);
    EXPECT_EQ(At(grid, 3, 2).Reservations(), nullptr);

    // The two limits lie on different cells of the block, and the lower one, 90, counts for the
    // whole footprint.
    At(grid, 3, 3).ceil = 120;
    At(grid, 2, 2).ceil = 90;
    At(grid, 3, 2).level = 2;
    At(grid, 3, 2).nodeId = 41;
    EXPECT_EQ(shapes.FootprintClearance({2, 3, 0}, 0), 90);
    EXPECT_FLOAT_EQ(shapes.HeightSpan({2, 3, 0}, 0), 11.0f) << "22 to 33 over the block";
    int32_t nodeId = 0;
    // The node id comes from the cell with the highest level, here (3, 2).
    EXPECT_EQ(shapes.MaxLevelInFootprint({2, 3, 0}, 0, nodeId), 2);
    EXPECT_EQ(nodeId, 41);
    EXPECT_FALSE(shapes.IsOnStairsSlope({2, 3, 0}, 0));
    // One stairs cell under the footprint is enough.
    At(grid, 2, 2).mat = Field::kStairsBit;
    EXPECT_TRUE(shapes.IsOnStairsSlope({2, 3, 0}, 0));
    // Column 9 has no cell, and -1 tells that apart from level 0.
    EXPECT_EQ(shapes.MaxLevelInFootprint({9, 3, 0}, 0, nodeId), -1);

    // The blocks cover columns 0..1 and 2..3, so the nearest cells are one column, 50 units,
    // apart, and their heights of 15 and 25 differ by 10.
    const float apart = shapes.FootprintDistance(&At(grid, 0, 5), 0, &At(grid, 2, 5), 0);
    EXPECT_NEAR(apart, std::sqrt(50.0f * 50.0f + 10.0f * 10.0f), 0.01f) << "(1, 5) to (2, 5)";
    // A missing cell counts as farthest away, so it loses a search for the nearest.
    EXPECT_EQ(shapes.FootprintDistance(nullptr, 0, &At(grid, 3, 5), 0), std::numeric_limits<float>::max());
    // The centres lie 150 apart and 30 in height, about 153 in all. The two equal circles take off
    // 148, 74 each, which leaves about 5.
    EXPECT_NEAR(shapes.CircleDistance(1, &At(grid, 1, 1), 1, &At(grid, 4, 1)),
                std::sqrt(150.0f * 150.0f + 30.0f * 30.0f) - 148.0f, 0.01f);
}
