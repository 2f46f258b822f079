#include <gtest/gtest.h>

#include "jrxkit/gui/tests/GUITestTree.h"

using namespace guitest;

namespace {

std::vector<int> Indexes(const CGUIHierarchyObject& parent)
{
    std::vector<int> indexes;
    for (int i = 0; i < parent.GetChildCount(); ++i) indexes.push_back(parent.GetChild(i)->GetIndexInParent());
    return indexes;
}

}  // namespace

TEST(Hierarchy, InsertAndRemoveRenumber)
{
    STree tree;
    auto* first = new CTestControl(tree.top.get());
    tree.top->InsertChild(0, first, false);
    EXPECT_EQ(tree.top->GetChild(0), first);
    EXPECT_EQ(tree.top->GetChild(1), tree.children[0]);
    EXPECT_EQ(Indexes(*tree.top), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(first->GetParent(), tree.top.get());
    EXPECT_EQ(first->GetDesktop(), &tree.desktop);

    // The middle of the three original children goes, detached.
    CGUIHierarchyObject* removed = tree.top->RemoveChild(tree.children[1]);
    EXPECT_EQ(removed, tree.children[1]);
    EXPECT_EQ(removed->GetParent(), removed);
    EXPECT_EQ(removed->GetIndexInParent(), -1);
    EXPECT_EQ(Indexes(*tree.top), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tree.top->GetChild(2), tree.children[2]);
    // A pointer that is no child changes nothing.
    EXPECT_EQ(tree.top->RemoveChild(removed), removed);
    EXPECT_EQ(tree.top->GetChildCount(), 3);
    delete removed;

    // Out of range: null, as is an insert past the end appended.
    EXPECT_EQ(tree.top->GetChild(3), nullptr);
    EXPECT_EQ(tree.top->GetChild(-1), nullptr);
    auto* last = new CTestControl(tree.top.get());
    tree.top->InsertChild(17, last, false);
    EXPECT_EQ(tree.top->GetChild(3), last);
    EXPECT_TRUE(tree.manager.IsDepthOrderDirty());
}

TEST(Hierarchy, FindChildAndRecursiveOrder)
{
    STree tree;
    // Child0 holds a grandchild "Target"; Child1 is itself named "Target"
    // later: direct children are compared before any subtree.
    auto* grandchild = new CTestControl(tree.children[0]);
    grandchild->SetName("Target");
    tree.children[0]->AddChild(grandchild, false);
    EXPECT_EQ(tree.top->FindChildRecursive("Target"), grandchild);
    tree.children[1]->SetName("Target");
    EXPECT_EQ(tree.top->FindChildRecursive("Target"), tree.children[1]);
    EXPECT_EQ(tree.top->FindChildRecursive("TestWnd"), nullptr);  // never itself
    EXPECT_EQ(tree.top->FindChild("Child2"), tree.children[2]);
    EXPECT_EQ(tree.top->FindChild("child2"), nullptr);
    EXPECT_EQ(tree.top->FindChild("Child"), nullptr);

    // The empty name is a name: the first unnamed child.
    tree.children[2]->SetName("");
    EXPECT_EQ(tree.top->FindChild(""), tree.children[2]);
    EXPECT_EQ(tree.top->FindChild(nullptr), tree.children[2]);
}

TEST(Hierarchy, TopLevel)
{
    STree tree;
    auto* grandchild = new CTestControl(tree.children[0]);
    tree.children[0]->AddChild(grandchild, false);
    EXPECT_EQ(tree.top->GetTopLevel(), tree.top.get());
    EXPECT_TRUE(tree.top->IsTopLevel());
    EXPECT_EQ(grandchild->GetTopLevel(), tree.top.get());
    EXPECT_FALSE(grandchild->IsTopLevel());

    // A node taken out of the tree with no parent reaches no top level.
    tree.children[0]->RemoveChild(grandchild);
    grandchild->SetParent(nullptr);
    EXPECT_EQ(grandchild->GetTopLevel(), nullptr);
    EXPECT_EQ(grandchild->GetDraggedControl(), nullptr);
    delete grandchild;
}

TEST(Hierarchy, ARemovedChildIsDeletedAfterItsOldParent)
{
    // The sanitizer build sees a removed child that still climbs to a
    // deleted parent while it is destroyed.
    STree tree;
    CGUIHierarchyObject* removed = tree.top->RemoveChild(tree.children[2]);
    tree.top.reset();
    delete removed;
}

TEST(Hierarchy, ClassNamesAndKinds)
{
    STree tree;
    CGUIControl& control = *tree.children[0];
    CGUIWnd& window = *tree.top;
    struct Case {
        const CGUIHierarchyObject* object;
        const char* name;
        bool isClass;
        bool isKind;
    };
    const Case cases[] = {
        {&control, "CGUIControl", true, true},
        {&control, "CGUIWnd", false, true},
        {&control, "CGUIDrawable", false, true},
        {&control, "CGUICmdTarget", false, true},
        {&control, "CGUIHierarchyObject", false, true},
        {&control, "CGUIButton", false, false},
        {&window, "CGUIWnd", true, true},
        {&window, "CGUIControl", false, false},
        {&window, "CGUIDrawable", false, true},
        {&window, "CGUIHierarchyObject", false, true},
        {&window, "cguiwnd", false, false},
        {&window, nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->IsClass(c.name), c.isClass) << (c.name ? c.name : "null");
        EXPECT_EQ(c.object->IsKindOf(c.name), c.isKind) << (c.name ? c.name : "null");
    }
    tvk::CString name;
    control.GetClassName(name);
    EXPECT_STREQ(name.CStr(), "CGUIControl");
    window.GetClassName(name);
    EXPECT_STREQ(name.CStr(), "CGUIWnd");
}

TEST(Hierarchy, RemovingChildrenKeepsTheActiveChild)
{
    struct Case {
        int active;
        int removed;
        int expected;
    };
    // The active child's index follows it; it goes to -1 with the child.
    const Case cases[] = {{2, 0, 1}, {1, 0, 0}, {1, 1, -1}, {0, 2, 0}, {0, 0, -1}, {-1, 1, -1}};
    for (const Case& c : cases) {
        STree tree;
        if (c.active >= 0) tree.top->SetActiveChild(tree.children[c.active], false);
        CGUIHierarchyObject* removed = tree.top->RemoveChild(tree.children[c.removed]);
        EXPECT_EQ(tree.top->GetActiveChild(), c.expected) << c.active << " " << c.removed;
        if (c.expected >= 0) {
            EXPECT_EQ(tree.top->GetChild(c.expected), tree.children[c.active]);
        }
        delete removed;
    }
    STree tree;
    tree.top->SetActiveChild(tree.children[1], false);
    tree.top->DeleteChildren();
    EXPECT_EQ(tree.top->GetActiveChild(), -1);
    EXPECT_EQ(tree.top->GetChildCount(), 0);
}

TEST(Hierarchy, HiddenOnAddAndCloning)
{
    STree tree;
    auto* hidden = new CTestControl(tree.top.get());
    tree.top->AddChildHidden(true, hidden);
    EXPECT_TRUE(hidden->IsHidden());
    EXPECT_TRUE(hidden->IsHiddenOnAdd());
    EXPECT_TRUE(hidden->IsInitialised());

    // A clone copies the subtree's controls, not the original's children.
    auto* inner = new CTestControl(tree.children[0]);
    inner->SetName("Inner");
    tree.children[0]->AddChild(inner, false);
    std::unique_ptr<CGUIControl> clone(tree.children[0]->Clone());
    ASSERT_EQ(clone->GetChildCount(), 1);
    EXPECT_NE(clone->GetChild(0), inner);
    EXPECT_STREQ(clone->GetChild(0)->GetName().CStr(), "Inner");
    EXPECT_EQ(clone->GetChild(0)->GetParent(), clone.get());
    EXPECT_EQ(clone->GetWidth(), 50);
    EXPECT_EQ(clone->GetMinWidth(), 1) << "controls may shrink to 1 x 1";
    EXPECT_EQ(clone->GetMaxWidth(), 4096);

    // A copied top-level window is its own parent and does not take over
    // the source's focus control, which it does not own.
    tree.children[1]->SetFocus(true);
    CGUIWnd copy(*tree.top);
    EXPECT_TRUE(copy.IsTopLevel());
    EXPECT_EQ(copy.GetTopLevel(), &copy);
    EXPECT_EQ(copy.GetFocusChild(), nullptr);
    EXPECT_EQ(copy.GetChildCount(), tree.top->GetChildCount());
}

TEST(Hierarchy, DeletedObjectsLeaveNoPointersBehind)
{
    STree tree;
    tree.children[1]->SetFocus(true);
    tree.top->SetDraggedControl(tree.children[2], true);
    delete tree.top->RemoveChild(tree.children[1]);
    delete tree.top->RemoveChild(tree.children[2]);
    EXPECT_EQ(tree.top->GetFocusChild(), nullptr);
    EXPECT_EQ(tree.top->GetDraggedControl(), nullptr);
    // Input now reaches the window itself.
    EXPECT_EQ(tree.top->DispatchInput(geLeftDown, STree::CentreX(0), STree::CentreY(), 0), 0);
    EXPECT_EQ(tree.top->DispatchInput(geDrop, 300, 200, 0), 1);

    tree.top->SetFocus(true);
    tree.top.reset();
    EXPECT_EQ(tree.manager.GetFocusWindow(), nullptr);
}
