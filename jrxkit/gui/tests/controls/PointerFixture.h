#pragma once
// A desktop window with its window manager set up (tooltip included) on a
// GUI clock the test steps by hand, driven by pointer input through the
// desktop window as the platform delivers it.
#include <cstdint>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"

namespace guitest {

struct SPointer {
    SPointer()
    {
        plat::ClearMessageQueue();
        gui.SetClock(&clock);
        gui.SetFrameLimit(0);
        gui.Init(&desktop, &config);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    ~SPointer() { plat::ClearMessageQueue(); }
    SPointer(const SPointer&) = delete;
    SPointer& operator=(const SPointer&) = delete;

    // Registers the window (owned by the manager from now on) and lets the
    // input through that registering holds back.
    void Register(CGUIWnd* window)
    {
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    // Absolute GUI position; `held` keeps the left button down.
    void MouseTo(int x, int y, bool held = false)
    {
        desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), held ? plat::MK_LBUTTON : 0);
    }
    void Press(int x, int y)
    {
        MouseTo(x, y);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
    }
    void Release() { desktop.OnLButtonUp(0); }
    // One frame of `ms` milliseconds: the GUI clock and its timers advance.
    void Frame(int64_t ms)
    {
        counter.Step(ms);
        gui.FrameTick(clock);
    }

    // The clock outlives the manager, whose timers are entries of it.
    ManualCounter counter;
    jrx::CTimer clock{&counter};
    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
};

}  // namespace guitest
