// The skeleton's debug lines: what goes to the line sink, and a smoke test
// of the OpenGL lines that reads pixels back.
#include <GL/gl.h>

#include <vector>

#include "anim/skeleton/SkeletonDebugDraw.h"
#include "anim/tests/AnimTestUtil.h"
#include "platform/window/HiddenGLContext.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"

namespace {

using ZYMO::CSkeleton;

// Keeps the lines in the order they are drawn. The tests find a line by its index, so a change in
// drawing order breaks them.
struct SSkeletonLineRecorder : ZYMO::CDebugLineSink {
    struct SLine {
        jrx::SVec3 from, to;
        uint8_t r, g, b;
    };
    void Line(const jrx::SVec3& from, const jrx::SVec3& to, uint8_t r, uint8_t g, uint8_t b) override
    {
        lines.push_back({from, to, r, g, b});
    }
    std::vector<SLine> lines;
};

TEST(SkeletonDraw, LinesPerBone)
{
    CSkeleton skeleton;
    // The list gives each bone's parent by index, with -1 for the root, so b1 hangs below b0.
    anim_test::BuildChain(skeleton, {-1, 0});
    skeleton.GetBone(1)->rotation.FromAxisAngle({0.0f, 0.0f, 1.0f}, 0.5f);
    skeleton.UpdatePose(true, true);

    SSkeletonLineRecorder links;
    skeleton.DrawDebug(links, true, false, false);
    ASSERT_EQ(links.lines.size(), 2u);  // the link to b1 and b1's stub
    anim_test::ExpectNear(links.lines[0].from, {0.0f, 0.0f, 0.0f}, 1e-6f);
    anim_test::ExpectNear(links.lines[0].to, {0.0f, 0.0f, 1.0f}, 1e-6f);
    EXPECT_NEAR((links.lines[1].to - links.lines[1].from).Length(), 0.1f, 1e-6f);

    SSkeletonLineRecorder axes;
    skeleton.DrawDebug(axes, false, true, true);
    // Per bone x, y and the rotation's axis (the identity's reads as x).
    ASSERT_EQ(axes.lines.size(), 6u);
    EXPECT_EQ(axes.lines[0].r, 127);
    EXPECT_EQ(axes.lines[1].b, 127);
    anim_test::ExpectNear(axes.lines[2].to - axes.lines[2].from, {10.0f, 0.0f, 0.0f}, 1e-4f);
    EXPECT_EQ(axes.lines[5].r, 255);
    EXPECT_EQ(axes.lines[5].g, 32);
    anim_test::ExpectNear(axes.lines[5].to - axes.lines[5].from, {0.0f, 0.0f, 10.0f}, 1e-4f);
}

TEST(SkeletonDraw, OpenGLLinesReachTheFramebufferAndStateIsRestored)
{
    plat::HiddenGLContext gl(64, 64);
    // A machine that cannot provide a context skips the test instead of failing it.
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    gl_test::BeginOrthoFrame(64, -1.0, 1.0, -1.0, 1.0, -20.0, 20.0);
    // Both are switched on before drawing, so the checks afterwards can tell whether DrawDebug
    // left them that way.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);

    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0});
    // The link runs from y = -0.9 to 0.9 in a frame of -1 to 1, which is about rows 3 to 61 of 64.
    // The rows sampled below lie well inside it.
    skeleton.GetBone(1)->pivot.Set(0.0f, 1.8f, 0.0f);
    skeleton.rootPosition.Set(0.0f, -0.9f, 0.0f);
    skeleton.UpdatePose(true, true);
    skeleton.DrawDebug(true, false, false);
    glFinish();

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    int lit = 0;
    for (int y = 8; y < 56; y += 4) {
        unsigned char pixels[8] = {};
        // x = 0 maps to 32, the edge between columns 31 and 32, so either pixel may hold the line.
        glReadPixels(31, y, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        for (int x = 0; x < 2; ++x)
            if (pixels[4 * x] > 200 && pixels[4 * x + 1] > 200 && pixels[4 * x + 2] > 200) {
                ++lit;
                break;
            }
    }
    // Twelve rows are sampled, 8 to 52 in steps of 4, and two of them may miss.
    EXPECT_GE(lit, 10);
}

}  // namespace
