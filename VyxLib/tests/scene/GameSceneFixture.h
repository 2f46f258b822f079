#pragma once
// An application with a hidden main window of the packed game data's
// effects, whose managers the scenes take; the scene services are that
// window's. Game scenes made by a test must be gone before TearDown.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "VyxLib/tests/scene/SquareMesh.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace scene_test {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

using SPixel = std::array<int, 4>;

// Makes `archive` the global file system and opens the application with its
// hidden main window of kWidth x kHeight; its managers become the scene services.
inline void OpenGameSceneWindow(tvk::CVirtualFileSystem& archive, std::unique_ptr<BasicApp>& app, DesktopWnd*& window)
{
    tvk::SetGlobalFileSystem(&archive);
    app = std::make_unique<BasicApp>(nullptr, "");
    ASSERT_EQ(app->Init("log", nullptr, 14, nullptr, 2, "test 1.0", "tester"), 0);
    window = new DesktopWnd(nullptr, nullptr, nullptr, 0, 0, kWidth, kHeight);
    ASSERT_EQ(window->CreateWindowWithOptions(100.0f, 0, 0, 24, 8, true, false, true, false, nullptr), 0);
    app->AddWindow(window);
    app->SetActiveWindow(window);
    ASSERT_EQ(window->GetProgramManager()->LoadEffectList(nullptr, nullptr), 0);
    jrx::SetMeshServices(window->GetVertexArrayManager(), window->GetProgramManager());
    jrx::SetSceneServices({window->GetMaterialManager(), window->GetDummyMaterialManager(), window->GetMeshManager(),
                           window->GetModelManager(), window->GetProgramManager(), nullptr});
    glViewport(0, 0, kWidth, kHeight);
}

// Closes what OpenGameSceneWindow opened; the file system is the caller's.
inline void CloseGameSceneWindow(std::unique_ptr<BasicApp>& app)
{
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    jrx::SetSceneServices({});
    jrx::SetMeshServices(nullptr, nullptr);
    app.reset();
}

class GameSceneWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = tvk::GetGlobalFileSystem();
        OpenGameSceneWindow(archive, app, window);
    }
    void TearDown() override
    {
        meshes.clear();
        CloseGameSceneWindow(app);
        tvk::SetGlobalFileSystem(previous);
    }

    jrx::CMaterialManager& Materials() const { return *window->GetMaterialManager(); }
    jrx::CProgramManager& Programs() const { return *window->GetProgramManager(); }

    // A registered fixed-function material of that colour, named so that
    // each colour is a material of its own.
    int ColourMaterial(float r, float g, float b, const char* name) const
    {
        jrx::CMaterialDesc desc(window->GetTextureManager(), window->GetProgramManager());
        desc.name = name;
        desc.colour = {r, g, b, 1.0f};
        return Materials().AddMaterial(desc);
    }

    // A square mesh kept until TearDown (leaves draw meshes they do not own).
    jrx::MeshBase* Square(float x0, float y0, float size)
    {
        meshes.push_back(MakeSquareMesh(x0, y0, size));
        return meshes.back().get();
    }

    // A model leaf of the full material manager drawing `mesh` (not owned).
    // It keeps no constants space, so it draws with exactly the material
    // it is given rather than a "localMatrix" variant of it.
    jrx::SceneModelLeaf* Leaf(jrx::MeshBase* mesh, int material) const
    {
        auto* leaf = new jrx::SceneModelLeaf;
        leaf->SetConstantsSpace(false, false, false);
        leaf->SetMaterialManager(window->GetMaterialManager());
        leaf->SetMesh(mesh);
        leaf->SetMaterial(material, false);
        return leaf;
    }

    static SPixel Pixel(int x, int y)
    {
        uint8_t rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    std::unique_ptr<BasicApp> app;
    DesktopWnd* window = nullptr;  // owned by the application
    std::vector<std::unique_ptr<jrx::MeshBase>> meshes;
};

}  // namespace scene_test
