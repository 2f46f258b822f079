// The strategic windows' common base through the harness: the switch from
// window to window by the navigation bar and by the shortcuts, and the idle
// hint.
#include "VyxLib/windows/BasicGeosphereWnd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using wndtest::CStratTestManager;
using wndtest::CTestStratWnd;
using Commands = std::vector<int>;

// CStratWindowSwitch::Get() hands every test the same object, so its state would carry over from
// one test to the next. Both resets prevent that. The constructor's runs once the manager and the
// harness exist, and the destructor's runs before they are torn down.
class BasicGeosphereWndTest : public ::testing::Test {
protected:
    BasicGeosphereWndTest() { Switch().Reset(); }
    ~BasicGeosphereWndTest() override { Switch().Reset(); }

    static CStratWindowSwitch& Switch() { return CStratWindowSwitch::Get(); }
    // The cast is unchecked, so the manager must hold a CTestStratWnd for the kind, and the result
    // is dereferenced at once. Callers that pass true instead of false test the pointer for null
    // first.
    CTestStratWnd& Window(int kind) { return *static_cast<CTestStratWnd*>(manager->GetWindowByKind(kind, false)); }
    // Keeps only the command numbers, in posting order. The tests rely on the harness's queue
    // being empty afterwards, so calling this and ignoring the result discards what was posted
    // before.
    Commands TakeCommands()
    {
        Commands commands;
        for (const SGUICommand& command : harness.TakeCommands()) commands.push_back(command.command);
        return commands;
    }
    // What the state machine does with the commands that leave and enter
    // the globe, then the frame that completes the switch.
    void RunSwitchCommands()
    {
        // ContinueSwitch stands in for the state machine, so it runs only when a command was
        // posted. A switch that posts none, such as base to overview, needs just the frame.
        if (!TakeCommands().empty()) Switch().ContinueSwitch();
        harness.StepFrames(1);
    }
    // The globe is entered, then the window of `kind` is switched to.
    void EnterAt(int kind)
    {
        // Every entry passes through the globe, so a kind other than the globe is reached by a
        // real switch that has a window to leave.
        Window(mwsGlobe).Show();
        if (kind != mwsGlobe) Window(mwsGlobe).SwitchToWindow(kind);
        RunSwitchCommands();
        // Cursors set while entering are dropped, so the list a test reads afterwards holds only
        // those of its own switch.
        manager->cursors.clear();
    }
    void BindKey(int row, const char* shortcut)
    {
        // The shortcut text alone is not enough: ParseRow has to follow the assignment for the row
        // to take effect. A row outside the table makes at() throw.
        CKeyMappingTable& keys = manager->GetKeyMapping();
        keys.rows.at(size_t(row)).shortcut = shortcut;
        keys.ParseRow(row);
    }

    // Must stay declared above the harness. Members are initialised in declaration order, and the
    // harness's initialiser reads this pointer.
    CStratTestManager* manager = new CStratTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
};

TEST_F(BasicGeosphereWndTest, TheNavigationBarSwitchesOneFrameLater)
{
    // Each row is one click. For example, the globe's ButtonResearch posts 27 and makes its window
    // on the way, while the base's ButtonStorage posts nothing and so completes with the frame
    // alone.
    const struct {
        int from;
        const char* button;
        Commands commands;  // posted by the click, before the switch
        int to;
        bool created;  // the target window is made by the switch
    } cases[] = {
        {mwsBase, "ButtonGlobe", {28}, mwsGlobe, false},
        {mwsGlobe, "ButtonResearch", {27}, mwsResearch, true},
        {mwsBase, "ButtonStorage", {}, mwsStorage, true},
        {mwsOverview, "ButtonSquads", {}, mwsSquads, true},
    };
    // What the state handlers heard, and whether a switch was prepared then.
    std::vector<std::string> heard;
    // Windows outlive a single case, and the base is left in two of them. Connecting its handler a
    // second time would put each message into heard twice.
    std::set<CTestStratWnd*> listened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Switch().Reset();
        // Windows left over from the previous case are hidden. The lookup passes true and accepts
        // null, so that it does not make the windows whose creation the later cases check.
        for (int kind = 1; kind <= CStratTestManager::kKinds; ++kind)
            if (CGUIWnd* window = manager->GetWindowByKind(kind, true)) window->Hide();
        EnterAt(c.from);
        CTestStratWnd& from = Window(c.from);
        ASSERT_EQ(Switch().GetCurrentWindow(), &from);
        // Any values other than -1 would do. They make the -1 checks below prove that the switch
        // itself cleared the selection.
        Switch().selection[0] = 3;
        Switch().selection[1] = 4;
        if (listened.insert(&from).second) {
            from.ConnectStateHandler([&heard](EManagementWndState kind) {
                heard.push_back(std::to_string(kind) + (Switch().GetTargetWindow() ? " during" : " before"));
            });
        }
        heard.clear();

        ASSERT_TRUE(harness.Click(c.button));
        // The suffix records whether a target was already set when the handler ran. "before" means
        // that handlers are told first and the switch is prepared afterwards.
        EXPECT_EQ(heard, std::vector<std::string>{std::to_string(c.to) + " before"});
        EXPECT_EQ(TakeCommands(), c.commands);
        // Making a window shows the "Busy" cursor at the click. Once the switch completes,
        // "DefaultStrat" joins it as the second entry, which is checked at the end of the loop.
        EXPECT_EQ(manager->cursors, c.created ? std::vector<std::string>{"Busy"} : std::vector<std::string>{});
        CGUIWnd* target = manager->GetWindowByKind(c.to, true);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->IsHidden());
        // In the program the next frame runs the command before the
        // windows' updates.
        if (!c.commands.empty()) {
            // Where a command was posted, the window being left stays disabled while the switch
            // waits for ContinueSwitch, called here by hand.
            EXPECT_TRUE(from.IsDisabled());
            Switch().ContinueSwitch();
        }
        EXPECT_EQ(Switch().selection[0], -1);
        EXPECT_EQ(Switch().selection[1], -1);
        harness.StepFrames(1);
        EXPECT_FALSE(target->IsHidden());
        EXPECT_FALSE(target->IsDisabled());
        EXPECT_TRUE(from.IsHidden());
        EXPECT_EQ(Switch().GetCurrentKind(), c.to);
        EXPECT_EQ(Switch().GetPreviousKind(), c.from);
        EXPECT_EQ(Switch().GetCurrentWindow(), target);
        EXPECT_EQ(Switch().IsGeosphereWndShown(), c.to == mwsGlobe);
        // The size is tested before back(), so a list without exactly two entries reads as "none"
        // and an empty one is not accessed.
        EXPECT_EQ(manager->cursors.size() == 2 ? manager->cursors.back() : "none",
                  c.created ? "DefaultStrat" : "none");
    }
}

TEST_F(BasicGeosphereWndTest, TheCurrentKindDoesNothing)
{
    int heard = 0;
    for (const int kind : {mwsGlobe, mwsPeople}) {
        Switch().Reset();
        EnterAt(kind);
        CTestStratWnd& window = Window(kind);
        // The globe's handler from the first round is still connected and refers to the same
        // counter. Entering the people window leaves the globe, so the count is cleared after
        // EnterAt.
        heard = 0;
        window.ConnectStateHandler([&heard](EManagementWndState) { ++heard; });
        window.SwitchToWindow(kind);
        harness.StepFrames(1);
        EXPECT_EQ(TakeCommands(), Commands{}) << kind;
        EXPECT_EQ(heard, 0) << kind;
        EXPECT_FALSE(window.IsHidden()) << kind;
        EXPECT_FALSE(window.IsDisabled()) << kind;
        EXPECT_FALSE(Switch().IsSwitchPending()) << kind;
        window.Hide();
    }
}

TEST_F(BasicGeosphereWndTest, ShortcutsRunEveryRowOfTheirKey)
{
    EnterAt(mwsGlobe);
    // Rows 154 to 164 open the kind that is the row less 153: row 156 opens 3, row 161 opens 8,
    // and rows 163 and 164 open 10 and 11. Rows 152 and 153 post commands 43 and 44 instead.
    BindKey(152, "F1");
    BindKey(153, "F2");
    BindKey(156, "F3");
    BindKey(161, "F4");
    BindKey(164, "F5");
    BindKey(163, "F5");  // two rows on one key both run
    CTestStratWnd& globe = Window(mwsGlobe);
    std::vector<int> heard;
    globe.ConnectStateHandler([&](EManagementWndState kind) { heard.push_back(kind); });

    globe.OnKeyDown(plat::VK_F1, 1, 0);
    globe.OnKeyDown(plat::VK_F1 + 1, 1, 0);
    EXPECT_EQ(TakeCommands(), (Commands{43, 44})) << "quick save and load on the globe";
    // F5 is bound to two rows, so one press reaches the handler twice, with two different kinds.
    globe.OnKeyDown(plat::VK_F1 + 4, 1, 0);
    EXPECT_EQ(heard, (std::vector<int>{mwsDiplomacy, mwsLibrary}));
    heard.clear();
    // The F5 press began leaving the globe. Resetting the switch, enabling the window again and
    // discarding its commands gives the second half a clean start.
    Switch().Reset();
    globe.Enable();
    TakeCommands();

    EnterAt(mwsBase);
    CTestStratWnd& base = Window(mwsBase);
    base.OnKeyDown(plat::VK_F1, 1, 0);
    base.OnKeyDown(plat::VK_F1 + 1, 1, 0);
    EXPECT_EQ(TakeCommands(), Commands{}) << "quick save and load only on the globe";
    // A shortcut respects its navigation button: with the button disabled, the key for row 161
    // must not start a switch.
    FindControl(&base, "ButtonSquads")->Disable(false);
    base.OnKeyDown(plat::VK_F1 + 3, 1, 0);
    EXPECT_FALSE(Switch().IsSwitchPending()) << "row 161 with the squads button disabled";
    base.OnKeyDown(plat::VK_F1 + 2, 1, 0);
    EXPECT_EQ(Switch().GetTargetKind(), mwsOverview) << "rows 154 to 164 open kinds 1 to 11";
    harness.StepFrames(1);
    EXPECT_EQ(Switch().GetCurrentKind(), mwsOverview);

    // F5 opened windows earlier in this test, so with the table removed the absence of a switch
    // comes from the missing table and not from an unbound key.
    base.SetKeyMapping(nullptr);
    Window(mwsOverview).SetKeyMapping(nullptr);
    Window(mwsOverview).OnKeyDown(plat::VK_F1 + 4, 1, 0);
    EXPECT_FALSE(Switch().IsSwitchPending()) << "no table, no shortcuts";
}

TEST_F(BasicGeosphereWndTest, AWindowNamedTacticalTakesNoShortcuts)
{
    auto* plain = new CTestStratWnd(&harness.GetDesktop(), "CPlainWnd");  // the manager's
    EXPECT_EQ(plain->GetShortcutRows().size(), std::size(CBasicGeosphereWnd::kShortcutRows));
    EXPECT_EQ(plain->GetShortcutRows().front(), 166);
    // The rows were present under the first name. The name is set before PostLoad, and the list is
    // expected to be empty after both steps.
    plain->SetName("Tactical");
    plain->PostLoad();
    EXPECT_TRUE(plain->GetShortcutRows().empty());
}

TEST_F(BasicGeosphereWndTest, TheIdleHint)
{
    CStratOptions& strat = *harness.GetManager().GetOptions()->game->strat;
    // The hint depends on this log option. The end of the test turns it off and expects silence.
    strat.events[seUrgentDefence].log = true;
    EnterAt(mwsBase);
    CTestStratWnd& base = Window(mwsBase);
    const int32_t start = int32_t(base.GetGuiTime());
    // Frames are 20 ms: the first starts the measurement, then a hint every
    // 500 ms.
    harness.StepFrames(51);
    // 51 frames are 1020 ms. The first only starts the measurement, and the other 50 cover 1000
    // ms, which gives hints after 500 and 1000 ms.
    ASSERT_EQ(base.hints.size(), 2u);
    EXPECT_EQ(base.hints[1] - base.hints[0], 500);
    EXPECT_GE(base.hints[0] - start, 500);

    // A pause of 5 s restarts the measurement without a hint.
    base.hints.clear();
    manager->AdvanceGuiTime(5000);
    harness.StepFrames(1);
    EXPECT_TRUE(base.hints.empty());
    // 25 frames of 20 ms are exactly the 500 ms for one hint, counted from the frame after the
    // pause.
    harness.StepFrames(25);
    EXPECT_EQ(base.hints.size(), 1u);

    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    // Each gets the desktop as its argument.
    struct SBlocker {
        const char* what;
        void (*press)(DesktopWnd&);
        void (*release)(DesktopWnd&);
    } blockers[] = {
        {"Shift", [](DesktopWnd& d) { d.OnKeyDown(plat::VK_SHIFT, 1, 0); },
         [](DesktopWnd& d) { d.OnKeyUp(plat::VK_SHIFT); }},
        {"the left button", [](DesktopWnd& d) { d.OnLButtonDown(plat::MK_LBUTTON); },
         [](DesktopWnd& d) { d.OnLButtonUp(0); }},
    };
    for (const SBlocker& blocker : blockers) {
        base.hints.clear();
        blocker.press(harness.GetDesktop());
        // 60 frames are 1200 ms, enough for two hints, so an empty list means that the held key or
        // button blocked them and not that the wait was too short.
        harness.StepFrames(60);
        EXPECT_TRUE(base.hints.empty()) << blocker.what;
        blocker.release(harness.GetDesktop());
        harness.StepFrames(60);
        EXPECT_FALSE(base.hints.empty()) << blocker.what;
    }

    strat.events[seUrgentDefence].log = false;
    base.hints.clear();
    harness.StepFrames(60);
    EXPECT_TRUE(base.hints.empty()) << "urgentDefenceLog off";
}

}  // namespace
