/*
 * Draws a box through an orthographic projection into a hidden 64 by 64 context, reads back one
 * edge pixel and one face pixel, and checks that texturing and line width are restored.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "jrxkit/core/math/AABox.h"
#include "platform/window/HiddenGLContext.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"

namespace jrx {
namespace {

TEST(SAABox3Draw, DrawsTheEdgesAndRestoresState)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    gl_test::BeginOrthoFrame(64, 0.0, 64.0, 0.0, 64.0, -100.0, 100.0);
    glEnable(GL_TEXTURE_2D);
    glLineWidth(1.0f);

    SAABox3 box;
    box.Set({16.0f, 16.0f, -10.0f}, {48.0f, 48.0f, 10.0f});
    const float red[3] = {1.0f, 0.0f, 0.0f};
    box.Draw(red, false);
    glFinish();

    unsigned char edge[4] = {}, inside[4] = {};
    // One unit is one pixel: x = 16 is the box's left edge, and (32, 32) its centre.
    glReadPixels(16, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, edge);
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    EXPECT_GT(edge[0], 200);
    EXPECT_EQ(inside[0], 0);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    float width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
}

}  // namespace
}  // namespace jrx
