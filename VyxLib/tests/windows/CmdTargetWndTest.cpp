// Command-target windows over a running application: what reaches the
// routing tree and what the window's click handlers still see, and the edge
// scroll of a scrollable window, also while a modal dialog runs.
#include "VyxLib/windows/ScrollableWnd.h"

#include <string>
#include <vector>

#include "VyxLib/objects/CmdTarget.h"
#include "jrxkit/gui/tests/controls/DialogFixture.h"

namespace {

// Records every event the tree routes to it; answers 1 for the presses
// of the left button when told to.
class CRecordingTarget : public CCmdTarget {
public:
    // The answer is read from takeLeftPress at each press, so a test can switch it after the
    // target has joined the tree. The releases and the right button answer 0, meaning not taken.
    int OnLButtonDown(int x, int y) override { return Note("LDown", x, y, takeLeftPress); }
    int OnLButtonUp(int x, int y) override { return Note("LUp", x, y, 0); }
    int OnRButtonDown(int x, int y) override { return Note("RDown", x, y, 0); }
    int OnRButtonUp(int x, int y) override { return Note("RUp", x, y, 0); }
    // The wheel has one number only, so the second one is a fixed 0: a turn of 2 is recorded as
    // "Wheel 2 0". Like the keys it answers 1.
    int OnMouseWheel(int delta) override { return Note("Wheel", delta, 0, 1); }
    int OnKeyDown(int key, uint16_t, uint8_t, bool shift, bool, bool) override
    {
        return Note(shift ? "ShiftKey" : "Key", key, 0, 1);
    }
    void OnUpdate(bool skip) override { calls.push_back(skip ? "Update inactive" : "Update"); }

    int Note(const char* what, int a, int b, int answer)
    {
        calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
        return answer;
    }
    std::vector<std::string> calls;
    int takeLeftPress = 0;
};

// Records the window's click notifications and its edge scrolls.
class CRecordingWnd : public CScrollableWnd {
public:
    using CScrollableWnd::CScrollableWnd;
    bool OnNotify(const tvk::CString&, int code, CGUICmdTarget*) override
    {
        // Other notification codes are dropped here, so a test can compare the whole list. The
        // answer is false for every code, recorded or not.
        if (code == gnLeftPress || code == gnLeftRelease) clicks.push_back(code);
        return false;
    }
    // These overrides only write down the direction; no view is moved. The order of the entries is
    // the order of the calls, which the tests compare exactly.
    void StartEdgeScroll(int direction) override { scrolls.push_back("start " + std::to_string(direction)); }
    void StopEdgeScroll(int direction) override { scrolls.push_back("stop " + std::to_string(direction)); }
    bool IsEdgeScrollSuppressed() override { return suppressed; }

    std::vector<int> clicks;
    std::vector<std::string> scrolls;
    bool suppressed = false;
};

using Calls = std::vector<std::string>;

class CmdTargetWndTest : public guitest::DialogFixture {
protected:
    CmdTargetWndTest()
    {
        window = new CRecordingWnd(&desktop);
        window->SetName("Screen");
        // The window covers x from 200 to 799 and y from 200 to 599. The tests' cursor positions
        // rely on these numbers: 599 is its last row, and (50, 50) lies outside it.
        window->SetRect(200, 200, 600, 400);
        window->PostLoad();
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    // Kept out of the constructor because the tests without a tree need GetCommandRoot() to stay
    // null. The tree gets a pointer to a member of the fixture, which the destructor has to take
    // out again.
    void WithTree()
    {
        window->CreateCommandRoot();
        window->GetCommandRoot()->AddChild(&target, false, false);
    }
    void Press(int x, int y)
    {
        // The cursor has to be moved first: the button call carries only the button flags, so the
        // position comes from the last move.
        MouseTo(x, y);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
    }
    void Release(int x, int y)
    {
        MouseTo(x, y);
        desktop.OnLButtonUp(0);
    }
    // The frames of the edge scroll, each at a cursor position.
    void FramesAt(int x, int y, int frames = 3)
    {
        MouseTo(x, y);
        // Several frames at one spot show that a running scroll is not started again: a start on
        // each frame would appear three times in the list.
        for (int frame = 0; frame < frames; ++frame) window->UpdateEdgeScroll();
    }
    // Drops the tree before the window (the manager's) goes.
    ~CmdTargetWndTest() override
    {
        // The target is a member and dies right after this body, so the tree must let go of it
        // here. Tests that never called WithTree() have no root, hence the check.
        if (window->GetCommandRoot()) window->GetCommandRoot()->RemoveChild(&target);
    }

    CRecordingTarget target;
    CRecordingWnd* window = nullptr;  // the manager's
};

TEST_F(CmdTargetWndTest, WithoutATreeClicksReachTheHandlers)
{
    Press(300, 300);
    Release(300, 300);
    EXPECT_EQ(window->clicks, (std::vector<int>{gnLeftPress, gnLeftRelease}));
    EXPECT_EQ(window->GetCommandRoot(), nullptr);
}

TEST_F(CmdTargetWndTest, EventsGoToTheTreeAtTheCursor)
{
    WithTree();
    Press(300, 310);
    Release(320, 330);
    EXPECT_EQ(target.calls, (Calls{"LDown 300 310", "LUp 320 330"}));
    EXPECT_EQ(window->clicks, (std::vector<int>{gnLeftPress, gnLeftRelease})) << "the tree took neither";

    target.calls.clear();
    desktop.OnMouseWheel(2, 0);
    Key('Q', u'q');
    gui.UpdateWindows();
    EXPECT_EQ(target.calls, (Calls{"Wheel 2 0", "Key 81 0", "Update"}));
}

TEST_F(CmdTargetWndTest, APressTheTreeTakesSendsNoClick)
{
    WithTree();
    target.takeLeftPress = 1;
    Press(400, 300);
    Release(400, 300);
    EXPECT_EQ(target.calls, (Calls{"LDown 400 300", "LUp 400 300"}));
    // Only the press is swallowed. The target answers 0 to the release, so that click still
    // reaches the handler although its press never did.
    EXPECT_EQ(window->clicks, std::vector<int>{gnLeftRelease}) << "a press a binding took sends no click";
}

TEST_F(CmdTargetWndTest, APressElsewhereReleasedHereForwardsNothing)
{
    WithTree();
    Press(50, 50);  // on the scripter window
    Release(300, 300);
    // rfind with position 0 matches only at the start of the text, so this asks whether a call
    // begins with "LUp". It names a stray release before the count below fails without details.
    for (const std::string& call : target.calls) EXPECT_NE(call.rfind("LUp", 0), 0u) << call;
    EXPECT_EQ(target.calls.size(), 0u);
}

TEST_F(CmdTargetWndTest, EdgeScrollStartsAndStopsOnce)
{
    // The cursor is far to the right of the window, which ends at 799, so the horizontal edges are
    // those of the screen. The height of 400 is well inside the window and starts nothing
    // vertical.
    FramesAt(1023, 400);
    EXPECT_EQ(window->scrolls, Calls{"start 5"}) << "the right edge of the screen, one unit of tolerance";
    FramesAt(1022, 400);
    EXPECT_EQ(window->scrolls, Calls{"start 5"});
    FramesAt(900, 400);
    EXPECT_EQ(window->scrolls, (Calls{"start 5", "stop 5"}));

    window->scrolls.clear();
    // Direction 4 is the left edge and 6 the top, as the next steps show: going down to 599 stops
    // 6 and starts 7, while 4 runs on until x leaves the edge.
    FramesAt(0, 200);
    EXPECT_EQ(window->scrolls, (Calls{"start 4", "start 6"})) << "the top of the window, the left of the screen";
    FramesAt(0, 599);
    EXPECT_EQ(window->scrolls, (Calls{"start 4", "start 6", "stop 6", "start 7"})) << "the window's bottom";

    // Clearing the list does not stop anything: directions 4 and 7 are still running. Under
    // suppression they go on without a new entry, and they still stop once the cursor leaves their
    // edges.
    window->scrolls.clear();
    window->suppressed = true;
    FramesAt(1, 599);
    EXPECT_EQ(window->scrolls, Calls{}) << "suppression keeps nothing running from going on";
    FramesAt(500, 599);
    EXPECT_EQ(window->scrolls, Calls{"stop 4"});
    FramesAt(500, 400);
    EXPECT_EQ(window->scrolls, (Calls{"stop 4", "stop 7"}));
}

TEST_F(CmdTargetWndTest, AModalDialogOrSwitchingOffStopsTheScroll)
{
    FramesAt(0, 200);
    ASSERT_EQ(window->scrolls, (Calls{"start 4", "start 6"}));
    Calls whileRunning;
    // The cursor stays at (0, 200), so the two stops can only come from the dialog. The list is
    // copied before Escape is sent, which keeps the effects of closing out of it.
    Script({[&] {
                window->UpdateEdgeScroll();
                whileRunning = window->scrolls;
            },
            [&] { Key(plat::VK_ESCAPE, 27); }});
    gui.ShowDialog(4 | 2, 0, "", "", nullptr, nullptr);
    EXPECT_EQ(whileRunning, (Calls{"start 4", "start 6", "stop 4", "stop 6"}));

    window->scrolls.clear();
    // One frame starts both directions afresh, so the dialog has not blocked the scroll for good.
    // After switching off, three frames at the same spot give one stop each and no new start.
    FramesAt(0, 200, 1);
    window->SetEdgeScrollEnabled(false);
    FramesAt(0, 200);
    EXPECT_EQ(window->scrolls, (Calls{"start 4", "start 6", "stop 4", "stop 6"}));
}

}  // namespace
