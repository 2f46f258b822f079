// Smoke tests of the OpenGL debug views of the physics scene and the
// octree: pixels read back and the state they change restored.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "anim/collision/OctalTree.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace {

std::vector<int> Pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

TEST(CollisionDebugDraw, DebugLinesShowInTheirKindsColourAndStateIsRestored)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    gl_test::BeginOrthoFrame(64, -1.0, 1.0, -1.0, 1.0, -20.0, 20.0);
    glEnable(GL_TEXTURE_2D);
    PhysicsScene scene;
    auto line = std::make_unique<PhysicsDebugLine>();
    line->p = {-1.0f, 0.0f, 0.0f};
    line->d = {2.0f, 0.0f, 0.0f};
    line->o = {0.0f, 0.0f, 0.0f};
    line->kind = 1;
    scene.debugLines.push_back(std::move(line));
    scene.DrawDebugLinesGL();
    glFinish();
    // The line at y = 0 lands on one of the two middle rows.
    std::vector<int> on = Pixel(32, 31);
    if (on[1] == 0) on = Pixel(32, 32);
    const std::vector<int> off = Pixel(32, 40);
    EXPECT_EQ(on[0], 0);
    EXPECT_NEAR(on[1], 230, 2);
    EXPECT_NEAR(on[2], 77, 2);
    EXPECT_EQ(off, (std::vector<int>{0, 0, 0}));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
}

TEST(CollisionDebugDraw, OctreePlanesDrawAndStateIsRestored)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    // The tree of a 2-unit floor seen from above: its centre planes cross
    // the middle of the frame.
    gl_test::BeginOrthoFrame(64, 0.0, 2.0, 0.0, 2.0, -20.0, 20.0);
    auto floor = collisiontest::FlatGrid(2.0f, 2);
    OctalTree tree(0.6f);
    tree.Build({{nullptr, floor.get(), 0, nullptr, 24, 1}});
    tree.DrawDebug({0, 0, 0}, nullptr);
    glFinish();
    // The x = 1 plane's outline seen edge-on: one of the two middle columns.
    const std::vector<int> a = Pixel(31, 10), b = Pixel(32, 10);
    EXPECT_GT(a[0] + a[1] + a[2] + b[0] + b[1] + b[2], 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
}

}  // namespace
