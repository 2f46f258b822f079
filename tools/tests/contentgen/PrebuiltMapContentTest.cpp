// The prebuilt battle maps' scenes as the game data archive holds them,
// read back into a physics scene as the battle reads them: the ground
// brings its octree, and that tree answers every pick as the one the
// battle would build from the ground's drawn leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/NodeCollisionTrees.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/PhysicsScene.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "tools/contentgen/ContentManagers.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

class PrebuiltMapContentTest : public testing::Test {
protected:
    // The constructor body runs after every member is built, so the managers are made first and
    // the archive becomes global before a test starts to load.
    PrebuiltMapContentTest()
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
    }
    // The old global file system goes back while the archive still exists: members are destroyed
    // after this body, so the global pointer is not left on a dead archive.
    ~PrebuiltMapContentTest() override { tvk::SetGlobalFileSystem(previous); }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    contentgen::CContentManagers managers;
};

// Searches depth first, a node before its children, and gives the first one whose collision tree
// is an octree. A node without a tree fails the cast and is passed over; null means that the whole
// subtree has none.
jrx::SceneNode* FindOctreeNode(jrx::SceneNode* node)
{
    if (dynamic_cast<const OctalTree*>(node->GetCollisionTree())) return node;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (jrx::SceneNode* found = FindOctreeNode(node->GetChild(i))) return found;
    return nullptr;
}

struct SPick {
    int hit = 0;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
};

// The point stays at zero until RayCast fills it, so it says something only when `hit` is set. The
// normal and the material have to be passed but are not compared.
SPick Pick(const OctalTree& tree, const jrx::SVec3& from, const jrx::SVec3& to)
{
    SPick pick;
    jrx::SVec3 normal;
    int material = 0;
    pick.hit = tree.RayCast(from, to, pick.point, normal, material, nullptr);
    return pick;
}

TEST_F(PrebuiltMapContentTest, TheGroundsSavedOctreeAnswersThePicksOfTheOneBuiltFromItsLeaves)
{
    for (const char* file :
         {"Game/Maps/aqueduct_station/aqueduct_station.scn", "Game/Maps/chitan_deep/chitan_deep.scn"}) {
        SCOPED_TRACE(file);
        PhysicsScene scene;
        scene.SetModelManager(managers.models.get());
        ASSERT_EQ(scene.Load(file, nullptr, nullptr), 0);
        jrx::SceneNode* ground = FindOctreeNode(scene.GetRoot());
        ASSERT_NE(ground, nullptr) << "the ground comes with its octree";
        const auto& read = static_cast<const OctalTree&>(*ground->GetCollisionTree());
        ASSERT_FALSE(read.GetMeshIndex().empty()) << "its records name the scene's meshes";
        // The rebuild below puts another tree on the node, so the saved one is cloned first. From
        // there on picks go to the clone, and `read` serves only for its address.
        const std::unique_ptr<jrx::Tree> kept(read.Clone());
        const auto& saved = static_cast<const OctalTree&>(*kept);

        // The saved tree's own smallest cell size is passed on, so that both trees are divided by
        // the same measure.
        BuildNodeCollisionTrees(&scene, jrx::Tree::kOctalTree, 0, {ground}, {saved.GetMinCellSize()}, nullptr);
        const auto* built = dynamic_cast<const OctalTree*>(ground->GetCollisionTree());
        ASSERT_NE(built, nullptr);
        ASSERT_NE(built, &read);

        // Straight down over the play area and its surroundings, and at the
        // battle camera's slant, in the tree's space.
        const jrx::SAABox3 box = built->GetBoundBox();
        // Rays start 500 above the box and end 500 below it, so each crosses the ground's full
        // height.
        const float top = box.max.z + 500.0f, bottom = box.min.z - 500.0f;
        int hits = 0, picks = 0;
        // 44 steps in x by 40 in y, with two rays each, make 3520 picks.
        for (float x = -200.0f; x <= 1400.0f; x += 37.0f)
            for (float y = -200.0f; y <= 1400.0f; y += 41.0f)
                for (const jrx::SVec3& offset : {jrx::SVec3{0.0f, 0.0f, 0.0f}, jrx::SVec3{600.0f, 450.0f, 0.0f}}) {
                    // Both rays end at the same low point. The slanted one starts 750 to the side
                    // (600 and 450 along the axes), so it usually crosses other cells on its way.
                    const jrx::SVec3 from{x + offset.x, y + offset.y, top}, to{x, y, bottom};
                    const SPick want = Pick(*built, from, to), got = Pick(saved, from, to);
                    ++picks;
                    hits += want.hit;
                    // Misses have to agree too; the points are compared only where both trees
                    // report a hit.
                    ASSERT_EQ(got.hit, want.hit) << "a pick towards " << x << ", " << y;
                    if (!want.hit) continue;
                    EXPECT_NEAR(got.point.x, want.point.x, 0.01f) << x << ", " << y;
                    EXPECT_NEAR(got.point.y, want.point.y, 0.01f) << x << ", " << y;
                    EXPECT_NEAR(got.point.z, want.point.z, 0.01f) << x << ", " << y;
                }
        // Two trees that miss everywhere would agree as well, so more than 3168 of the 3520 picks
        // must hit.
        EXPECT_GT(hits, picks * 9 / 10) << "the ground covers the map and around it";
    }
}

}  // namespace
