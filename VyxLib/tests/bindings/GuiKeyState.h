#pragma once
// An application whose main window has a GUI manager, so that bindings read
// real key states: keys and mouse buttons go down and up through the
// manager's own input events, which keep its key-state table.
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

class CGuiKeyState {
public:
    CGuiKeyState() { app.SetActiveWindow(&desktop); }
    CGuiKeyState(const CGuiKeyState&) = delete;
    CGuiKeyState& operator=(const CGuiKeyState&) = delete;

    void Press(const std::vector<int>& codes)
    {
        for (int code : codes) Send(code, true);
    }
    void Release(const std::vector<int>& codes)
    {
        for (int code : codes) Send(code, false);
    }
    void MoveCursorBy(int dx, int dy) { gui.OnEvent(geMouseMove, dx, dy, 0, 0, 1); }

private:
    void Send(int code, bool down)
    {
        switch (code) {
        case plat::VK_LBUTTON: gui.OnEvent(down ? geLeftDown : geLeftUp, 0, 0, 0, 0, 1); break;
        case plat::VK_RBUTTON: gui.OnEvent(down ? geRightDown : geRightUp, 0, 0, 0, 0, 1); break;
        case plat::VK_MBUTTON: gui.OnEvent(down ? geMiddleDown : geMiddleUp, 0, 0, 0, 0, 1); break;
        default: gui.OnEvent(down ? geKeyDown : geKeyUp, code, 1, 0, 0, 1); break;
        }
    }

    BasicApp app{nullptr, ""};
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
};
