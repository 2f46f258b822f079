// The areas' debug squares read back from the pixels: the battle fixture's
// grid seen from above at one pixel per world unit, so that field (x, y)'s
// square is centred on pixel (50x + 25, 50y + 25).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "platform/window/HiddenGLContext.h"

namespace battletest {
namespace {

// Eight fields of 50 units, so the frame reaches to field (7, 7), whose centre is at pixel 375.
constexpr int kAreaDrawSize = 400;
using SRgb = std::vector<int>;

SRgb CellPixelAreaDraw(int x, int y, int dx = 0)
{
    // Rows are read from the bottom, as in the frame's y axis, so nothing has to be flipped. The
    // shift dx probes beside the centre for the width of a square.
    unsigned char rgba[4] = {};
    glReadPixels(x * 50 + 25 + dx, y * 50 + 25, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

class AreaDraw : public Battle {
protected:
    void SetUp() override
    {
        if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
        Battle::SetUp();
    }
    void TopView()
    {
        // The half unit puts pixel centres on whole world coordinates: pixel 75 is exactly x = 75,
        // the centre of field 1.
        gl_test::BeginOrthoFrame(kAreaDrawSize, -0.5, kAreaDrawSize - 0.5, -0.5, kAreaDrawSize - 0.5, -1000.0, 1000.0);
    }

    plat::HiddenGLContext gl{kAreaDrawSize, kAreaDrawSize};
    ConfigFile tree;
};

TEST_F(AreaDraw, SquaresShowFieldsByPassabilityAndIdsNamingNoFieldInRedOnlyWithTheOption)
{
    auto area = std::make_unique<CArea>();
    // (7, 7, 3) names no field: drawn at its column at the height before it.
    area->SetFieldIds({{1, 1, 0}, {2, 1, 0}, {7, 7, 3}});
    maptest::At(*game->GetFieldMng(), 2, 1).passable = 0;
    AreasManager& areas = *TactGame::GetAreasMng();
    areas.AddArea(std::move(area));

    TopView();
    areas.DrawAll();
    EXPECT_EQ(CellPixelAreaDraw(1, 1), (SRgb{0, 0, 0})) << "no game options: nothing";

    CGameOptions options(nullptr, &tree);
    options.game->tact->showAreas = true;
    // Switched on beforehand to show two things: the squares keep their plain colours in spite of
    // lighting and culling, and DrawAll puts both states back.
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    TopView();
    areas.DrawAll();
    EXPECT_EQ(CellPixelAreaDraw(1, 1), (SRgb{51, 204, 51})) << "passable: green";
    EXPECT_EQ(CellPixelAreaDraw(2, 1), (SRgb{51, 51, 204})) << "not passable: blue";
    EXPECT_EQ(CellPixelAreaDraw(7, 7), (SRgb{255, 0, 0})) << "no field: red";
    // A width of 46 reaches 23 to either side of the centre, so 22 is still inside and 24 is
    // background.
    EXPECT_EQ(CellPixelAreaDraw(1, 1, 22), (SRgb{51, 204, 51})) << "46 wide";
    EXPECT_EQ(CellPixelAreaDraw(1, 1, 24), (SRgb{0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the state is restored";
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);

    options.game->tact->showAreas = false;
    // A new frame is begun so that the squares drawn before cannot be read again.
    TopView();
    areas.DrawAll();
    EXPECT_EQ(CellPixelAreaDraw(1, 1), (SRgb{0, 0, 0})) << "the option off: nothing";
}

}  // namespace
}  // namespace battletest
