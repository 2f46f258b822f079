// The fixture scene saved as text, read back and drawn through one whole
// frame in the game's order (update, camera, culling, queues, layers, pass
// list, end of frame) into a hidden window; a few pixels are checked.
#include <gtest/gtest.h>

#include "jrxkit/core/tests/scene/SceneFileFixture.h"
#include "jrxkit/core/tests/scene/SceneGLFixture.h"

namespace jrx {
namespace {

constexpr int kSize = 64;
const scenetest::Rgb kClear{0, 0, 255};

class SceneFrameTest : public scenetest::SceneFileWorld {
protected:
    void SetUp() override { frame.Open(&world.programs); }
    void TearDown() override { frame.Close(&world.programs); }

    static bool IsClear(int x, int y) { return scenetest::SceneGL::Near(scenetest::SceneGL::Pixel(x, y), kClear); }

    scenetest::SceneGL frame{kSize};
};

TEST_F(SceneFrameTest, TheReadBackFixtureDrawsItsModelOverTheClearColour)
{
    {
        UScene original;
        Build(original, "frame.scene");
        ASSERT_EQ(original.Save(Path("frame.scene").c_str(), false, nullptr), 0);
    }
    UScene scene;
    scene.SetModelManager(world.models.get());
    ASSERT_EQ(scene.Load(Path("frame.scene").c_str(), nullptr, nullptr), 0);
    // Reading leaves the leaves' layers unchosen; the game picks them, as
    // the window program does.
    ASSERT_STREQ(scene.GetRoot()->GetChild(0)->GetName().CStr(), "tank");
    scene.SetLayerOfSubtree(scene.GetRoot()->GetChild(0), UScene::kSolidLayer);

    // Straight down on the tank's turret triangle (model corners (10, 0),
    // (11, 0), (10, 1); the node stands at x 100), three units above it: a
    // unit spans about a third of the window.
    const SVec3 centroid{110.0f + 1.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    auto* camera = new SceneCamera;
    camera->SetDepthRange(1.0, 100.0);
    camera->LookAt(centroid + SVec3{0.0f, 0.0f, 3.0f}, centroid, {0.0f, 1.0f, 0.0f});
    scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));

    scenetest::SceneGL::Frame(scene, kClear);
    EXPECT_TRUE(IsClear(1, 1)) << "no geometry reaches the corner";
    EXPECT_TRUE(IsClear(kSize - 2, kSize - 2));
    const scenetest::Rgb centre = scenetest::SceneGL::Pixel(kSize / 2, kSize / 2);
    EXPECT_FALSE(scenetest::SceneGL::Near(centre, kClear))
        << "the turret covers its centroid: " << centre[0] << " " << centre[1] << " " << centre[2];
    // About 21 pixels a unit: (10.8, 0.8) lies beyond the long edge.
    EXPECT_TRUE(IsClear(kSize / 2 + 10, kSize / 2 + 10)) << "the triangle, not the window, is covered";
    EXPECT_TRUE(scene.GetQueue(0).empty()) << "the end of the frame empties the queues";
}

}  // namespace
}  // namespace jrx
