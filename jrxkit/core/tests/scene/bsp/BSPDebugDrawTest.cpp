#include <GL/gl.h>
#include <gtest/gtest.h>

#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "platform/window/HiddenGLContext.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"

namespace {

// Root x = 32 (depth 0): right of it a solid cell (depth 1); left of it the
// plane y = 32 (depth 1) with a solid cell above (depth 2) and empty space
// below. Seen along -z over [0, 64] x [0, 64].
const char* const kTree =
    "BSPTREE BOUNDBOX 0 0 -10 64 64 10 PLANES 2 PLANE 1 0 0 -32 PLANE 0 1 0 -32 END_OF_PLANES "
    "BSPNODE PLANE_NUM 0 "
    "CHILD0 BSPNODE PLANE_NUM -1 TYPE 1 END_OF_BSPNODE "
    "CHILD1 BSPNODE PLANE_NUM 1 "
    "CHILD0 BSPNODE PLANE_NUM -1 TYPE 1 END_OF_BSPNODE "
    "CHILD1 BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE END_OF_BSPNODE "
    "END_OF_BSPNODE END_OF_BSPTREE";

TEST(BSPDebugDraw, OnlyDepthDrawsOnlyThatDepth)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    gl_test::BeginOrthoFrame(64, 0.0, 64.0, 0.0, 64.0, -100.0, 100.0);

    const struct {
        bool onlyDepth;
        bool rightCell;  // the depth-1 solid cell
        bool upperLeftCell;
    } cases[] = {{true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        jrx::BSPTree tree;
        ASSERT_EQ(bsptest::ReadTree(tree, kTree), 0);
        tree.SetDebugDraw(1, 2, c.onlyDepth, false);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        tree.DrawDebug({32, 32, 50}, nullptr);
        glFinish();
        EXPECT_FALSE(tree.IsPolyhedraDirty());
        unsigned char right[4] = {}, upperLeft[4] = {}, lowerLeft[4] = {};
        glReadPixels(48, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
        glReadPixels(16, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, upperLeft);
        glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, lowerLeft);
        EXPECT_EQ(right[0] > 200, c.rightCell) << c.onlyDepth;
        EXPECT_EQ(upperLeft[0] > 200, c.upperLeftCell) << c.onlyDepth;
        EXPECT_EQ(lowerLeft[0], 0) << c.onlyDepth;  // empty cells are not drawn in mode 1
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

}  // namespace
