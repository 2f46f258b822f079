// The map generator's support operations: the logical-type test, the
// collision sources' assignment, the renewal of the shared random
// generator and the collapse of BSP leaves the generator runs.
#include <gtest/gtest.h>

#include <memory>

#include "VyxLib/generator/CollisionSource.h"
#include "VyxLib/generator/Generator.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// The answer is true when the node or a node above it has the type, so the search climbs the
// parent links. It has to end in two ways: at a node whose parent is null, like lone, and at a
// node that is its own parent, like selfParent. The trample below ground therefore answers to both
// types, but not to a door.
TEST(GeneratorNode, LogicalTypeOfTheNodeOrAnAncestor)
{
    GeneratorNode ground, trample, lone, selfParent, road;
    ground.logicalType = GeneratorNode::ltGround;
    trample.logicalType = GeneratorNode::ltTrample;
    trample.parent = &ground;
    lone.logicalType = GeneratorNode::ltDoor;
    selfParent.logicalType = GeneratorNode::ltBuilding;
    // Roots of trees read from a map point at themselves in this way. A climb that stopped only at
    // a null parent would never return for the case that asks selfParent for ground.
    selfParent.parent = &selfParent;
    road.logicalType = GeneratorNode::ltPavement;
    const struct {
        const char* what;
        // A reference, because the parent links hold addresses: a copy of selfParent would point
        // at the original and no longer be its own parent.
        const GeneratorNode& node;
        int32_t type;
        bool expected;
    } cases[] = {
        {"own type without parent", lone, GeneratorNode::ltDoor, true},
        {"root of another type", road, GeneratorNode::ltGround, false},
        {"its own parent, another type", selfParent, GeneratorNode::ltGround, false},
        {"its own parent, its type", selfParent, GeneratorNode::ltBuilding, true},
        {"trample below ground: ground", trample, GeneratorNode::ltGround, true},
        {"trample below ground: trample", trample, GeneratorNode::ltTrample, true},
        {"trample below ground: door", trample, GeneratorNode::ltDoor, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node.IsInLogicalType(c.type), c.expected) << c.what;
}

// Builds a source holding its own copy of the matrix, or none when the pointer is null. The
// material number tells the checks which source an assignment took its values from.
SCollisionSource Source(int material, const jrx::SMat4_4* matrix)
{
    SCollisionSource source;
    source.materialId = material;
    source.matType = SCollisionSource::kExtraObjectMatType;
    if (matrix) source.matrix = std::make_unique<jrx::SMat4_4>(*matrix);
    return source;
}

// Covers the pairings an assignment can meet: both sides with a matrix, only the target, only the
// source, and a source assigned to itself. After each, the two sides must not share a matrix,
// since both would delete it.
TEST(CollisionSource, AssignmentOwnsOneMatrixCopy)
{
    jrx::SMat4_4 moved(1.0f);
    moved.SetTranslation({1.0f, 2.0f, 3.0f});
    const jrx::SMat4_4 identity(1.0f);

    SCollisionSource target = Source(1, &identity);
    // Kept to tell a copy into the existing matrix from a newly allocated one. It dangles once the
    // assignment of a source without a matrix has freed that storage.
    const jrx::SMat4_4* storage = target.matrix.get();
    const SCollisionSource withMatrix = Source(7, &moved);
    target = withMatrix;
    EXPECT_EQ(target.matrix.get(), storage) << "the target keeps its storage";
    EXPECT_EQ(target.matrix->GetTranslation().y, 2.0f);
    EXPECT_NE(target.matrix.get(), withMatrix.matrix.get());
    EXPECT_EQ(target.materialId, 7);
    EXPECT_EQ(target.matType, SCollisionSource::kExtraObjectMatType);

    target = Source(3, nullptr);
    EXPECT_EQ(target.matrix, nullptr) << "a source without a matrix frees the target's";
    EXPECT_EQ(target.materialId, 3);

    SCollisionSource empty;
    empty = withMatrix;
    ASSERT_NE(empty.matrix, nullptr) << "a target without one gets a new one";
    EXPECT_EQ(empty.matrix->GetTranslation().z, 3.0f);
    const SCollisionSource copy(withMatrix);
    ASSERT_NE(copy.matrix, nullptr);
    EXPECT_NE(copy.matrix.get(), withMatrix.matrix.get());

    // An assignment that released the target's matrix before reading the source would lose it
    // here, as both are the same object.
    SCollisionSource& self = empty;
    const jrx::SMat4_4* before = empty.matrix.get();
    empty = self;
    EXPECT_EQ(empty.matrix.get(), before);
    EXPECT_EQ(empty.materialId, 7);
}

// Reset seeds each new generator with one value drawn from the window manager's. Map generation is
// thus repeatable from that one seed, and a reset that drew twice or not at all would shift every
// later seed.
TEST(Generator, EachResetMakesANewGeneratorFromTheWindowManagersSequence)
{
    BasicApp app(nullptr, "");
    // The application owns the window once it is added, so the test never deletes it.
    auto* window = new DesktopWnd(new CGUIWndManager, nullptr, nullptr, 0, 0, 32, 32);
    app.AddWindow(window);
    app.SetActiveWindow(window);
    window->GetGUI()->SetRandom(std::make_unique<tvk::CRandomLcg>(0));
    // A twin of the manager's generator with the same seed 0: each Next here foretells the value
    // the matching Reset draws.
    tvk::CRandomLcg sequence(0);
    {
        // The inner scope ends the generator while the test still runs, so that the effect of its
        // destructor on the shared pointer can be checked.
        Generator generator;
        EXPECT_EQ(Generator::GetSharedRandom(), nullptr) << "none at the start";
        tvk::CRandomLcg* first = generator.Reset();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetState(), sequence.Next());
        // The shared place now holds this generator, so first is not read again from here on.
        tvk::CRandomLcg* second = generator.Reset();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetState(), sequence.Next()) << "seeded with the next value";
        EXPECT_EQ(Generator::GetSharedRandom(), second);
        generator.Clear();
        EXPECT_EQ(Generator::GetSharedRandom(), nullptr);
        // Clear has just emptied the shared place; this fills it again so that the destructor has
        // something to delete.
        generator.Reset();
    }
    EXPECT_EQ(Generator::GetSharedRandom(), nullptr) << "the generator's end deletes it";

    // With no sequence to draw a seed from, Reset answers null and does not fall back on a fixed
    // seed, so its callers have to expect null.
    window->GetGUI()->SetRandom(nullptr);
    Generator without;
    EXPECT_EQ(without.Reset(), nullptr) << "a manager without a generator gives none";
}

// The generator's collapse of a tree it has read is the tree's Optimize:
// children first, equal leaves merged, inner surfaces dropped.
TEST(Generator, CollapsingLeaves)
{
    // The common start of the trees: the bounds and two planes. A node's PLANE_NUM is an index
    // into these planes, and -1 marks a leaf, which carries a TYPE instead of children.
    const std::string box = "BSPTREE BOUNDBOX 0 0 0 1 1 1 PLANES 2 PLANE 1 0 0 -1 PLANE 0 1 0 -1 END_OF_PLANES ";
    {
        jrx::BSPTree tree;
        ASSERT_EQ(bsptest::ReadTree(tree, box + "BSPNODE PLANE_NUM -1 TYPE 1 END_OF_BSPNODE END_OF_BSPTREE"), 0);
        tree.Optimize();
        ASSERT_TRUE(tree.GetRoot()->IsLeaf()) << "a single leaf stays";
        EXPECT_EQ(tree.GetRoot()->type, 1);
    }
    {
        jrx::BSPTree tree;
        ASSERT_EQ(bsptest::ReadTree(tree, box + "BSPNODE PLANE_NUM 0 CHILD0 BSPNODE PLANE_NUM -1 TYPE 0 "
                                                "END_OF_BSPNODE CHILD1 BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE "
                                                "END_OF_BSPNODE END_OF_BSPTREE"),
                  0);
        // Both children are leaves of type 0, so the root takes over that type and lets them go.
        tree.Optimize();
        ASSERT_TRUE(tree.GetRoot()->IsLeaf()) << "two leaves without material become one";
        EXPECT_EQ(tree.GetRoot()->type, 0);
        EXPECT_EQ(tree.GetRoot()->child0, nullptr);
    }
    {
        jrx::BSPTree tree;
        ASSERT_EQ(bsptest::ReadTree(tree, box + "BSPNODE PLANE_NUM 0 CHILD0 BSPNODE PLANE_NUM -1 TYPE 0 "
                                                "END_OF_BSPNODE CHILD1 BSPNODE PLANE_NUM -1 TYPE 2 END_OF_BSPNODE "
                                                "END_OF_BSPNODE END_OF_BSPTREE"),
                  0);
        // The text gives the root no surfaces, so one is added by hand; without it the check for
        // an empty list would prove nothing. Types 0 and 2 differ, which keeps the root an inner
        // node.
        tree.GetRoot()->surfaces.emplace_back();
        tree.Optimize();
        EXPECT_FALSE(tree.GetRoot()->IsLeaf()) << "different leaves stay apart";
        EXPECT_TRUE(tree.GetRoot()->surfaces.empty()) << "an inner node that stays drops its surfaces";
    }
}

}  // namespace
