// The field grid: columns and lookups, step lengths, ground sampling, walks,
// scene queries and closed cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "TactGameLib/map/BoxOps.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/NodeInfo.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

using maptest::At;
using maptest::BuildFlat;
using maptest::Cut;
using maptest::MakeCell;

// Checks the field grid on small maps built in memory: world positions become 50-unit columns,
// columns hold floors in height order, and links between cells drive ground sampling, walks and
// area queries. Grids come from BuildFlat, which takes an optional height function and links the
// cells, or from CreateGrid, AddCell and then CompactColumns, after which the columns are read.
// Several tests then change links or cell values by hand and call the method under test, with
// inputs often chosen at edges and ties.
TEST(FieldGridTest, WorldCoordinatesMapToColumnsByFloor)
{
    FieldMng grid;
    grid.CreateGrid(3, -2, 4, 4);
    struct SCase {
        float coordinate;
        int column;
    };
    // The grid's start shifts the result: 50 is world column 1, hence 1 - 3 in x and 1 + 2 in y.
    // Division rounds down, not toward zero, so -50.1 gives -2 and -49.9 gives -1.
    const SCase cases[] = {{-50.0f, -1}, {-50.1f, -2}, {-49.9f, -1}, {0.0f, 0}, {50.0f, 1}};
    for (const SCase& c : cases) {
        EXPECT_EQ(grid.ColumnX(c.coordinate), c.column - 3) << c.coordinate;
        EXPECT_EQ(grid.ColumnY(c.coordinate), c.column + 2) << c.coordinate;
    }
    // Half a column is added to reach the centre: (1 + 3 + 0.5) * 50 = 225 and (1 - 2 + 0.5) * 50
    // = -25.
    const jrx::SVec3 centre = grid.GetColumnCentre(1, 1);
    EXPECT_FLOAT_EQ(centre.x, 225.0f);
    EXPECT_FLOAT_EQ(centre.y, -25.0f);
}

TEST(FieldGridTest, ColumnsKeepTheirFloorsInHeightOrderAndAnswerLookups)
{
    FieldMng grid;
    ASSERT_TRUE(grid.CreateGrid(0, 0, 2, 1));
    Field upper = MakeCell(0, 0, 300.0f);
    Field first = MakeCell(0, 0, 100.0f);
    first.nodeId = 1;
    Field second = MakeCell(0, 0, 100.0f);
    second.nodeId = 2;
    // The highest floor goes in first, so the order checked below must come from sorting. The
    // cells are moved from, and the locals are not read again.
    for (Field* cell : {&upper, &first, &second}) ASSERT_TRUE(grid.AddCell(std::move(*cell)));
    ASSERT_TRUE(grid.AddCell(MakeCell(1, 0, 500.0f)));
    EXPECT_FALSE(grid.AddCell(MakeCell(2, 0, 0.0f))) << "outside the grid";
    grid.CompactColumns();

    const auto column = grid.Column(0, 0);
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(column[0].nodeId, 1) << "equal floors keep their order";
    EXPECT_EQ(column[1].nodeId, 2);
    // upCount includes the cell itself and the floors above it: 3 at the bottom, 1 at the top.
    EXPECT_EQ(column[0].upCount, 3);
    EXPECT_EQ(column[2].upCount, 1);
    EXPECT_EQ(column[1].posInList, 1);
    EXPECT_EQ(column[0].next, &column[1]);
    EXPECT_EQ(column[2].next, nullptr);
    EXPECT_EQ(grid.GetField({0, 0, 2}), &column[2]);
    EXPECT_EQ(grid.GetField({0, 0, 3}), nullptr);
    EXPECT_EQ(grid.GetField({-1, 0, 0}), nullptr);

    EXPECT_EQ(grid.GetCellAtOrBelow(0, 0, 99.0f), nullptr);
    EXPECT_EQ(grid.GetCellAtOrBelow(0, 0, 299.0f), &column[1]);
    EXPECT_EQ(grid.GetCellAtOrAbove(0, 0, 101.0f), &column[2]);
    EXPECT_EQ(grid.GetCellAtOrAbove(0, 0, 301.0f), nullptr);
    struct SNearest {
        float z;
        int posInList;
    };
    // 200 is as far from 100 as from 300, and the tie goes to the higher floor. For 199 the upper
    // of the two equal floors answers.
    const SNearest nearest[] = {{200.0f, 2}, {199.0f, 1}, {1000.0f, 2}, {-50.0f, 0}};
    for (const SNearest& n : nearest) EXPECT_EQ(grid.GetNearestCell(0, 0, n.z), &column[n.posInList]) << n.z;
    EXPECT_EQ(grid.GetNearestCell(1, 0, -1000.0f)->height, 500.0f) << "a single floor answers every height";

    // Without a drop no scene is needed, so null will do. A position may lie slightly under its
    // floor: 29 below is accepted, 31 is not. GetFieldAtOrAbovePosition gives slack the other way
    // and finds the floor at 300 from 320.
    EXPECT_EQ(grid.GetFieldAtPosition(nullptr, {25.0f, 25.0f, 71.0f}, false), &column[1]) << "29 below a floor";
    EXPECT_EQ(grid.GetFieldAtPosition(nullptr, {25.0f, 25.0f, 69.0f}, false), nullptr) << "31 below a floor";
    EXPECT_EQ(grid.GetFieldAtOrAbovePosition({25.0f, 25.0f, 320.0f}), &column[2]);
}

TEST(FieldGridTest, ColumnsAcceptAtMost255Floors)
{
    FieldMng grid;
    grid.CreateGrid(0, 0, 1, 1);
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(grid.AddCell(MakeCell(0, 0, static_cast<float>(i))));
    EXPECT_FALSE(grid.AddCell(MakeCell(0, 0, -1.0f)));
    grid.CompactColumns();
    EXPECT_EQ(grid.Column(0, 0).size(), 255u);
    EXPECT_EQ(grid.Column(0, 0).front().upCount, 255);
}

TEST(FieldGridTest, GridSidesOutsideTheLimitsLeaveAnEmptyGrid)
{
    FieldMng grid;
    struct SCase {
        int width;
        int height;
        bool fits;
    };
    // 4096 x 1024 makes 4194304 columns and fits; 2048 x 2049 keeps both sides within 4096 but
    // makes 4196352. One grid serves all cases, so the refused 4097 x 1 must also drop the large
    // grid made just before. A side of 0 is accepted and still leaves the grid empty.
    const SCase cases[] = {{4096, 1024, true}, {4097, 1, false}, {1, 4097, false}, {2048, 2049, false},
                           {-1, 5, false},     {0, 7, true}};
    for (const SCase& c : cases) {
        EXPECT_EQ(grid.CreateGrid(0, 0, c.width, c.height), c.fits) << c.width << " x " << c.height;
        EXPECT_EQ(grid.IsEmpty(), !c.fits || c.width == 0) << c.width << " x " << c.height;
    }
}

TEST(FieldGridTest, StepLengthsWeighSlopes)
{
    struct SCase {
        const char* name;
        float rise;
        int direction;
        int length;
    };
    // Climbing 75 raises 50 to 105 and 70 to 149, about 2.1 times in both directions, while going
    // down shortens the step. The factor is held between a half and 3, so a straight step stays
    // within 25 and 150.
    const SCase cases[] = {
        {"flat straight", 0.0f, kEast, 50},        {"flat diagonal", 0.0f, kNorthEast, 70},
        {"75 up straight", 75.0f, kEast, 105},     {"75 up diagonal", 75.0f, kNorthEast, 149},
        {"75 down straight", -75.0f, kEast, 31},   {"75 down diagonal", -75.0f, kNorthEast, 45},
        {"150 up, at most 3 times", 150.0f, kEast, 150}, {"200 down, at least half", -200.0f, kEast, 25},
    };
    for (const SCase& c : cases) {
        FieldMng grid;
        BuildFlat(grid, 2, 2, [&](int x, int y) { return x == 1 && (y == 1 || c.direction == kEast) ? c.rise : 0.0f; });
        EXPECT_EQ(At(grid, 0, 0).stepLength[c.direction], c.length) << c.name;
    }
}

TEST(FieldGridTest, GroundIsInterpolatedFromTheWalkableNeighbours)
{
    FieldMng grid;
    BuildFlat(grid, 3, 3, [](int x, int y) { return x == 2 ? (y == 2 ? 200.0f : 100.0f) : (y == 2 ? 40.0f : 0.0f); });
    // The other normals have no x part, so x of the sampled normal shows the weight of A alone.
    At(grid, 2, 1).normal = {1.0f, 0.0f, 0.0f};
    // A quarter of the way to the north-east corner of cell (1, 1): A east
    // (100), B north (40), D north-east (200).
    const Field& cell = At(grid, 1, 1);
    // The point lies 12.5 from the centre (75, 75) on both axes, a quarter of 50. A and B weigh
    // 0.25 * 0.75 = 0.1875 and D 0.25 * 0.25 = 0.0625, which gives 18.75 + 7.5 + 12.5 = 38.75. The
    // cell's own height is 0 and adds nothing.
    EXPECT_FLOAT_EQ(grid.GetGroundHeight(87.5f, 87.5f, cell, -1, -1), 0.1875f * 100 + 0.1875f * 40 + 0.0625f * 200);
    EXPECT_FLOAT_EQ(grid.GetGroundNormal(87.5f, 87.5f, cell, -1, -1).x, 0.1875f);
    EXPECT_FLOAT_EQ(grid.GetGroundHeight(62.5f, 62.5f, cell, -1, -1), 0.0f) << "south-west: flat";
    EXPECT_FLOAT_EQ(grid.GetGroundHeight(200.0f, 75.0f, cell, -1, -1), 0.0f) << "outside the square";

    // Without the north link B and D both drop out, and A gets the plain weight along x: 0.25 *
    // 100 = 25.
    Cut(grid, 1, 1, kNorth);
    EXPECT_FLOAT_EQ(grid.GetGroundHeight(87.5f, 87.5f, cell, -1, -1), 25.0f) << "only A";
    EXPECT_FLOAT_EQ(grid.GetGroundNormal(87.5f, 87.5f, cell, -1, -1).x, 0.25f);
    Cut(grid, 1, 1, kEast);
    EXPECT_FLOAT_EQ(grid.GetGroundHeight(87.5f, 87.5f, cell, -1, -1), 0.0f) << "neither";
}

TEST(FieldGridTest, TraceToPointTakesTheDiagonalWhenBothStraightStepsAreBlocked)
{
    FieldMng grid;
    BuildFlat(grid, 3, 3, [](int x, int y) { return static_cast<float>(x + y); });
    const jrx::SVec3 target{125.0f, 125.0f, 100.0f};
    Cut(grid, 1, 1, kNorth);
    Cut(grid, 1, 1, kEast);
    const Field& start = At(grid, 1, 1);
    EXPECT_EQ(grid.TraceToPoint(start, target, false, false), &At(grid, 2, 2));
    // The last argument also asks that the cell found is not above the target: cell (2, 2) lies at
    // 4, which passes for 100 and fails for 3.
    EXPECT_EQ(grid.TraceToPoint(start, target, false, true), &At(grid, 2, 2)) << "below the target";
    EXPECT_EQ(grid.TraceToPoint(start, {125.0f, 125.0f, 3.0f}, false, true), nullptr) << "above the target";
    Cut(grid, 1, 1, kNorthEast);
    EXPECT_EQ(grid.TraceToPoint(start, target, false, false), nullptr);
    // With the third argument true, a blocked walk returns the cell it got to, here the start,
    // instead of null.
    EXPECT_EQ(grid.TraceToPoint(start, target, true, false), &start);
    EXPECT_EQ(grid.TraceToPoint(At(grid, 0, 0), {10.0f, 140.0f, 0.0f}, false, false), &At(grid, 0, 2));

    // One column along x, turned by 90 degrees, becomes one row along y.
    EXPECT_EQ(grid.OffsetField({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 90.0f), (SFieldId{0, 1, 0}));
    EXPECT_EQ(grid.OffsetField({5, 5, 0}, {0, 0, 0}, {1, 0, 0}, 0.0f), (SFieldId{5, 5, 0})) << "an invalid id";
}

TEST(FieldGridTest, ClosedCellsLoseTheirLinksBothWays)
{
    FieldMng grid;
    BuildFlat(grid, 3, 3);
    Field& closed = At(grid, 1, 1);
    closed.logicType = Field::kLogicClosed;
    closed.ceil = 90;
    grid.ApplyClosedCells();
    EXPECT_EQ(closed.logicType, Field::kLogicClosed);
    EXPECT_EQ(closed.passable, 0);
    EXPECT_EQ(closed.ceil, 0);
    for (int d = 0; d < kDirectionCount; ++d) {
        EXPECT_EQ(closed.GetNeighbour(d), nullptr) << d;
        // The closed cell is the centre of a 3 x 3 grid, so a neighbour exists in every direction
        // and its link back can be checked.
        const Field& outer = At(grid, 1 + kDirectionSteps[d].dx, 1 + kDirectionSteps[d].dy);
        EXPECT_EQ(outer.GetNeighbour(OppositeDirection(d)), nullptr) << d;
    }
    EXPECT_NE(At(grid, 0, 0).GetNeighbour(kEast), nullptr);
}

// Map objects: a building (3) holding a room of no type (0) holding a
// door frame of no type; a ground object (1); pavement (2) under a root of
// type 5; a trampled patch (5) alone.
TEST(FieldGridTest, CellsTakeTheLogicTypeOfTheirMapObjectsChain)
{
    NodeInfo building, room, frame, ground, pavementRoot, pavement, trample;
    building.logInfo = 3;
    room.parent = &building;
    frame.parent = &room;
    ground.logInfo = 1;
    pavementRoot.logInfo = 5;
    pavement.parent = &pavementRoot;
    pavement.logInfo = 2;
    trample.logInfo = 5;
    NodeInfo orphanRoot;
    NodeInfo orphan;
    orphan.parent = &orphanRoot;  // every object of the chain is of type 0
    struct SCase {
        NodeInfo* object;
        int32_t logicBefore;
        int32_t logicAfter;
    };
    // The search climbs from the cell's object through its parents: frame and room have 0, so the
    // building's 3 decides and gives 2. A cell that already has a logic type keeps it, as the door
    // and the 7 show.
    const SCase cases[] = {{&frame, 0, 2},   {&ground, 0, 1},     {&pavement, 0, 4}, {&trample, 0, 0},
                           {&orphan, 0, 0},  {nullptr, 0, 0},     {&ground, Field::kLogicDoor, Field::kLogicDoor},
                           {&building, 7, 7}};
    FieldMng grid;
    BuildFlat(grid, static_cast<int>(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        At(grid, static_cast<int>(i), 0).nodeInfo = cases[i].object;
        At(grid, static_cast<int>(i), 0).logicType = cases[i].logicBefore;
    }
    grid.ApplyNodeLogicTypes();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(At(grid, static_cast<int>(i), 0).logicType, cases[i].logicAfter) << i;
}

TEST(FieldGridTest, NodeStreamIdsResolveAgainstTheScene)
{
    struct SStreamNode : jrx::SceneNode {
        explicit SStreamNode(int id) { streamId = id; }
    };
    jrx::UScene scene;
    jrx::SceneNode* wall = scene.AddNode(new SStreamNode(41), nullptr);
    scene.BuildStreamIdTable();
    FieldMng grid;
    BuildFlat(grid, 3, 1);
    At(grid, 0, 0).nodeId = 41;
    At(grid, 1, 0).nodeId = 42;
    At(grid, 2, 0).node = wall;  // stream id 0: no node
    grid.RemapNodeIds(scene);
    EXPECT_EQ(At(grid, 0, 0).node, wall);
    EXPECT_EQ(At(grid, 1, 0).node, nullptr) << "no node has that stream id";
    EXPECT_EQ(At(grid, 2, 0).node, nullptr);

    jrx::SAABox3 bounds;
    bounds.Set({-1.0f, -2.0f, -3.0f}, {4.0f, 5.0f, 6.0f});
    wall->SetBoundBox(bounds);
    float box[6] = {};
    ModelLocalBox(*wall, box);
    // The highest corner comes first, then the lowest, the same layout as the box given to
    // CollectInBox.
    const float expected[6] = {4.0f, 5.0f, 6.0f, -1.0f, -2.0f, -3.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]) << i;
}

TEST(FieldGridTest, FieldIdsOrderByColumnRowAndPlaceInColumn)
{
    // Row outranks place in column, so {0, 5, 1} comes before {0, 6, 0}. Parts compare as signed
    // numbers, which puts {-1, -1, -1} first.
    const std::set<SFieldId> ids = {{1, 0, 2}, {0, 5, 1}, {0, 5, 0}, {0, 6, 0}, {-1, -1, -1}};
    const std::vector<SFieldId> expected = {{-1, -1, -1}, {0, 5, 0}, {0, 5, 1}, {0, 6, 0}, {1, 0, 2}};
    EXPECT_TRUE(std::equal(ids.begin(), ids.end(), expected.begin(), expected.end()));
}

TEST(FieldGridTest, AreaQueriesWalkTheLinks)
{
    FieldMng grid;
    BuildFlat(grid, 5, 5);
    std::vector<const Field*> found;
    // A straight neighbour's centre is exactly 50 away and counts; a diagonal one is about 70.7
    // away.
    grid.CollectWithinRadius(At(grid, 2, 2), 50.0f, found, true);
    EXPECT_EQ(found.size(), 5u) << "the cell and its four straight neighbours";
    EXPECT_EQ(found.front(), &At(grid, 2, 2));
    // The list still holds five cells here, yet ends with one: the call starts it afresh.
    grid.CollectWithinRadius(At(grid, 2, 2), 0.0f, found, true);
    EXPECT_EQ(found.size(), 1u);

    // The box ends at 150, where column 3 begins, and that column is not taken.
    const float box[6] = {150.0f, 150.0f, 10.0f, 50.0f, 50.0f, -10.0f};
    found.clear();
    grid.CollectInBox(box, found, false);
    EXPECT_EQ(found.size(), 4u) << "columns 1 and 2 in x and y";

    // A marker value, to be replaced by the node id of the cell with the highest level on the way,
    // (1, 2).
    int32_t nodeId = -5;
    At(grid, 1, 2).level = 3;
    At(grid, 1, 2).nodeId = 77;
    EXPECT_EQ(grid.GetMaxLevelAlong({1, 0, 0}, kNorth, 4, nodeId), 3);
    EXPECT_EQ(nodeId, 77);
    EXPECT_EQ(grid.GetMaxLevelAlong({9, 0, 0}, kNorth, 4, nodeId), -1);
}

TEST(FieldGridTest, RandomStandableSearchFindsTheOnlyPassableCell)
{
    FieldMng grid;
    BuildFlat(grid, 9, 7);
    for (Field& cell : grid.Cells()) cell.passable = 0;
    // One passable cell out of 63, in a corner: a few random picks would usually miss it, yet the
    // search must find it from each seed.
    At(grid, 8, 0).passable = 1;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        grid.Random().Seed(seed);
        EXPECT_EQ(grid.FindRandomStandable(false, 0, 180), &At(grid, 8, 0)) << seed;
        EXPECT_EQ(grid.FindRandomStandable(true, 0, 180), nullptr) << "no stand word";
    }
}

TEST(FieldGridTest, RecomputedCellsTravelAsIds)
{
    FieldMng grid;
    BuildFlat(grid, 2, 2);
    grid.MarkRecomputed(At(grid, 1, 0));
    // Marked cells are turned into ids for saving; AfterLoad turns ids back into cells and then
    // empties the id list.
    grid.BeforeSave();
    ASSERT_EQ(grid.RecomputedFieldsIds().size(), 1u);
    EXPECT_EQ(grid.RecomputedFieldsIds().front(), (SFieldId{1, 0, 0}));
    FieldMng loaded;
    BuildFlat(loaded, 2, 2);
    loaded.RecomputedFieldsIds() = {{1, 0, 0}, {7, 7, 0}};
    loaded.AfterLoad();
    EXPECT_EQ(loaded.RecomputedFields().size(), 2u) << "an id naming no cell keeps its place as an empty entry";
    EXPECT_EQ(loaded.RecomputedCells().size(), 1u);
    EXPECT_TRUE(loaded.RecomputedFieldsIds().empty());
}

TEST(FieldGridTest, SceneQueriesDropPointsAndFollowTheCursor)
{
    FieldMng grid;
    grid.CreateGrid(0, 0, 10, 10);
    grid.AddCell(MakeCell(2, 3, 0.0f));
    grid.AddCell(MakeCell(2, 3, 300.0f));
    grid.CompactColumns();
    maptest::CollisionWorld scene;
    scene.AddGround(0.0f, 0.0f, 500.0f, 500.0f, 0.0f);
    // Covers exactly column (2, 3), x 100 to 150 and y 150 to 200, so the scene has ground at the
    // heights of both cells.
    scene.AddGround(100.0f, 150.0f, 150.0f, 200.0f, 300.0f);
    scene.AddGround(100.0f, 150.0f, 150.0f, 200.0f, 400.0f, 0x2000);  // wire, which the grid's rays see through
    scene.eye = {125.0f, 175.0f, 1000.0f};

    const Field* roof = &grid.Column(2, 3)[1];
    EXPECT_EQ(grid.GetFieldAtPosition(&scene, {125.0f, 175.0f, 1000.0f}, true), roof);
    // Starting between the two floors, the drop must land on the ground at 0 and not on the roof
    // above.
    EXPECT_EQ(grid.GetFieldAtPosition(&scene, {125.0f, 175.0f, 250.0f}, true), &grid.Column(2, 3)[0]);
    EXPECT_EQ(grid.GetFieldAtPosition(&scene, {125.0f, 175.0f, 1000.0f}, false), roof) << "not dropped";
    EXPECT_EQ(grid.GetFieldUnderCursor(scene, 0.25f, 0.65f), roof);
    EXPECT_EQ(grid.GetFieldUnderCursor(scene, 0.9f, 0.1f), nullptr) << "no cell there";
    scene.hasCamera = false;
    EXPECT_EQ(grid.GetFieldUnderCursor(scene, 0.25f, 0.65f), nullptr);
}
