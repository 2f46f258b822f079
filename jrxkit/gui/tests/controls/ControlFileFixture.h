#pragma once
// Windows read from window-file text for the control tests: a desktop
// window with its manager and a top-level window whose CONTROLS block the
// test gives.
#include <memory>
#include <string>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/GUITestTree.h"

namespace guitest {

// "WINDOW "W"", 400 x 300, holding `controls` (the entries of its CONTROLS
// block).
inline std::string WindowText(const std::string& controls)
{
    return "WINDOW \"W\" PROPERTIES WIDTH 400 HEIGHT 300 END_OF_PROPERTIES CONTROLS " + controls +
           " END_OF_CONTROLS END_OF_GUI_COMPONENT \"W\"";
}

struct SLoaded {
    // Reads the window; `result` is LoadFromString's answer.
    explicit SLoaded(const std::string& controls)
    {
        window = std::make_unique<CTestWnd>(&desktop);
        result = window->LoadFromString(WindowText(controls).c_str());
    }
    // The first child named `name` of the window when it is a `T`, else
    // null.
    template <class T>
    T* Get(const char* name) const
    {
        return dynamic_cast<T*>(window->FindChild(name));
    }

    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    std::unique_ptr<CTestWnd> window;
    int result = -1;
};

}  // namespace guitest
