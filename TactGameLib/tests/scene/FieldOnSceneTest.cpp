// The field build against a battle scene made of fixture maps: the scene's
// ray casts see through the classes they list, walls and obstacles decide
// the links, the dummy floors alone make a grid, and blended grounds pick
// their material from the blend weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldGridInput.h"
#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

using mapfixture::SSolid;
using mapfixture::SSurface;

// Surface classes of collision faces. A solid is built with one of them, a hit reports it in
// SCollisionHit::surface, and a ray's list of classes to pass through is made of the same values.
constexpr int32_t kConcreteFaces = 0x40;
constexpr int32_t kWireFaces = 0x2000;
constexpr int32_t kMossFaces = 0x4000;

class FieldOnSceneTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->RegisterGroundBlend();
        game = std::make_unique<TactGame>();
        // The game owns the scene, so this pointer has to be fetched again whenever a test
        // replaces the game, as the loops below do.
        scene = game->CreateTactScene();
        scene->Init(false);
        CameraLimits& limits = generator.GetCameraLimits();
        // The box is larger than most of the maps here, so the size of a grid comes from the
        // floors laid in it and not from these limits.
        limits.box.min = {0, 0, -100};
        limits.box.max = {1000, 1000, 500};
    }
    void TearDown() override
    {
        game.reset();
        files.reset();
        GameSceneWorld::TearDown();
    }

    // A map of a Ground part (the model `groundModel`) beside a part of
    // `model` and `collision`; a Ground part's subtree would be ground
    // geometry as a whole.
    void Map(const std::string& groundModel, const std::string& model, const std::string& collision)
    {
        // One sub-slot for each of the two children made below. The components are filled with
        // assign rather than push_back, so a test can call Map repeatedly without piling up
        // variants; the generator's trees do pile up, and such a test has to clear them first.
        group.subSlots.assign(2, {"part", 0, 0, 0, 0, 0, 0, 0, 1});
        ground.variants.assign(1, {});
        ground.variants.back().modelFile = groundModel;
        part.variants.assign(1, {});
        part.variants.back().modelFile = model;
        part.variants.back().collisionFile = collision;
        auto root = std::make_unique<GeneratorNode>();
        root->component = &group;
        root->parent = root.get();
        // Each child gets a slot of its own with a single option, and the 0 pushed to
        // chosenOptions selects it. The slots therefore line up one to one with the sub-slots of
        // group. Only the ground child is marked ltGround, so the other part contributes its
        // collision but not its model as floor.
        for (Component* component : {&ground, &part}) {
            auto child = std::make_unique<GeneratorNode>();
            child->component = component;
            child->logicalType = component == &ground ? GeneratorNode::ltGround : GeneratorNode::ltNone;
            child->parent = root.get();
            root->slots.emplace_back();
            root->slots.back().push_back(std::move(child));
            root->chosenOptions.push_back(0);
        }
        generator.GetTrees().push_back({"map", std::move(root), false});
        // A failed ASSERT here leaves only Map, not the test that called it, so a test goes on
        // after a failed build and reports further errors that follow from it.
        ASSERT_NE(generator.BuildScene(*scene), nullptr);
        ASSERT_EQ(generator.BuildCollision(*scene), 0);
    }
    std::unique_ptr<FieldMng> Grid()
    {
        std::unique_ptr<FieldMng> grid;
        // ASSERT_EQ needs a function returning void, so a failure is only recorded here and the
        // grid is handed back regardless; callers that use it have to check for null.
        EXPECT_EQ(BuildFieldGrid(generator, *scene, *scene->GetEngineScene(), grid), 0);
        return grid;
    }

    std::unique_ptr<mapfixture::MapFiles> files;
    std::unique_ptr<TactGame> game;
    TactScene* scene = nullptr;
    Generator generator;
    Component group, ground, part;
};

TEST_F(FieldOnSceneTest, RayCastsPassThroughTheListedClassesOnly)
{
    // Wire 100..110 high over a concrete block 0..50 high, away from the
    // ground (whose geometry would answer last).
    const std::vector<SSolid> solids{mapfixture::BoxSolid({0, 0, 100}, {50, 50, 110}, kWireFaces),
                                     mapfixture::BoxSolid({0, 0, 0}, {50, 50, 50}, kConcreteFaces)};
    Map(files->Model("maps/floor.mdl", {{mapfixture::Quad(500, 500, 550, 550, 0), "ground_sand"}}),
        files->Model("maps/block.mdl", {{mapfixture::Box({0, 0, 0}, {50, 50, 110}), "wall_concrete"}}),
        files->Collision("maps/block.col", solids));
    struct SCase {
        std::vector<int32_t> passed;
        float height;
        int32_t surface;
    };
    // The ray falls from 400 at x and y 25, through both solids. With an empty list it stops on
    // the wire's top at 110. With wire listed it goes on to the block's top at 50. Listing moss,
    // which is not on this map, changes nothing, so the answer is 110 again.
    const SCase cases[] = {{{}, 110, kWireFaces}, {{kWireFaces}, 50, kConcreteFaces}, {{kMossFaces}, 110, kWireFaces}};
    for (const SCase& c : cases) {
        SCollisionHit hit;
        ASSERT_TRUE(scene->RayCast({25, 25, 400}, {25, 25, -50}, hit, c.passed, 1)) << c.height;
        EXPECT_NEAR(hit.point.z, c.height, 0.01f);
        EXPECT_EQ(hit.surface, c.surface) << c.height;
    }
    const std::vector<int> wire{kWireFaces};
    // Starts at 0, so that the -1 expected below shows the query wrote it.
    int nodeId = 0;
    // The segment ends at 80, between the wire's underside at 100 and the block's top at 50. Once
    // the wire is ignored there is nothing left to hit; without a list the same segment meets the
    // wire.
    EXPECT_EQ(scene->SegmentHitWithOptions({25, 25, 400}, {25, 25, 80}, &wire, 1, nodeId), nullptr)
        << "the wire is seen through and the block not reached";
    EXPECT_EQ(nodeId, -1);
    EXPECT_NE(scene->SegmentHitWithOptions({25, 25, 400}, {25, 25, 80}, nullptr, 1, nodeId), nullptr);
    EXPECT_NE(nodeId, -1);
}

TEST_F(FieldOnSceneTest, AGroundOfTwoBigTrianglesAnswersTheCursorsRayEverywhereButUnderABlock)
{
    // The ground's faces are far larger than the cells of its collision
    // tree: most cells hold none of their corners.
    Map(files->Model("maps/floor.mdl", {{mapfixture::Quad(0, 0, 1500, 1500, 0), "ground_sand"}}),
        files->Model("maps/block.mdl", {{mapfixture::Box({0, 0, 0}, {50, 50, 50}), "wall_concrete"}}),
        files->Collision("maps/block.col", {mapfixture::BoxSolid({0, 0, 0}, {50, 50, 50}, kConcreteFaces)}));
    const std::vector<int32_t> cursor{kWireFaces};
    // From a camera's eye far over a corner, through ground points, on to
    // far below the ground as the cursor's ray goes.
    const jrx::SVec3 eye{300, 1400, 840};
    // The second point is the centre of the square, on the edge its two triangles share whichever
    // way it is split.
    for (const jrx::SVec3& ground : {jrx::SVec3{670, 1190, 0}, jrx::SVec3{750, 750, 0}, jrx::SVec3{1400, 100, 0}}) {
        SCollisionHit hit;
        // The ray is fifty times as long as the way to the ground point: its end lies at 840 - 50
        // * 840 = -41160, and the hit is expected a fiftieth of the way along. The three points
        // are clear of the block, which covers only 0 to 50 in x and y.
        ASSERT_TRUE(scene->RayCast(eye, eye + 50.0f * (ground - eye), hit, cursor, 0)) << ground.x << ' ' << ground.y;
        EXPECT_NEAR(hit.point.x, ground.x, 0.5f);
        EXPECT_NEAR(hit.point.y, ground.y, 0.5f);
        EXPECT_NEAR(hit.point.z, 0.0f, 0.01f);
    }
    // The block's tree comes before the ground's in the scene's list: a
    // ray onto the block answers the block, the nearer of the two.
    SCollisionHit hit;
    ASSERT_TRUE(scene->RayCast({25, 25, 400}, {25, 25, -50}, hit, cursor, 1));
    EXPECT_NEAR(hit.point.z, 50.0f, 0.01f) << "the block's top, not the ground under it";
}

TEST_F(FieldOnSceneTest, RampsUpToFiftyDegreesAreFloorsAndTheirSolidsSlopeToo)
{
    struct SCase {
        float top;  // over a run of 100
        bool floor;
    };
    // Over a run of 100, a rise of 100 is 45 degrees, 119 is about 49.96 and 120 about 50.19, so
    // the last two cases lie close on either side of the limit.
    for (const SCase& c : {SCase{100.0f, true}, SCase{119.0f, true}, SCase{120.0f, false}}) {
        generator.GetTrees().clear();
        // Assigning the new battle directly would construct it while the old one was still alive.
        // The reset ends the old one first, and the scene pointer is then taken from the new one.
        game.reset();
        game = std::make_unique<TactGame>();
        scene = game->CreateTactScene();
        scene->Init(false);
        // Each height has its own file names, so a model loaded under one name cannot stand in for
        // another height's.
        const std::string name = "maps/ramp" + std::to_string(int(c.top));
        Map(files->Model("maps/floor.mdl", {{mapfixture::Quad(500, 500, 550, 550, 0), "ground_sand"}}),
            files->Model(name + ".mdl", {{mapfixture::Ramp(0, 0, 100, 50, 0, c.top), "passableground_concrete"}}),
            files->Collision(name + ".col", {mapfixture::RampSolid(0, 0, 100, 50, 0, c.top, kConcreteFaces)}));
        SCollisionHit hit;
        // The solid answers for the steep ramp as well: the slope limit concerns floors, not
        // collision. At x 25 of a run of 100 the surface is at a quarter of the top, for example
        // 29.75 for 119.
        ASSERT_TRUE(scene->RayCast({25, 25, 400}, {25, 25, -50}, hit, {}, 1)) << c.top;
        EXPECT_NEAR(hit.point.z, c.top * 0.25f, 0.01f) << "a quarter up the ramp";
        jrx::CBasicModel* ramp = window->GetModelManager()->LoadModel((name + ".mdl").c_str(), true);
        ASSERT_NE(ramp, nullptr);
        FieldInfoBuilder builder(*scene);
        // Only the ramp's model is given to this builder, so the flat ground elsewhere on the map
        // cannot supply the candidates. The list must be empty for 120 and filled for the other
        // two.
        builder.AddModelGeometry(*ramp, generator.GetCameraLimits().box, nullptr, 0, nullptr, false);
        EXPECT_EQ(!builder.Candidates().empty(), c.floor) << c.top;
        // Pairs with the LoadModel above; the builder has no further use of the model by now.
        window->GetModelManager()->ReleaseModel(ramp, false);
    }
}

TEST_F(FieldOnSceneTest, WallsObstaclesAndMossDecideTheLinks)
{
    struct SCase {
        const char* what;
        int32_t faces;
        int32_t material;  // of the solid: 1 blocks
        uint8_t code;
    };
    // The solid's material and its face class work separately. Material 1 closes the link whatever
    // stands behind it, giving code 0. With material 2 the faces decide: concrete stops the ray
    // and marks the link obstructed, while moss lets it through and the link stays free.
    const SCase cases[] = {{"a wall", kConcreteFaces, 1, 0},
                           {"an obstacle only the ray meets", kConcreteFaces, 2, Field::kLinkObstructed},
                           {"moss the rays see through", kMossFaces, 2, Field::kLinkFree}};
    for (const SCase& c : cases) {
        generator.GetTrees().clear();
        game.reset();
        game = std::make_unique<TactGame>();
        scene = game->CreateTactScene();
        scene->Init(false);
        // The box straddles x 50, the border between the first two cells, and spans their full
        // depth. It starts 1 above the floor, so it does not touch it.
        const jrx::SVec3 lo{48, 0, 1}, hi{52, 50, 200};
        Map(files->Model("maps/floor.mdl", {{mapfixture::Quad(0, 0, 150, 50, 0), "ground_concrete"}}),
            files->Model("maps/wall.mdl", {{mapfixture::Box(lo, hi), "wall_concrete"}}),
            files->Collision("maps/wall.col", {mapfixture::BoxSolid(lo, hi, c.faces, c.material)}));
        std::unique_ptr<FieldMng> grid = Grid();
        ASSERT_NE(grid, nullptr);
        // The floor is 150 wide and a cell 50, which makes 3 columns although the camera limits
        // reach to 1000.
        ASSERT_EQ(grid->Width(), 3) << c.what;
        const Field& west = grid->Column(0, 0)[0];
        const Field& east = grid->Column(1, 0)[0];
        EXPECT_EQ(west.pass[kEast], c.code) << c.what;
        EXPECT_EQ(east.pass[kWest], c.code) << c.what << ": both ways";
        EXPECT_EQ(west.mat, 2) << "concrete";
        // The link between the second and third cells, away from the box, has to stay free in all
        // three cases, so the solid affects only the border it stands on.
        EXPECT_EQ(grid->Column(2, 0)[0].pass[kWest], Field::kLinkFree) << c.what;
    }
}

TEST_F(FieldOnSceneTest, TheDummyFloorsAloneMakeTheConsoleGrid)
{
    // Three kinds of surface: stairs of two treads over two cells, a plain floor which must yield
    // no candidate, and sand whose name marks it as passable.
    const std::vector<SSurface> floors{{mapfixture::Stairs(0, 0, 100, 50, 0, 2, 20), "Stairs_metal"},
                                       {mapfixture::Quad(200, 0, 300, 50, 0), "floor_concrete"},
                                       {mapfixture::Quad(0, 100, 50, 150, 0), "passableground_sand"}};
    jrx::CBasicModel* dummy =
        window->GetModelManager()->Load(files->DummyModel("maps/dummy.mdl", floors).c_str(), true, 0);
    ASSERT_NE(dummy, nullptr);
    // Lifts the dummy by 100, so a floor taken in model coordinates would fail the height check
    // below.
    const jrx::SMat4_4 place(0.0f, 0.0f, 100.0f);
    scene->GetScene()->AddModelNode(scene->GetScene()->GetRoot(), dummy, &place, -1, false, false, true);
    FieldInfoBuilder builder(*scene);
    // Puts a candidate in the builder beforehand. CollectDummyGeometry has to discard it;
    // otherwise it would turn up in other, and at a height of 0.
    builder.RasterisePolygon(std::vector<jrx::SVec3>{{500, 500, 0}, {550, 500, 0}, {550, 550, 0}}, false, 0,
                             generator.GetCameraLimits().box, 0, nullptr);
    builder.CollectDummyGeometry(*scene->GetEngineScene());
    std::vector<uint16_t> stairs, other;
    // The stairs cover x 0 to 100 and y 0 to 50, which are cells 0 and 1 of row 0. The sand at y
    // 100 is cell 0 of row 2. The plain floor at x 200 would be cell 4 of row 0 and would land in
    // other, so the single entry there proves it was left out.
    for (const FieldCandidate& cell : builder.Candidates()) {
        EXPECT_EQ(cell.node, nullptr);
        EXPECT_EQ(cell.level, 0);
        EXPECT_GE(cell.height, 100.0f) << "placed by the node's world matrix";
        (cell.x < 2 && cell.y == 0 ? stairs : other).push_back(cell.mat);
    }
    EXPECT_EQ(stairs, (std::vector<uint16_t>{0x8001, 0x8001})) << "two treads, metal stairs";
    EXPECT_EQ(other, (std::vector<uint16_t>{11})) << "the sand; no plain floor, and the earlier candidate gone";
    // The test loaded the model itself and so gives it back itself, after the last use of the
    // scene node that shows it.
    window->GetModelManager()->ReleaseModel(dummy, false);
}

TEST_F(FieldOnSceneTest, TheConsoleRebuildMakesTheGridOfTheDummyFloorsWithItsShapes)
{
    const std::vector<SSurface> floors{{mapfixture::Quad(0, 0, 200, 150, 0), "passableground_sand"}};
    jrx::CBasicModel* dummy =
        window->GetModelManager()->Load(files->DummyModel("maps/dummy.mdl", floors).c_str(), true, 0);
    ASSERT_NE(dummy, nullptr);
    scene->GetScene()->AddModelNode(scene->GetScene()->GetRoot(), dummy, nullptr, -1, false, false, true);
    // Works from the battle's own scene, so the dummy node has to be in it before the call. The
    // floor of 200 by 150 gives 4 by 3 cells of 50.
    game->RebuildFields();
    const FieldMng* grid = TactGame::GetFieldMng();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellCount(), 12) << "4 x 3 columns";
    ASSERT_NE(TactGame::GetShapeMng(), nullptr);
    EXPECT_EQ(TactGame::GetShapeMng()->ShapeCount(), ShapeMng::kShapeCount);
    // A view into the current grid, used up before the second rebuild. After that rebuild the grid
    // is asked for again instead of going through the earlier pointer.
    const std::span<const Field> cells = grid->Cells();
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const Field& cell) {
        return (cell.passWord[0] & Field::kStandBit) != 0;
    })) << "the pass words computed";
    game->RebuildFields();
    EXPECT_EQ(TactGame::GetFieldMng()->CellCount(), 12) << "built again from the same scene";
    window->GetModelManager()->ReleaseModel(dummy, false);
}

TEST_F(FieldOnSceneTest, BlendedGroundsPickTheirMaterialFromTheWeights)
{
    struct SCase {
        const char* material;
        mapfixture::SWeights weights;
        int cells;
        uint16_t mat;
    };
    // At 0.6 to 0 the first weight decides and gives 1, and at 0.2 to 0.7 the second gives 3. At
    // an even 0.5 neither wins and the cell takes a third material, 7. The grass and sand ground
    // yields no cell at all, even with a full first weight.
    const SCase cases[] = {{"metal_bio_rock", {0.6f, 0.0f}, 1, 1},
                           {"metal_bio_rock", {0.2f, 0.7f}, 1, 3},
                           {"metal_bio_rock", {0.5f, 0.5f}, 1, 7},
                           {"grass_sand", {1.0f, 0.0f}, 0, 0}};
    int index = 0;
    for (const SCase& c : cases) {
        // One weight pair for each corner of the square, all alike, so the blend is the same
        // wherever in the cell it is sampled.
        const std::vector<mapfixture::SWeights> weights(4, c.weights);
        // The first three cases share a material name and differ only in weights, so the running
        // index keeps their files apart.
        const std::string file = "maps/blend" + std::to_string(index++) + ".mdl";
        jrx::CBasicModel* model = window->GetModelManager()->LoadModel(
            files->Model(file, {{mapfixture::Quad(0, 0, 50, 50, 0, weights), c.material, true}}).c_str(), true);
        ASSERT_NE(model, nullptr) << c.material;
        FieldInfoBuilder builder(*scene);
        builder.AddModelGeometry(*model, generator.GetCameraLimits().box, nullptr, 0, nullptr, true);
        ASSERT_EQ(builder.Candidates().size(), size_t(c.cells)) << c.material;
        // The last case has no candidate, and reading element 0 of the empty list would be out of
        // bounds.
        if (c.cells) {
            EXPECT_EQ(builder.Candidates()[0].mat, c.mat) << c.material << " " << c.weights.w0;
        }
        window->GetModelManager()->ReleaseModel(model, false);
    }
}

}  // namespace
