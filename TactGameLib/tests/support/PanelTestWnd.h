#pragma once
// The battle window of the panel tests until the real one exists: a window
// read from the battle's window file that builds its "UNIT_PANEL" and
// "LOG_CONSOLE" blocks as unit command panel and log console; loaded,
// registered with the GUI manager and shown. Main thread only.
#include "jrxkit/gui/window/GUIWnd.h"

class CLogConsole;
class CUnitPanel;

namespace paneltest {

inline constexpr const char* kBattleWindowFile = "Interface/Configs/Tactical/TactGameWnd_opt.txt";

class CPanelTestWnd : public CGUIWnd {
public:
    explicit CPanelTestWnd(DesktopWnd* desktop, const char* fileName = kBattleWindowFile);
    int ReadCustomControl(jrx::CLoadStream& stream) override;

    CUnitPanel* GetPanel() const { return panel; }
    CLogConsole* GetConsole() const { return console; }

private:
    CUnitPanel* panel = nullptr;     // a child
    CLogConsole* console = nullptr;  // a child
};

}  // namespace paneltest
