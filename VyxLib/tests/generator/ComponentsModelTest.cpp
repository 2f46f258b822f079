// A components configuration read over a copy of the packed game data: the
// variants' models load through the main window's model manager, one shared
// model per file whatever the number of variants naming it, a name of no
// file leaves its model empty, and clearing the generator gives every model
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "VyxLib/tests/scene/DemoModels.h"

namespace {

constexpr const char* kMap = "Maps/ModelTest/map.txt";
// The small model of the packed data, and one no file holds.
using demomodels::kCrate;
constexpr const char* kDummy = "Scenes/Demo/Stalk.mdl";
constexpr const char* kMissing = "Scenes/Demo/Missing.mdl";

// Two components whose variants name the crate; the second's first variant
// names the missing model, its second the crate with a dummy model.
const char* const kConfiguration = R"(CONFIG_VERSION 16
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT
      NAME crate
      XSIZE 100
      YSIZE 100
      ZSIZE 100
      LEVELS 1
      MODELS
        MDL_VARIANT
          MODEL "Scenes/Demo/Crate.mdl"
        END_OF_MDL_VARIANT
      END_OF_MODELS
    END_OF_COMPONENT
    COMPONENT
      NAME stack
      XSIZE 100
      YSIZE 100
      ZSIZE 200
      LEVELS 1
      MODELS
        MDL_VARIANT
          MODEL "Scenes/Demo/Missing.mdl"
        END_OF_MDL_VARIANT
        MDL_VARIANT
          MODEL_ROT 90
          MODEL "Scenes/Demo/Crate.mdl"
          DUMMY_MDL "Scenes/Demo/Stalk.mdl"
        END_OF_MDL_VARIANT
      END_OF_MODELS
    END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE yard 0 0 0 LOGICAL_TYPE Building
      NODE
        NAME stack
        SUBCOMPONENTS
        END_OF_SUBCOMPONENTS
      END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
)";

class ComponentsModelTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        previous = tvk::GetGlobalFileSystem();
        const std::filesystem::path copy = dir / "GameData.vfs";
        ASSERT_TRUE(std::filesystem::copy_file(VYX_GAME_DATA, copy));
        archive = std::make_unique<tvk::CFatVirtualFileSystem>(copy.c_str(), tvk::afRead | tvk::afWritable);
        ASSERT_TRUE(archive->IsOpen());
        ASSERT_EQ(archive->MakePath("Maps/ModelTest"), 0);
        streamtest::WriteBytes(*archive, kMap, kConfiguration);
        scene_test::OpenGameSceneWindow(*archive, app, window);
    }
    void TearDown() override
    {
        generator.reset();
        if (app) scene_test::CloseGameSceneWindow(app);
        tvk::SetGlobalFileSystem(previous);
        archive.reset();
        vfstest::TempDirTest::TearDown();
    }

    jrx::ModelManager& Models() const { return *window->GetModelManager(); }
    // The models the manager lists, shared or private.
    uint32_t Listed() const { return Models().GetSharedCount() + Models().GetPrivateCount(); }

    tvk::CVirtualFileSystem* previous = nullptr;
    std::unique_ptr<tvk::CFatVirtualFileSystem> archive;
    std::unique_ptr<BasicApp> app;
    DesktopWnd* window = nullptr;  // owned by the application
    std::unique_ptr<Generator> generator = std::make_unique<Generator>();
};

TEST_F(ComponentsModelTest, VariantsShareTheLoadedModelAndClearGivesItBack)
{
    ASSERT_EQ(Models().FindShared(kCrate), nullptr) << "nothing loaded the crate before";
    const uint32_t listedBefore = Listed();
    ASSERT_EQ(generator->LoadComponentsConfig(kMap, 0), 0);

    const auto& components = generator->GetComponents();
    ASSERT_EQ(components.size(), 2u);
    ASSERT_EQ(components[0]->variants.size(), 1u);
    ASSERT_EQ(components[1]->variants.size(), 2u);
    const ModelVariant& plain = components[0]->variants[0];
    const ModelVariant& missing = components[1]->variants[0];
    const ModelVariant& turned = components[1]->variants[1];

    ASSERT_NE(plain.model, nullptr) << "the crate is read";
    EXPECT_EQ(turned.model, plain.model) << "one shared model for the file";
    EXPECT_EQ(plain.model->GetRefCount(), 2) << "held by both variants";
    EXPECT_EQ(missing.model, nullptr) << kMissing;
    EXPECT_EQ(missing.modelFile, kMissing);
    ASSERT_NE(turned.dummyModel, nullptr) << kDummy;
    EXPECT_NE(turned.dummyModel, plain.model);
    EXPECT_EQ(plain.minimapModel, nullptr) << "no minimap model of the crate exists";
    EXPECT_EQ(Listed(), listedBefore + 2) << "the crate and the dummy";

    generator->Clear();
    EXPECT_TRUE(generator->GetComponents().empty());
    EXPECT_EQ(Listed(), listedBefore) << "both models are given back and deleted";
    EXPECT_EQ(Models().FindShared(kCrate), nullptr);
}

}  // namespace
