// The mouse-over update: which drawables enter and leave as the cursor moves,
// the codes their parents get, and handlers that change the tree while the
// update runs.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "jrxkit/gui/tests/GUITestTree.h"

namespace {

using guitest::CTestControl;
using guitest::CTestWnd;
using guitest::STree;

// A note as (code, sender), the form the expectations are written in.
using SCodeFrom = std::pair<int, const CGUICmdTarget*>;

std::vector<SCodeFrom> TakeNotes(guitest::SLog& log)
{
    std::vector<SCodeFrom> notes;
    for (const guitest::SNote& note : log.notes)
        if (note.code == gnMouseEntered || note.code == gnMouseLeft) notes.emplace_back(note.code, note.sender);
    log.notes.clear();
    return notes;
}

// A test window that runs `onNote` after recording each notification.
class CReactingWnd : public CTestWnd {
public:
    using CTestWnd::CTestWnd;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override
    {
        CTestWnd::OnNotify(name, code, sender);
        if (onNote) onNote(code);
        return false;
    }
    std::function<void(int)> onNote;
};

}  // namespace

// The test tree plus a grandchild, 20 x 20 at (10, 5) inside the third
// child (absolute 240..260 x 115..135).
TEST(MouseOver, EnterAndLeaveAlongAPath)
{
    STree tree;
    auto* grandchild = new CTestControl(tree.top.get());
    tree.children[2]->AddChild(grandchild, true);
    grandchild->SetRect(10, 5, 20, 20);
    CTestWnd& top = *tree.top;
    CTestControl& middle = *tree.children[2];
    struct SStep {
        int x, y;
        std::vector<SCodeFrom> atTop, atMiddle;
        bool over[5];  // top, the three children, the grandchild
    };
    const CGUICmdTarget* c0 = tree.children[0];
    const CGUICmdTarget* c1 = tree.children[1];
    const CGUICmdTarget* c2 = tree.children[2];
    const SStep steps[] = {
        {STree::CentreX(0), STree::CentreY(), {{gnMouseEntered, c0}}, {}, {true, true, false, false, false}},
        {STree::CentreX(1),
         STree::CentreY(),
         {{gnMouseLeft, c0}, {gnMouseEntered, c1}},
         {},
         {true, false, true, false, false}},
        {250,
         125,
         {{gnMouseLeft, c1}, {gnMouseEntered, c2}},
         {{gnMouseEntered, grandchild}},
         {true, false, false, true, true}},
        {235, 125, {}, {{gnMouseLeft, grandchild}}, {true, false, false, true, false}},
        // Straight from the grandchild to outside the window: the leave
        // update runs from the top down.
        {250, 125, {}, {{gnMouseEntered, grandchild}}, {true, false, false, true, true}},
        {50, 50, {{gnMouseLeft, c2}}, {{gnMouseLeft, grandchild}}, {false, false, false, false, false}},
    };
    const CGUIDrawable* drawables[5] = {&top, tree.children[0], tree.children[1], tree.children[2], grandchild};
    for (const SStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        tree.MoveCursorTo(step.x, step.y);
        top.UpdateMouseOver();
        EXPECT_EQ(TakeNotes(top.log), step.atTop);
        EXPECT_EQ(TakeNotes(middle.log), step.atMiddle);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(drawables[i]->IsMouseOverSet(), step.over[i]) << "drawable " << i;
    }
}

TEST(MouseOver, HiddenAndDisabledControlsDoNotEnter)
{
    struct SCase {
        const char* name;
        std::function<void(CTestControl&)> setUp;
        bool enters;
    };
    const SCase cases[] = {
        {"shown", [](CTestControl&) {}, true},
        {"hidden", [](CTestControl& c) { c.Hide(); }, false},
        {"disabled", [](CTestControl& c) { c.Disable(false); }, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        STree tree;
        c.setUp(*tree.children[1]);
        tree.MoveCursorTo(STree::CentreX(1), STree::CentreY());
        tree.top->UpdateMouseOver();
        EXPECT_TRUE(tree.top->IsMouseOverSet());
        EXPECT_EQ(tree.children[1]->IsMouseOverSet(), c.enters);
        const std::vector<SCodeFrom> expected =
            c.enters ? std::vector<SCodeFrom>{{gnMouseEntered, tree.children[1]}} : std::vector<SCodeFrom>{};
        EXPECT_EQ(TakeNotes(tree.top->log), expected);
    }
}

// Two controls on the same place. When the first enters, the window's
// handler changes what is under the cursor: the second control sees the
// tree as the handler left it.
TEST(MouseOver, HandlersThatChangeTheTreeDuringTheUpdate)
{
    struct SCase {
        const char* name;
        std::function<void(CReactingWnd&, CTestControl&)> react;
        bool secondEnters;
    };
    const SCase cases[] = {
        {"nothing changes", [](CReactingWnd&, CTestControl&) {}, true},
        // The window's own hit area shrinks away from the cursor: a child is
        // over only while its parent is.
        {"the window stops being hit", [](CReactingWnd& w, CTestControl&) { w.SetSelectionAreaWidth(0); }, false},
        {"the window moves away", [](CReactingWnd& w, CTestControl&) { w.SetPos(400, 300); }, false},
        {"the second control is hidden", [](CReactingWnd&, CTestControl& second) { second.Hide(); }, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
        CReactingWnd top(&desktop);
        top.SetRect(100, 100, 300, 200);
        CTestControl* controls[2] = {};
        for (CTestControl*& control : controls) {
            control = new CTestControl(&top);
            top.AddChild(control, true);
            control->SetRect(10, 10, 50, 30);
        }
        top.PostLoad();
        bool reacted = false;
        top.onNote = [&](int code) {
            if (code != gnMouseEntered || reacted) return;
            reacted = true;
            c.react(top, *controls[1]);
        };
        CGUIWndManager& manager = *desktop.GetGUI();
        manager.OnEvent(geMouseMove, 130 - manager.GetCursorX(), 120 - manager.GetCursorY(), 0, 0, 1);
        top.UpdateMouseOver();
        EXPECT_TRUE(controls[0]->IsMouseOverSet());
        EXPECT_EQ(controls[1]->IsMouseOverSet(), c.secondEnters);
    }
}
