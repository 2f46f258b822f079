/*
 * Tests Canvas, which gathers lines, quads, triangles and frames into one vertex and index list
 * per colour. Colour is state: SetColor picks the list that later primitives join. The first tests
 * pass no array manager and inspect the lists in memory; the CanvasGL test opens a hidden GL
 * context, uploads and draws through a manager in both storage modes and reads pixels back.
 */
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/window/HiddenGLContext.h"

#include <gtest/gtest.h>

#include <array>

using namespace jrx;

namespace {

using Quad = std::array<Canvas::SPoint, 4>;

// Works only for a list made of quads alone, where quad n starts at vertex 4 * n.
Quad CornersOf(const Canvas::SList& list, int quad)
{
    Quad q;
    for (int i = 0; i < 4; ++i) q[size_t(i)] = list.vertices[quad * 4 + i];
    return q;
}

void ExpectCorners(const Quad& got, const float (&want)[4][2], const char* what)
{
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].x, want[i][0]) << what << " corner " << i;
        EXPECT_EQ(got[i].y, want[i][1]) << what << " corner " << i;
    }
}

const Canvas::SColor kRed{1, 0, 0};
const Canvas::SColor kBlue{0, 0, 1};

}  // namespace

TEST(Canvas, LinesBecomeOnePixelQuadsCoveringBothEnds)
{
    struct Case {
        const char* what;
        Canvas::SPoint p0, p1;
        float corners[4][2];
    };
    // Both end pixels are covered: x from 10 to 20 gives a quad from 10 to 21, one pixel high.
    // Reversed ends give the same quad. The diagonal is widened by one in x and lengthened by one
    // in y, so its far end lies at 4,5 and 5,5.
    const Case cases[] = {
        {"horizontal", {10, 5, 0}, {20, 5, 0}, {{10, 5}, {10, 6}, {21, 6}, {21, 5}}},
        {"horizontal reversed", {20, 5, 0}, {10, 5, 0}, {{10, 5}, {10, 6}, {21, 6}, {21, 5}}},
        {"vertical", {3, 8, 0}, {3, 2, 0}, {{3, 2}, {3, 9}, {4, 9}, {4, 2}}},
        {"diagonal takes the vertical form", {0, 0, 0}, {4, 4, 0}, {{0, 0}, {4, 5}, {5, 5}, {1, 0}}},
    };
    Canvas canvas(nullptr);
    // No colour is set in between, so all lines share one list and quad i belongs to case i.
    for (size_t i = 0; i < std::size(cases); ++i) canvas.AddLine(cases[i].p0, cases[i].p1);
    ASSERT_EQ(canvas.GetListCount(), 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectCorners(CornersOf(canvas.GetList(0), int(i)), cases[i].corners, cases[i].what);
}

TEST(Canvas, PrimitivesOfOneColourShareAList)
{
    Canvas canvas(nullptr);
    canvas.SetColor(kRed);
    canvas.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    canvas.SetColor(kBlue);
    canvas.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    // Going back to red finds list 0 again instead of opening a third one.
    canvas.SetColor(kRed);
    EXPECT_EQ(canvas.GetCurrentList(), 0);
    canvas.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 1, 0});
    ASSERT_EQ(canvas.GetListCount(), 2);
    const Canvas::SList& red = canvas.GetList(0);
    EXPECT_EQ(red.vertexCount, 7);
    EXPECT_EQ(red.indexCount, 9);
    // The quad is split into 0 1 2 and 0 2 3. The triangle's indices are moved up by the 4
    // vertices already in the list.
    const uint32_t want[] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(red.indices[i], want[i]) << i;

    // Each edge is a quad of 4 vertices. Two edges raise the blue list from 4 to 12, the other two
    // open a green list.
    canvas.AddFrame(0, 10, 0, 10, 0, kBlue, Canvas::SColor{0, 1, 0});
    EXPECT_EQ(canvas.GetList(1).vertexCount, 12) << "left and top edges join the blue list";
    EXPECT_EQ(canvas.GetListCount(), 3);
    EXPECT_EQ(canvas.GetCurrentList(), 2) << "the current colour stays the second";
}

TEST(Canvas, CapacitiesGrowInHundreds)
{
    Canvas canvas(nullptr);
    // 38 quads need 152 vertices and 228 indices, which round up to 200 and 300.
    for (int i = 0; i < 38; ++i)  // 152 vertices
        canvas.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    EXPECT_EQ(canvas.GetList(0).vertexCapacity, 200);
    EXPECT_EQ(canvas.GetList(0).indexCapacity, 300);
    CMemoryStats stats;
    canvas.ReportMemory(stats);
    // A vertex is three floats, 12 bytes, and an index 4 bytes, so the arrays alone take 3600
    // bytes.
    EXPECT_GE(stats.Find("Canvas")->bytes, 200 * 12 + 300 * 4);
    EXPECT_EQ(canvas.Clear(), 0);
    EXPECT_EQ(canvas.GetListCount(), 0);
}

// A rewound canvas starts empty, takes its next colours in the order they
// come and fills them into the arrays it kept.
TEST(Canvas, RewindKeepsTheArraysForTheNextLists)
{
    Canvas canvas(nullptr);
    canvas.SetColor(kRed);
    for (int i = 0; i < 38; ++i) canvas.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    canvas.SetColor(kBlue);
    canvas.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 1, 0});
    // These pointers are only compared after Rewind, never read through.
    const Canvas::SPoint* keptRed = canvas.GetList(0).vertices;
    const Canvas::SPoint* keptBlue = canvas.GetList(1).vertices;
    canvas.Rewind();
    EXPECT_EQ(canvas.GetListCount(), 0);
    canvas.SetColor(kBlue);
    canvas.AddQuad({2, 2, 0}, {2, 3, 0}, {3, 3, 0}, {3, 2, 0});
    ASSERT_EQ(canvas.GetListCount(), 1);
    const Canvas::SList& blue = canvas.GetList(0);
    EXPECT_EQ(blue.color.b, 1.0f);
    EXPECT_EQ(blue.vertexCount, 4);
    EXPECT_EQ(blue.indices[5], 3u) << "indices count from the list's own start";
    EXPECT_EQ(blue.vertices[0].x, 2.0f);
    // Either array will do, as the test does not fix which one the new list picks up.
    const bool reused = blue.vertices == keptRed || blue.vertices == keptBlue;
    EXPECT_TRUE(reused) << "an array kept by Rewind";
    CMemoryStats stats;
    canvas.ReportMemory(stats);
    // Red had grown to 200 vertices and the blue triangle to 100, and the report must still
    // include both arrays after Rewind.
    EXPECT_GE(stats.Find("Canvas")->bytes, 200 * 12 + 100 * 12) << "kept arrays still count";
    canvas.Clear();
    EXPECT_EQ(canvas.GetListCount(), 0);
}

// The parameter goes to SetMode and selects system memory when true, the driver's choice when
// false.
class CanvasGL : public ::testing::TestWithParam<bool> {};

// Two colours and a gradient drawn through each storage mode and read back.
TEST_P(CanvasGL, DrawsEachColourListAndClearsItsBlocks)
{
    // Declared first and so destroyed last: the manager and the canvas below go while the context
    // still exists.
    plat::HiddenGLContext gl(64, 64);
    ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
    CGLExtensions ext;
    ext.Init(gl.GetWindow());
    CVertexArrayManager manager;
    manager.SetMode(ext, GetParam());

    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left, so vertex coordinates match those
    // of glReadPixels.
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Switched on so that the checks after Draw can tell whether it restores the state it found.
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    Canvas canvas(&manager);
    canvas.Draw();  // empty: nothing is touched
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    canvas.SetColor(kRed);
    canvas.AddQuad({0, 0, 0}, {0, 32, 0}, {32, 32, 0}, {32, 0, 0});
    canvas.SetColor(kBlue);
    canvas.AddQuad({32, 0, 0}, {32, 32, 0}, {64, 32, 0}, {64, 0, 0});
    const Canvas::SColor green{0, 1, 0};
    canvas.AddGradientQuad({0, 32, 0}, green, {0, 64, 0}, green, {64, 64, 0}, green, {64, 32, 0}, green);
    canvas.Upload();
    EXPECT_GE(canvas.GetList(1).indicesMem, 0);
    canvas.Draw();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "texturing comes back";

    uint8_t pixels[3][4] = {};
    // Red fills the lower left quarter, blue the lower right and green the upper half. Each sample
    // lies well inside its area, away from edges where rounding could matter.
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels[0]);
    glReadPixels(48, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels[1]);
    glReadPixels(32, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels[2]);
    EXPECT_EQ(pixels[0][0], 255);
    EXPECT_EQ(pixels[0][2], 0);
    EXPECT_EQ(pixels[1][0], 0);
    EXPECT_EQ(pixels[1][2], 255);
    EXPECT_EQ(pixels[2][1], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    canvas.Clear();
    EXPECT_EQ(manager.GetBufferCount(), 0) << "every block released";
    canvas.AddQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    canvas.Upload();
    // One block for the vertices and one for the indices of the single list.
    EXPECT_EQ(manager.GetBufferCount(), 2) << "new blocks after the clear";
}

// The names replace the plain parameter index in the test names, so a failure shows its storage
// mode.
INSTANTIATE_TEST_SUITE_P(Modes, CanvasGL, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SystemMemory" : "DriverChoice"; });
