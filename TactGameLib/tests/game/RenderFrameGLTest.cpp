// The render pass in a hidden GL context: what it draws and calls with the
// debug switches off, and the debug cross read back from the pixels with
// the GL state it leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace battletest {
namespace {

// Runs battles inside a hidden GL context and checks either the battle's state or pixels read back
// from the frame. The fixture holds the context, so it exists before the battle is set up, and the
// tests are skipped where none can be had. The two pixel tests first open an orthographic frame in
// which one world unit is one pixel, draw with the battle's own code and compare colours through
// Pixel. The first test reads no pixels and tells from side effects, such as hidden plan markers,
// how far a frame went.
constexpr int kSize = 200;
using SRgb = std::vector<int>;

// Window y counts from the bottom, as in OpenGL, and alpha is dropped. A colour part of 0.2 comes
// back as 0.2 x 255 = 51.
SRgb Pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

class RenderPass : public Battle {
protected:
    void SetUp() override
    {
        if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
        Battle::SetUp();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, so the battle is torn down only if
        // it was set up.
        if (gl.IsValid()) Battle::TearDown();
    }

    plat::HiddenGLContext gl{kSize, kSize};
};

TEST_F(RenderPass, WithEverySwitchOffItDrawsTheSceneUnitsProjectilesAndAreasThenTheCursor)
{
    constexpr int32_t kStaleAppearance = 99;
    TactUnit& unit = AddPlayerUnit();
    game->RenderFrame();
    EXPECT_FALSE(TactGame::GetPlanMarkers()->IsHidden()) << "no scene: nothing after the projectiles";

    game->CreateTactScene()->CreateScene(false);
    game->RenderFrame();
    EXPECT_TRUE(TactGame::GetPlanMarkers()->IsHidden());
    EXPECT_EQ(game->hoveredField[0], -1) << "no camera: no field under the cursor";

    // Planted so that a write by the models' pass shows as a change.
    unit.GetVisMng()->modelAppearance = kStaleAppearance;
    game->UpdateFrameObjects();
    EXPECT_NE(unit.GetVisMng()->modelAppearance, kStaleAppearance) << "the visibility's pass over the models";
    // Suspending frees the battle's managers and units: the frame's update
    // must then touch none of them (the sanitizer build sees any use).
    game->Suspend();
    ASSERT_EQ(TactGame::GetUnitMng(), nullptr);
    game->UpdateFrameObjects();
}

TEST_F(RenderPass, TheDebugCrossDrawsThreeAxisLinesAndRestoresTheState)
{
    // The half-pixel shift puts whole coordinates on pixel centres: x = 100 lands at 100.5, the
    // middle of pixel 100.
    gl_test::BeginOrthoFrame(kSize, -0.5, kSize - 0.5, -0.5, kSize - 0.5, -1000.0, 1000.0);
    // Lighting, culling, width and colour are moved off the GL defaults, so that restored state
    // can be told from state merely reset.
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glLineWidth(5.0f);
    glColor3f(0.5f, 0.5f, 0.5f);
    TactGame::DrawCross({100.0f, 100.0f, 0.0f}, {0.2f, 0.2f, 1.0f}, 50.0f);
    EXPECT_EQ(Pixel(80, 100), (SRgb{51, 51, 255})) << "along x";
    EXPECT_EQ(Pixel(100, 120), (SRgb{51, 51, 255})) << "along y";
    // Pixel 80 is 20 from the centre and lit, pixel 130 is 30 away and dark: 50 is the whole line,
    // about 25 to each side.
    EXPECT_EQ(Pixel(130, 100), (SRgb{0, 0, 0})) << "length 50";
    EXPECT_EQ(Pixel(120, 120), (SRgb{0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLfloat width = 0.0f, colour[4] = {};
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(width, 5.0f);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
}

TEST_F(RenderPass, TheMarkedNodesBoxesAreYellowThenRed)
{
    gl_test::BeginOrthoFrame(kSize, -0.5, kSize - 0.5, -0.5, kSize - 0.5, -1000.0, 1000.0);
    // Seen from above, each box is a square outline.
    jrx::SceneNode firstNode, secondNode;
    jrx::SAABox3 box;
    box.Set({20.0f, 20.0f, 0.0f}, {80.0f, 80.0f, 10.0f});
    firstNode.SetBoundBox(box);
    box.Set({120.0f, 120.0f, 0.0f}, {180.0f, 180.0f, 10.0f});
    secondNode.SetBoundBox(box);
    NodeInfo first, second;
    first.sceneNode = &firstNode;
    second.sceneNode = &secondNode;
    game->GetNodesInfoMng()->markedNodes = {&first, &second};
    // The ending matches both "marked_node" and "second_marked_node", so both boxes are drawn and
    // no other overlay.
    for (const TactGame::SRenderOverlay& overlay : game->CollectDebugOverlays())
        if (std::string(overlay.name).ends_with("marked_node")) overlay.draw();
    EXPECT_EQ(Pixel(20, 50), (SRgb{255, 255, 51})) << "the first";
    EXPECT_EQ(Pixel(50, 50), (SRgb{0, 0, 0})) << "an outline";
    EXPECT_EQ(Pixel(180, 150), (SRgb{255, 51, 51})) << "the second";
    // The marks are plain pointers to locals of this test, so they are cleared before those go out
    // of scope.
    game->GetNodesInfoMng()->markedNodes = {};
}

}  // namespace
}  // namespace battletest
