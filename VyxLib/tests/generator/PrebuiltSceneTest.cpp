// A prebuilt map's scene read from the files of its scene configuration:
// the binary copy or the scene file, the shader-light parameters named
// after the scene file, and the ground index over the octrees it brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/NodeCollisionTrees.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/OctreeTerrain.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// A SCENE file whose root holds one plain node per name, then `tail`.
std::string SceneText(const std::vector<std::string>& names, const std::string& tail = "END_OF_SCENE\n")
{
    std::string text = "SCENE \"noname scene\"\nVERSION 1\nSHADER_LIGHTS_PARAMS \"own.shl\"\nROOT_NODE NODE CHILDS " +
                       std::to_string(names.size()) + "\n";
    for (const std::string& name : names) text += "  NODE NAME \"" + name + "\" END_OF_NODE\n";
    return text + "END_OF_CHILDS END_OF_NODE\n" + tail;
}

class PrebuiltSceneTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        object.CreateScene();
        files->Write("maps/light.txt", "CAMERA_LIMITS BBOX_FROM 0 0 0 BBOX_TO 1000 1000 100 END_OF_CAMERA_LIMITS");
    }
    void TearDown() override
    {
        object.DestroyScene();
        files.reset();
        GameSceneWorld::TearDown();
    }

    // A scene configuration of the prebuilt map "maps/town.scn", its binary
    // copy "maps/town.bin" and, for mission kind 2, "maps/night.scn".
    void LoadConfig(int missionKind) { LoadConfigInto(generator, missionKind); }
    void LoadConfigInto(Generator& into, int missionKind)
    {
        files->Write("maps/town.cfg",
                     "SCENE_CONFIG_FILE RECORD\n"
                     "  PATH_ONLY STR \"maps\"\n"
                     "  BIN_FILE STR \"maps/town.bin\"\n"
                     "  NORMAL_FILE STR \"maps/town.fld\"\n"
                     "  NORMAL_FILE STR \"maps/town.obj\"\n"
                     "  NORMAL_FILE STR \"maps/light.txt\"\n"
                     "  NORMAL_FILE STR \"maps/town.scn\"\n"
                     "  NORMAL_FILE STR \"maps/night.scn\"\n"
                     "  NORMAL_FILE STR \"\"\n  NORMAL_FILE STR \"\"\n  NORMAL_FILE STR \"\"\n"
                     "  bspOptCount INT 0\n  slotCount INT 0\n"
                     "END_OF_SCENE_CONFIG_FILE\n");
        ASSERT_TRUE(into.LoadConfig("maps/town.cfg", missionKind));
        ASSERT_TRUE(into.IsSceneConfig());
    }
    jrx::SceneNode* Root() const { return object.GetScene()->GetRoot(); }

    std::unique_ptr<mapfixture::MapFiles> files;
    SceneObject object;
    Generator generator;
};

TEST_F(PrebuiltSceneTest, TheBinaryCopyIsReadUnlessMissingDamagedOrOfAnotherScene)
{
    struct SCase {
        const char* what;
        std::string binary;  // "" for no file
        int missionKind;
        const char* lastChild;  // null: none
        int children;
    };
    const SCase cases[] = {
        {"binary copy", SceneText({"ground", "binary"}), 1, "binary", 2},
        {"no binary copy", "", 1, "town", 1},
        {"damaged binary copy", SceneText({"half"}, "GARBAGE\n"), 1, "town", 1},
        {"mission kind 2", SceneText({"binary"}), 2, "night", 1},
    };
    for (const SCase& c : cases) {
        object.DestroyScene();
        object.CreateScene();
        files->Files().files.clear();
        files->Write("maps/light.txt", "");
        files->Write("maps/town.scn", SceneText({"town"}));
        files->Write("maps/night.scn", SceneText({"night"}));
        if (!c.binary.empty()) files->Write("maps/town.bin", c.binary);
        Generator loaded;
        LoadConfigInto(loaded, c.missionKind);
        jrx::SceneNode* map = loaded.BuildScene(object);
        ASSERT_NE(map, nullptr) << c.what;
        EXPECT_STREQ(map->GetName().CStr(), c.lastChild) << c.what;
        EXPECT_EQ(Root()->GetChildCount(), c.children) << c.what << ": a failed read leaves nothing";
    }
}

TEST_F(PrebuiltSceneTest, WithoutItsFilesThereIsNoMapAndTheLightsComeFromTheShlFile)
{
    LoadConfig(1);
    EXPECT_EQ(generator.BuildScene(object), nullptr) << "neither file exists";
    EXPECT_EQ(Root()->GetChildCount(), 0);

    files->Write("maps/town.scn", SceneText({"town"}));
    files->Write("maps/town.shl", "LIGHTDATA_BEGIN INTENSITY_AMB 0.75 LIGHTDATA_END\n");
    ASSERT_NE(generator.BuildScene(object), nullptr);
    EXPECT_FLOAT_EQ(object.GetScene()->GetLightData().ambientIntensity, 0.75f) << "maps/town.shl, not own.shl";
}

TEST_F(PrebuiltSceneTest, TheGroundIndexTakesThePlainNodesWithOctrees)
{
    files->Write("maps/town.scn", SceneText({"ground", "loose"}));
    LoadConfig(1);
    ASSERT_NE(generator.BuildScene(object), nullptr);
    // The prebuilt scene brings its ground's octree; a mesh under the first
    // node gives it one here.
    jrx::SceneNode* ground = Root()->GetChild(0);
    meshes.push_back(mapfixture::Box({0, 0, 0}, {100, 100, 10}).Make());
    jrx::SceneModelLeaf* floor = Leaf(meshes.back().get(), ColourMaterial(1, 1, 1, "floor"));
    ground->AddChild(floor, nullptr, true);
    BuildNodeCollisionTrees(object.GetScene(), jrx::Tree::kOctalTree, 0, {ground}, {OctalTree::kDefaultCellSize},
                            nullptr);
    ASSERT_NE(ground->GetCollisionTree(), nullptr);
    EXPECT_EQ(generator.BuildCollision(object), 0);
    const PhysicsTerrain& terrain = object.GetScene()->GetTerrain();
    EXPECT_TRUE(terrain.CoversPoint(50.0f, 50.0f));
    EXPECT_FALSE(terrain.CoversPoint(500.0f, 50.0f));
}

}  // namespace

namespace {

// A prebuilt scene saved without its ground's octree still has ground:
// the drawn node that brings no collision gets its tree at the build, and
// the pick that sends a soldier to the floor meets it.
TEST_F(PrebuiltSceneTest, AGroundSavedWithoutItsOctreeGetsOneFromItsDrawnLeaves)
{
    files->Write("maps/town.scn", SceneText({"ground", "loose"}));
    LoadConfig(1);
    ASSERT_NE(generator.BuildScene(object), nullptr);
    jrx::SceneNode* ground = Root()->GetChild(0);
    meshes.push_back(mapfixture::Box({0, 0, 0}, {100, 100, 10}).Make());
    ground->AddChild(Leaf(meshes.back().get(), ColourMaterial(1, 1, 1, "floor")), nullptr, true);
    ASSERT_EQ(ground->GetCollisionTree(), nullptr);

    EXPECT_EQ(generator.BuildCollision(object), 0);
    ASSERT_NE(ground->GetCollisionTree(), nullptr);
    EXPECT_EQ(ground->GetCollisionTree()->GetTreeKind(), jrx::Tree::kOctalTree);
    EXPECT_EQ(Root()->GetChild(1)->GetCollisionTree(), nullptr) << "a node that draws nothing stays without";
    const PhysicsTerrain& terrain = object.GetScene()->GetTerrain();
    EXPECT_TRUE(terrain.CoversPoint(50.0f, 50.0f));
    jrx::SVec3 hit{0.0f, 0.0f, -1.0f}, normal;
    EXPECT_TRUE(object.GetScene()->SegmentTest({50.0f, 50.0f, 100.0f}, {50.0f, 50.0f, -100.0f}, hit, normal))
        << "a ray from above meets the floor";
    EXPECT_NEAR(hit.z, 10.0f, 0.5f);
}

}  // namespace

namespace {

// The aqueduct station as the content generator writes it.
constexpr const char* kShippedConfig = "Game/Maps/aqueduct_station.cfg";
constexpr const char* kShippedScene = "Game/Maps/aqueduct_station/aqueduct_station.scn";

std::string ArchiveText(const char* path)
{
    tvk::CVirtualFileSystem& fs = *tvk::GetGlobalFileSystem();
    const int handle = fs.Open(path, tvk::fmRead);
    if (handle < 0) return "";
    std::string text(size_t(std::max(fs.GetLength(handle), 0)), '\0');
    const int read = text.empty() ? 0 : fs.Read(handle, text.data(), int(text.size()));
    fs.Close(handle);
    text.resize(size_t(std::max(read, 0)));
    return text;
}

jrx::SceneNode* OctreeNode(jrx::SceneNode* node)
{
    if (dynamic_cast<const OctalTree*>(node->GetCollisionTree())) return node;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (jrx::SceneNode* found = OctreeNode(node->GetChild(i))) return found;
    return nullptr;
}

// A generated prebuilt scene brings its ground's octree bound to the
// scene's meshes: the battle keeps it, builds none at load, and its ground
// index takes it, so that the terrain covers the station's floor.
TEST_F(PrebuiltSceneTest, AGeneratedGroundsOctreeIsReadBackAndTakenIntoTheGroundIndex)
{
    ASSERT_TRUE(generator.LoadConfig(kShippedConfig, 1));
    ASSERT_NE(generator.BuildScene(object), nullptr);
    EXPECT_EQ(generator.GetRefusal(), "");
    jrx::SceneNode* ground = OctreeNode(Root());
    ASSERT_NE(ground, nullptr) << "the scene file holds the ground's octree";
    const jrx::Tree* read = ground->GetCollisionTree();
    EXPECT_FALSE(static_cast<const OctalTree*>(read)->GetMeshIndex().empty()) << "its records name the scene's meshes";

    EXPECT_EQ(generator.BuildCollision(object), 0);
    EXPECT_EQ(ground->GetCollisionTree(), read) << "the tree read is the one used";
    const PhysicsTerrain& terrain = object.GetScene()->GetTerrain();
    for (const float at : {100.0f, 600.0f, 1100.0f}) EXPECT_TRUE(terrain.CoversPoint(at, at)) << at;
    jrx::SVec3 hit{0.0f, 0.0f, -1.0f}, normal;
    EXPECT_TRUE(object.GetScene()->SegmentTest({300.0f, 900.0f, 500.0f}, {300.0f, 900.0f, -500.0f}, hit, normal));
    EXPECT_NEAR(hit.z, 0.0f, 0.5f) << "the station's ground is level";
}

// A scene whose ground's octree is damaged is not read at all: no part of
// the map is left in the scene, and the refusal the battle shows names the
// scene file.
TEST_F(PrebuiltSceneTest, ADamagedGroundOctreeRefusesTheSceneNamingItsFile)
{
    const std::string good = ArchiveText(kShippedScene);
    const size_t tree = good.find("OCTREE ");
    ASSERT_NE(tree, std::string::npos);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from, tree);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The first vertex index of the first face list, far beyond the mesh.
    auto farIndex = [&] {
        std::string text = good;
        const size_t list = text.find('\n', text.find("FACES ", tree)) + 1;
        const size_t first = text.find_first_not_of(" \t", list);
        text.replace(first, text.find(' ', first) - first, "60000");
        return text;
    };
    const size_t sideFile = good.find("OPTIMIZED_MESHES_RELFILE");
    ASSERT_NE(sideFile, std::string::npos);
    struct SCase {
        const char* what;
        std::string text;
    };
    const SCase cases[] = {
        {"an unknown keyword", replaced("CHILDREN", "KIDS")},
        {"a FACES count beyond the file", replaced("FACES ", "FACES 99999999")},
        {"a record naming a mesh the scene lacks", replaced("OPM_INDEX 0", "OPM_INDEX 9")},
        {"a face beyond its mesh's vertices", farIndex()},
        {"the tree cut off", good.substr(0, tree + (good.size() - tree) / 2)},
        {"no side file of the meshes", good.substr(0, sideFile) + "END_OF_SCENE\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        object.DestroyScene();
        object.CreateScene();
        files->Write(kShippedScene, c.text);
        Generator damaged;
        ASSERT_TRUE(damaged.LoadConfig(kShippedConfig, 1));
        EXPECT_EQ(damaged.BuildScene(object), nullptr);
        EXPECT_EQ(Root()->GetChildCount(), 0) << "nothing of the map is left";
        EXPECT_NE(damaged.GetRefusal().find(std::string("\"") + kShippedScene + "\""), std::string::npos)
            << damaged.GetRefusal();
    }
}

}  // namespace
