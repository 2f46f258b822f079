/*
 * Starts an application with a desktop window, installs the window's managers as the global mesh
 * and scene services, and registers the coloured materials that Populate hands out over a square
 * grid of leaves. Services and materials need the window's managers, so the constructor makes them
 * last. Scenes filled by separate Populate calls share the materials, while each leaf gets its own
 * mesh, held in meshes.
 */
#include "bench/gamescene/GameSceneWorld.h"

#include <cmath>
#include <csignal>
#include <filesystem>

#include "VyxLib/tests/scene/SquareMesh.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"

CGameSceneWorld::CGameSceneWorld(int width, int height)
{
    tvk::SetGlobalFileSystem(&archive);
    app = std::make_unique<BasicApp>(nullptr, "");
    app->Init("log", nullptr, 14, nullptr, 2, "bench 1.0", "bench");
    window = new DesktopWnd(nullptr, nullptr, nullptr, 0, 0, width, height);
    window->CreateWindowWithOptions(100.0f, 0, 0, 24, 8, true, false, true, false, nullptr);
    app->AddWindow(window);
    app->SetActiveWindow(window);
    // The window's platform layer turns SIGINT and SIGTERM into quit events,
    // which no bench reads: without the default handlers a bench stopped
    // from outside would run on.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    window->GetProgramManager()->LoadEffectList(nullptr, nullptr);
    jrx::SetMeshServices(window->GetVertexArrayManager(), window->GetProgramManager());
    jrx::SetSceneServices({window->GetMaterialManager(), window->GetDummyMaterialManager(), window->GetMeshManager(),
                           window->GetModelManager(), window->GetProgramManager(), nullptr});
    for (int m = 0; m < kMaterials; ++m) {
        jrx::CMaterialDesc desc(window->GetTextureManager(), window->GetProgramManager());
        // Red rises and blue falls with m: of 20 materials, number 5 gets 0.25, 0.5, 0.75.
        desc.colour = {float(m) / kMaterials, 0.5f, 1.0f - float(m) / kMaterials, 1.0f};
        materials[size_t(m)] = Materials().AddMaterial(desc);
        Materials().AddRefMaterial(materials[size_t(m)]);
    }
}

CGameSceneWorld::~CGameSceneWorld()
{
    // The services point at managers reached through the window, so they are cleared before the
    // app is torn down.
    jrx::SetSceneServices({});
    jrx::SetMeshServices(nullptr, nullptr);
    app.reset();
    tvk::SetGlobalFileSystem(nullptr);
}

int CGameSceneWorld::LayPatches(const char* folder, const char* mask)
{
    // The patch manager looks for its archives in the working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int result = archive.InitPatchManager(mask, 0);
    std::filesystem::current_path(before);
    return result;
}

void CGameSceneWorld::Populate(jrx::UScene& scene, int count)
{
    scene.SetRenderModeCount(1);
    // The smallest square that holds count leaves: 2,000 gives 45, with the last row partly
    // filled. Leaf 46 is then in column 1, row 1, at 1.5, 1.5.
    const int side = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        meshes.push_back(scene_test::MakeSquareMesh(float(i % side) * 1.5f, float(i / side) * 1.5f, 1.0f));
        auto* leaf = new jrx::SceneModelLeaf;
        leaf->SetConstantsSpace(false, false, false);
        leaf->SetMaterialManager(window->GetMaterialManager());
        leaf->SetMesh(meshes.back().get());
        leaf->SetMaterial(materials[size_t(i % kMaterials)], false);
        scene.AddNode(leaf, nullptr);
        jrx::UScene::SetLayerOfSubtree(leaf, jrx::UScene::kSolidLayer);
    }
    // Half of the 1.5 spacing times side, so the camera looks straight down at about the middle:
    // side 45 gives 33.75, seen from height 90. Above 250,000 leaves that height exceeds the far
    // distance of 1000.
    const float centre = float(side) * 0.75f;
    auto* camera = new jrx::SceneCamera;
    camera->SetDepthRange(1.0, 1000.0);
    camera->LookAt(centre, centre, float(side) * 2.0f, centre, centre, 0.0f, 0.0f, 1.0f, 0.0f);
    scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
}
