// The statistics overlay on a recording overlay.
#include <gtest/gtest.h>

#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneStatistics.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/RecordingOverlay.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"

namespace jrx {
namespace {

using scenetest::RecordingOverlay;
using SceneStatisticsTest = scenetest::NodeWorld;

// The recording overlay gives the four lines the numbers 7 to 10, which leaves 11 as the next one.
// Had showing them again made new lines, the counter would have moved on.
TEST_F(SceneStatisticsTest, LinesAreMadeOnceAndReused)
{
    RecordingOverlay overlay;
    {
        // The inner scope ends the scene while the overlay still exists, so that the removal of
        // its lines can be seen.
        UScene scene;
        scene.SetStatisticsVisible(true);
        EXPECT_TRUE(scene.IsStatisticsVisible()) << "without an overlay only the flag";
        scene.SetStatisticsVisible(false);
        scene.SetTextOverlay(&overlay);
        scene.SetStatisticsVisible(true);
        ASSERT_EQ(overlay.lines.size(), 4u);
        EXPECT_EQ(overlay.lines.at(7).text, "Faces - not_opt: xxxxxxx, opt: xxxxxxx");
        scene.SetStatisticsVisible(false);
        scene.SetStatisticsVisible(true);
        EXPECT_EQ(overlay.next, 11) << "hiding and showing reuse the lines";
        EXPECT_TRUE(overlay.lines.at(10).shown);
        scene.SetStatisticsVisible(false);
        EXPECT_FALSE(overlay.lines.at(8).shown);
    }
    EXPECT_TRUE(overlay.lines.empty()) << "the scene removes its lines";
}

TEST_F(SceneStatisticsTest, CountsOfAModel)
{
    // Declared before the scene so that it is destroyed after it: the scene still reaches the
    // overlay when it removes its lines.
    RecordingOverlay overlay;
    UScene scene;
    scene.SetTextOverlay(&overlay);
    CBasicModel* tank = Model("statistics_tank.model", modeltest::TankFile(false));
    auto* node = new SceneModelNode;
    node->SetModel(tank, true, false);
    scene.AddNode(node, nullptr);
    // Mask 0x2 leaves out pass 0 for one of the three meshes. The seen counts therefore drop to 2,
    // while the totals stay at 3.
    node->GetChild(1)->SetVisiblePassMask(0x2);
    scene.UpdateStatistics();
    EXPECT_EQ(overlay.lines.size(), 0u) << "nothing before the lines exist";
    scene.SetStatisticsVisible(true);
    scene.UpdateStatistics();
    EXPECT_EQ(overlay.lines.at(7).text, "Faces - not_opt: 3, opt: 0");
    EXPECT_EQ(overlay.lines.at(8).text,
              "FacesSeen: not_opt: 2, opt_solid(faces/batch/mats): (0, 0, 0), opt_transp(faces/batch): (0, 0), "
              "oct(faces): 0");
    EXPECT_EQ(overlay.lines.at(9).text, "Meshes: 3, MeshesSeen: 2");
    // Searching backwards from position 0 finds the prefix at the very start or not at all; the
    // numbers after it are left unchecked.
    EXPECT_EQ(overlay.lines.at(10).text.rfind("texs (resident of registered) count: ", 0), 0u);
    // The node goes before the model it draws is given back.
    scene.DetachNode(node, true);
    world.models->ReleaseModel(tank, true);
}

}  // namespace
}  // namespace jrx
