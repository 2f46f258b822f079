// The fixture scene saved as text, read back and drawn through one whole
// frame in the game's order (update, camera, culling, queues, layers, pass
// list, end of frame) into a hidden window; a few pixels are checked.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/tests/scene/SceneFileFixture.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

constexpr int kSize = 64;
const std::array<int, 3> kClear{0, 0, 255};

void SetVisible(SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

class SceneFrameTest : public scenetest::SceneFileWorld {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_multitexture", "GL_ARB_shader_objects", "GL_ARB_vertex_buffer_object"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        arrays.SetMode(extensions, false);
        SetMeshServices(&arrays, &world.programs);
        glViewport(0, 0, kSize, kSize);
    }
    void TearDown() override
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        SetMeshServices(nullptr, &world.programs);
    }

    // One frame of pass 0, cleared to blue.
    static void Frame(UScene& scene)
    {
        scene.Update(16, 0);
        float viewport[4];
        UScene::SaveViewState(viewport);
        SClearDesc clear;
        clear.flags = SClearDesc::kColour | SClearDesc::kDepth;
        for (size_t c = 0; c < 3; ++c) clear.colour[c] = float(kClear[c]) / 255.0f;
        clear.colour[3] = 1.0f;
        scene.ApplyCurrentCamera();
        scene.UpdateCamera(scene.GetCurrentCameraIndex(), 1);
        scene.Cull(0, UScene::SceneVisibilityTest, SetVisible);
        scene.BuildRenderQueue(1);
        scene.RenderLayers(nullptr, 0, &clear, 0, 255);
        scene.DrawPassList(0);
        scene.EndFrame();
        UScene::RestoreViewState(viewport);
    }

    static std::array<int, 3> Pixel(int x, int y)
    {
        uint8_t rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    static bool IsClear(const std::array<int, 3>& p)
    {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(p[c] - kClear[c]) > 8) return false;
        return true;
    }

    plat::HiddenGLContext gl{kSize, kSize};
    CGLExtensions extensions;
    CVertexArrayManager arrays;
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

    Frame(scene);
    EXPECT_TRUE(IsClear(Pixel(1, 1))) << "no geometry reaches the corner";
    EXPECT_TRUE(IsClear(Pixel(kSize - 2, kSize - 2)));
    const std::array<int, 3> centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_FALSE(IsClear(centre)) << "the turret covers its centroid: " << centre[0] << " " << centre[1] << " "
                                  << centre[2];
    // About 21 pixels a unit: (10.8, 0.8) lies beyond the long edge.
    EXPECT_TRUE(IsClear(Pixel(kSize / 2 + 10, kSize / 2 + 10))) << "the triangle, not the window, is covered";
    EXPECT_TRUE(scene.GetQueue(0).empty()) << "the end of the frame empties the queues";
}

}  // namespace
}  // namespace jrx
