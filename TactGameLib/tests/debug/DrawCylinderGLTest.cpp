// The debug drawing of the battle read back from the pixels:
// the cylinder, the timed lines and the debug line, and the state they
// leave behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TactGameLib/debug/DrawCylinder.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace {

constexpr int kDrawCylinderSize = 64;

// OpenGL counts rows from the bottom, so a larger y lies higher in the view. Alpha is read but
// dropped, which lets the result be compared with kBlack.
std::vector<int> PixelDrawCylinder(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

const std::vector<int> kBlack = {0, 0, 0};

// The frame looks down on the square -1.25..1.25 of the plane z = 0.
void TopView() { gl_test::BeginOrthoFrame(kDrawCylinderSize, -1.25, 1.25, -1.25, 1.25, -20.0, 20.0); }

TEST(DrawCylinder, FourPointsCoverASquareAndRestoreTheCulling)
{
    plat::HiddenGLContext gl(kDrawCylinderSize, kDrawCylinderSize);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    struct SCase {
        const char* what;
        bool culling;
        bool caps;
        int insideRed;  // the centre's red seen from above, -1 black
    };
    const SCase cases[] = {
        {"back faces culled: the cap's top face", true, true, 255},
        {"no culling: the darker inner pass drawn last", false, true, 128},
        {"no caps: the walls seen edge-on", false, false, -1},
    };
    for (const SCase& c : cases) {
        TopView();
        // Texturing, culling and the culled face are set before the call so that the checks at the
        // end of the loop can tell whether DrawCylinder put them back.
        glEnable(GL_TEXTURE_2D);
        if (c.culling)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Four points on a circle of radius 1 give a square standing on its corner, with corners
        // at (1, 0), (0, 1), (-1, 0) and (0, -1).
        DrawCylinder({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}, 4, c.caps);
        glFinish();
        const std::vector<int> centre = PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2);
        if (c.insideRed < 0) {
            EXPECT_EQ(centre, kBlack) << c.what;
        } else {
            // The tolerance of 2 allows for rounding: half of full red is 127.5, which may be
            // stored as 127 or 128.
            EXPECT_NEAR(centre[0], c.insideRed, 2) << c.what;
        }
        // The square's corners (1, 0) and (0, 1) lie inside, the frame's
        // corners (the circle's rim at 45 degrees is at 0.71) outside.
        if (c.insideRed >= 0) {
            // Pixel 52 lies at about x = 0.80, close to the square's corner at (1, 0), so the cap
            // must reach well beyond the centre.
            EXPECT_NE(PixelDrawCylinder(kDrawCylinderSize / 2 + 20, kDrawCylinderSize / 2), kBlack) << c.what;
        }
        // Pixel 48 lies at about 0.64 on both axes. That is within a circle of radius 1 but
        // outside the square, where |x| + |y| is at most 1, so black here shows that four points
        // are not rounded into a circle.
        EXPECT_EQ(PixelDrawCylinder(kDrawCylinderSize / 2 + 16, kDrawCylinderSize / 2 + 16), kBlack) << c.what;
        GLint face = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &face);
        EXPECT_EQ(face, GL_BACK) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
    }
    TopView();
    DrawCylinder({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}, 0, true);
    glFinish();
    EXPECT_EQ(PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2), kBlack) << "no point: nothing drawn";
    glDisable(GL_TEXTURE_2D);
}

class TimedLines : public testing::Test {
protected:
    void SetUp() override
    {
        // This is a global, not a member of game, so the fixture sets it itself rather than rely
        // on what ran before.
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        game.mission = &mission;
        game.UnSuspend();
    }

    // Whether the middle row shows the line after drawing.
    bool DrawnNow()
    {
        TopView();
        game.debugInfo.DrawTimedLines();
        glFinish();
        // A line at y = 0 runs exactly between rows 31 and 32, and either may receive it, so both
        // are looked at.
        return PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2) != kBlack ||
               PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2 - 1) != kBlack;
    }

    // Declared before game, which keeps a pointer to it, so the mission is destroyed last.
    CMission mission;
    TactGame game;
};

TEST_F(TimedLines, ALineOfDurationZeroIsDrawnOnceThenDropped)
{
    plat::HiddenGLContext gl(kDrawCylinderSize, kDrawCylinderSize);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    // The line starts at the tick the game shows now, 0, and with duration 0 it is due at that
    // tick alone.
    game.debugInfo.AddTimedLine({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0);
    game.SetSpeed(2);
    game.gameTick = 3;  // a later start: in the future, kept undrawn
    game.debugInfo.AddTimedLine({-1.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1000);
    // Back to tick 0, where the first line is due and the one added at tick 3 has not begun.
    game.gameTick = 0;
    EXPECT_TRUE(DrawnNow());
    EXPECT_EQ(game.debugInfo.GetTimedLines().size(), 2u);
    // y = 0.5 falls at (0.5 + 1.25) * 25.6 = 44.8, so in row 44, which is 32 + 12.
    EXPECT_EQ(PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2 + 12), kBlack) << "the future line";
    // The clock moves past the first line's tick. Drawing then shows nothing in the middle, and
    // the one line left in the list is the later one.
    game.FrameUpdate(100);
    EXPECT_FALSE(DrawnNow());
    EXPECT_EQ(game.debugInfo.GetTimedLines().size(), 1u);
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f) << "the line state is restored";
}

TEST_F(TimedLines, NoLineExpiresWhilePaused)
{
    plat::HiddenGLContext gl(kDrawCylinderSize, kDrawCylinderSize);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    game.SetSpeed(2);
    game.FrameUpdate(250);
    game.debugInfo.AddTimedLine({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100);
    game.Pause();
    // Four frames, at 1000, 34000, 67000 and 100000, go by while paused. The line's duration is
    // just 100, so it would be long gone if paused time counted.
    for (int32_t time = 1000; time <= 100000; time += 33000) game.FrameUpdate(time);
    EXPECT_TRUE(DrawnNow());
    game.Unpause();
    // The clock runs again, and 200 past the last paused frame is more than the line's duration,
    // so it is no longer drawn and leaves the list.
    game.FrameUpdate(100000 + 200);
    EXPECT_FALSE(DrawnNow());
    EXPECT_TRUE(game.debugInfo.GetTimedLines().empty());
}

TEST_F(TimedLines, TheDebugLineAndPointShowOnlyWhenSwitchedOn)
{
    plat::HiddenGLContext gl(kDrawCylinderSize, kDrawCylinderSize);
    if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
    TactDebugInfo& info = game.debugInfo;
    info.lineStart = {-1.0f, 0.0f, 0.0f};
    info.lineEnd = {1.0f, 0.0f, 0.0f};
    TopView();
    info.DrawDebugLine({0.2f, 1.0f, 0.2f});
    glFinish();
    EXPECT_EQ(PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2), kBlack);
    // No new frame is begun: the pixel was just found black, so a colour there now comes from the
    // second call.
    info.lineShown = true;
    // Switched on before the call so that the check below can see whether it was put back.
    glEnable(GL_CULL_FACE);
    info.DrawDebugLine({0.2f, 1.0f, 0.2f});
    glFinish();
    const std::vector<int> a = PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2),
                           b = PixelDrawCylinder(kDrawCylinderSize / 2, kDrawCylinderSize / 2 - 1);
    // Green is the full component of the colour passed in, and the brighter of the two rows counts
    // because the line lies between them.
    EXPECT_NEAR(std::max(a[1], b[1]), 255, 2);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "the enable state is restored";
    glDisable(GL_CULL_FACE);
}

}  // namespace
