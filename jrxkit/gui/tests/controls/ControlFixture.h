#pragma once
// A window manager on a hand-stepped clock with one registered top-level
// window at (100, 100), 400 x 300, that records the control notifications
// it receives with the GUI time; pointer scripts drive it through the
// desktop window as the mouse would. Canvases are compared list by list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace guitest {

// A notification: its code, the GUI time it came at and its sender.
struct STimedNote {
    int code;
    uint32_t time;
    CGUICmdTarget* sender;
};

inline std::ostream& operator<<(std::ostream& out, const STimedNote& note)
{
    return out << "{" << note.code << " at " << note.time << "}";
}

// Keeps the control codes (below the generic mouse codes, 17 and up) and
// the tree codes 22 and 23.
class CNoteWnd : public CGUIWnd {
public:
    explicit CNoteWnd(DesktopWnd* desktop) : CGUIWnd(desktop) {}
    bool OnNotify(const tvk::CString&, int code, CGUICmdTarget* sender) override
    {
        if (code < gnDeactivated || code == 22 || code == 23) notes.push_back({code, GetGuiTime(), sender});
        return false;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const STimedNote& note : notes) codes.push_back(note.code);
        return codes;
    }
    std::vector<STimedNote> notes;
};

class ControlFixture : public ::testing::Test {
protected:
    ControlFixture()
    {
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        gui.SetClock(&clock);
        gui.SetFrameLimit(0);
        gui.Init(&desktop, &config);
        window = new CNoteWnd(&desktop);
        window->SetName("Window");
        window->SetRect(100, 100, 400, 300);
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    ~ControlFixture() override { plat::ClearMessageQueue(); }

    // Absolute GUI position; `held` keeps the left button down.
    void MouseTo(int x, int y, bool held)
    {
        desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), held ? plat::MK_LBUTTON : 0);
    }
    void PressAt(int x, int y)
    {
        MouseTo(x, y, false);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
    }
    void Release() { desktop.OnLButtonUp(0); }
    // A press and a release at the same place.
    void ClickAt(int x, int y)
    {
        PressAt(x, y);
        Release();
    }
    // `ms` milliseconds in frames of 10 ms.
    void Wait(int ms)
    {
        for (int passed = 0; passed < ms; passed += 10) {
            counter.Step(10);
            gui.FrameTick(clock);
        }
    }

    ManualCounter counter;
    jrx::CTimer clock{&counter};
    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
    CNoteWnd* window = nullptr;  // the manager's
};

// The colour of `index` in the fixed system table as the canvas keeps it.
jrx::Canvas::SColor SystemColour(int index);

// Every list of `actual` has the colour and the vertices of the same list
// of `expected`.
void ExpectSameCanvas(const jrx::Canvas& actual, const jrx::Canvas& expected);

}  // namespace guitest
