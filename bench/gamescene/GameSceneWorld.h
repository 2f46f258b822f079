#pragma once
// A hidden main window of an application with its managers as the scene
// services and the packed game data's effects (the modes' shaders), and a
// game scene of 2,000 model leaves (or as many as asked) over 20
// fixed-function materials: leaf i of material m is a small quad of the
// material's mesh, placed on a grid in front of the camera.
#include <array>
#include <memory>
#include <vector>

#include "VyxLib/scene/VyxUScene.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace jrx {
class MeshBase;
class SceneCamera;
class UScene;
}  // namespace jrx

class CGameSceneWorld {
public:
    static constexpr int kMaterials = 20;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // The hidden main window is `width` x `height`.
    explicit CGameSceneWorld(int width = kWidth, int height = kHeight);
    ~CGameSceneWorld();

    // `count` leaves spread over the materials into `scene`, and a camera
    // that sees them all.
    void Populate(jrx::UScene& scene, int count);

    jrx::CMaterialManager& Materials() const { return *window->GetMaterialManager(); }
    DesktopWnd& Window() const { return *window; }
    int Material(int m) const { return materials[size_t(m)]; }

    BasicApp& App() const { return *app; }

    // Lays the patch archives of `folder` whose names match `mask` over the
    // packed game data, as the game lays its mod archives: 0, or the patch
    // manager's failure.
    int LayPatches(const char* folder, const char* mask);

private:
    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    std::unique_ptr<BasicApp> app;
    DesktopWnd* window = nullptr;  // owned by the application
    std::array<int, kMaterials> materials{};
    std::vector<std::unique_ptr<jrx::MeshBase>> meshes;
};
