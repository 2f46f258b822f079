/*
 * Tests point and segment queries on scene nodes that carry a collision tree. A helper builds a
 * node with a unit box in its own space, places it in the scene and attaches an optional material
 * table. Queries are given in world space, so both the placement and the local box decide the
 * result. Visibility and the enabled state then decide whether a node takes part.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace jrx {
namespace {

// A node of `scene` with a one-box tree [lo, lo + 1]^3 in its own space,
// placed at `at`; its table gives cell type 1 `material` (no table for -1).
SceneNode* BoxNode(UScene& scene, float lo, const SVec3& at, int material)
{
    auto* tree = new BSPTree;
    const std::vector<bsptest::SBox> boxes{{{lo, 0, 0}, {lo + 1, 1, 1}}};
    EXPECT_EQ(bsptest::ReadTree(*tree, bsptest::CBoxTreeText(boxes).Text()), 0);
    const SMat4_4 place(at.x, at.y, at.z);
    SceneNode* node = scene.AddNode(new SceneNode, &place);
    // Stays null for a negative material, which gives a node with a tree but no table.
    STreeConvEntry* table = nullptr;
    if (material >= 0) {
        table = static_cast<STreeConvEntry*>(std::malloc(sizeof(STreeConvEntry)));
        *table = {node, material};
    }
    node->SetCollisionTree(tree, table, false);
    return node;
}

TEST(CollisionNode, FindCellAnswersTheMaterialPlusOne)
{
    UScene scene;
    SceneNode* tabled = BoxNode(scene, 0.0f, {10, 0, 0}, 0);
    SceneNode* plain = BoxNode(scene, 0.0f, {20, 0, 0}, -1);
    EXPECT_EQ(scene.GetCollisionNodes(), (std::vector<SceneNode*>{tabled, plain}));
    // World x 10.5 is 0.5 inside the box after the placement at 10 is taken off. An answer of 0
    // means no cell, which is why material 0 must answer 1.
    EXPECT_EQ(tabled->FindCell({10.5f, 0.5f, 0.5f}), 1) << "material 0 answers 1";
    EXPECT_EQ(tabled->FindCell({0.5f, 0.5f, 0.5f}), 0) << "the tree stands at x 10";
    EXPECT_EQ(plain->FindCell({20.5f, 0.5f, 0.5f}), 1) << "no table";
    plain->Disable();
    EXPECT_EQ(plain->FindCell({20.5f, 0.5f, 0.5f}), 0);
    // The pointer is fetched before it is replaced, as the node no longer holds it afterwards.
    // Deleting after the detach means the node is not left with a pointer to a dead tree.
    // Detaching also takes the node off the scene's collision list.
    Tree* tree = plain->GetCollisionTree();
    plain->SetCollisionTree(nullptr, nullptr, false);
    delete tree;  // a replaced tree is the caller's
    EXPECT_EQ(scene.GetCollisionNodes(), std::vector<SceneNode*>{tabled});
}

TEST(CollisionNode, SegmentTestKeepsTheNearerHitAndSkipsHiddenAndDisabledNodes)
{
    UScene scene;
    SceneNode* near = BoxNode(scene, 0.0f, {0, 0, 0}, 4);
    SceneNode* far = BoxNode(scene, 3.0f, {0, 0, 0}, 7);
    // The segment enters the near box at x 0, a third of its length, and the far box at x 3, 8/15
    // of it.
    const SVec3 start{-5.0f, 0.5f, 0.5f}, end{10.0f, 0.5f, 0.5f};
    for (const bool nearFirst : {true, false}) {
        // The segment is constant, so the earlier hit reaches the second call only through these
        // variables. Both calls must share them, and each order starts with a new set.
        SVec3 point, normal;
        int material = -1, word = 0;
        SceneNode* first = nearFirst ? near : far;
        SceneNode* second = nearFirst ? far : near;
        EXPECT_EQ(first->SegmentTest(start, end, point, normal, material, word), first);
        SceneNode* replaced = second->SegmentTest(start, end, point, normal, material, word);
        EXPECT_EQ(replaced, nearFirst ? nullptr : near) << "only a strictly nearer hit replaces";
        EXPECT_NEAR(point.x, 0.0f, 1e-5f);
        EXPECT_NEAR(normal.x, -1.0f, 1e-5f);
    }
    const struct {
        bool hide, disable;
        int word;
        bool hit;
    } cases[] = {{true, false, 0, false}, {true, false, 1, true}, {false, true, 1, false}, {false, false, 0, true}};
    for (const auto& c : cases) {
        // The cases share one node, so its state is restored before each case applies its own.
        near->Show();
        near->Enable();
        if (c.hide) near->Hide();
        if (c.disable) near->Disable();
        SVec3 point, normal;
        int material = -1, word = c.word;
        EXPECT_EQ(near->SegmentTest(start, end, point, normal, material, word) != nullptr, c.hit)
            << c.hide << c.disable << c.word;
    }
}

}  // namespace
}  // namespace jrx
