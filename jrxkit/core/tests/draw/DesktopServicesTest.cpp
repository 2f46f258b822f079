// The desktop window's resource managers, its purge, and the services it
// takes from the GUI: followed through the stand-ins of those subsystems.
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/services/MeshManager.h"
#include "jrxkit/core/services/ModelManager.h"
#include "jrxkit/core/services/ParticleManager.h"
#include "jrxkit/core/services/StandInTrace.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Collects what the stand-ins report while it lives; `onEvent` sees each
// text as it happens.
struct StandInLog {
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onEvent;
    StandInLog()
    {
        jrx::services::SetStandInObserver([this](const char* what) {
            texts.emplace_back(what);
            if (onEvent)
                onEvent(what);
        });
    }
    ~StandInLog() { jrx::services::SetStandInObserver(nullptr); }
    std::vector<std::string> Take() { return std::exchange(texts, {}); }
};

using Texts = std::vector<std::string>;

int CreateFramed(DesktopWnd& window, float modelParameter)
{
    return window.CreateWindowWithOptions(modelParameter, 0, 0, 24, 0, true, false, true, false, nullptr);
}

}  // namespace

TEST(DesktopWndGL, ManagersComeInCreationOrderAndGoInDestroyOrder)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    struct Case {
        bool mainWindow;
        float modelParameter;
    };
    for (const Case& c : {Case{false, 100.0f}, Case{true, 37.5f}}) {
        SCOPED_TRACE(c.mainWindow ? "main window" : "desktop window");
        StandInLog log;
        std::unique_ptr<DesktopWnd> window;
        if (c.mainWindow)
            window = std::make_unique<MainDesktopWnd>(nullptr, nullptr, nullptr, 0, 0, 64, 48);
        else
            window = std::make_unique<DesktopWnd>(nullptr, nullptr, nullptr, 0, 0, 64, 48);
        ASSERT_EQ(CreateFramed(*window, c.modelParameter), 0);
        EXPECT_EQ(log.Take(), (Texts{"MeshManager created", "ModelManager created", "ParticleManager created",
                                     "SkeletonManager created"}));

        jrx::ModelManager* models = window->GetModelManager();
        ASSERT_NE(models, nullptr);
        EXPECT_EQ(dynamic_cast<jrx::MainModelManager*>(models) != nullptr, c.mainWindow);
        EXPECT_EQ(models->GetModelParameter(), c.modelParameter);
        EXPECT_EQ(models->GetMaterialManager(), window->GetMaterialManager());
        EXPECT_EQ(models->GetMaterialListManager(), window->GetDummyMaterialManager());
        EXPECT_EQ(models->GetMeshManager(), window->GetMeshManager());
        ASSERT_NE(window->GetParticleManager(), nullptr);
        EXPECT_EQ(window->GetParticleManager()->GetModelManager(), models);
        ASSERT_NE(window->GetSkeletonManager(), nullptr);

        CMemoryStats stats;
        window->ReportMemory(stats);
        for (const char* name : {"ModelManager", "MeshManager", "ParticleManager", "SkeletonManager"})
            EXPECT_NE(stats.Find(name), nullptr) << name;

        window->Destroy();
        EXPECT_EQ(log.Take(), (Texts{"ModelManager deleted", "MeshManager deleted", "SkeletonManager deleted",
                                     "ParticleManager deleted"}));
        EXPECT_EQ(window->GetModelManager(), nullptr);
    }
}

TEST(DesktopWndGL, PurgeAsksModelsThenMeshesThenMaterials)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    DesktopWnd window(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(window, 100.0f), 0);
    int id = -1;
    {
        jrx::CMaterialDesc unused(window.GetTextureManager(), window.GetProgramManager());
        unused.unique = true;
        id = window.GetMaterialManager()->AddMaterial(unused);
    }
    ASSERT_GT(id, 0);

    StandInLog log;
    std::vector<bool> materialAlive;
    log.onEvent = [&](const std::string&) {
        materialAlive.push_back(window.GetMaterialManager()->IsValidMaterial(id));
    };
    window.PurgeUnreferenced();
    EXPECT_EQ(log.texts, (Texts{"ModelManager purge", "MeshManager purge"}));
    EXPECT_EQ(materialAlive, (std::vector<bool>{true, true})) << "materials are purged after models and meshes";
    EXPECT_FALSE(window.GetMaterialManager()->IsValidMaterial(id));
    log.onEvent = nullptr;
    window.Destroy();
}

TEST(DesktopWndGL, PixelBufferManagersFollowTheOwner)
{
    ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
    MainDesktopWnd owner(nullptr, nullptr, nullptr, 0, 0, 64, 48);
    ASSERT_EQ(CreateFramed(owner, 42.0f), 0);

    StandInLog log;
    DesktopWnd shared(nullptr, 32, 32);
    ASSERT_EQ(shared.CreateAsPbuffer(&owner, true, 8, 8, 8, 8, 24, 0, false), 0);
    EXPECT_EQ(shared.GetModelManager(), owner.GetModelManager());
    shared.Destroy();
    EXPECT_TRUE(log.Take().empty()) << "a window with shared managers deletes none";

    DesktopWnd own(nullptr, 32, 32);
    ASSERT_EQ(own.CreateAsPbuffer(&owner, false, 8, 8, 8, 8, 24, 0, false), 0);
    ASSERT_NE(own.GetModelManager(), nullptr);
    EXPECT_NE(own.GetModelManager(), owner.GetModelManager());
    EXPECT_EQ(own.GetModelManager()->GetModelParameter(), 42.0f) << "the owner's model parameter is handed on";
    own.Destroy();
    owner.MakeCurrent();
    owner.Destroy();
}
