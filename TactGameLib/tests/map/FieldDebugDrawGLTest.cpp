// The field grid's debug views read back from the pixels: a 4 x 4 grid seen
// from above at one pixel per world unit (cell (x, y) centred on pixel
// (50x + 25, 50y + 25)), reservations seen from the side, and the GL state
// each view leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace {

// Four cells of 50 units at one pixel per unit, which makes the 4 x 4 grid fill the frame exactly.
constexpr int kFieldDebugDrawSize = 200;
using SRgb = std::vector<int>;
// The background. Tests compare against it exactly, while drawn colours get a tolerance.
const SRgb kFieldDebugDrawBlack = {0, 0, 0};

SRgb PixelFieldDebugDraw(int x, int y)
{
    unsigned char rgba[4] = {};
    // OpenGL counts rows from the bottom, as world y does in the top view, so no flip is needed:
    // cell (1, 2) has its centre at pixel (75, 125). Alpha is read but dropped.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// The pixel at world offset (dx, dy) from cell (x, y)'s centre.
SRgb CellPixel(int x, int y, int dx = 0, int dy = 0) { return PixelFieldDebugDraw(x * 50 + 25 + dx, y * 50 + 25 + dy); }

int CountLit()
{
    std::vector<unsigned char> rgba(static_cast<size_t>(kFieldDebugDrawSize * kFieldDebugDrawSize * 4));
    glReadPixels(0, 0, kFieldDebugDrawSize, kFieldDebugDrawSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    // Each pixel adds 1 at most, because the || chain gives a bool: any channel above zero makes
    // it lit.
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] || rgba[i + 1] || rgba[i + 2];
    return lit;
}

// PixelFieldDebugDraw centres on whole world units.
void TopViewFieldDebugDraw()
{
    // The half-unit shift puts whole world coordinates on pixel centres. With bounds of 0 and 200
    // they would fall on the borders between pixels, where rounding picks the side.
    gl_test::BeginOrthoFrame(kFieldDebugDrawSize, -0.5, kFieldDebugDrawSize - 0.5, -0.5, kFieldDebugDrawSize - 0.5,
                             -1000.0, 1000.0);
}

// World z upwards on the screen, two units a pixel from z = -100.
void SideView()
{
    gl_test::BeginOrthoFrame(kFieldDebugDrawSize, -0.5, kFieldDebugDrawSize - 0.5, -100.0, 300.0, -1000.0, 1000.0);
    // The turn maps world z to screen y and world y to depth, so all rows of cells fall on top of
    // each other. It multiplies the matrix that the frame setup leaves, and so has to follow it.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
}

class FieldViews : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp() before the grid is filled, and the test body then doesn't
        // run, so no test draws without a context.
        if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
        maptest::BuildFlat(grid, 4, 4);
    }
    // Cells of `pos` floors above the lowest one on column (x, y), 100 apart.
    void StackCells(int x, int y, int floors)
    {
        for (int p = 1; p <= floors; ++p) grid.AddCell(maptest::MakeCell(x, y, 100.0f * p));
        // Linking comes last, after every cell is added and the columns are compacted, so the
        // links are made on the final layout.
        grid.CompactColumns();
        maptest::LinkLowestCells(grid);
    }
    Field& At(int x, int y) { return maptest::At(grid, x, y); }
    // Sets up a fresh top view before each drawing, so one test can check several views in turn.
    // The checks for zero lit pixels count on that frame starting out black.
    void Draw(const std::function<void()>& view)
    {
        TopViewFieldDebugDraw();
        view();
        glFinish();
    }

    plat::HiddenGLContext gl{kFieldDebugDrawSize, kFieldDebugDrawSize};
    FieldMng grid;
};

SRgb Rgb(float r, float g, float b)
{
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 0.2 becomes 51. Channels are
    // expected within 0 to 1.
    auto byte = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b)};
}

void ExpectNear(const SRgb& seen, const SRgb& expected, const std::string& what)
{
    // A failed ASSERT leaves just this helper, before the indexing below; the calling test goes
    // on.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 2) << what << ", channel " << i;
}

TEST_F(FieldViews, LevelsByFloorPassabilityAndMark)
{
    StackCells(1, 1, 4);
    At(2, 2).passable = 0;
    At(3, 3).targetMark = 2.0f;
    Draw([&] { grid.DrawLevels(); });
    ExpectNear(CellPixel(0, 0), Rgb(0.2f, 0.2f, 1.0f), "floor 0");
    // All five cells of this column cover the same pixels from above, so the colour seen is that
    // of the floor drawn last.
    ExpectNear(CellPixel(1, 1), Rgb(0.2f, 1.0f, 1.0f), "floor 4, drawn last");
    ExpectNear(CellPixel(2, 2), Rgb(1.0f, 0.2f, 0.2f), "not passable");
    ExpectNear(CellPixel(3, 3), Rgb(1.0f, 0.5f, 0.3f), "marked");
    // 23 left of the centre is 2 pixels inside the cell's edge, where the outline covers the fill.
    ExpectNear(CellPixel(0, 0, -23, 0), Rgb(0.0f, 0.0f, 0.6f), "outline");
}

TEST_F(FieldViews, LinksByCode)
{
    // Both directions of a link share its line: both carry the same code.
    At(0, 0).pass[kEast] = At(1, 0).pass[kWest] = Field::kLinkObstructed;
    At(2, 0).pass[kEast] = At(3, 0).pass[kWest] = Field::kLinkNone;
    Draw([&] { grid.DrawLinks(); });
    // 25 to the right of the centre is the border of the two cells, halfway along the link. Links
    // that the test didn't set come from the flat grid with code 1.
    ExpectNear(CellPixel(0, 0, 25, 0), Rgb(1.0f, 1.0f, 0.0f), "code 2");
    ExpectNear(CellPixel(1, 0, 25, 0), Rgb(0.0f, 1.0f, 0.0f), "code 1");
    ExpectNear(CellPixel(2, 0, 25, 0), Rgb(1.0f, 0.0f, 0.0f), "code 0");
    // Pixel (35, 45) lies off the straight lines from the centre and off the diagonal.
    EXPECT_EQ(CellPixel(0, 0, 10, 20), kFieldDebugDrawBlack) << "off the links";
}

TEST_F(FieldViews, MaterialsByCodeWithStairsOutlined)
{
    At(0, 0).mat = 3;
    At(1, 0).mat = 0;
    // The stairs bit shares the field with the material code. The fill has to ignore it and show
    // code 9, while the outline shows the bit alone.
    At(2, 0).mat = 9 | Field::kStairsBit;
    At(3, 0).mat = 12;
    Draw([&] { grid.DrawMaterials(); });
    ExpectNear(CellPixel(0, 0), Rgb(0.0f, 1.0f, 0.0f), "code 3");
    ExpectNear(CellPixel(1, 0), Rgb(1.0f, 1.0f, 1.0f), "code 0");
    ExpectNear(CellPixel(2, 0), Rgb(1.0f, 0.0f, 0.0f), "code 9 on stairs");
    ExpectNear(CellPixel(3, 0), Rgb(0.0f, 0.0f, 1.0f), "code 12");
    ExpectNear(CellPixel(2, 0, -23, 0), Rgb(0.8f, 0.0f, 0.0f), "stairs outline");
    ExpectNear(CellPixel(0, 0, -23, 0), Rgb(0.0f, 0.0f, 0.8f), "floor outline");
}

TEST_F(FieldViews, ShapeViewsAndCellNumbers)
{
    // Index 1 is the shape: the views called with 1 read this word, which holds the stand bit as
    // well as one bit for each direction.
    At(0, 0).passWord[1] = Field::kStandBit;
    At(1, 0).level = 2;
    At(2, 0).level = 7;
    At(3, 0).searchEstimate = 1;
    Draw([&] { grid.DrawShapeStand(1); });
    ExpectNear(CellPixel(0, 0), Rgb(0.2f, 0.2f, 1.0f), "stand bit");
    ExpectNear(CellPixel(1, 0), Rgb(1.0f, 0.2f, 0.2f), "no stand bit");
    Draw([&] { grid.DrawLevelNumbers(); });
    ExpectNear(CellPixel(0, 0), Rgb(1.0f, 0.0f, 0.0f), "level 0");
    ExpectNear(CellPixel(1, 0), Rgb(0.0f, 0.0f, 1.0f), "level 2");
    ExpectNear(CellPixel(2, 0), Rgb(1.0f, 1.0f, 1.0f), "level 7");
    Draw([&] { grid.DrawSearchMarks(); });
    ExpectNear(CellPixel(3, 0), Rgb(0.2f, 0.2f, 1.0f), "estimate 1");
    ExpectNear(CellPixel(0, 0), Rgb(1.0f, 0.2f, 0.2f), "other estimate");
    // Both directions of a link share its line.
    At(0, 0).passWord[1] |= 1u << kEast;
    At(1, 0).passWord[1] |= 1u << kWest;
    Draw([&] { grid.DrawShapeDirections(1); });
    ExpectNear(CellPixel(0, 0, 15, 0), Rgb(0.0f, 1.0f, 0.0f), "direction bit");
    ExpectNear(CellPixel(0, 0, 0, 15), Rgb(1.0f, 0.0f, 0.0f), "no direction bit");
    // Shape numbers outside the supported range, on either side, must draw nothing at all, not
    // even cells in the refusal colour.
    for (const int shape : {16, -2}) {
        Draw([&] { grid.DrawShapeStand(shape); });
        EXPECT_EQ(CountLit(), 0) << shape;
        Draw([&] { grid.DrawShapeDirections(shape); });
        EXPECT_EQ(CountLit(), 0) << shape;
    }
}

TEST_F(FieldViews, StepLengthsNeedAScene)
{
    Draw([&] { grid.DrawStepLengths(nullptr); });
    EXPECT_EQ(CountLit(), 0);
    jrx::UScene scene;
    Draw([&] { grid.DrawStepLengths(&scene); });
    // The eastward line of (0, 0), 5 to the left of its way: 2 x 50 / 255.
    ExpectNear(CellPixel(0, 0, 25, 5), Rgb(100.0f / 255.0f, 100.0f / 255.0f, 0.0f), "length 50");
    EXPECT_EQ(CellPixel(0, 0, 25, 0), kFieldDebugDrawBlack) << "the link's middle stays free";
}

TEST_F(FieldViews, ReservationsAsCylindersFromTheTick)
{
    At(1, 0).AddReservation(10, kTickNever, 1, 0);
    // This entry starts at tick 110 and lasts 50. Drawn from tick 10 at one unit a tick, it spans
    // z = 100 to 150, so 130 is lit while 90 and 170 are dark.
    At(3, 0).AddReservation(110, 50, 1, 0);
    // Draw() would set the top view, so this test sets its own view and finishes the drawing
    // itself.
    SideView();
    grid.DrawReservations({0.2f, 1.0f, 0.2f}, 0.0f, 10);
    glFinish();
    // Screen row = (z + 100) / 2.
    auto lit = [](int x, int z) { return PixelFieldDebugDraw(x, (z + 100) / 2) != kFieldDebugDrawBlack; };
    EXPECT_TRUE(lit(75, 10));
    EXPECT_TRUE(lit(75, 190)) << "an endless entry is 200 high";
    EXPECT_FALSE(lit(75, 220));
    EXPECT_FALSE(lit(175, 90)) << "a later entry starts higher";
    EXPECT_TRUE(lit(175, 130));
    EXPECT_FALSE(lit(175, 170));
    EXPECT_FALSE(lit(25, 100)) << "no reservation";
}

TEST_F(FieldViews, SingleCellsLinksAndCellLists)
{
    Draw([&] {
        grid.DrawCell(At(0, 0), {1.0f, 0.0f, 1.0f}, 3.0f, true);
        grid.DrawLink(At(1, 1), kEast, {0.0f, 1.0f, 1.0f}, 3.0f, 3.0f, true);
        // Cell (3, 3) is in the last column, so its eastward neighbour is missing and the call has
        // to cope with that.
        grid.DrawLink(At(3, 3), kEast, {0.0f, 1.0f, 1.0f}, 3.0f, 3.0f, true);  // no neighbour
    });
    ExpectNear(CellPixel(0, 0), Rgb(1.0f, 0.0f, 1.0f), "cell");
    // The outline takes the given colour at half strength, (1, 0, 1) becoming (0.5, 0, 0.5).
    ExpectNear(CellPixel(0, 0, 23, 0), Rgb(0.5f, 0.0f, 0.5f), "its outline");
    ExpectNear(CellPixel(1, 1, 25, 0), Rgb(0.0f, 1.0f, 1.0f), "link");
    const std::vector<const Field*> cells = {&At(0, 0), &At(2, 2)};
    // A band of 0 paints the whole list in the first colour. With a band of 50 the second listed
    // cell must show the second colour.
    for (const float band : {0.0f, 50.0f}) {
        Draw([&] { grid.DrawCellList(cells, {1.0f, 0.0f, 0.0f}, band, {0.0f, 0.0f, 1.0f}, false); });
        ExpectNear(CellPixel(2, 2), band > 0.0f ? Rgb(0.0f, 0.0f, 1.0f) : Rgb(1.0f, 0.0f, 0.0f), "list");
        EXPECT_EQ(CellPixel(1, 1), kFieldDebugDrawBlack) << "not listed";
    }
}

TEST_F(FieldViews, EveryViewRestoresTheState)
{
    const std::pair<const char*, std::function<void()>> views[] = {
        {"levels", [&] { grid.DrawLevels(); }},
        {"ceilings", [&] { grid.DrawCeilings(); }},
        {"links", [&] { grid.DrawLinks(); }},
        {"materials", [&] { grid.DrawMaterials(); }},
        {"step lengths",
         [&] {
             jrx::UScene scene;
             grid.DrawStepLengths(&scene);
         }},
        {"shape directions", [&] { grid.DrawShapeDirections(0); }},
        {"shape stand", [&] { grid.DrawShapeStand(0); }},
        {"level numbers", [&] { grid.DrawLevelNumbers(); }},
        {"search marks", [&] { grid.DrawSearchMarks(); }},
        {"reservations",
         [&] {
             grid.DrawReservations({1.0f, 1.0f, 1.0f}, 0.0f, 0);
         }},
        {"cell",
         [&] {
             grid.DrawCell(At(0, 0), {1.0f, 1.0f, 1.0f}, 0.0f, true);
         }},
        {"link",
         [&] {
             grid.DrawLink(At(0, 0), kNorth, {1.0f, 1.0f, 1.0f}, 0.0f, 4.0f, true);
         }},
        {"cell list",
         [&] {
             grid.DrawCellList(std::vector<const Field*>{&At(0, 0)}, {1, 1, 1}, 9.0f, {1, 1, 1}, true);
         }},
    };
    // The views read the grid when they are called, so entries made here still count. Without them
    // the reservation and ceiling views would have nothing to draw.
    At(0, 0).AddReservation(0, 5, 1, 0);
    At(0, 0).ceil = 200;
    for (const auto& [what, view] : views) {
        TopViewFieldDebugDraw();
        // The state is set after the frame setup, so that it is what the view finds. All three
        // switches are turned on, so a view that turns one off and forgets it is caught.
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glLineWidth(1.5f);
        view();
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << what;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << what;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << what;
        GLfloat width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        // An exact comparison works because 1.5 has an exact float value and the width is read
        // back as it was set.
        EXPECT_EQ(width, 1.5f) << what;
        // Switched off again so that this state doesn't reach the next view's frame setup.
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }
}

}  // namespace
