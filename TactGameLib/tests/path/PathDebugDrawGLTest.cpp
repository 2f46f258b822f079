// The path finder's drawing of its last search, read back from the pixels
// over the corner of the grid where it searched.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "TactGameLib/tests/path/PathFixture.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace pathtest {
namespace {

// Pixels a side: 4 fields of 50 units, at one pixel per unit.
constexpr int kPathDebugDrawSize = 200;

// Reads one pixel of the current frame, counted from the lower left corner, and drops its alpha.
std::vector<int> PixelPathDebugDraw(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

class PathDebugDraw : public PathSearch {
protected:
    void SetUp() override
    {
        // The base class sets up first, so the battle exists even when the test is then skipped
        // for want of a context.
        PathSearch::SetUp();
        if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    }
    // The 4 x 4 fields of the grid's corner, one pixel per world unit.
    void DrawLastSearch()
    {
        // The bounds are shifted by half a unit so that whole world coordinates fall on pixel
        // centres: 0 on the centre of pixel 0, 199 on that of pixel 199.
        gl_test::BeginOrthoFrame(kPathDebugDrawSize, -0.5, kPathDebugDrawSize - 0.5, -0.5, kPathDebugDrawSize - 0.5,
                                 -1000.0, 1000.0);
        // Culling and a line width of 1.5 differ from OpenGL's defaults, so the checks after the
        // drawing show that it puts back the state it found.
        glEnable(GL_CULL_FACE);
        glLineWidth(1.5f);
        Finder().DrawDebug();
        glFinish();
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        GLfloat width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 1.5f);
        glDisable(GL_CULL_FACE);
    }

    plat::HiddenGLContext gl{kPathDebugDrawSize, kPathDebugDrawSize};
};

TEST_F(PathDebugDraw, PathOverOpenOverClosedFields)
{
    DrawLastSearch();
    EXPECT_EQ(PixelPathDebugDraw(25, 25), (std::vector<int>{0, 0, 0})) << "no search yet";
    const TactUnit& unit = Mover(1, 1, kEast);
    ASSERT_TRUE(Find(unit, Goal(3, 1)));
    DrawLastSearch();
    const std::vector<Field*>& touched = Finder().TouchedFields();
    std::vector<const Field*> open;
    // The heap's slots start at 1, and `Top` is one past the last used slot.
    for (uint32_t slot = 1; slot < Finder().OpenList().Top(); ++slot) open.push_back(Finder().OpenList().At(slot));
    auto holds = [](const auto& list, const Field* cell) {
        return std::find(list.begin(), list.end(), cell) != list.end();
    };
    int pathCells = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const Field* cell = &At(x, y);
            std::vector<int> expected = {0, 0, 0};
            // Later lines override earlier ones, as the drawing's layers do: a path field that was
            // also touched must come out red, not green.
            if (holds(touched, cell)) expected = {51, 255, 51};
            if (holds(open, cell)) expected = {255, 255, 51};
            if (holds(path, cell)) expected = {255, 51, 51};
            pathCells += holds(path, cell);
            // Off the centre, away from the lines towards the parents.
            const std::vector<int> seen = PixelPathDebugDraw(x * 50 + 29, y * 50 + 37);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 2) << x << ", " << y;
        }
    // From (1, 1) to (3, 1) the path has three fields, all inside the corner; without this count
    // the loop could pass with no path field seen.
    EXPECT_EQ(pathCells, 3);
}

}  // namespace
}  // namespace pathtest
