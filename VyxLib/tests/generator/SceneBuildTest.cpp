// Scene building from hand-made component trees: children only for
// matching slot counts, mirror flags, level names, particle variants'
// empty nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "VyxLib/tests/scene/DemoModels.h"

namespace {

// Bit expected in a node's flags when an odd number of its axes is mirrored; a second mirror
// cancels the first.
constexpr uint32_t kMirroredFlag = 0x10;
// Bit expected on a multi-level part below the root, but neither on the root itself nor on a
// one-level part.
constexpr uint32_t kBuiltFlag = 0x100;

// The node keeps just the address of the component, so the component must stay alive while the
// tree is built and inspected.
std::unique_ptr<GeneratorNode> Node(const Component& component, int32_t mirror = 0)
{
    auto node = std::make_unique<GeneratorNode>();
    node->component = &component;
    node->mirror = mirror;
    return node;
}

// Puts `child` as the only option of a new slot of `parent`.
GeneratorNode& AddSlot(GeneratorNode& parent, std::unique_ptr<GeneratorNode> child)
{
    // The link is set while child still owns the node, because the move below leaves child null.
    child->parent = &parent;
    parent.slots.emplace_back();
    parent.slots.back().push_back(std::move(child));
    // chosenOptions runs parallel to slots: a new slot needs its own entry, and 0 picks the single
    // option just added.
    parent.chosenOptions.push_back(0);
    // The node lives on the heap, so this reference stays valid when slots grows or the tree
    // changes owner.
    return *parent.slots.back().back();
}

class SceneBuildTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        object.CreateScene();
        // Three different sizes let the mirror test tell from the translation which axes were
        // moved.
        box.xsize = 100, box.ysize = 200, box.zsize = 300;
        building.levels = 3;
        // The offset 10, 20, 30 and the start level 2 apply once per nesting step. With this one
        // entry, a building node gets children only if it has exactly one slot.
        building.subSlots.push_back({"floor", 10, 20, 30, 0, 0, 0, 2, 1});
    }
    void TearDown() override
    {
        object.DestroyScene();
        GameSceneWorld::TearDown();
    }
    // The tree `root` as the generator's only tree, built.
    jrx::SceneNode* Build(std::unique_ptr<GeneratorNode> root)
    {
        // A root is its own parent; nodes below it get their parent from AddSlot.
        root->parent = root.get();
        // Trees are appended, so a test that builds repeatedly clears the list first to keep this
        // tree the only one.
        generator.GetTrees().push_back({"map", std::move(root), false});
        return generator.BuildScene(object);
    }
    // Needs at least one tree, since back() on an empty list is undefined; call it after Build.
    GeneratorNode& Root() { return *generator.GetTrees().back().root; }

    SceneObject object;
    Generator generator;
    Component box, building;
};

TEST_F(SceneBuildTest, LevelsNameTheNodesAndSlotsPlaceThem)
{
    auto root = Node(building);
    // The chain is building, building, box. The references stay usable after the root is moved
    // into the generator, because only ownership moves and not the nodes.
    GeneratorNode& storey = AddSlot(*root, Node(building));
    GeneratorNode& top = AddSlot(storey, Node(box));
    jrx::SceneNode* built = Build(std::move(root));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built, Root().sceneNode);
    EXPECT_EQ(std::string(built->GetName().CStr()), "level_0");
    EXPECT_EQ(std::string(storey.sceneNode->GetName().CStr()), "level_2");
    // A node's level is its parent's level plus the slot's start level: 0, then 0 + 2 = 2, then 2
    // + 2 = 4.
    EXPECT_EQ(std::string(top.sceneNode->GetName().CStr()), "level_4") << "startlevel 2 under level 2";
    EXPECT_EQ(built->GetFlags() & kBuiltFlag, 0u) << "the map's root";
    EXPECT_NE(storey.sceneNode->GetFlags() & kBuiltFlag, 0u) << "a multi-level part";
    EXPECT_EQ(top.sceneNode->GetFlags() & kBuiltFlag, 0u) << "a one-level part of a multi-level one";
    EXPECT_EQ(top.sceneNode->GetParent(), storey.sceneNode);
    // The world matrix gathers both slot offsets above the box: 10 + 10, 20 + 20 and 30 + 30.
    const jrx::SVec3 at = top.sceneNode->GetWorldMatrix()->GetTranslation();
    EXPECT_FLOAT_EQ(at.x, 20.0f);
    EXPECT_FLOAT_EQ(at.y, 40.0f);
    EXPECT_FLOAT_EQ(at.z, 60.0f);
}

TEST_F(SceneBuildTest, ASlotCountUnlikeTheComponentsGivesNoChildren)
{
    auto root = Node(building);
    AddSlot(*root, Node(box));
    // The second slot makes two against the one the component lists. The mismatch drops both
    // children, not just the surplus one.
    GeneratorNode& extra = AddSlot(*root, Node(box));
    jrx::SceneNode* built = Build(std::move(root));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetChildCount(), 0);
    EXPECT_EQ(extra.sceneNode, nullptr);
}

TEST_F(SceneBuildTest, AnOddNumberOfMirroredAxesFlagsTheNode)
{
    struct SCase {
        int32_t mirror;
        bool flagged;
        // Where the node's translation must end up: each mirrored axis moves it by the box's size
        // along that axis, so mirroring X gives 100, 0, 0.
        jrx::SVec3 origin;
    };
    const SCase cases[] = {
        {0, false, {0, 0, 0}},
        {GeneratorNode::kMirrorX, true, {100, 0, 0}},
        {GeneratorNode::kMirrorY | GeneratorNode::kMirrorZ, false, {0, 200, 300}},
        {GeneratorNode::kMirrorX | GeneratorNode::kMirrorY | GeneratorNode::kMirrorZ, true, {100, 200, 300}}};
    for (const SCase& c : cases) {
        // Drops the tree of the previous case, so that Build's tree is again the only one.
        generator.GetTrees().clear();
        jrx::SceneNode* built = Build(Node(box, c.mirror));
        ASSERT_NE(built, nullptr);
        EXPECT_EQ((built->GetFlags() & kMirroredFlag) != 0, c.flagged) << c.mirror;
        const jrx::SVec3 at = built->GetWorldMatrix()->GetTranslation();
        EXPECT_FLOAT_EQ(at.x, c.origin.x) << c.mirror;
        EXPECT_FLOAT_EQ(at.y, c.origin.y) << c.mirror;
        EXPECT_FLOAT_EQ(at.z, c.origin.z) << c.mirror;
    }
}

TEST_F(SceneBuildTest, AParticleVariantGetsAnEmptyNodeUntilItsSystemIsAdded)
{
    Component smoke;
    smoke.variants.emplace_back();
    smoke.variants.back().isParticle = true;
    smoke.variants.back().modelFile = "Particles/none_such.prt";
    jrx::SceneNode* built = Build(Node(smoke));
    ASSERT_NE(built, nullptr);
    // The build itself makes the node but hangs nothing below it; particle systems are left to the
    // separate AddParticleVariants call.
    EXPECT_EQ(built->GetChildCount(), 0);
    generator.AddParticleVariants(object);
    EXPECT_EQ(built->GetChildCount(), 0) << "a system that does not load adds nothing";
}

using demomodels::kCrate;
using demomodels::kGround;
using demomodels::kStalk;

Component& ModelComponent(Component& component, const char* model, const char* dummy)
{
    component.variants.emplace_back();
    component.variants.back().modelFile = model;
    component.variants.back().dummyFile = dummy;
    return component;
}

TEST_F(SceneBuildTest, ThreeDestroyedModelsPlaceOneTheSameForTheSameSeed)
{
    Component wall;
    ModelComponent(wall, kCrate, "");
    wall.properties.push_back({"Sturdiness", ComponentProperty::kInt, 1, {100}, {}, {}});
    // Three candidate files, of which the build places one; the draw depends on the map seed.
    wall.properties.push_back({"Destruct", ComponentProperty::kFile, 3, {}, {}, {kCrate, kStalk, kGround}});
    std::vector<std::string> wrecks;
    // The repeated 7 gives the pair compared at the end. The third seed is checked for structure
    // only, since another seed may well draw the same file.
    for (const uint32_t seed : {7u, 7u, 1234u}) {
        object.ClearScene();
        generator.GetTrees().clear();
        // Set again in each round before building, so that draws of an earlier round cannot shift
        // this one.
        generator.SetMapSeed(seed);
        jrx::SceneNode* built = Build(Node(wall));
        ASSERT_NE(built, nullptr);
        // Build returns the inner node. Its parent holds the inner node as child 0 and the wreck
        // as child 1.
        jrx::SceneNode* outer = built->GetParent();
        ASSERT_NE(outer, nullptr) << "a destructible part has an outer node";
        ASSERT_EQ(outer->GetChildCount(), 2) << "the inner node and one wreck";
        EXPECT_EQ(outer->GetChild(0), built);
        wrecks.push_back(outer->GetChild(1)->GetFileName().CStr());
        EXPECT_EQ(built->GetChildCount(), 1) << "the model leaf";
    }
    EXPECT_EQ(wrecks[0], wrecks[1]) << "one map seed rebuilds the same wreck";
}

TEST_F(SceneBuildTest, DummyModelsAreFlaggedAndLeftOutWithNoDummy)
{
    // Two components are needed: crate's variant has already been built with its dummy, so only a
    // fresh one can show that no dummy gets loaded.
    Component crate, plain;
    ModelComponent(crate, kCrate, kStalk);
    jrx::SceneNode* built = Build(Node(crate));
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetChildCount(), 2);
    EXPECT_EQ(built->GetChild(0)->GetFlags() & jrx::SceneNode::kTransparentSelect, 0u);
    EXPECT_NE(built->GetChild(1)->GetFlags() & jrx::SceneNode::kTransparentSelect, 0u) << "the dummy";

    app->GetConfig()->AddOrSetBool("no_dummy", true);
    object.ClearScene();
    generator.GetTrees().clear();
    ModelComponent(plain, kCrate, kStalk);
    built = Build(Node(plain));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetChildCount(), 1);
    EXPECT_EQ(plain.variants[0].dummyModel, nullptr) << "not even loaded";
    // Puts the setting back, so that later readers of the app's configuration get dummies again.
    app->GetConfig()->AddOrSetBool("no_dummy", false);
}

TEST_F(SceneBuildTest, NothingIsBuiltWithoutATreeOrAScene)
{
    EXPECT_EQ(generator.BuildScene(object), nullptr);
    // CreateScene is not called on this object, which is the case under test; the tree added below
    // rules out a missing tree as the cause.
    SceneObject sceneless;
    auto root = Node(box);
    root->parent = root.get();
    generator.GetTrees().push_back({"map", std::move(root), false});
    EXPECT_EQ(generator.BuildScene(sceneless), nullptr);
}

}  // namespace
