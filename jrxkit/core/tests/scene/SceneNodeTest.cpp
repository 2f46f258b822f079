/*
 * Builds small trees of bare scene nodes and checks what a node passes to its subtree and what it
 * passes up to its parents. World matrices, dirty masks and the hidden and disabled states travel
 * down from a node; bounding boxes travel up to the root. Each test keeps its root on the stack
 * and attaches nodes made with new. The last argument of AddChild is true in the tests that read
 * the bounds of parents and false in the others. The matrix tests compare pointers as well as
 * values, because a node without a transform of its own refers to its parent's matrix.
 */
#include <gtest/gtest.h>

#include <memory>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {
namespace {

// Rotation, scale and translation in every element: a row and column slip
// changes the result.
SMat4_4 Asymmetric()
{
    SMat4_4 m;
    // The axis has unit length, 0.2304 + 0.36 + 0.4096 = 1, so the rotation adds no scale of its
    // own to the factors set next.
    m.SetRotationDeg(37.0f, {0.48f, 0.6f, 0.64f});
    m.Scale({1.5f, 0.75f, 2.0f});
    m.SetTranslation({3.0f, -4.0f, 5.5f});
    return m;
}

SAABox3 Box(SVec3 lo, SVec3 hi)
{
    SAABox3 b;
    b.Set(lo, hi);
    return b;
}

// Sharing is checked by comparing addresses: equal contents would not show whether the child has a
// matrix of its own. A transform gives it one, and a null transform takes it back to the parent's.
TEST(SceneNode, WorldMatricesAreSharedUntilANodeHasItsOwnTransform)
{
    SceneNode root;
    const SMat4_4 parentMatrix = Asymmetric();
    SceneNode* parent = root.AddChild(new SceneNode, &parentMatrix, false);
    SceneNode* child = parent->AddChild(new SceneNode, nullptr, false);
    EXPECT_EQ(child->GetWorldMatrix(), parent->GetWorldMatrix());

    SMat4_4 local(1.0f, 2.0f, 3.0f);
    // The local matrix both moves and turns, so multiplying it with the parent's in the wrong
    // order gives another result.
    local.RotateDeg(90.0f, {0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(child->SetTransform(&local));
    ASSERT_NE(child->GetWorldMatrix(), parent->GetWorldMatrix());
    SMat4_4 expected;
    local.Multiply(parentMatrix, expected);  // parent * local
    EXPECT_TRUE(child->GetWorldMatrix()->EqualsWithin(expected, 1e-5f));
    // The inverse has to follow the new world matrix. Their product is compared with the identity
    // at a tolerance of 1e-5, as neither the inverse nor the product is exact in floats.
    SMat4_4 roundTrip;
    child->GetInverseWorldMatrix()->PreMultiplyTo(*child->GetWorldMatrix(), roundTrip);
    SMat4_4 identity;
    identity.SetIdentity();
    EXPECT_TRUE(roundTrip.EqualsWithin(identity, 1e-5f));

    EXPECT_TRUE(child->SetTransform(nullptr));
    EXPECT_EQ(child->GetWorldMatrix(), parent->GetWorldMatrix());
    // The result tells whether something changed: the first null transform dropped the matrix, the
    // second finds none to drop.
    EXPECT_FALSE(child->SetTransform(nullptr));
}

// The child starts out pointing at its parent's matrix, so writing its own placement through that
// pointer would move the parent and all that shares the matrix. It must get its own storage before
// the first write.
TEST(SceneNode, AHelperGivenLaterNeverWritesIntoTheParentsMatrix)
{
    SceneNode root;
    const SMat4_4 m = Asymmetric();
    SceneNode* parent = root.AddChild(new SceneNode, &m, false);
    SceneNode* child = parent->AddChild(new SceneNode, nullptr, false);
    ASSERT_EQ(child->GetWorldMatrix(), parent->GetWorldMatrix());
    child->SetHelperIndex(0);
    const SMat4_4 move(0.0f, 0.0f, 7.0f);
    child->SetTransform(&move);
    EXPECT_NE(child->GetWorldMatrix(), parent->GetWorldMatrix());
    // A tolerance of zero asks for the parent's matrix to be unchanged to the last bit.
    EXPECT_TRUE(parent->GetWorldMatrix()->EqualsWithin(m, 0.0f));
    // Index -1 takes the helper away. With the transform gone too, nothing keeps the child from
    // sharing again.
    child->SetHelperIndex(-1);
    child->SetTransform(nullptr);
    EXPECT_EQ(child->GetWorldMatrix(), parent->GetWorldMatrix());
    EXPECT_TRUE(parent->GetWorldMatrix()->EqualsWithin(m, 0.0f));
}

// A change of 1e-5 in an element still counts as no change, while 2e-5 counts as one. Below the
// limit the call returns false, the old matrix stays and no pass is made dirty.
TEST(SceneNode, SetTransformToleranceLeavesOrDirtiesTheSubtree)
{
    const struct {
        float delta;
        bool changes;
    } cases[] = {{1e-5f, false}, {2e-5f, true}};
    for (const auto& c : cases) {
        SceneNode root;
        const SMat4_4 m = Asymmetric();
        SceneNode* node = root.AddChild(new SceneNode, &m, false);
        SceneNode* leaf = node->AddChild(new SceneNode, nullptr, false);
        // With both masks cleared, bits found after the call can come only from SetTransform.
        node->SetDirtyPassMask(0);
        leaf->SetDirtyPassMask(0);
        const SMat4_4* world = node->GetWorldMatrix();
        // This is a copy because the pointer above refers to the live matrix, which the call may
        // overwrite.
        const SMat4_4 before = *world;
        SMat4_4 moved = m;
        // An element that starts at zero keeps the small step exact. Added to the translation 5.5,
        // where neighbouring floats lie about 4.8e-7 apart, 1e-5 would be rounded and the case at
        // the limit would be uncertain.
        moved.m[3] += c.delta;  // 0 + delta: the difference is the delta itself
        EXPECT_EQ(node->SetTransform(&moved), c.changes) << c.delta;
        EXPECT_EQ(leaf->GetDirtyPassMask(), c.changes ? 0xFFFFFFFFu : 0u) << c.delta;
        EXPECT_EQ(node->GetWorldMatrix()->m[3] != before.m[3], c.changes) << c.delta;
        EXPECT_EQ(leaf->GetWorldMatrix(), node->GetWorldMatrix());
    }
}

// The snap is one-sided: a value just short of 1 in magnitude becomes 1 or -1, while one just
// above 1 stays as it is. The values are compared exactly, since the differences are a few float
// steps at most.
TEST(SceneNode, RotationPartSnapsToZeroAndOne)
{
    SceneNode root;
    SMat4_4 m;
    m.SetIdentity();
    m.m[0] = 0.9999999f;     // snaps to 1
    m.m[5] = 1.0000002f;     // stays
    m.m[10] = -0.99999994f;  // snaps to -1
    m.m[4] = 1.0e-7f;        // snaps to 0
    m.m[12] = 0.9999999f;    // translation: untouched
    SceneNode* node = root.AddChild(new SceneNode, &m, false);
    const SMat4_4& w = *node->GetWorldMatrix();
    EXPECT_EQ(w.m[0], 1.0f);
    EXPECT_EQ(w.m[5], 1.0000002f);
    EXPECT_EQ(w.m[10], -1.0f);
    EXPECT_EQ(w.m[4], 0.0f);
    EXPECT_EQ(w.m[12], 0.9999999f);
}

// A node's own hidden mark is kept apart from what it inherits. Hiding or disabling the parent and
// undoing it must give back the state from before, in which hiddenChild and the grandchild below
// it are hidden and plainChild is not.
TEST(SceneNode, HideAndDisableAndTheirUndo)
{
    SceneNode root;
    SceneNode* parent = root.AddChild(new SceneNode, nullptr, false);
    SceneNode* hiddenChild = parent->AddChild(new SceneNode, nullptr, false);
    SceneNode* grandchild = hiddenChild->AddChild(new SceneNode, nullptr, false);
    SceneNode* plainChild = parent->AddChild(new SceneNode, nullptr, false);
    hiddenChild->Hide();

    parent->Hide();
    for (SceneNode* n : {parent, hiddenChild, grandchild, plainChild}) EXPECT_TRUE(n->IsHiddenInTree());
    parent->Unhide();
    EXPECT_FALSE(plainChild->IsHiddenInTree());
    EXPECT_TRUE(hiddenChild->IsHiddenInTree());
    EXPECT_TRUE(grandchild->IsHiddenInTree());

    // Disabling also hides the subtree, and Enable takes back both without touching the child's
    // own mark.
    parent->Disable();
    for (SceneNode* n : {parent, hiddenChild, grandchild, plainChild}) {
        EXPECT_TRUE(n->IsHiddenInTree());
        EXPECT_TRUE(n->IsDisabledInTreeState());
        EXPECT_TRUE(n->IsDisabledInTree());
    }
    parent->Enable();
    EXPECT_FALSE(parent->IsHiddenInTree());
    EXPECT_FALSE(plainChild->IsHiddenInTree());
    EXPECT_TRUE(hiddenChild->IsHiddenInTree());
    EXPECT_TRUE(grandchild->IsHiddenInTree());
    for (SceneNode* n : {parent, hiddenChild, grandchild, plainChild}) EXPECT_FALSE(n->IsDisabledInTreeState());

    // Show goes further than Unhide: it also clears the mark that hiddenChild set on itself, so
    // the grandchild appears.
    parent->Show();
    EXPECT_FALSE(grandchild->IsHiddenInTree());
    EXPECT_TRUE(grandchild->IsShownInTree());
}

TEST(SceneNode, BoundsGrowUpwardAndIgnoreInvalidBoxes)
{
    SceneNode root;
    SceneNode* parent = root.AddChild(new SceneNode, nullptr, true);
    const SMat4_4 shift(10.0f, 0.0f, 0.0f);
    auto* child = new SceneNode;
    child->SetBoundBox(Box({-1.0f, -2.0f, -3.0f}, {1.0f, 2.0f, 3.0f}));
    // The child's box reaches the root in the parent's space: x from -1 to 1, shifted by 10,
    // becomes 9 to 11.
    parent->AddChild(child, &shift, true);
    EXPECT_EQ(root.GetBoundBox(), Box({9.0f, -2.0f, -3.0f}, {11.0f, 2.0f, 3.0f}));

    auto* invalid = new SceneNode;
    // Merged corner by corner, this box would pull the root's smallest x from 9 down to 5, so the
    // unchanged result shows that it was left out.
    invalid->SetBoundBox(Box({5.0f, 0.0f, 0.0f}, {-5.0f, 1.0f, 1.0f}));  // max.x < min.x
    parent->AddChild(invalid, nullptr, true);
    EXPECT_EQ(root.GetBoundBox(), Box({9.0f, -2.0f, -3.0f}, {11.0f, 2.0f, 3.0f}));
}

// The root is asked to remove a node two levels down, so the call has to search the subtree. The
// boxes are then made anew from the nodes that remain, and the largest x falls from 60 to 1 in the
// parent and in the root.
TEST(SceneNode, RemovingAGrandchildUpdatesItsParentsBoundsAndUp)
{
    SceneNode root;
    SceneNode* parent = root.AddChild(new SceneNode, nullptr, true);
    auto* near = new SceneNode;
    near->SetBoundBox(Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    auto* far = new SceneNode;
    far->SetBoundBox(Box({50.0f, 0.0f, 0.0f}, {60.0f, 1.0f, 1.0f}));
    parent->AddChild(near, nullptr, true);
    parent->AddChild(far, nullptr, true);
    ASSERT_EQ(root.GetBoundBox().max.x, 60.0f);

    // The removed node comes back to the caller, who owns it from here on; the pointer deletes it
    // at the end of the test.
    std::unique_ptr<SceneNode> removed(root.RemoveChild(far, false));
    EXPECT_EQ(removed.get(), far);
    EXPECT_EQ(far->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildCount(), 1);
    EXPECT_EQ(parent->GetBoundBox().max.x, 1.0f);
    EXPECT_EQ(root.GetBoundBox().max.x, 1.0f);
    SceneNode stranger;
    // A node outside the tree is answered with null. The stranger is a local object, so the call
    // must not delete it.
    EXPECT_EQ(root.RemoveChild(&stranger, true), nullptr);
}

TEST(SceneNode, CloneCopiesTheSubtreeWithoutWorldMatricesAndNeverDrawn)
{
    SceneNode root;
    const SMat4_4 m = Asymmetric();
    SceneNode* node = root.AddChild(new SceneNode, &m, false);
    node->SetName("tower", false);
    node->SetFlags(SceneNode::kNeverDrawn | 0x8, true, false);
    node->SetBoundBox(Box({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}));
    const char bytes[4] = {1, 2, 3, 4};
    node->SetUserBytes(bytes, 4);
    SceneNode* child = node->AddChild(new SceneNode, nullptr, false);
    child->SetFlags(SceneNode::kNeverDrawn, true, false);

    std::unique_ptr<SceneNode> copy(node->Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    // The copy has no parent yet, so it has no world matrix, and code that reads one must attach
    // the copy first. The local matrix is copied.
    EXPECT_EQ(copy->GetWorldMatrix(), nullptr);
    ASSERT_NE(copy->GetLocalMatrix(), nullptr);
    EXPECT_TRUE(copy->GetLocalMatrix()->EqualsWithin(m, 0.0f));
    EXPECT_STREQ(copy->GetName().CStr(), "tower");
    // Flag 0x8 is carried over and kNeverDrawn is dropped, here and in the copied child below.
    EXPECT_EQ(copy->GetFlags(), (SceneNode::kNewNode | 0x8));
    EXPECT_EQ(copy->GetBoundBox(), node->GetBoundBox());
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetParent(), copy.get());
    EXPECT_FALSE(copy->GetChild(0)->GetFlags() & SceneNode::kNeverDrawn);
    ASSERT_EQ(copy->GetUserDataSize(), 4);
    // The user bytes lie in a buffer of the copy's own, so the original can be deleted or changed
    // without affecting them.
    EXPECT_NE(copy->GetUserData(), node->GetUserData());
    EXPECT_EQ(reinterpret_cast<const char*>(copy->GetUserData())[3], 4);
}

}  // namespace
}  // namespace jrx
