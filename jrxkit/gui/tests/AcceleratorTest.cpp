// The window manager's accelerator records: exact modifier masks, the
// Windows key, clashing shortcuts and windows that are hidden or disabled.
#include <gtest/gtest.h>

#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

// Feeds key events to a window manager that holds two registered windows and counts how often
// their accelerator callbacks run. Each callback only increments a counter local to the test, so
// an unwanted run shows up as a wrong total. Press sends the modifiers before the key, and its
// closing focus loss separates one press from the next.
class AcceleratorTest : public ::testing::Test {
protected:
    AcceleratorTest()
    {
        plat::ClearKeyStates();
        for (CGUIWnd*& window : windows) {
            window = new CGUIWnd(&desktop);
            window->SetRect(0, 0, 50, 50);
            gui.RegisterWindow(window);
        }
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    // Presses `key` with `held` down, then lets everything go.
    void Press(const std::vector<int>& held, int key)
    {
        for (const int modifier : held) gui.OnEvent(geKeyDown, modifier, 1, 0, 0, 1);
        gui.OnEvent(geKeyDown, key, 1, 0, 0, 1);
        gui.OnEvent(geFocusLost, 0, 0, 0, 0, 1);
    }
    CGUIWndManager::AcceleratorCallback Counter(int& runs)
    {
        // The callback holds the counter by reference, so the counter must outlive every press
        // that can fire the accelerator.
        return [&runs](CGUICmdTarget*) { ++runs; };
    }

    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    // Bound from desktop, so it has to stay declared after it.
    CGUIWndManager& gui = *desktop.GetGUI();
    CGUIWnd* windows[2] = {};
};

}  // namespace

TEST_F(AcceleratorTest, TheMaskMustMatchExactly)
{
    struct SCase {
        int mask;
        std::vector<int> held;
        bool fires;
    };
    const SCase cases[] = {
        {kKeyModCtrl, {plat::VK_CONTROL}, true},
        {kKeyModCtrl, {plat::VK_CONTROL, plat::VK_SHIFT}, false},
        {kKeyModCtrl, {}, false},
        {kKeyModCtrl, {plat::VK_CONTROL, plat::VK_LWIN}, false},
        {kKeyModCtrl | kKeyModWindows, {plat::VK_CONTROL, plat::VK_RWIN}, true},
        {kKeyModAlt | kKeyModShift, {plat::VK_SHIFT, plat::VK_MENU}, true},
    };
    for (const SCase& c : cases) {
        int runs = 0;
        const int id = windows[0]->AddAccelerator('S', c.mask, Counter(runs), false);
        Press(c.held, 'S');
        EXPECT_EQ(runs, c.fires ? 1 : 0) << "mask " << c.mask << ", " << c.held.size() << " held";
        // Without this, the record would stay on the window for the next row, its callback
        // referring to a counter that has gone out of scope.
        windows[0]->RemoveAccelerator(id);
    }
}

TEST_F(AcceleratorTest, TwoWindowsOnOneKeyFireNothingUntilOneHides)
{
    int first = 0, second = 0;
    windows[0]->AddAccelerator(plat::VK_F1 + 4, 0, Counter(first), false);
    windows[1]->AddAccelerator(plat::VK_F1 + 4, 0, Counter(second), false);
    Press({}, plat::VK_F1 + 4);
    // Counters only go up, so a zero sum means neither callback ran.
    EXPECT_EQ(first + second, 0);
    windows[1]->Hide();
    Press({}, plat::VK_F1 + 4);
    // The counts carry over from the first press, so this 1 comes from the second press alone.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AcceleratorTest, ADisabledWindowFiresOnlyWhenAllowed)
{
    int refused = 0, allowed = 0;
    windows[0]->AddAccelerator('D', 0, Counter(refused), false);
    windows[0]->AddAccelerator('E', 0, Counter(allowed), true);
    windows[0]->Disable(false);
    Press({}, 'D');
    Press({}, 'E');
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(allowed, 1);
    const int before = gui.GetAcceleratorCount();
    // Whichever of the two records comes first, the manager's total and the window's own list must
    // both shrink by one.
    windows[0]->RemoveAccelerator(windows[0]->GetAcceleratorIds().front());
    EXPECT_EQ(gui.GetAcceleratorCount(), before - 1);
    EXPECT_EQ(windows[0]->GetAcceleratorIds().size(), 1u);
}
