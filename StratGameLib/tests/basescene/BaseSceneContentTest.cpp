// The content's base: its anchors, models and camera load, a frame renders
// under the base camera, and a suspend and resume rebuild every platform
// with no node, model or camera left over.
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/basescene/BaseSceneFixture.h"
#include "jrxkit/core/models/ModelManager.h"

namespace strat_test {
namespace {

class BaseContentTest : public BaseSceneTest {
protected:
    // The content's anchor model, not a test-made one.
    void OpenContent()
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindowAndGame());
        for (int p : {7, 11, 12, 13, 17}) Plat(p / 5, p % 5).SetType(bptInner);
        Base().UnSuspend();
        ASSERT_TRUE(Scene().HasContent());
    }
};

TEST_F(BaseContentTest, TheContentsBaseRendersAndComesBackAfterASuspend)
{
    OpenContent();
    Place("Hut", 1, 1, 0, 0);
    Place("Hall", 2, 2, 0, 0, false);
    Place("Aqua", 3, 1, 1, 1);
    Scene().RefreshAllPlatforms(false);
    for (int p = 0; p < CBase::kPlats; ++p) {
        const bool corner = p == 0 || p == 4 || p == 20 || p == 24;
        EXPECT_EQ(PlatObject(p / 5, p % 5).GetPlatNode() == nullptr, corner) << p;
        EXPECT_EQ(Scene().GetHelpers().Plat(p / 5, p % 5).set, !corner) << p;
    }
    EXPECT_NE(Scene().GetGroundNode(), nullptr);
    EXPECT_EQ(GBaseScene(), &Scene());
    EXPECT_EQ(GBaseHighlight(), &Scene().GetHighlight());
    EXPECT_EQ(GBaseHelpers(), &Scene().GetHelpers());
    EXPECT_EQ(GBaseMode(), &Base().GetMode());
    EXPECT_EQ(ModelOf(PlatObject(1, 1).GetBuildingNodes()[0]), kBuilt1);
    EXPECT_EQ(ModelOf(PlatObject(2, 2).GetWallNode(0, true)),
              "Game/Models/Strategic/Base/Buildings/kopule_door_1_v01.txt");

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Scene().RenderFrame();
    uint8_t centre[4] = {};
    glReadPixels(scene_test::kWidth / 2, scene_test::kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 0) << "the base covers the view's centre";

    // The picking grid of the content's camera names the cell at the view's centre.
    float x = 0.0f, y = 0.0f;
    ScreenOf(CellCentre(2, 2, 3, 3), x, y);
    Scene().Pick(x, y);
    EXPECT_EQ(Scene().hoverKind, CBaseScene::kHoverCell);

    const jrx::ModelManager& models = *window->GetModelManager();
    const int nodes = CountNodes();
    const uint32_t shared = models.GetSharedCount(), owned = models.GetPrivateCount();
    for (int round = 0; round < 2; ++round) {
        Base().Suspend();
        EXPECT_FALSE(Scene().HasContent());
        EXPECT_EQ(Scene().GetCameraCount(), 0);
        Base().UnSuspend();
        EXPECT_EQ(CountNodes(), nodes);
        EXPECT_EQ(models.GetSharedCount(), shared);
        EXPECT_EQ(models.GetPrivateCount(), owned);
        EXPECT_EQ(Scene().GetCameraCount(), 1);
        EXPECT_EQ(Base().GetMode().baseMode, CBaseMode::kNothing);
    }
}

}  // namespace
}  // namespace strat_test
