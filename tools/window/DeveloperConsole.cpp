/*
 * Creates the console window, connects its log tree to the log manager and gives the GUI a
 * terminal with three commands. The commands are callbacks registered when the terminal is
 * constructed, and each returns 0.
 */
#include "tools/window/DeveloperConsole.h"

#include <memory>
#include <string>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"

namespace {

// The window manager takes this terminal over through a unique_ptr, while the terminal refers back
// to the manager. Two of the callbacks capture this, so they are bound to the one object that
// registered them.
class CWindowTerminal : public CmdTableTerminal {
public:
    explicit CWindowTerminal(CGUIWndManager& manager) : gui(manager)
    {
        Register("echo", "s", "prints its word (quote it to keep blanks)", 0,
                 [](CmdTerminal* owner, int, CmdArgValue* values) {
                     owner->PrintText(values[0].GetString(), 0);
                     return 0;
                 });
        Register("windows", "", "lists the registered windows", 0, [this](CmdTerminal*, int, CmdArgValue*) {
            for (int i = 0; i < gui.GetWindowCount(); ++i) PrintText(gui.GetWindow(i)->GetName().CStr(), 0);
            return 0;
        });
        Register("fps", "", "shows or hides the frame counter", 0, [this](CmdTerminal*, int, CmdArgValue*) {
            if (CGUIDiagOverlay* overlay = gui.GetOverlay()) overlay->ToggleFps();
            return 0;
        });
    }

private:
    CGUIWndManager& gui;
};

}  // namespace

void CreateDeveloperConsole(CGUIWndManager& gui)
{
    DesktopWnd* desktop = gui.GetDesktop();
    if (!desktop) return;
    auto* console = new CGUIApplicationConsoleWnd(CGUIApplicationConsoleWnd::kFileName, desktop);
    gui.SetConsoleWindow(console);
    // The cast gives null both when no child has this name and when it is of another type; the
    // console is then used without a log.
    auto* treeLog = dynamic_cast<CGUITreeLog*>(console->FindChildRecursive("TreeLog"));
    if (treeLog && GetLogManager()) treeLog->SetLogManager(GetLogManager());
    gui.SetCommandTerminal(std::make_unique<CWindowTerminal>(gui));
}
