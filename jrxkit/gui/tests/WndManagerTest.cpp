// The GUI window manager through its event entry: stacking, activation,
// the input marker, commands, accelerators, system keys, focus and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

// A top-level window that records the input it receives and answers
// `answer` (1: not consumed).
struct SRecordingWnd : CGUIWnd {
    // The name is what Order() prints, and the fixed 100x100 size lets a test tell from x and y
    // which window lies under the cursor.
    SRecordingWnd(DesktopWnd* desktop, const char* name, int x, int y) : CGUIWnd(desktop)
    {
        SetName(name);
        SetRect(x, y, 100, 100);
    }
    // Records the event before answering, so consumed events are in the list too.
    int DispatchInput(int kind, int px, int py, int) override
    {
        events.push_back({kind, px, py});
        return answer;
    }
    // Only presses are kept; a release leaves no trace in bindings.
    void HandleKeyBinding(int key, int, bool down) override
    {
        if (down) bindings.push_back(key);
    }
    // Each entry holds the event kind and the position as the manager passed it on, which need not
    // be the numbers given to OnEvent.
    std::vector<std::array<int, 3>> events;
    std::vector<int> bindings;
    // Set to 0 by a test that wants the window to consume its input.
    int answer = 1;
};

class WndManagerTest : public ::testing::Test {
protected:
    // The queue and the key states live in the platform layer and not in the fixture, so a held
    // key or a posted message from an earlier test would otherwise still be there.
    void SetUp() override
    {
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        gui.Init(&desktop, &config);
    }
    void TearDown() override { plat::ClearMessageQueue(); }

    // Registering a window holds back mouse presses until the input marker arrives. No test here
    // pumps the message queue, so Add hands the marker to the manager itself; a test that wants
    // presses held back calls RegisterWindow directly.
    SRecordingWnd* Add(const char* name, int x = 0, int y = 0)
    {
        auto* window = new SRecordingWnd(&desktop, name, x, y);
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        return window;
    }
    // Lists the names from the topmost window down, each followed by a space. The manager's
    // tooltip is in the same window list and is left out by comparing addresses.
    std::string Order() const
    {
        std::string names;
        for (int i = 0; i < gui.GetWindowCount(); ++i)
            if (gui.GetWindow(i) != reinterpret_cast<const CGUIWnd*>(gui.GetToolTip()))
                names += std::string(gui.GetWindow(i)->GetName().CStr()) + " ";
        return names;
    }
    // Mouse moves arrive as distances, so the target is turned into the difference from the
    // tracked cursor position.
    void MoveTo(int x, int y) { gui.OnEvent(geMouseMove, x - gui.GetCursorX(), y - gui.GetCursorY(), 0, 0, 1); }
    // Sends a press without a release by default, so the key stays down in the manager's table for
    // the following calls.
    void Key(int key, int kind = geKeyDown) { gui.OnEvent(kind, key, 1, 0, 0, 1); }

    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    // Refers to the manager handed to the desktop one line above, so it must stay declared after
    // it.
    CGUIWndManager& gui = *desktop.GetGUI();
};

}  // namespace

TEST_F(WndManagerTest, StackingKeepsTheOnTopAndAtBottomBlocks)
{
    auto* top = new SRecordingWnd(&desktop, "Top", 0, 0);
    top->SetAlwaysOnTop(true);
    auto* bottom = new SRecordingWnd(&desktop, "Bottom", 0, 0);
    bottom->SetAlwaysAtBottom(true);
    gui.RegisterWindow(top);
    gui.RegisterWindow(bottom);
    // A new ordinary window goes on top of the ordinary ones, but under Top and above Bottom:
    // after A and B the order is Top, B, A, Bottom.
    SRecordingWnd* a = Add("A");
    Add("B");
    EXPECT_EQ(Order(), "Top B A Bottom ");
    gui.BringToFront(a);
    EXPECT_EQ(Order(), "Top A B Bottom ");
    EXPECT_STREQ(gui.GetActiveWindow()->GetName().CStr(), "B") << "raising keeps the active window";
    // Raising a window moves it only within its own block, so Bottom, alone in its block, stays
    // where it is.
    gui.BringToFront(bottom);
    EXPECT_EQ(Order(), "Top A B Bottom ");
    EXPECT_EQ(gui.GetWindow(99), nullptr);
    EXPECT_EQ(gui.GetWindow(-1), nullptr);
    // Depths: the topmost visible window nearest to 0.
    EXPECT_GT(top->GetDepthOffset(), a->GetDepthOffset());
    // Offsets fall from the top of the stack to its end, so the depth follows the three blocks as
    // well.
    EXPECT_GT(a->GetDepthOffset(), bottom->GetDepthOffset());
}

TEST_F(WndManagerTest, RegistrationActivatesAndBlocksQueuedClicks)
{
    SRecordingWnd* a = Add("A");
    auto* b = new SRecordingWnd(&desktop, "B", 0, 0);
    // Registered without Add, so the marker is still waiting in the queue; it is looked at without
    // being removed.
    gui.RegisterWindow(b);
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
    plat::Message marker;
    ASSERT_TRUE(plat::PeekMessage(marker, nullptr, 0, 0, plat::PM_NOREMOVE));
    EXPECT_EQ(marker.message, kGUIInputMarkerMessage);
    MoveTo(10, 10);
    // Dropped, because the marker has not been handled yet. The same press after the marker gets
    // through.
    gui.OnEvent(geLeftDown, 0, 0, 1, 0, 1);
    EXPECT_TRUE(b->events.size() == 1 && b->events[0][0] == geMouseMove) << "moves pass, the press does not";
    gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    gui.OnEvent(geLeftDown, 0, 0, 1, 0, 1);
    ASSERT_EQ(b->events.size(), 2u);
    EXPECT_EQ(b->events[1], (std::array<int, 3>{geLeftDown, 10, 10})) << "the tracked position";
}

TEST_F(WndManagerTest, AWindowMadeHiddenLeavesTheActiveWindowItsKeys)
{
    SRecordingWnd* a = Add("A");
    // Both ways to a hidden window: one is hidden before it is registered, so it must not become
    // active; the other is registered while visible, and HoldHidden must give the activation back
    // to A.
    for (const bool hiddenByConstructor : {true, false}) {
        auto* made = new SRecordingWnd(&desktop, hiddenByConstructor ? "Hidden" : "Shown", 0, 0);
        if (hiddenByConstructor) made->Hide();
        gui.RegisterWindow(made);
        gui.HoldHidden(made);
        EXPECT_TRUE(made->IsHidden());
        EXPECT_EQ(gui.GetActiveWindow(), a) << made->GetName().CStr();
        EXPECT_TRUE(a->IsActive() && !made->IsActive()) << made->GetName().CStr();
    }
}

TEST_F(WndManagerTest, CommandsRunFirstInFirstOut)
{
    // Records the commands instead of running them. Command 2 posts another one from inside the
    // run, which goes to the end of the queue: 1, 2, 3, 4 and then 9, all in one Update.
    struct SCommandGUI : CGUIWndManager {
        void RunCommand(int command, void* target, int) override
        {
            ran.push_back(command);
            if (command == 2) GetCommandQueue().PushCommand(9, target, 0);
        }
        std::vector<int> ran;
    };
    // The fixture's desktop already has a plain manager, so this test needs a desktop of its own;
    // the cast below relies on the type created here.
    DesktopWnd own(new SCommandGUI, nullptr, nullptr, 0, 0, 64, 48);
    auto& manager = static_cast<SCommandGUI&>(*own.GetGUI());
    auto* window = new SRecordingWnd(&own, "W", 0, 0);
    manager.RegisterWindow(window);
    for (int command : {1, 2, 3}) own.PostCommand(command, window);
    own.PostCommand(4, nullptr);
    own.Update();
    EXPECT_EQ(manager.ran, (std::vector<int>{1, 2, 3, 4, 9})) << "a command posted meanwhile runs in that frame";

    manager.ran.clear();
    own.PostCommand(5, window);
    own.PostCommand(6, nullptr);
    // Command 5 is already queued for this window and goes with it, while command 6 has no target
    // and still runs.
    window->Hide();
    own.Update();
    EXPECT_EQ(manager.ran, (std::vector<int>{6})) << "hiding the target drops its records";

    manager.GetCommandQueue().PushRequest(window, SGUICommand::ctDestroyWindow);
    manager.GetCommandQueue().PushRequest(nullptr, 7);
    own.Update();
    // The window no longer exists at this point; its pointer is only compared with the registered
    // ones and must not be dereferenced.
    EXPECT_FALSE(manager.IsRegistered(window)) << "destroyed; an unknown type is dropped";
    EXPECT_FALSE(manager.HasCommands());
}

TEST_F(WndManagerTest, AcceleratorsAndKeyBindings)
{
    SRecordingWnd* a = Add("A");
    int runs = 0;
    const auto count = [&runs](CGUICmdTarget*) { ++runs; };
    a->AddAccelerator('K', 2, count, false);
    // Control is never released in this test, so the letters that follow all arrive with it held,
    // which is what the 2 in AddAccelerator asks for.
    gui.OnEvent(geKeyDown, plat::VK_CONTROL, 1, 0, 0, 1);
    Key('K');
    EXPECT_EQ(runs, 1);
    a->AddAccelerator('K', 2, count, false);
    Key('K');
    EXPECT_EQ(runs, 1) << "two matching shortcuts run nothing";
    Key('L');
    // Control itself matches no shortcut and so reaches the bindings. K is missing even though its
    // second press ran nothing: a key with two matching shortcuts is not passed on either.
    EXPECT_EQ(a->bindings, (std::vector<int>{plat::VK_CONTROL, 'L'})) << "unmatched keys reach the key bindings";
    a->answer = 0;
    Key('M');
    EXPECT_EQ(a->bindings.size(), 2u) << "a consumed key goes no further";
}

TEST_F(WndManagerTest, SystemKeys)
{
    CGUIDiagOverlay* overlay = gui.GetOverlay();
    // Without its window file the console has no parts but shows and hides.
    auto* console = new CGUIApplicationConsoleWnd("", &desktop);
    gui.SetConsoleWindow(console);
    struct SCase {
        std::vector<int> held;
        int key;
        bool consoleOption;
        int answer;
        bool display0, display1, consoleShown;
    };
    const SCase cases[] = {
        {{plat::VK_MENU, plat::VK_CONTROL}, 'F', false, 0, true, false, false},
        {{plat::VK_MENU, plat::VK_CONTROL}, 'I', false, 0, false, true, false},
        {{plat::VK_MENU}, 'F', false, 1, false, false, false},
        {{}, 192, false, 1, false, false, false},
        {{}, 192, true, 1, false, false, true},
        {{plat::VK_SHIFT}, 192, true, 1, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.key);
        gui.OnEvent(geFocusLost, 0, 0, 0, 0, 1);  // every key up
        config.AddOrSetBool("enable_system_console", c.consoleOption);
        for (int held : c.held) gui.OnEvent(geKeyDown, held, 1, 0, 0, 1);
        // The states carry over from one case to the next, so each case compares before and after
        // instead of expecting a fixed value.
        const bool before0 = overlay->IsFpsOn(), before1 = overlay->IsTitleOn();
        const bool beforeRows = overlay->AreRowsShown();
        const bool shownBefore = !console->IsHidden();
        // Called directly to see its answer; the modifiers went through OnEvent before, because it
        // takes them from the manager's key table.
        EXPECT_EQ(gui.OnSystemKey(c.key, 1, 0), c.answer);
        EXPECT_EQ(overlay->IsFpsOn() != before0, c.display0);
        EXPECT_EQ(overlay->IsTitleOn() != before1, c.display1);
        EXPECT_EQ(overlay->AreRowsShown() != beforeRows, c.display1);
        EXPECT_EQ(!console->IsHidden() != shownBefore, c.consoleShown);
    }
    // A key the system keys take leaves the key table alone.
    gui.OnEvent(geFocusLost, 0, 0, 0, 0, 1);
    gui.OnEvent(geKeyDown, plat::VK_MENU, 1, 0, 0, 1);
    gui.OnEvent(geKeyDown, plat::VK_CONTROL, 1, 0, 0, 1);
    // With Alt and Control held, F is taken before it is entered in the table, whereas G is no
    // system key and is entered as usual.
    Key('F');
    EXPECT_FALSE(gui.IsKeyDown('F'));
    Key('G');
    EXPECT_TRUE(gui.IsKeyDown('G'));
}

TEST_F(WndManagerTest, MovesBelowOneUnitAndDraggedPresses)
{
    desktop.SetVirtualResolution(320, 240, 0, 0, 0);  // 2 pixels a unit
    SRecordingWnd* a = Add("A");
    // The manager adds up pixels and passes on units. Pixel 1 is half a unit and rounds to 1;
    // pixel 2 is exactly 1, so the second move changes nothing and no event is sent.
    gui.OnEvent(geMouseMove, 1, 0, 0, 0, 1);  // pixel 1: unit 1 (half away)
    gui.OnEvent(geMouseMove, 1, 0, 0, 0, 1);  // pixel 2: still unit 1
    ASSERT_EQ(a->events.size(), 1u);
    EXPECT_EQ(a->events[0], (std::array<int, 3>{geMouseMove, 1, 0}));

    auto* control = new CGUIWnd(&desktop);
    a->AddChild(control, false);
    a->SetDraggedControl(control, false);
    // The cursor is inside A, so only the dragged control keeps this press from it.
    gui.OnEvent(geLeftDown, 0, 0, 1, 0, 1);
    EXPECT_EQ(a->events.size(), 1u) << "a press while a control is dragged is dropped";
    // Ends the drag so that the window no longer refers to the control when the fixture is torn
    // down.
    a->SetDraggedControl(nullptr, true);
}

TEST_F(WndManagerTest, FocusWindowAndPressesOutside)
{
    SRecordingWnd* a = Add("A", 0, 0);
    SRecordingWnd* b = Add("B", 200, 0);
    // Both windows keep their own focus flag, and the last one set gets the focus.
    a->SetFocus(true);
    b->SetFocus(true);
    EXPECT_EQ(gui.GetFocusWindow(), b);
    MoveTo(50, 50);  // over A, outside B
    // The move itself may have been recorded, so both lists are emptied to leave only the press.
    a->events.clear();
    b->events.clear();
    gui.OnEvent(geLeftDown, 0, 0, 1, 0, 1);
    // A lies under the cursor but gets nothing: the focus window takes the press and is told that
    // it fell outside.
    EXPECT_TRUE(a->events.empty());
    ASSERT_EQ(b->events.size(), 1u);
    EXPECT_EQ(b->events[0][0], gePressOutside);
    // B clears its flag while A keeps its own: A takes the focus.
    b->SetFocus(false);
    EXPECT_EQ(gui.GetFocusWindow(), a);
    gui.OnEvent(geLeftDown, 0, 0, 1, 0, 1);
    ASSERT_FALSE(a->events.empty());
    EXPECT_EQ(a->events.back()[0], geLeftDown);
    a->SetFocus(false);
    EXPECT_EQ(gui.GetFocusWindow(), nullptr);
}

TEST_F(WndManagerTest, QuitRequestsPostTheQuitMessage)
{
    // Setting up the manager may have posted messages, and the check below reads the first one in
    // the queue.
    plat::ClearMessageQueue();
    gui.OnEvent(geQuit, 0, 0, 0, 1, 1);
    plat::Message message;
    ASSERT_TRUE(plat::PeekMessage(message, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(message.message, kGUIQuitMessage);
    // An unknown event kind is ignored and answers 0.
    EXPECT_EQ(gui.OnEvent(99, 0, 0, 0, 0, 0), 0);
}

TEST_F(WndManagerTest, WindowSettings)
{
    SRecordingWnd* a = Add("A");
    struct SSettingsWnd : SRecordingWnd {
        using SRecordingWnd::SRecordingWnd;
        // Answers with the stored value, so the 5 expected at the end shows that the window got
        // back the node it had saved to.
        int LoadSettings(ConfigFile* node) override { return node->GetInt("value"); }
        int SaveSettings(ConfigFile* node) override
        {
            node->AddOrSetInt("value", 5);
            return 0;
        }
    };
    auto* b = new SSettingsWnd(&desktop, "B", 0, 0);
    b->SetSavesSettings(true);
    gui.RegisterWindow(b);
    (void)a;
    ConfigFile node;
    EXPECT_EQ(gui.SaveWindowSettings(&node), 0);
    // Each window that saves settings gets a struct under its own name, so these names must differ
    // between such windows.
    ASSERT_NE(node.FindStruct("B"), nullptr);
    EXPECT_EQ(node.FindStruct("A"), nullptr) << "only windows that save settings";
    EXPECT_EQ(gui.LoadWindowSettings(&node), 5) << "the first non-zero answer";
}

TEST(WndManagerRandom, NewGeneratorsFollowTheSeed)
{
    DesktopWnd desktop(nullptr, 16, 16);  // outlives the manager, whose windows reach it
    CGUIWndManager manager;
    tvk::CRandomLcg reference(0);
    ConfigFile config;
    manager.Init(&desktop, &config);  // the engine's seed is 0
    for (int i = 0; i < 3; ++i) {
        // Each new generator is seeded with the next number of the manager's own one. The
        // reference starts from the same seed 0 and is advanced once a turn, so the third
        // generator must hold the third number; creating one more in between would shift all later
        // ones.
        const std::unique_ptr<tvk::CRandomLcg> generator = manager.NewRandom();
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->GetState(), reference.Next());
    }
    // Without a generator to draw seeds from there is no new one either, and callers get null.
    manager.SetRandom(nullptr);
    EXPECT_EQ(manager.NewRandom(), nullptr);
}
