// Command targets: routing order, disabled subtrees, presses and drags,
// several parents, linking and destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/objects/CmdTarget.h"
#include "VyxLib/objects/GuiInput.h"
#include "VyxLib/tests/bindings/GuiKeyState.h"

namespace {

// A node that writes its name into a shared log when its handlers run and
// answers `answer` to button presses and keys.
struct SCmdTargetNode : CCmdTarget {
    // The node keeps a reference to the log, so the string has to outlive the node.
    SCmdTargetNode(std::string name, std::string& log) : name(std::move(name)), log(log) {}
    int OnLButtonDown(int, int) override { return Note("", answer); }
    // A release is answered 0 whatever `answer` holds, so this handler does not stop its routing.
    int OnLButtonUp(int, int) override { return Note("", 0); }
    int OnKeyDown(int, uint16_t, uint8_t, bool, bool, bool) override
    {
        // The parent has to be read while the event is being routed: GetParent(-1) names the
        // parent the event came through only during that time.
        seenParent = GetParent(-1);
        return Note("", answer);
    }
    void OnUpdate(bool) override { Note("", 0); }
    void OnPressStart() override { Note("+", 0); }
    void OnPressEnd() override { Note("-", 0); }
    void OnDrag(int x, int y) override { Note("drag" + std::to_string(x) + "," + std::to_string(y), 0); }

    int Note(const std::string& what, int result)
    {
        // Presses, releases, keys and updates all log the bare name, so tests that send several
        // kinds of event clear the log in between.
        log += what + name + " ";
        return result;
    }

    std::string name;
    std::string& log;
    int answer = 0;
    CCmdTarget* seenParent = nullptr;
};

// root with the children a and b, linked in that order.
struct STree {
    STree()
    {
        root.AddChild(&a, false, false);
        root.AddChild(&b, false, false);
    }
    // Members are destroyed in reverse order, so declaring the log first keeps it alive longer
    // than the nodes that refer to it.
    std::string log;
    SCmdTargetNode root{"root", log}, a{"a", log}, b{"b", log};
};

}  // namespace

TEST(CmdTarget, RoutingOrderAndTheFirstHandlerStopsIt)
{
    struct SCase {
        bool rootAfterChildren;
        const char* handler;  // the node answering 1, or null
        const char* log;      // the handlers' own runs
        int answer;
    };
    const SCase cases[] = {
        {true, nullptr, "a b root ", 0},  {true, "a", "a ", 1},        {true, "b", "a b ", 1},
        {false, nullptr, "root a b ", 0}, {false, "root", "root ", 1}, {false, "a", "root a ", 1},
    };
    for (const SCase& c : cases) {
        STree tree;
        // A row with a null handler leaves each answer at 0, so the event visits the whole tree.
        for (SCmdTargetNode* node : {&tree.root, &tree.a, &tree.b})
            if (c.handler && node->name == c.handler) node->answer = 1;
        // This moves only the root's own handler, before or after its children. The children keep
        // their link order, a then b, in both settings.
        tree.root.SetHandleAfterChildren(c.rootAfterChildren);
        EXPECT_EQ(tree.root.RouteKeyDown('K', 1, 0, false, false, false), c.answer);
        EXPECT_EQ(tree.log, c.log) << "after children " << c.rootAfterChildren << ", handler " << c.handler;
    }
}

TEST(CmdTarget, ADisabledNodeHidesItsSubtreeFromEveryEvent)
{
    STree tree;
    // Declared after the tree, so it is destroyed first, while its parent and the log it refers to
    // still exist.
    SCmdTargetNode below{"below", tree.log};
    tree.a.AddChild(&below, false, false);
    // Had the event reached this node, its 1 would have stopped the routing and become the result.
    // The 0 below shows that it was not asked.
    below.answer = 1;
    tree.a.SetEnabled(false);
    EXPECT_EQ(tree.root.RouteKeyDown('K', 1, 0, false, false, false), 0);
    EXPECT_EQ(tree.log, "b root ");
    tree.log.clear();
    tree.root.RouteUpdate(false);
    EXPECT_EQ(tree.log, "b root ");
    EXPECT_FALSE(tree.a.IsBusy());
    // Disabling the root silences b as well, although b itself is still enabled.
    tree.root.SetEnabled(false);
    tree.log.clear();
    tree.root.RouteUpdate(false);
    EXPECT_EQ(tree.log, "");
}

TEST(CmdTarget, AMoveOfFiveUnitsFromThePressStartsADragUntilTheRelease)
{
    std::string log;
    SCmdTargetNode node{"n", log};
    node.RouteLButtonDown(10, 10);
    // OnPressStart runs before the button handler, and on release OnPressEnd likewise comes first.
    EXPECT_EQ(log, "+n n ");
    EXPECT_TRUE(node.IsPressed());
    log.clear();
    // The distance is measured from the press at 10,10: 3 across and 3 down give the root of 18.
    node.RouteMouseMove(13, 13);  // 4.24 units
    EXPECT_FALSE(node.IsDragging());
    EXPECT_EQ(log, "");
    // 3 across and 4 down give exactly 5, so the limit itself counts. The move that starts the
    // drag is already reported, with the cursor's position and not its offset.
    node.RouteMouseMove(13, 14);  // 5 units
    node.RouteMouseMove(11, 11);  // nearer again: the drag goes on
    EXPECT_TRUE(node.IsDragging());
    EXPECT_EQ(log, "drag13,14n drag11,11n ");
    log.clear();
    node.RouteLButtonUp(11, 11);
    // Far beyond the limit, but no button is held any more, so the log gains nothing.
    node.RouteMouseMove(40, 40);
    EXPECT_FALSE(node.IsPressed());
    EXPECT_FALSE(node.IsDragging());
    EXPECT_EQ(log, "-n n ");
}

TEST(CmdTarget, AReleaseEndsThePressOfEveryNodeItVisits)
{
    STree tree;
    tree.a.answer = 1;
    tree.root.RouteLButtonDown(5, 5);
    EXPECT_EQ(tree.log, "+a a ") << "the press stops at a";
    EXPECT_FALSE(tree.b.IsPressed());
    tree.log.clear();
    EXPECT_EQ(tree.root.RouteLButtonUp(5, 5), 0);
    // b and the root were not pressed, yet their OnPressEnd runs too. An override therefore has to
    // cope with an end that had no start.
    EXPECT_EQ(tree.log, "-a a -b b -root root ");
    EXPECT_FALSE(tree.a.IsPressed());
}

TEST(CmdTarget, ANodeBelowTwoParentsKnowsWhichOneAnEventCameThrough)
{
    std::string log;
    SCmdTargetNode first{"first", log}, second{"second", log}, shared{"shared", log};
    first.AddChild(&shared, false, false);
    // The last argument allows a further parent. With false, a child that already has a parent
    // keeps just that one.
    second.AddChild(&shared, false, true);
    EXPECT_TRUE(shared.HasSeveralParents());
    EXPECT_EQ(shared.GetParentCount(), 2);
    second.RouteKeyDown('K', 1, 0, false, false, false);
    EXPECT_EQ(shared.seenParent, &second);
    first.RouteKeyDown('K', 1, 0, false, false, false);
    EXPECT_EQ(shared.seenParent, &first);
    EXPECT_EQ(shared.GetParent(-1), &first) << "outside routing: the first parent";
    EXPECT_EQ(shared.GetParent(1), &second);
    EXPECT_EQ(shared.GetParent(2), nullptr);
    // The list stays a list when it shrinks.
    first.RemoveChild(&shared);
    second.RemoveChild(&shared);
    // Both parents are gone and the answer is still true, so it tells how the parents are stored,
    // not how many there are. GetParentCount gives the number.
    EXPECT_TRUE(shared.HasSeveralParents());
    EXPECT_EQ(shared.GetParent(-1), nullptr);
}

TEST(CmdTarget, AddChildKeepsAnExistingParentAndLinkChildMovesTheChild)
{
    std::string log;
    SCmdTargetNode oldParent{"old", log}, newParent{"new", log}, child{"child", log}, other{"other", log};
    oldParent.AddChild(&child, false, false);
    // Nothing happens here, as the child already has a parent and a second one is not allowed.
    newParent.AddChild(&child, false, false);
    EXPECT_EQ(newParent.GetChildCount(), 0);
    EXPECT_EQ(child.GetParent(-1), &oldParent);

    // With another child already in place, linking at the front can be told from linking at the
    // end.
    newParent.AddChild(&other, false, false);
    newParent.LinkChild(&child, true, false);
    EXPECT_EQ(oldParent.GetChildCount(), 0);
    EXPECT_EQ(newParent.GetChild(0), &child) << "linked at the front";
    EXPECT_EQ(newParent.GetChild(1), &other);
    EXPECT_EQ(child.GetParent(-1), &newParent);
    EXPECT_EQ(child.GetParentCount(), 1);
}

TEST(CmdTarget, DestroyingANodeUnlinksItFromEveryParentAndChild)
{
    std::string log;
    SCmdTargetNode parents[3] = {{"p0", log}, {"p1", log}, {"p2", log}};
    SCmdTargetNode child{"child", log};
    auto node = std::make_unique<SCmdTargetNode>("node", log);
    for (SCmdTargetNode& parent : parents) parent.AddChild(node.get(), false, true);
    node->AddChild(&child, false, false);
    // The parents and the child outlive the node, so its destructor has to clear the links on both
    // sides.
    node.reset();
    for (SCmdTargetNode& parent : parents) EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(child.GetParent(-1), nullptr);
    // Routing walks the child list, so a link left behind would lead to the destroyed node here.
    EXPECT_EQ(parents[0].RouteKeyDown('K', 1, 0, false, false, false), 0);
}

TEST(CmdTarget, APlainNodeIsItsClassButNoKindOfAnything)
{
    CCmdTarget node;
    EXPECT_TRUE(node.IsA("CCmdTarget"));
    EXPECT_FALSE(node.IsA("CBindingGroup"));
    EXPECT_FALSE(node.IsA(nullptr));
    // IsA accepts the node's own class name, but IsKindOf refuses even that on a plain node, so
    // the two cannot be swapped.
    EXPECT_FALSE(node.IsKindOf("CCmdTarget"));
    tvk::CString name;
    EXPECT_STREQ(node.GetClassNameInto(name).CStr(), "CCmdTarget");
}

TEST(CmdTarget, TheCursorPositionIsTheMainWindowManagers)
{
    // This has to come before CGuiKeyState is created, since from then on there is a cursor to
    // read.
    EXPECT_EQ(GetCursorX(), 0) << "no application";
    CGuiKeyState keys;
    // The move is relative. The cursor starts at 0,0, so the offsets are also the resulting
    // position.
    keys.MoveCursorBy(30, 40);
    EXPECT_EQ(GetCursorX(), 30);
    EXPECT_EQ(GetCursorY(), 40);
}
