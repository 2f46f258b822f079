// A map whose static geometry lies in an octree: built, saved, read back
// into a physics scene and drawn through a whole frame from two views; the
// statistics count the octree's faces. Pixels are read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/collision/OctalTree.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/tests/scene/RecordingOverlay.h"
#include "jrxkit/core/tests/scene/SceneGLFixture.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"

namespace {

using jrx::SVec3;

constexpr int kSize = 64;
constexpr float kMapSize = 2000.0f;
constexpr int kCells = 16;  // 512 triangles
constexpr const char* kFolder = "octree_scene_maps";
const scenetest::Rgb kClear{0, 0, 255};

class OctreeScene : public scenetest::NodeWorld {
protected:
    void SetUp() override
    {
        frame.Open(&world.programs);
        std::filesystem::create_directories(kFolder);
    }
    void TearDown() override
    {
        frame.Close(&world.programs);
        std::error_code ignored;
        std::filesystem::remove_all(kFolder, ignored);
    }

    // The floor of a map, one scene node whose octree holds it, saved as
    // the scene `file`: the floor's mesh is the scene's octree mesh record
    // and the tree's batches name its groups.
    void SaveMap(const std::string& file)
    {
        PhysicsScene scene;
        scene.SetName(file.c_str());
        scene.SetRenderModeCount(1);
        auto* node = new jrx::SceneNode;
        node->SetName("floor", false);
        scene.AddNode(node, nullptr);
        jrx::MeshBase* floor = collisiontest::FlatGrid(kMapSize, kCells).release();
        auto* tree = new OctalTree;
        tree->Build({{nullptr, floor, 0, node, 24, 1}});
        std::vector<OctreeMeshNode> pairs;
        tree->CollectMeshNodes(pairs);
        ASSERT_EQ(pairs.size(), 1u);
        jrx::SOptimizedMesh record;
        record.mesh = floor;  // the scene's from here on
        record.box.Set(floor->GetBoxMin(), floor->GetBoxMax());
        scene.SetRecordMaterial(record, Material(1.0f));
        scene.GetOctreeMeshes().push_back(std::move(record));
        tree->BindOptimizedMeshes(pairs, scene.GetOctreeMeshes(), 0, nullptr);
        node->SetOctree(tree, true);
        ASSERT_EQ(scene.Save(file.c_str(), false, nullptr), 0);
    }

    // One frame seen from `eye` towards `target`.
    static void Frame(jrx::UScene& scene, const SVec3& eye, const SVec3& target, const SVec3& up)
    {
        scene.GetCurrentCamera()->LookAt(eye, target, up);
        scenetest::SceneGL::Frame(scene, kClear);
    }
    static bool IsClear(int x, int y) { return scenetest::SceneGL::Near(scenetest::SceneGL::Pixel(x, y), kClear); }

    scenetest::SceneGL frame{kSize};
};

TEST_F(OctreeScene, AMapInAnOctreeIsReadBackDrawnAndCounted)
{
    const std::string file = std::string(kFolder) + "/floor.scene";
    SaveMap(file);
    if (HasFatalFailure()) return;

    scenetest::RecordingOverlay overlay;  // outlives the scene, which takes its lines away
    PhysicsScene scene;
    ASSERT_EQ(scene.Load(file.c_str(), nullptr, nullptr), 0);
    ASSERT_EQ(scene.GetRoot()->GetChildCount(), 1);
    jrx::SceneNode* floor = scene.GetRoot()->GetChild(0);
    ASSERT_NE(floor->GetCollisionTree(), nullptr);
    ASSERT_EQ(floor->GetCollisionTree()->GetTreeKind(), jrx::Tree::kOctalTree);
    ASSERT_EQ(scene.GetOctreeMeshes().size(), 1u);
    EXPECT_EQ(scene.GetOctreeMeshes()[0].owner, floor) << "the record's owner is the node its octree names";

    scene.SetTextOverlay(&overlay);
    scene.SetStatisticsVisible(true);
    auto* camera = new jrx::SceneCamera;
    camera->SetDepthRange(10.0, 20000.0);
    scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
    const SVec3 centre{kMapSize / 2, kMapSize / 2, 0};

    // Straight down on the middle of the floor: every pixel is floor.
    Frame(scene, centre + SVec3{0, 0, 500}, centre, {0, 1, 0});
    for (const auto& [x, y] : {std::pair{1, 1}, {kSize / 2, kSize / 2}, {kSize - 2, kSize - 2}})
        EXPECT_FALSE(IsClear(x, y)) << x << "," << y;
    EXPECT_EQ(overlay.lines.at(7).text, "Faces - not_opt: 0, opt: 512");
    const std::string seen = overlay.lines.at(8).text;
    const int octreeFaces = std::atoi(seen.substr(seen.rfind(' ') + 1).c_str());
    EXPECT_GT(octreeFaces, 0) << seen;
    EXPECT_LE(octreeFaces, 512) << seen;
    EXPECT_TRUE(scene.GetOctreeMeshes()[0].visibleGroups.empty()) << "the end of the frame empties the lists";

    // From beside the map towards its far edge: the floor fills the lower
    // part of the view, the sky above the horizon stays clear.
    Frame(scene, {kMapSize / 2, -500, 600}, {kMapSize / 2, kMapSize, 0}, {0, 0, 1});
    EXPECT_FALSE(IsClear(kSize / 2, 4)) << "the floor near the bottom";
    EXPECT_TRUE(IsClear(kSize / 2, kSize - 4)) << "the sky at the top";

    // Looking away from the map nothing of it is drawn or seen.
    Frame(scene, {kMapSize / 2, -100, 500}, {kMapSize / 2, -1000, 500}, {0, 0, 1});
    EXPECT_TRUE(IsClear(kSize / 2, kSize / 2));
    EXPECT_EQ(overlay.lines.at(8).text.substr(overlay.lines.at(8).text.rfind(' ') + 1), "0");
}

}  // namespace
