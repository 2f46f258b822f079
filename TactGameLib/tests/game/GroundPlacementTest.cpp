// Fitting objects and points onto the battle ground: ground matrices on flat
// and sloped grids, the field marker matrix and the ground height of points.
#include <gtest/gtest.h>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/math/Matrix4.h"

namespace battletest {
namespace {

// Checks how matrices and points are fitted to the battle ground. A test lays the grid on a height
// function through Ground, or edits one field directly, then asks the game for a matrix or a
// height and compares it with the value worked out from the same function. Ground rewrites the
// battle's one grid in place, so references to fields are taken after it has run. Planes are used
// throughout, because their heights and normals are easy to state exactly.
class Placement : public Battle {
protected:
    FieldMng& Grid() { return *game->GetFieldMng(); }
    // The battle's grid laid on the ground function, each field's normal
    // the ground's there.
    void Ground(const std::function<float(float, float)>& ground)
    {
        maptest::BuildGround(Grid(), kGridSide, kGridSide, ground);
        for (Field& field : Grid().Cells()) {
            // The slope is the height difference across two units, centred on the field, hence the
            // halving. For a ground of x * 0.5 slopeX is 1, giving (-0.5, 0, 1), which scaled to
            // length one is about (-0.447, 0, 0.894).
            const jrx::SVec3 at = Grid().GetFieldPosition(field);
            const float slopeX = ground(at.x + 1.0f, at.y) - ground(at.x - 1.0f, at.y);
            const float slopeY = ground(at.x, at.y + 1.0f) - ground(at.x, at.y - 1.0f);
            field.normal = jrx::SVec3{-slopeX / 2.0f, -slopeY / 2.0f, 1.0f} /
                           jrx::SVec3{-slopeX / 2.0f, -slopeY / 2.0f, 1.0f}.Length();
        }
        // Comes last, as the heights and normals the grid had before are now replaced.
        game->GetShapeMng()->ComputePassWords();
    }
    // The matrix's image of the up axis.
    static jrx::SVec3 Up(const jrx::SMat4_4& m) { return m.TransformPoint({0, 0, 1}) - m.TransformPoint({0, 0, 0}); }
};

void ExpectTranslationOnly(const jrx::SMat4_4& m, const jrx::SVec3& at)
{
    jrx::SMat4_4 expected(at);
    EXPECT_TRUE(m.EqualsWithin(expected, 1e-4f));
}

TEST_F(Placement, FlatGroundGivesAPureMoveToTheMeanCornerHeightPlusTheOffset)
{
    Ground([](float, float) { return 30.0f; });
    jrx::SMat4_4 m;
    // The four corners all lie at 30, so their mean is 30 and the offset of 5 lifts the matrix to
    // 35.
    ASSERT_TRUE(TactGame::GetGroundMatrix({110.0f, 140.0f, 30.0f}, 40.0f, 60.0f, 5.0f, m));
    ExpectTranslationOnly(m, {110.0f, 140.0f, 35.0f});
    EXPECT_FALSE(TactGame::GetGroundMatrix({-500.0f, 140.0f, 30.0f}, 40.0f, 60.0f, 5.0f, m)) << "no field under it";
}

TEST_F(Placement, ACornerOutsideTheGridTakesTheCentreFieldsHeight)
{
    Ground([](float x, float) { return x * 0.5f; });
    // A size of 100 by 40 about this point puts the corners at x -20 and 80 and y 180 and 220.
    // With fields 50 wide, the eastern pair falls in column 1, rows 3 and 4.
    const jrx::SVec3 point{30.0f, 200.0f, 15.0f};
    const Field* centre = Grid().GetFieldAtPosition(nullptr, point, false);
    ASSERT_NE(centre, nullptr);
    // The two western corners lie at x = -20, outside the grid.
    const float east = Grid().GetGroundHeight(80.0f, 180.0f, Grid().Column(1, 3).front(), -1, -1) +
                       Grid().GetGroundHeight(80.0f, 220.0f, Grid().Column(1, 4).front(), -1, -1);
    jrx::SMat4_4 m;
    ASSERT_TRUE(TactGame::GetGroundMatrix(point, 100.0f, 40.0f, 0.0f, m));
    // Both missing corners count with the centre field's height, so it enters the mean of four
    // twice.
    EXPECT_NEAR(m.GetTranslation().z, (east + 2.0f * centre->height) / 4.0f, 1e-3f);
}

TEST_F(Placement, TheMatrixLeansWithTheSlope)
{
    struct SCase {
        const char* name;
        std::function<float(float, float)> ground;
        int leanX, leanY;  // the signs of the up axis's x and y
    };
    // The up axis leans away from the rising side: ground that climbs to the east has a normal
    // pointing west, so x is negative.
    const SCase cases[] = {
        {"rising east", [](float x, float) { return x * 0.5f; }, -1, 0},
        {"rising north", [](float, float y) { return y * 0.5f; }, 0, -1},
        {"rising west", [](float x, float) { return 400.0f - x * 0.5f; }, 1, 0},
    };
    for (const SCase& c : cases) {
        Ground(c.ground);
        jrx::SMat4_4 m;
        ASSERT_TRUE(TactGame::GetGroundMatrix({200.0f, 200.0f, c.ground(200.0f, 200.0f)}, 20.0f, 20.0f, 0.0f, m));
        const jrx::SVec3 up = Up(m);
        const jrx::SVec3 normal = Grid().GetGroundNormal(
            200.0f, 200.0f, *Grid().GetNearestFieldAtPosition({200.0f, 200.0f, c.ground(200, 200)}), -1, -1);
        EXPECT_NEAR(up.x, normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(up.y, normal.y, 1e-4f) << c.name;
        // The small band around zero turns rounding noise on the level axis into 0 rather than a
        // sign; the real lean here is about 0.447.
        EXPECT_EQ(up.x < -1e-3f ? -1 : up.x > 1e-3f ? 1 : 0, c.leanX) << c.name;
        EXPECT_EQ(up.y < -1e-3f ? -1 : up.y > 1e-3f ? 1 : 0, c.leanY) << c.name;
        // On a plane the corners' rises and falls cancel, so their mean is the height at the
        // middle: 100 for the ground rising east, 300 for the one rising west.
        EXPECT_NEAR(m.GetTranslation().z, c.ground(200.0f, 200.0f), 1e-2f) << c.name << ": a plane's mean";
    }
}

TEST_F(Placement, TheFieldMarkerMatrixSpansTheFieldAndStandsOnItsNormal)
{
    Field& field = maptest::At(Grid(), 2, 3);
    field.height = 40.0f;
    // Already of length one (0.36 + 0.64), so the matrix's up axis can be compared with it
    // directly.
    field.normal = {-0.6f, 0.0f, 0.8f};
    jrx::SMat4_4 m;
    ASSERT_TRUE(TactGame::FitToField(&field, m, true, 10.0f));
    const jrx::SVec3 centre = m.TransformPoint({0, 0, 0});
    // Column 2 and row 3 of 50 wide fields have their centre at 2 * 50 + 25 and 3 * 50 + 25; the
    // height is the field's 40 plus the offset 10.
    EXPECT_NEAR(centre.x, 125.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 175.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 50.0f, 1e-3f);
    EXPECT_NEAR(m.TransformPoint({-25, 0, 0}).Distance(m.TransformPoint({25, 0, 0})), 50.0f, 1e-3f)
        << "scaled by dx / 50";
    EXPECT_NEAR(m.TransformPoint({0, -25, 0}).Distance(m.TransformPoint({0, 25, 0})), 50.0f, 1e-3f);
    EXPECT_NEAR(Up(m).x, -0.6f, 1e-4f);
    EXPECT_NEAR(Up(m).z, 0.8f, 1e-4f);
    jrx::SMat4_4 unscaled;
    // Scaled and unscaled agree only because a field is 50 wide, which makes the scale one.
    ASSERT_TRUE(TactGame::FitToField(&field, unscaled, false, 10.0f));
    EXPECT_TRUE(unscaled.EqualsWithin(m, 1e-4f)) << "a tilt keeps lengths";
    EXPECT_FALSE(TactGame::FitToField(nullptr, m, true, 0.0f));
}

TEST_F(Placement, PointsTakeTheGroundHeightOfTheFieldThatHoldsThem)
{
    Ground([](float x, float y) { return x * 0.25f + y * 0.5f; });
    struct SCase {
        const char* name;
        SFieldId field;
        jrx::SVec3 point;
        float z;
    };
    const Field& start = maptest::At(Grid(), 2, 2);
    const float startHeight = start.height;
    // The id names the field the search starts from, and the point may lie elsewhere: x = 230 is
    // in column 4 and takes 117.5 from there. Off the grid the start field's height is used, not
    // the plane carried on, which would give 35 at x = -100. An id without a field leaves z as it
    // was, here -7.
    const SCase cases[] = {
        {"in its own field", {2, 2, 0}, {120.0f, 130.0f, 0.0f}, 120.0f * 0.25f + 130.0f * 0.5f},
        {"two fields away", {2, 2, 0}, {230.0f, 120.0f, 0.0f}, 230.0f * 0.25f + 120.0f * 0.5f},
        {"outside the grid", {2, 2, 0}, {-100.0f, 120.0f, 0.0f}, startHeight},
        {"an id naming no field", {2, 2, 4}, {120.0f, 130.0f, -7.0f}, -7.0f},
    };
    for (const SCase& c : cases) {
        jrx::SVec3 point = c.point;
        game->GroundHeightInField(c.field, point, false);
        EXPECT_NEAR(point.z, c.z, 1e-2f) << c.name;
        EXPECT_EQ(point.x, c.point.x) << c.name;
    }
    jrx::SVec3 points[2] = {{120.0f, 130.0f, 0.0f}, {-100.0f, 120.0f, 0.0f}};
    game->GroundHeightsInField({2, 2, 0}, points, 2, true);
    EXPECT_NEAR(points[0].z, 120.0f * 0.25f + 130.0f * 0.5f, 1e-2f) << "no scene: the snap keeps the height";
    EXPECT_EQ(points[1].z, startHeight);
}

}  // namespace
}  // namespace battletest
