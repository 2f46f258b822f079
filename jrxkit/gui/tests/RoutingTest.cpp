#include <gtest/gtest.h>

#include "jrxkit/gui/tests/GUITestTree.h"

using namespace guitest;

namespace {

int Press(STree& tree, int child, int kind = geLeftDown)
{
    return tree.top->DispatchInput(kind, STree::CentreX(child), STree::CentreY(), 0);
}

}  // namespace

TEST(Routing, PressOnAnotherChildMovesTheActivation)
{
    STree tree;
    EXPECT_EQ(Press(tree, 0), 0);
    EXPECT_EQ(tree.top->GetActiveChild(), 0);
    tree.top->log.notes.clear();
    EXPECT_EQ(Press(tree, 1), 0);
    ASSERT_GE(tree.top->log.notes.size(), 2u);
    EXPECT_EQ(tree.top->log.notes[0].code, gnDeactivated);
    EXPECT_EQ(tree.top->log.notes[0].sender, tree.children[0]);
    EXPECT_EQ(tree.top->log.notes[1].code, gnActivated);
    EXPECT_EQ(tree.top->log.notes[1].sender, tree.children[1]);
    EXPECT_EQ(tree.top->GetActiveChild(), 1);
    // The pressed child reports its own press, allowed by its click test.
    EXPECT_EQ(tree.top->log.CodesFrom(tree.children[1]),
              (std::vector<int>{gnActivated, gnLeftPressAlways, gnLeftPress}));
}

TEST(Routing, PressConsumedBelowStillSendsTheAlwaysCodes)
{
    STree tree;
    Press(tree, 0);
    // The top-level window is its own parent: it hears its own codes.
    EXPECT_EQ(tree.top->log.CodesFrom(tree.top.get()), (std::vector<int>{gnLeftPressAlways}));
    tree.top->log.notes.clear();
    Press(tree, 0);  // within the double-click time
    EXPECT_EQ(tree.top->log.CodesFrom(tree.top.get()), (std::vector<int>{gnLeftDoubleAlways}));
    EXPECT_EQ(tree.top->log.CodesFrom(tree.children[0]), (std::vector<int>{gnLeftDoubleAlways, gnLeftDouble}));

    // A press on the window's own area sends the conditional codes too and
    // drops the active child.
    STree empty;
    empty.top->SetActiveChild(empty.children[0], false);
    EXPECT_EQ(empty.top->DispatchInput(geLeftDown, 390, 290, 0), 1);
    EXPECT_EQ(empty.top->log.CodesFrom(empty.top.get()), (std::vector<int>{gnLeftPressAlways, gnLeftPress}));
    EXPECT_EQ(empty.top->log.CodesFrom(empty.children[0]), (std::vector<int>{gnDeactivated}));
    EXPECT_EQ(empty.top->GetActiveChild(), -1);
}

TEST(Routing, ReleasesAndOtherButtons)
{
    struct Case {
        int kind;
        std::vector<int> fromChild;
        std::vector<int> fromTop;
    };
    const Case cases[] = {
        {geLeftUp, {gnLeftRelease, gnLeftReleaseAlways}, {gnLeftReleaseAlways}},
        {geRightUp, {gnRightRelease, gnRightReleaseAlways}, {gnRightReleaseAlways}},
        {geMiddleUp, {gnMiddleRelease, gnMiddleReleaseAlways}, {gnMiddleReleaseAlways}},
        {geRightDown, {gnRightPressAlways, gnRightPress}, {gnRightPressAlways}},
        {geMiddleDown, {gnMiddlePressAlways, gnMiddlePress}, {gnMiddlePressAlways}},
    };
    for (const Case& c : cases) {
        STree tree;
        EXPECT_EQ(Press(tree, 2, c.kind), 0) << c.kind;
        EXPECT_EQ(tree.top->log.CodesFrom(tree.children[2]), c.fromChild) << c.kind;
        EXPECT_EQ(tree.top->log.CodesFrom(tree.top.get()), c.fromTop) << c.kind;
        EXPECT_EQ(tree.top->GetActiveChild(), -1) << c.kind;  // only a left press activates
    }
}

TEST(Routing, FocusChildTakesEveryEvent)
{
    STree tree;
    tree.children[2]->SetFocus(true);
    EXPECT_EQ(tree.top->GetFocusChild(), tree.children[2]);
    // A key reaches the focus child although it is not active.
    EXPECT_EQ(tree.top->DispatchInput(geKeyDown, 65, 1, 0), 1);
    EXPECT_EQ(tree.children[2]->log.calls, (std::vector<std::string>{"key 65 1"}));
    // A press elsewhere reaches it as a press outside and counts as consumed;
    // the window itself and the other children see nothing.
    EXPECT_EQ(Press(tree, 0), 0);
    EXPECT_EQ(tree.children[2]->log.calls.back(), "leave");
    EXPECT_TRUE(tree.top->log.notes.empty());
    EXPECT_EQ(tree.top->GetActiveChild(), -1);
    // A press on it goes to it directly, answered as it answers.
    EXPECT_EQ(Press(tree, 2), 1);
    EXPECT_EQ(tree.top->log.CodesFrom(tree.children[2]), (std::vector<int>{gnLeftPressAlways, gnLeftPress}));
    tree.children[2]->SetFocus(false);
    EXPECT_EQ(tree.top->GetFocusChild(), nullptr);

    // A top-level window's focus goes to the manager.
    tree.top->SetFocus(true);
    EXPECT_EQ(tree.manager.GetFocusWindow(), tree.top.get());
    tree.top->SetFocus(false);
    EXPECT_EQ(tree.manager.GetFocusWindow(), nullptr);
}

TEST(Routing, HiddenOrDisabledObjectsConsumeNothing)
{
    struct Case {
        bool hideTop, disableTop, hideChild, disableChild;
    };
    const Case cases[] = {{true, false, false, false},
                          {false, true, false, false},
                          {false, false, true, false},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        STree tree;
        if (c.hideTop) tree.top->Hide();
        if (c.disableTop) tree.top->Disable(false);
        if (c.hideChild) tree.children[1]->Hide();
        if (c.disableChild) tree.children[1]->Disable(false);
        if (c.hideTop || c.disableTop) {
            EXPECT_EQ(Press(tree, 1), 1);
            EXPECT_TRUE(tree.top->log.notes.empty());
        } else {
            // The child is skipped; the press lands on the window itself.
            EXPECT_EQ(Press(tree, 1), 1);
            EXPECT_TRUE(tree.top->log.CodesFrom(tree.children[1]).empty());
            EXPECT_EQ(tree.children[1]->ProcessInput(geLeftDown, STree::CentreX(1), STree::CentreY(), 0), 1);
        }
    }
}

TEST(Routing, KeyWithFoldedCharacterReachesOnCharFirst)
{
    struct Case {
        int charAnswer;
        int flags;
        std::vector<std::string> calls;
        int answer;
    };
    const Case cases[] = {
        {1, 0, {"char 97 1", "key 65 1"}, 1},
        {0, 0, {"char 97 1"}, 0},
        {1, 1, {"char 97 3", "key 65 1"}, 1},  // flag bit 0 travels as bit 1
    };
    for (const Case& c : cases) {
        STree tree;
        tree.top->SetActiveChild(tree.children[0], false);
        tree.children[0]->charAnswer = c.charAnswer;
        EXPECT_EQ(tree.top->DispatchInput(geKeyDown, 'a' << 16 | 'A', 1, c.flags), c.answer);
        EXPECT_EQ(tree.children[0]->log.calls, c.calls);
        // Inactive children hear no keys.
        EXPECT_TRUE(tree.children[1]->log.calls.empty());
    }
    // A character above 0x7FFF makes the packed key negative as an int; it
    // is still a character.
    STree tree;
    tree.top->SetActiveChild(tree.children[0], false);
    tree.top->DispatchInput(geKeyDown, int(uint32_t(0x8001) << 16 | 'A'), 1, 0);
    EXPECT_EQ(tree.children[0]->log.calls, (std::vector<std::string>{"char 32769 1", "key 65 1"}));
}

TEST(Routing, DropsNotifyTheParentOfTheTarget)
{
    STree tree;
    auto* inner = new CTestControl(tree.children[1]);
    tree.children[1]->AddChild(inner, false);
    inner->SetRect(0, 0, 50, 30);
    // The first child is dragged: it moves into the top-level window.
    tree.top->SetDraggedControl(tree.children[0], true);
    EXPECT_EQ(tree.top->GetDraggedControl(), tree.children[0]);
    EXPECT_EQ(tree.top->GetChild(2), tree.children[0]);

    EXPECT_EQ(tree.top->DispatchInput(geDrop, STree::CentreX(1), STree::CentreY(), 0), 1);
    // The innermost target tells its parent; the top-level window sends no 25.
    EXPECT_EQ(tree.children[1]->log.CodesFrom(inner), (std::vector<int>{gnDropped}));
    EXPECT_EQ(tree.top->log.CodesFrom(tree.children[1]), (std::vector<int>{gnDropped}));
    EXPECT_TRUE(tree.top->log.CodesFrom(tree.top.get()).empty());
    EXPECT_EQ(tree.top->log.calls, (std::vector<std::string>{"drop"}));

    // A drop the target consumed is not offered to the ancestors' OnDrop.
    inner->dropAnswer = 0;
    tree.top->log.calls.clear();
    EXPECT_EQ(tree.top->DispatchInput(geDrop, STree::CentreX(1), STree::CentreY(), 0), 0);
    EXPECT_TRUE(tree.top->log.calls.empty());

    // Ending the drag puts the control back in its place.
    tree.top->SetDraggedControl(nullptr, true);
    EXPECT_EQ(tree.top->GetDraggedControl(), nullptr);
    EXPECT_EQ(tree.top->GetChild(0), tree.children[0]);
    EXPECT_EQ(tree.children[0]->GetPosX(), 10);
    EXPECT_EQ(tree.children[0]->GetAbsoluteX(), 110);
    // Without a drag nothing is dropped.
    EXPECT_EQ(tree.top->DispatchInput(geDrop, STree::CentreX(1), STree::CentreY(), 0), 1);
}

TEST(Routing, DragHandOverKeepsTheScreenPlace)
{
    STree tree;
    auto* inner = new CTestControl(tree.children[1]);
    tree.children[1]->AddChild(inner, false);
    inner->SetRect(5, 7, 20, 20);
    tree.top->SetDraggedControl(inner, false);
    EXPECT_EQ(inner->GetParent(), tree.top.get());
    EXPECT_EQ(inner->GetAbsoluteX(), 100 + 70 + 5);
    EXPECT_EQ(inner->GetAbsoluteY(), 100 + 10 + 7);
    EXPECT_EQ(inner->GetLogicalParent(), tree.children[1]);
    EXPECT_EQ(tree.children[1]->GetChildCount(), 0);

    // Dropped without returning: out of every list, without a parent.
    tree.MoveCursorTo(200, 150);
    EXPECT_EQ(tree.top->DropDraggedControl(false), inner);
    EXPECT_EQ(inner->GetParent(), nullptr);
    EXPECT_EQ(tree.top->GetChildCount(), 3);
    EXPECT_EQ(tree.top->GetDraggedControl(), nullptr);
    delete inner;
}

TEST(Routing, ShowVetoAndManagerCalls)
{
    STree tree;
    tree.top->Hide();
    tree.top->keepsHidden = true;
    tree.top->Show();
    EXPECT_TRUE(tree.top->IsHidden());
    tree.top->keepsHidden = false;
    tree.top->Show();
    EXPECT_FALSE(tree.top->IsHidden());

    // A registered top-level window tells the manager: hidden, the one below
    // becomes active; shown, it is activated again. Children do not tell.
    auto* lower = new CTestWnd(&tree.desktop);
    auto* upper = new CTestWnd(&tree.desktop);
    tree.manager.RegisterWindow(lower);
    tree.manager.RegisterWindow(upper);
    EXPECT_EQ(tree.manager.GetActiveWindow(), upper);
    upper->Hide();
    EXPECT_EQ(tree.manager.GetActiveWindow(), lower);
    upper->Show();
    EXPECT_EQ(tree.manager.GetActiveWindow(), upper);
    EXPECT_EQ(tree.manager.GetWindow(0), upper);
    auto* child = new CTestControl(upper);
    upper->AddChild(child, true);
    child->Hide();
    EXPECT_EQ(tree.manager.GetActiveWindow(), upper);
}

TEST(Routing, DeactivationKillsPendingDoubleClickTimers)
{
    for (const bool kill : {true, false}) {
        STree tree;
        tree.children[0]->SetKillTimersOnDeactivate(kill);
        Press(tree, 0);
        const int timer = tree.children[0]->GetLeftClickTimer();
        ASSERT_TRUE(tree.manager.HasTimer(timer));
        tree.children[0]->Deactivate(false);
        EXPECT_EQ(tree.manager.HasTimer(timer), !kill);
        tree.top->log.notes.clear();
        Press(tree, 0);
        const int expected = kill ? gnLeftPressAlways : gnLeftDoubleAlways;
        EXPECT_EQ(tree.top->log.CodesFrom(tree.children[0]).at(1), expected) << kill;
    }
}

TEST(Routing, PressOnDroppedDownPartKeepsTheOldChildActive)
{
    STree tree;
    // Child 0 opens a part below itself that overlaps child 1 (a drop-down).
    auto* list = new CTestControl(tree.children[0]);
    tree.children[0]->AddChild(list, false);
    list->SetRect(60, 0, 50, 30);
    list->ChangeOverflowCount(true);
    Press(tree, 0);
    EXPECT_EQ(tree.top->GetActiveChild(), 0);
    Press(tree, 1);
    EXPECT_EQ(tree.top->GetActiveChild(), 0);
    EXPECT_FALSE(tree.children[1]->IsActive());
    // Without the overflow the press moves the activation.
    list->ChangeOverflowCount(false);
    Press(tree, 1);
    EXPECT_EQ(tree.top->GetActiveChild(), 1);
}

TEST(Routing, WheelAndMovesReachEveryChildUnderTheCursor)
{
    STree tree;
    tree.MoveCursorTo(STree::CentreX(2), STree::CentreY());
    // Nobody consumes: the top-level window is inactive, so 1.
    EXPECT_EQ(tree.top->DispatchInput(geWheel, 120, 0, 0), 1);
    EXPECT_EQ(tree.top->DispatchInput(geMouseMove, 3, 4, 0), 1);
}

TEST(Routing, WhichReleaseEndsADrag)
{
    struct Case {
        bool movable, dragEnabled;
        int button;
        bool endsOnLeft, endsOnRight;
    };
    const Case cases[] = {
        {true, false, 1, true, false},  // a moved control ends on the left release
        {false, true, 0, true, false},
        {false, true, 1, false, true},  // dragged with the right button: only the right release
        {false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        STree tree;
        EXPECT_FALSE(tree.children[1]->IsDropRelease(geLeftUp));  // no drag yet
        tree.children[0]->SetMovable(c.movable);
        tree.children[0]->SetDragEnabled(c.dragEnabled);
        tree.children[0]->SetDragButton(c.button);
        tree.top->SetDraggedControl(tree.children[0], true);
        EXPECT_EQ(tree.children[1]->IsDropRelease(geLeftUp), c.endsOnLeft);
        EXPECT_EQ(tree.children[1]->IsDropRelease(geRightUp), c.endsOnRight);
    }
}
