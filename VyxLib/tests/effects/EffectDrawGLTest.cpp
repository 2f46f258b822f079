// The effects drawn through the shipped shaders and textures over a black
// 64 x 64 target, and the materials of the pool's systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/tests/effects/EffectTestSupport.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace effects_test {
namespace {

// Draws effects into a hidden OpenGL context and judges them by counting lit pixels in the left
// and right halves of the picture. The fixture copies shaders and textures from the game archive
// into a folder, registers materials, programs and meshes as global services, and only then builds
// a scene with an effect manager on it. The picture tests start effects, advance scene time if the
// effect needs it, and call Frame, which culls, renders and reads the pixels back. The last test
// renders nothing and follows material indices through the reuse of a system slot. The services
// are process-wide, so TearDown has to clear them before the objects they point to go away.
constexpr int kSize = 64;
// These names serve twice: as paths in the archive and as relative paths in the test folder. A
// file from another directory also needs that directory in the list SetUp creates.
const char* const kFiles[] = {
    "shaders/particleSprite.vert",
    "shaders/particleLine.vert",
    "shaders/particle.frag",
    "Game/Textures/Effects/simple1.dds",
    "Game/Textures/Effects/prtGrad1.dds",
    "Game/Textures/Effects/smoke2D.dds",
    "Game/Textures/Effects/Smoke1.dds",
    "Game/Textures/Effects/LineSparks1.dds",
    "Game/Textures/Effects/line.dds",
    "Game/Textures/Effects/solid3D_diff.dds",
    "Game/Textures/Effects/solid3D_norm.dds",
};

std::string ReadAll(tvk::CVirtualFileSystem& files, const char* name)
{
    const int handle = files.Open(name, 1, 1);
    // Only negative handles mean failure, so 0 is a usable one. A file that cannot be opened gives
    // an empty string, the same result as an empty file.
    if (handle < 0) return {};
    std::string bytes(size_t(files.GetLength(handle)), '\0');
    files.Read(handle, bytes.data(), int(bytes.size()));
    files.Close(handle);
    return bytes;
}

// The callback Cull uses to record its verdict. It changes the bit of the given pass alone: hiding
// pass 3 in mask 0b1001 leaves 0b0001, so the verdicts for other passes survive.
void SetVisible(jrx::SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

// Members are destroyed in reverse order, so the context, declared first, outlives the objects
// that use it. The material manager keeps pointers to the animations and programs, which are
// therefore plain members that live as long as the fixture.
class EffectDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                                 "GL_ARB_multitexture", "GL_ARB_vertex_buffer_object"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        textures.Init(&extensions, 1);
        arrays.SetMode(extensions, false);
        programs.SetCapabilities(&extensions, true, true);
        std::vector<std::string> bytes;
        {
            tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
            tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
            // The archive is the global file system only while the effect list loads. It is a
            // local object, so the previous one is put back before the ASSERT, which returns from
            // SetUp when it fails and would otherwise leave a dangling global pointer.
            tvk::SetGlobalFileSystem(&archive);
            const int loaded = programs.LoadEffectList(nullptr, nullptr);
            tvk::SetGlobalFileSystem(previous);
            ASSERT_EQ(loaded, 0);
            // Read here, while the archive is still open; the bytes outlive the block and are
            // written to the folder below.
            for (const char* name : kFiles) bytes.push_back(ReadAll(archive, name));
        }
        files = std::make_unique<render_test::FolderFixture>();
        // Parents come before children, so that each directory is made inside one that exists.
        for (const char* folder : {"shaders", "Game", "Game/Textures", "Game/Textures/Effects"})
            files->MakeDirectory(folder);
        for (size_t i = 0; i < bytes.size(); ++i) ASSERT_TRUE(files->Write(kFiles[i], bytes[i])) << kFiles[i];
        materials = std::make_unique<jrx::CMaterialManager>(&animations, &programs);
        materials->SetExtensions(&extensions);
        jrx::SSceneServices services;
        services.materials = materials.get();
        services.programs = &programs;
        services.meshes = &meshes;
        jrx::SetSceneServices(services);
        jrx::SetMeshServices(&arrays, &programs);
        scene = std::make_unique<jrx::UScene>();
        camera = new jrx::SceneCamera;
        camera->SetDepthRange(1.0, 2000.0);
        scene->SetCurrentCamera(scene->AddCamera(camera, nullptr));
        scene->SetRenderModeCount(1);
        manager = std::make_unique<CGameParticleManager>(scene.get());
        // A fixed seed gives the same random draws in every run, which the pixel thresholds below
        // depend on.
        manager->GetPool().Random().Seed(1);
        glViewport(0, 0, kSize, kSize);
        clear.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
    }
    void TearDown() override
    {
        // glGetError reports errors recorded earlier, so this catches a bad GL call from anywhere
        // in the test, not just from the teardown.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The manager was built on the scene and goes first. The services hold a raw pointer to
        // the materials, so they are cleared before the materials are released.
        manager.reset();
        scene.reset();
        jrx::SetMeshServices(nullptr, nullptr);
        jrx::SetSceneServices({});
        materials.reset();
        files.reset();
    }

    // Pixels brighter than a trace, left and right of the middle column.
    std::pair<int, int> Frame(float eyeDistance)
    {
        // The eye is on the positive z axis looking at the origin with y up, so world +x appears
        // on the right of the picture.
        camera->LookAt(0.0f, 0.0f, eyeDistance, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        scene->ApplyCurrentCamera();
        scene->UpdateCamera(scene->GetCurrentCameraIndex(), 1);
        scene->Cull(0, jrx::UScene::SceneVisibilityTest, SetVisible);
        scene->BuildRenderQueue(1);
        scene->RenderLayers(nullptr, 0, &clear, 0, 255);
        scene->EndFrame();
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        // A row is 64 * 4 = 256 bytes, a multiple of GL's default pack alignment of 4, so the rows
        // arrive without padding and the index below holds.
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::pair<int, int> lit{0, 0};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint8_t* p = &rgba[size_t(4 * (y * kSize + x))];
                // The sum of the channels must exceed 60: (20, 20, 20) is dark, (30, 20, 11) is
                // lit. Columns 0 to 31 count as left and 32 to 63 as right.
                if (p[0] + p[1] + p[2] > 60) ++(x < kSize / 2 ? lit.first : lit.second);
            }
        return lit;
    }

    plat::HiddenGLContext gl{kSize, kSize};
    jrx::CGLExtensions extensions;
    jrx::CTextureManager textures{true, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CVertexArrayManager arrays;
    jrx::MeshManager meshes;
    std::unique_ptr<render_test::FolderFixture> files;
    std::unique_ptr<jrx::CMaterialManager> materials;
    std::unique_ptr<jrx::UScene> scene;
    std::unique_ptr<CGameParticleManager> manager;
    jrx::SceneCamera* camera = nullptr;
    jrx::SClearDesc clear;
};

// The baseline for the other pictures: with no effect running, neither the clear nor the scene
// itself may add to the counts.
TEST_F(EffectDrawTest, BlackTargetStaysBlackWithoutEffects)
{
    const auto [left, right] = Frame(100);
    EXPECT_EQ(left + right, 0);
}

TEST_F(EffectDrawTest, RocketFlashLightsTheSideItFiresTo)
{
    // The flash starts left of the middle and fires towards +x, so light on the right has to come
    // from its direction. No update runs before the frame: what StartEffect laid out is what gets
    // drawn.
    manager->StartEffect(Request(520, {-20, 0, 0}, {1, 0, 0}));
    const auto [left, right] = Frame(100);
    EXPECT_GT(right, 40);
    // The ratio rules out a glow spread evenly around the middle, which could pass the first
    // check.
    EXPECT_GT(right, 2 * left);
}

TEST_F(EffectDrawTest, SmokePlumeCoversPartOfTheView)
{
    manager->StartEffect(Request(801, {0, -150, 0}, {0, 1, 0}));
    // Two updates are needed because the first one has no earlier time to measure from; the second
    // gives the plume 40 ms.
    manager->Update(1000, 1000);
    manager->Update(1040, 1040);
    const auto [left, right] = Frame(600);
    EXPECT_GT(left + right, 100);
    EXPECT_LT(left + right, kSize * kSize);
}

TEST_F(EffectDrawTest, EachSystemHasItsOwnMaterialReleasedWhenTheSlotIsReused)
{
    for (int kind : {520, 801}) {  // a flash, and a lit smoke plume
        // The framework has already run SetUp once, so each round ends that world before making a
        // new one. The framework's own TearDown ends the last.
        TearDown();
        SetUp();
        const int a = manager->StartEffect(Request(kind));
        const int b = manager->StartEffect(Request(kind));
        // The low 16 bits of a handle are the emitter's index; its slot then names the pool
        // system.
        SGameParticleSystem& first = manager->GetPool().GetSystem(manager->GetEmitter(a & 0xFFFF).slots[0].system);
        SGameParticleSystem& second = manager->GetPool().GetSystem(manager->GetEmitter(b & 0xFFFF).slots[0].system);
        // Kept as a number because the leaf gets a different material when the slot is reused.
        const int materialB = second.leaf->GetMaterial();
        ASSERT_GT(first.leaf->GetMaterial(), 0) << kind;
        EXPECT_NE(first.leaf->GetMaterial(), materialB) << kind;
        manager->KillEffect(a, false);
        manager->KillEffect(b, false);
        manager->Update(1000, 1000);
        EXPECT_TRUE(materials->IsValidMaterial(materialB)) << kind;  // still on its leaf
        manager->StartEffect(Request(kind));
        // Both effects were killed, so a live state here proves that the new effect took this
        // slot. Without that, the two material checks below would say nothing about reuse.
        EXPECT_EQ(second.state, SGameParticleSystem::kLive) << kind;
        EXPECT_NE(second.leaf->GetMaterial(), materialB) << kind;
        EXPECT_FALSE(materials->IsValidMaterial(materialB)) << kind;
    }
}

}  // namespace
}  // namespace effects_test
