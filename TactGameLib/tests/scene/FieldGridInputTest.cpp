// The field grid of a generated map: a Ground part's whole model becomes
// floor inside the camera limits, other parts give only their dummy
// model's floors, and storeys come from the scene nodes' names.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldGridInput.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

constexpr const char* kGroundModel = "Scenes/Demo/Ground.mdl";

TEST(FieldGridInput, TheStoreyIsTheNumberAfterLevel)
{
    struct SCase {
        const char* name;
        int level;
    };
    // Digits are read up to the first other character, so "level_2a" gives 2 and "level_12" gives
    // 12. Another prefix, an empty name and a null one give 0, the same answer as "level_0".
    const SCase cases[] = {{"level_2a", 2}, {"level_0", 0}, {"level_12", 12}, {"storey_2", 0}, {"", 0}, {nullptr, 0}};
    // A null char pointer must not be streamed into the message, hence the substitute word.
    for (const SCase& c : cases) EXPECT_EQ(LevelOfNodeName(c.name), c.level) << (c.name ? c.name : "null");
}

class FieldGridInputTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        // The blend weights' parameter, without which no floor is rasterised.
        files = std::make_unique<mapfixture::MapFiles>(*window);
        ASSERT_GE(files->RegisterGroundBlend(), 0);
        game = std::make_unique<TactGame>();
        scene = game->CreateTactScene();
        scene->Init(false);
        ground.variants.emplace_back();
        ground.variants.back().modelFile = kGroundModel;
        ground.subSlots.push_back({"house", 0, 0, 0, 0, 0, 0, 1, 1});
        house.variants.emplace_back();
        house.variants.back().modelFile = kGroundModel;  // floors of its own, but no dummy model
        auto root = std::make_unique<GeneratorNode>();
        root->component = &ground;
        root->logicalType = GeneratorNode::ltGround;
        // The root is its own parent. Parents are plain pointers to the nodes, so they stay valid
        // when the owning unique_ptr is moved into the tree below.
        root->parent = root.get();
        auto child = std::make_unique<GeneratorNode>();
        child->component = &house;
        child->parent = root.get();
        root->slots.emplace_back();
        root->slots.back().push_back(std::move(child));
        // Option 0 picks the only child of the only slot, which matches the one sub-slot given to
        // ground above.
        root->chosenOptions.push_back(0);
        generator.GetTrees().push_back({"map", std::move(root), false});
        CameraLimits& limits = generator.GetCameraLimits();
        limits.box.min = {0, 0, -100};
        limits.box.max = {500, 250, 100};
    }
    void TearDown() override
    {
        // The battle goes first, while the files and the window its scene was built on still
        // exist. The game owns the scene, so the pointer dangles from here on.
        game.reset();
        files.reset();
        GameSceneWorld::TearDown();
    }

    std::unique_ptr<mapfixture::MapFiles> files;
    std::unique_ptr<TactGame> game;
    TactScene* scene = nullptr;
    Generator generator;
    Component ground, house;
};

TEST_F(FieldGridInputTest, AGroundPartBecomesWalkableFloorInsideTheCameraLimits)
{
    ASSERT_NE(generator.BuildScene(*scene), nullptr);
    ASSERT_EQ(generator.BuildCollision(*scene), 0);
    std::unique_ptr<FieldMng> grid;
    ASSERT_EQ(BuildFieldGrid(generator, *scene, *scene->GetEngineScene(), grid), 0);
    ASSERT_NE(grid, nullptr);
    // A cell is 50 units wide: the limits' 500 by 250 give 10 by 5 columns, and one floor in each
    // makes 50 cells.
    EXPECT_EQ(grid->Width(), 10);
    EXPECT_EQ(grid->Height(), 5);
    EXPECT_EQ(grid->CellCount(), 50) << "one floor per column: the house has no dummy model";
    const Field* cell = grid->Column(3, 2).data();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->passable);
    EXPECT_EQ(cell->pass[kEast], Field::kLinkFree);
    EXPECT_NEAR(cell->height, 0.0f, 1e-3f);
}

TEST_F(FieldGridInputTest, WithoutTheBlendWeightsParameterNothingIsRasterised)
{
    // This empty program manager has no blend parameter registered. The services are copied,
    // altered and set as a whole, so the others stay as the fixture made them.
    jrx::CProgramManager programs;
    jrx::SSceneServices services = jrx::GetSceneServices();
    services.programs = &programs;
    jrx::SetSceneServices(services);
    ASSERT_NE(generator.BuildScene(*scene), nullptr);
    std::unique_ptr<FieldMng> grid;
    // Having nothing to rasterise is no failure: the result is 0 and a grid without cells, unlike
    // the missing root in the next test, which gives 1 and no grid.
    EXPECT_EQ(BuildFieldGrid(generator, *scene, *scene->GetEngineScene(), grid), 0);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellCount(), 0);
    // The global services point at the local manager, so they have to be put back before it goes
    // out of scope.
    services.programs = window->GetProgramManager();
    jrx::SetSceneServices(services);
}

TEST_F(FieldGridInputTest, WithoutAChosenRootNothingIsMade)
{
    Generator empty;
    std::unique_ptr<FieldMng> grid;
    EXPECT_EQ(BuildFieldGrid(empty, *scene, *scene->GetEngineScene(), grid), 1);
    EXPECT_EQ(grid, nullptr);
}

}  // namespace
