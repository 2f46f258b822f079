// Collision trees of a built map: merged or per node, clipped by the camera
// limits, missing files, own-collision nodes, the material table, and which
// parts are ground geometry.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

// A box tree (0..10 on every axis) whose one cell has the material 5.
std::string CollisionText()
{
    // The material 5 is what the merged test later looks for in the root's conversion table.
    return mapfixture::CollisionText({mapfixture::BoxSolid({0, 0, 0}, {10, 10, 10}, 0, 5)}, {0, 0, 0}, {10, 10, 10});
}

// A component with `count` sub-slots at (x, x, 0) each.
void Slots(Component& component, size_t count, int32_t x = 0)
{
    // Replaces any earlier slots. A component needs at least as many sub-slots as its node gets
    // children, since each call of Add fills the next one. With x = 5000 the child lands at (5000,
    // 5000, 0).
    component.subSlots.assign(count, SubcomponentDesc{"slot", x, x, 0, 0, 0, 0, 0, 1});
}

// Builds a small node tree by hand and has the generator turn it into a scene with collision. A
// test first sets the sub-slots of its components, then adds nodes, then calls Build. Nodes point
// to the components instead of copying them, so a change to nearPart reaches every node made from
// it.
class CollisionBuildTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        // The base comes first: it provides the window and the app used below and in TearDown.
        GameSceneWorld::SetUp();
        object.CreateScene();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->Write("box.col", CollisionText());
        Solid(nearPart, "box.col");
        // This file is not written to the test folder, so the part stands for a model without
        // collision data.
        Solid(missingPart, "missing.col");
        CameraLimits& limits = generator.GetCameraLimits();
        // The clip box is derived from these limits: parts around the origin fall inside it, those
        // at 5000 outside.
        limits.box.min = {-100, -100, 0};
        limits.box.max = {1000, 1000, 100};
    }
    void TearDown() override
    {
        object.DestroyScene();
        files.reset();
        // Undoes the setting of the test without merging, while the app still exists, so that it
        // cannot carry over into the next test.
        app->GetConfig()->AddOrSetBool("no_merge", false);
        GameSceneWorld::TearDown();
    }
    static void Solid(Component& component, const char* collisionFile)
    {
        component.variants.emplace_back();
        component.variants.back().collisionFile = collisionFile;
    }
    // Gives the parent one more slot holding a single option, and chooses that option. The slots
    // and chosenOptions lists must grow together: the third call fills slots[2] and
    // chosenOptions[2].
    static GeneratorNode& Add(GeneratorNode& parent, const Component& component, int32_t type = GeneratorNode::ltNone)
    {
        auto child = std::make_unique<GeneratorNode>();
        child->component = &component;
        child->logicalType = type;
        child->parent = &parent;
        parent.slots.emplace_back();
        parent.slots.back().push_back(std::move(child));
        parent.chosenOptions.push_back(0);
        // The node is held by a unique_ptr, so this reference stays valid when later calls make
        // the parent's lists grow.
        return *parent.slots.back().back();
    }
    GeneratorNode& Root()
    {
        // The root is made on first use, so a test can call Root() repeatedly and get the same
        // node.
        if (generator.GetTrees().empty()) {
            auto root = std::make_unique<GeneratorNode>();
            root->component = &group;
            // The root is its own parent, not null, so a walk up the tree has to stop where a node
            // equals its parent.
            root->parent = root.get();
            generator.GetTrees().push_back({"map", std::move(root), false});
        }
        return *generator.GetTrees().back().root;
    }
    // Builds scene and collision; the result of BuildCollision. Every node
    // is given the box of the collision files, as its models would.
    int Build()
    {
        EXPECT_NE(generator.BuildScene(object), nullptr);
        jrx::SAABox3 box;
        box.Set({0, 0, 0}, {10, 10, 10});
        // This has to fall between the two builds: the scene nodes exist only after BuildScene,
        // and clipping in BuildCollision needs their boxes.
        Generator::ForEachChosenNode(&Root(), [&](GeneratorNode& node) { node.sceneNode->SetBoundBox(box); });
        return generator.BuildCollision(object);
    }
    jrx::SceneNode* SceneRoot() const { return object.GetScene()->GetRoot(); }
    // Whether a vertical segment through (x, y) hits the scene's collision.
    bool HitAt(float x, float y)
    {
        jrx::SVec3 point, normal;
        // The segment reaches beyond the clip box at both ends in z, so a miss means that nothing
        // is there at this x and y.
        return object.GetScene()->SegmentTest({x, y, 20000.0f}, {x, y, -20000.0f}, point, normal);
    }

    std::unique_ptr<mapfixture::MapFiles> files;
    SceneObject object;
    Generator generator;
    Component group, nearPart, missingPart, farGroup;
};

TEST_F(CollisionBuildTest, MergedTreesGoToTheRootAndTheClipBoxDropsFarParts)
{
    Slots(group, 3);
    Slots(farGroup, 1, 5000);
    Add(Root(), nearPart);
    // The group's own slot is at the origin, but the slot below it is at 5000, so this box covers
    // 5000 to 5010 in x and y, past the limit of 1000.
    Add(Add(Root(), farGroup), nearPart);
    Add(Root(), missingPart);
    EXPECT_EQ(Build(), 0) << "a missing collision file is no error";
    ASSERT_NE(SceneRoot()->GetBSPTree(), nullptr);
    // After merging, the root is the only node registered for collision; the parts are hit through
    // it.
    EXPECT_EQ(object.GetScene()->GetCollisionNodes(), std::vector<jrx::SceneNode*>{SceneRoot()});
    EXPECT_TRUE(HitAt(5.0f, 5.0f));
    EXPECT_FALSE(HitAt(5005.0f, 5005.0f)) << "outside the camera limits in x and y";
    EXPECT_EQ(SceneRoot()->GetTreeConvTable()[0].material, 5);
}

TEST_F(CollisionBuildTest, NoMergeGivesEachNodeItsOwnTree)
{
    app->GetConfig()->AddOrSetBool("no_merge", true);
    Slots(group, 2);
    Slots(farGroup, 1, 5000);
    GeneratorNode& near = Add(Root(), nearPart);
    GeneratorNode& far = Add(Add(Root(), farGroup), nearPart);
    EXPECT_EQ(Build(), 0);
    // Without merging the root has no tree at all, and even the part at 5000 keeps its own.
    EXPECT_EQ(SceneRoot()->GetCollisionTree(), nullptr);
    EXPECT_NE(near.sceneNode->GetBSPTree(), nullptr);
    EXPECT_NE(far.sceneNode->GetBSPTree(), nullptr) << "no clipping without merging";
}

TEST_F(CollisionBuildTest, OwnCollisionNodesKeepTheirGeometryInTheirOwnTrees)
{
    Slots(group, 1);
    Slots(nearPart, 1);
    // The chain is root, house, room and the room's child, with one box on each of the last three.
    GeneratorNode& house = Add(Root(), nearPart);
    house.ownCollision = true;
    GeneratorNode& room = Add(house, nearPart);
    room.ownCollision = true;
    Add(room, nearPart);
    // The flags are already set, but the list is made of scene nodes, which BuildScene has yet to
    // create.
    EXPECT_EQ(generator.OwnCollisionNodes().size(), 0u) << "no scene nodes before the build";
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(generator.OwnCollisionNodes(), (std::vector<jrx::SceneNode*>{house.sceneNode, room.sceneNode}));
    ASSERT_NE(SceneRoot()->GetBSPTree(), nullptr) << "the house's own model joins the map";
    // The three boxes split into one and two: the house's goes to the map's tree, while the room's
    // and its child's stay in the room's tree.
    EXPECT_EQ(SceneRoot()->GetBSPTree()->GetMaxType(), 1);
    EXPECT_EQ(house.sceneNode->GetCollisionTree(), nullptr) << "nothing of its own is left for it";
    ASSERT_NE(room.sceneNode->GetBSPTree(), nullptr) << "its own model and its child's";
    EXPECT_EQ(room.sceneNode->GetBSPTree()->GetMaxType(), 2);
}

TEST_F(CollisionBuildTest, GroundAndTrampleTakeNoPartInTheBspButATrampleOutsideGroundDoes)
{
    Slots(group, 2);
    Slots(farGroup, 1);
    // farGroup has no model of its own, so the geometry expected on the ground node has to come
    // from the trample part below it.
    GeneratorNode& ground = Add(Root(), farGroup, GeneratorNode::ltGround);
    Add(ground, nearPart, GeneratorNode::ltTrample);
    GeneratorNode& loose = Add(Root(), nearPart, GeneratorNode::ltTrample);
    EXPECT_EQ(Build(), 0);
    ASSERT_NE(SceneRoot()->GetBSPTree(), nullptr) << "the loose trample part";
    EXPECT_EQ(SceneRoot()->GetBSPTree()->GetMaxType(), 1) << "only one box merged";
    EXPECT_NE(loose.sceneNode, nullptr);
    EXPECT_NE(ground.sceneNode->GetCollisionTree(), nullptr) << "the ground geometry";
    // Ground geometry is kept in an octal tree, apart from the root's BSP, so the kind is checked
    // as well as its presence.
    EXPECT_EQ(ground.sceneNode->GetCollisionTree()->GetTreeKind(), jrx::Tree::kOctalTree);
}

TEST_F(CollisionBuildTest, MaterialBlocksAreCheckedBeforeTheTableIsSized)
{
    struct SCase {
        const char* text;
        int result;
        size_t entries;
    };
    // The last number is the size of the table after the call. An impossible count fails before
    // anything is allocated, leaving 0 entries. A wrong closing word is noticed only after
    // reading, so that case fails with its one entry still in the table: callers must go by the
    // result, not the size.
    const SCase cases[] = {{"MATS 2 7 8 END_OF_MATS", 0, 2}, {"MATS 0 END_OF_MATS", 0, 0},
                           {"MATS 2000000000 1 2", -1, 0},   {"MATS -1 END_OF_MATS", -1, 0},
                           {"MATS 1 7 MATS", -1, 1},         {"END_OF_MATS", -1, 0}};
    for (const SCase& c : cases) {
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(c.text, int(strlen(c.text))));
        ASSERT_NE(stream, nullptr);
        std::vector<jrx::STreeConvEntry> table;
        jrx::SceneNode owner;
        EXPECT_EQ(Generator::ReadMaterialTable(*stream, &owner, table), c.result) << c.text;
        EXPECT_EQ(table.size(), c.entries) << c.text;
    }
}

TEST_F(CollisionBuildTest, TheClipTestLooksAtCornersCentreAndVertices)
{
    const jrx::SAABox3 clip = generator.CollisionClipBox();
    // The camera limits in z are 0 to 100 and the clip box adds 10000 on both sides, so height
    // hardly ever excludes a part.
    EXPECT_FLOAT_EQ(clip.min.z, -10000.0f);
    EXPECT_FLOAT_EQ(clip.max.z, 10100.0f);
    struct SCase {
        jrx::SVec3 at;
        bool passes;
    };
    // The passing boxes lie wholly inside; the one at z = 9000 ends at 9010, below 10100. The last
    // box spans 995 to 1005 across the x limit of 1000 and is rejected, so overlapping the clip
    // box is not enough.
    const SCase cases[] = {
        {{0, 0, 0}, true},    {{2000, 0, 0}, false}, {{0, -2000, 0}, false}, {{0, 0, -20000}, false},
        {{0, 0, 9000}, true}, {{0, 0, -9999}, true}, {{995, 0, 0}, false}};  // partly inside, but no vertex inside
    for (const SCase& c : cases) {
        jrx::SceneNode node;
        jrx::SAABox3 box;
        box.Set(c.at, c.at + jrx::SVec3{10, 10, 10});
        node.SetBoundBox(box);
        EXPECT_EQ(Generator::ClipTest(node, clip), c.passes) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

}  // namespace
