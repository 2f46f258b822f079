// The window program's scene view draws the packed content scene, lit by
// its light parameters: one frame through the player's camera at 320 x 240
// shows the sky above, the ground below and the stalk the camera looks at; the flight camera sees the stalk
// in the middle too; the steering keys move the player's camera.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "platform/window/Window.h"
#include "tools/contentgen/DemoScene.h"
#include "tools/window/DemoSceneView.h"
#include "tools/window/SceneViewWnd.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using SPixel = std::array<int, 3>;

// A window of the program's kind, without an application: its managers are
// installed as the services the scene takes its resources from.
class SceneViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        ASSERT_EQ(window.CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr), 0);
        ASSERT_EQ(window.GetProgramManager()->LoadEffectList(nullptr, nullptr), 0);
        jrx::SetMeshServices(window.GetVertexArrayManager(), window.GetProgramManager());
        jrx::SetSceneServices({window.GetMaterialManager(), window.GetDummyMaterialManager(), window.GetMeshManager(),
                               window.GetModelManager(), window.GetProgramManager(), nullptr});
        jrx::SetParticleServices({window.GetTextureManager(), window.GetTexAnimManager(), window.GetMaterialManager(),
                                  window.GetVertexArrayManager(), window.GetParticleManager()});
    }
    void TearDown() override
    {
        view.reset();
        jrx::SetParticleServices({});
        jrx::SetSceneServices({});
        jrx::SetMeshServices(nullptr, nullptr);
        window.Destroy();
        tvk::SetGlobalFileSystem(previous);
    }

    // One frame of the view; the pixels, bottom row first.
    std::vector<unsigned char> Frame()
    {
        glViewport(0, 0, kWidth, kHeight);
        view->Draw();
        glFinish();
        std::vector<unsigned char> pixels(size_t(kWidth * kHeight * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return pixels;
    }

    static SPixel At(const std::vector<unsigned char>& pixels, int x, int y)
    {
        const size_t i = size_t(y * kWidth + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    DesktopWnd window{nullptr, nullptr, nullptr, 0, 0, kWidth, kHeight};
    std::unique_ptr<CDemoSceneView> view;
};

// The ground's flagstones are green, the stalk's bands orange.
bool IsGround(const SPixel& p) { return p[1] > p[0] && p[1] > p[2]; }
bool IsStalk(const SPixel& p) { return p[0] > p[1] && p[1] > p[2]; }

TEST_F(SceneViewTest, DrawsTheContentSceneThroughEitherCamera)
{
    view = std::make_unique<CDemoSceneView>(window.GetSkeletonManager());
    ASSERT_TRUE(view->Load(contentgen::kDemoScene));
    // The scene's light parameters light every model leaf.
    std::vector<jrx::SceneDummyModelLeaf*> leaves;
    view->GetScene()->GetRoot()->Visit(&leaves, [](void* found, jrx::SceneNode* node) {
        if (node->GetKind() & jrx::SceneNode::kMeshLeaf)
            static_cast<std::vector<jrx::SceneDummyModelLeaf*>*>(found)->push_back(
                static_cast<jrx::SceneDummyModelLeaf*>(node));
        return true;
    });
    EXPECT_EQ(leaves.size(), 7u);
    const int lights = window.GetProgramManager()->GetEffectId("basicLights");
    ASSERT_GE(lights, 0);
    for (const jrx::SceneDummyModelLeaf* leaf : leaves)
        EXPECT_TRUE(window.GetMaterialManager()->HasEffect(leaf->GetMaterial(), lights, true));
    view->Advance(16);
    std::vector<unsigned char> pixels = Frame();
    const SPixel sky = At(pixels, kWidth / 2, kHeight - 2);
    EXPECT_NEAR(sky[0], 115, 3);
    EXPECT_NEAR(sky[1], 158, 3);
    EXPECT_NEAR(sky[2], 217, 3);
    EXPECT_TRUE(IsGround(At(pixels, kWidth / 2, 2)));
    EXPECT_TRUE(IsStalk(At(pixels, kWidth / 2, kHeight / 2)));

    // The flight circles the stalk, looking at it: the swaying stalk stays
    // in the middle column.
    view->SetFlying(true);
    for (int frame = 0; frame < 100; ++frame) view->Advance(16);
    pixels = Frame();
    int stalkRows = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) stalkRows += IsStalk(At(pixels, kWidth / 2, y));
    EXPECT_GT(stalkRows, 4);
    EXPECT_TRUE(IsGround(At(pixels, kWidth / 2, 2)));
}

// Each steering key held over two frames moves or turns the player's camera
// its own way: the camera starts south of the stalk looking north.
TEST_F(SceneViewTest, KeysSteerThePlayersCamera)
{
    struct SCase {
        int key;
        int axis;    // of the eye (0 x, 1 y, 2 z) or, for turns, of the view direction
        float sign;  // of its change
        bool turn;
    };
    const SCase cases[] = {
        {'W', 1, +1, false}, {plat::VK_UP, 1, +1, false},   {'S', 1, -1, false},
        {'D', 0, +1, false}, {'A', 0, -1, false},           {'R', 2, +1, false},
        {'F', 2, -1, false}, {plat::VK_RIGHT, 0, +1, true}, {plat::VK_LEFT, 0, -1, true},
    };
    for (const SCase& c : cases) {
        auto* sceneView = new CSceneViewWnd(&window);
        ASSERT_TRUE(sceneView->LoadScene(contentgen::kDemoScene));
        jrx::ControllableCamera* camera = sceneView->GetPlayerCamera();
        glViewport(0, 0, kWidth, kHeight);
        sceneView->Render3D();
        const jrx::SVec3 eye = -camera->GetTranslation();
        const jrx::SVec3 dir = camera->GetFrustum().dir;
        plat::SetKeyDown(c.key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        sceneView->Render3D();
        plat::ClearKeyStates();
        const jrx::SVec3 moved = -camera->GetTranslation();
        const jrx::SVec3 turned = camera->GetFrustum().dir;
        const float change = c.turn ? (&turned.x)[c.axis] - (&dir.x)[c.axis] : (&moved.x)[c.axis] - (&eye.x)[c.axis];
        EXPECT_GT(change * c.sign, 0.0f) << "key " << c.key;
        delete sceneView;
    }
}

}  // namespace
