// The field build from floor polygons over a world of boxes: slopes,
// merged floors, mirrored geometry, the clip box, probes and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldProbes.h"
#include "TactGameLib/tests/map/CollisionWorld.h"

namespace {

using maptest::CollisionWorld;

// A clip box far larger than any grid, so that the polygon alone decides which cells a test gets.
jrx::SAABox3 Unbounded()
{
    jrx::SAABox3 box;
    box.Set({-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f});
    return box;
}

// A rectangular floor at height z, wound counter-clockwise seen from above.
std::vector<jrx::SVec3> Rect(float x0, float y0, float width, float depth, float z)
{
    return {{x0, y0, z}, {x0 + width, y0, z}, {x0 + width, y0 + depth, z}, {x0, y0 + depth, z}};
}

std::vector<jrx::SVec3> Square(float x0, float y0, float size, float z) { return Rect(x0, y0, size, size, z); }

// A triangle whose unit normal is (sqrt(1 - c^2), 0, c).
std::vector<jrx::SVec3> Slope(float c)
{
    // The edges (length, 0, -length * s / c) and (0, length, 0) have a cross product proportional
    // to (s, 0, c), which gives the promised normal. c must be above 0 and at most 1.
    const float s = std::sqrt(1.0f - c * c);
    const float length = 100.0f;
    return {{0, 0, 0}, {length, 0, -length * s / c}, {0, length, 0}};
}

class FieldBuildTest : public testing::Test {
protected:
    // Feeds the fixture's shared builder, so repeated calls add to the same candidates. Tests that
    // compare several builds make their own builders instead.
    void Rasterise(const std::vector<jrx::SVec3>& polygon, bool mirrored = false, uint16_t mat = 0)
    {
        builder.RasterisePolygon(polygon, mirrored, mat, Unbounded(), 0, nullptr);
    }
    // Valid once the grid is built and the column is known to hold a cell. x and y count from the
    // grid's first column, not from world column 0.
    Field& Cell(int x, int y, int index = 0) { return grid.Column(x, y)[size_t(index)]; }

    // The builder is constructed from the world, so the world has to be declared before it.
    CollisionWorld world;
    FieldInfoBuilder builder{world};
    FieldMng grid;
};

TEST_F(FieldBuildTest, OnlyFloorsUpToFiftyDegreesGiveCells)
{
    struct SCase {
        float normalZ;
        bool cells;
    };
    // The cosine of 50 degrees is about 0.64279, so 0.6428 is just flat enough and 0.6427 just too
    // steep.
    const SCase cases[] = {{1.0f, true}, {0.6428f, true}, {0.6427f, false}, {0.2f, false}};
    for (const SCase& c : cases) {
        FieldInfoBuilder slope(world);
        slope.RasterisePolygon(Slope(c.normalZ), false, 0, Unbounded(), 0, nullptr);
        EXPECT_EQ(!slope.Candidates().empty(), c.cells) << c.normalZ;
    }
    FieldInfoBuilder down(world);
    // The square is wound to face up; the mirrored flag turns it over, so even a level floor gives
    // nothing.
    down.RasterisePolygon(Square(0, 0, 50, 0), true, 0, Unbounded(), 0, nullptr);
    EXPECT_TRUE(down.Candidates().empty()) << "a floor facing down";
}

TEST_F(FieldBuildTest, FloorsWithinThirtyMergeAtTheHigherOne)
{
    struct SCase {
        float upper;
        size_t cells;
    };
    // The limit is inclusive: 30 apart leaves one cell, 31 leaves two. In both cases the last
    // candidate has the upper floor's height and material, so the same checks fit both.
    for (const SCase& c : {SCase{30.0f, 1}, SCase{31.0f, 2}}) {
        FieldInfoBuilder floors(world);
        floors.RasterisePolygon(Square(0, 0, 50, 0), false, 1, Unbounded(), 0, nullptr);
        floors.RasterisePolygon(Square(0, 0, 50, c.upper), false, 2, Unbounded(), 1, nullptr);
        ASSERT_EQ(floors.Candidates().size(), c.cells) << c.upper;
        EXPECT_FLOAT_EQ(floors.Candidates().back().height, c.upper);
        EXPECT_EQ(floors.Candidates().back().mat, 2);
    }
    FieldInfoBuilder lower(world);
    // The order is turned round here: the higher floor comes first, and the one 20 below it must
    // alter neither the height nor the number of cells.
    lower.RasterisePolygon(Square(0, 0, 50, 20), false, 1, Unbounded(), 0, nullptr);
    lower.RasterisePolygon(Square(0, 0, 50, 0), false, 2, Unbounded(), 0, nullptr);
    ASSERT_EQ(lower.Candidates().size(), 1u);
    EXPECT_FLOAT_EQ(lower.Candidates()[0].height, 20.0f) << "a lower floor changes nothing";
}

TEST_F(FieldBuildTest, AMirroredPolygonEqualsTheOtherWinding)
{
    std::vector<jrx::SVec3> wound = Slope(0.9f);
    // Reversing the points turns the normal over and the mirrored flag turns it back, so both
    // builders must give the same cells in the same order.
    std::vector<jrx::SVec3> reversed(wound.rbegin(), wound.rend());
    FieldInfoBuilder plain(world), mirrored(world);
    plain.RasterisePolygon(wound, false, 3, Unbounded(), 0, nullptr);
    mirrored.RasterisePolygon(reversed, true, 3, Unbounded(), 0, nullptr);
    ASSERT_FALSE(plain.Candidates().empty());
    ASSERT_EQ(plain.Candidates().size(), mirrored.Candidates().size());
    for (size_t i = 0; i < plain.Candidates().size(); ++i) {
        const FieldCandidate& a = plain.Candidates()[i];
        const FieldCandidate& b = mirrored.Candidates()[i];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.height, b.height);
        EXPECT_FLOAT_EQ(a.normal.x, b.normal.x);
        EXPECT_FLOAT_EQ(a.normal.z, b.normal.z);
        EXPECT_EQ(a.mat, b.mat);
    }
}

TEST_F(FieldBuildTest, CornersAndTheClipBoxDecideWhichColumnsGetCells)
{
    // A triangle over the lower-left corner of column (0, 0) misses the
    // centre but holds the first off-centre sample.
    Rasterise({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}});
    ASSERT_EQ(builder.Candidates().size(), 1u);
    jrx::SAABox3 clip;
    // Columns are 50 wide, so the centre of column 1 lies at 75, beyond the clip edge at 60.
    clip.Set({0, 0, -100}, {60, 60, 100});
    FieldInfoBuilder clipped(world);
    clipped.RasterisePolygon(Square(0, 0, 200, 0), false, 0, clip, 0, nullptr);
    EXPECT_EQ(clipped.Candidates().size(), 1u) << "only column (0, 0) has a sample inside";
    // These corners are finite floats, but the column numbers they lead to are far outside the
    // range of an int. The builder has to drop such polygons rather than walk their columns.
    FieldInfoBuilder hostile(world);
    hostile.RasterisePolygon(Square(-1e20f, -1e20f, 2e20f, 0), false, 0, Unbounded(), 0, nullptr);
    hostile.RasterisePolygon(Square(-3e38f, -3e38f, 3e38f, 0), false, 0, Unbounded(), 0, nullptr);
    EXPECT_TRUE(hostile.Candidates().empty()) << "wider than any grid";
    FieldInfoBuilder wide(world);
    // Width alone is no reason to refuse a polygon: this one counts because the clip box cuts it
    // down to a usable range.
    wide.RasterisePolygon(Square(-1e5f, -1e5f, 2e5f, 0), false, 0, clip, 0, nullptr);
    EXPECT_EQ(wide.Candidates().size(), 1u) << "a 4000-column floor clipped to one column";
}

TEST_F(FieldBuildTest, BlockedFloorsGiveNoCellAndVolumesUnpassableOnes)
{
    // SBox takes its max corner first. The boxes reach down to -10 so that the floor at z = 0 lies
    // inside them; ClassifyPoint() answers 1 for kind 0 and 3 for kind 2.
    world.boxes.push_back({{50, 50, 100}, {0, 0, -10}, 0x2001, 2, 0});    // a solid over column (0, 0)
    world.boxes.push_back({{100, 50, 100}, {50, 0, -10}, 0x2000, 3, 2});  // a soft volume over (1, 0)
    Rasterise(Rect(0, 0, 150, 50, 0));
    ASSERT_EQ(grid.Build(world, builder), 0);
    EXPECT_EQ(grid.StartX(), 1) << "the blocked column has no cell";
    EXPECT_EQ(grid.Width(), 2);
    // The grid starts at world column 1, so column 0 here is the one in the soft volume and column
    // 1 is the open floor.
    ASSERT_EQ(grid.Column(0, 0).size(), 1u);
    EXPECT_FALSE(Cell(0, 0).passable) << "in the volume";
    ASSERT_EQ(grid.Column(1, 0).size(), 1u);
    EXPECT_TRUE(Cell(1, 0).passable);
}

TEST_F(FieldBuildTest, LinksFollowHeightsWallsAndObstacles)
{
    struct SCase {
        const char* what;
        float eastHeight;
        std::vector<int32_t> obstacleSurfaces;  // boxes between the two cells
        uint8_t code;
    };
    // The builder's ray casts see through faces of the classes 0x4000 and
    // 0x10000 (moss, water); faces of class bit 1 block.
    const SCase cases[] = {{"flat", 0, {}, 1},
                           {"75 apart", 75, {}, 1},
                           {"76 apart", 76, {}, 0},
                           {"a wall behind moss", 0, {0x4000, 0x2001}, 0},
                           {"an obstacle only the ray meets", 0, {0x2000}, 2},
                           {"moss the rays see through", 0, {0x4000, 0x10000}, 1}};
    for (const SCase& c : cases) {
        CollisionWorld local;
        for (const int32_t surface : c.obstacleSurfaces)
            local.boxes.push_back({{52, 50, 200}, {48, 0, 1}, surface, 5, 5});
        FieldInfoBuilder floors(local);
        floors.RasterisePolygon(Square(0, 0, 50, 0), false, 0, Unbounded(), 0, nullptr);
        floors.RasterisePolygon(Square(50, 0, 50, c.eastHeight), false, 0, Unbounded(), 0, nullptr);
        FieldMng built;
        ASSERT_EQ(built.Build(local, floors), 0) << c.what;
        Field& west = built.Column(0, 0)[0];
        Field& east = built.Column(1, 0)[0];
        EXPECT_EQ(west.pass[kEast], c.code) << c.what;
        EXPECT_EQ(east.pass[kWest], c.code) << c.what << ": both ways";
        // An obstructed link, code 2, still has its neighbour pointer; just code 0 leaves it
        // unset.
        EXPECT_EQ(west.neighb[kEast] == &east, c.code != 0) << c.what;
    }
}

TEST_F(FieldBuildTest, ARemovedWallSectionFreesItsCellsAndRelinksThem)
{
    // A section over column (1, 0) that rays meet and that holds the floor
    // in a volume; columns 0 and 2 are open floor.
    world.boxes.push_back({{100, 50, 200}, {50, 0, -10}, 0x2000, 7, 2});
    Rasterise(Rect(0, 0, 150, 50, 0));
    ASSERT_EQ(grid.Build(world, builder), 0);
    ASSERT_EQ(grid.Column(1, 0).size(), 1u);
    // This reference is used again after both updates below, so the test also relies on them
    // changing cells in place.
    Field& section = Cell(1, 0);
    EXPECT_FALSE(section.passable);
    EXPECT_EQ(Cell(0, 0).pass[kEast], Field::kLinkObstructed);
    world.boxes.clear();
    std::vector<Field*> changed;
    // The corners are given max first, then min, in the same order as in SBox.
    const float box[6] = {100, 50, 200, 50, 0, -10};
    grid.UpdateInBox(world, box, changed);
    EXPECT_TRUE(section.passable);
    EXPECT_EQ(section.ceil, 0);
    EXPECT_EQ(Cell(0, 0).pass[kEast], Field::kLinkFree);
    EXPECT_EQ(section.pass[kWest], Field::kLinkFree);
    EXPECT_EQ(Cell(2, 0).pass[kWest], Field::kLinkFree);
    // Columns 0 and 2 have their centres outside the box, yet they must be reported too, since
    // their links to the section changed.
    for (Field* cell : {&section, &Cell(0, 0), &Cell(2, 0)}) {
        EXPECT_NE(std::find(changed.begin(), changed.end(), cell), changed.end());
        EXPECT_EQ(grid.RecomputedFields().count(cell), 1u);
    }
    // A loaded battle probes the recorded cells again.
    world.boxes.push_back({{100, 50, 200}, {50, 0, -10}, 0x2000, 7, 2});
    // No box is passed here: the cells recorded by UpdateInBox() alone decide what is probed
    // again, and the wall put back must show in the cell and its link.
    grid.RecomputeRecorded(world);
    EXPECT_FALSE(section.passable);
    EXPECT_EQ(Cell(0, 0).pass[kEast], Field::kLinkObstructed);
}

TEST_F(FieldBuildTest, AnEmptyBuildMakesNoGrid)
{
    // Build() returns 0 for an empty grid as well as a filled one, so IsEmpty() is what tells them
    // apart.
    EXPECT_EQ(grid.Build(world, builder), 0);
    EXPECT_TRUE(grid.IsEmpty());
}

}  // namespace
