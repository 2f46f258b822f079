/*
 * Loads a window file into a shown window that builds its own unit panels and log console.
 * ReadCustomControl returns 0 for a keyword it does not handle, -1 when a control fails to read
 * and 1 once the control is added.
 */
#include "TactGameLib/tests/support/PanelTestWnd.h"

#include <cstring>
#include <memory>

#include "TactGameLib/Gui/UnitPanel.h"
#include "VyxLib/windows/LogConsole.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace paneltest {

CPanelTestWnd::CPanelTestWnd(DesktopWnd* desktop, const char* fileName) : CGUIWnd(desktop)
{
    // Must come before LoadFromFile, since the custom blocks are met during that read.
    SetDelegateCustomControls(true);
    LoadFromFile(fileName);
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Show();
}

int CPanelTestWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    const bool unitPanel = keyword && std::strcmp(keyword, "UNIT_PANEL") == 0;
    if (!unitPanel && !(keyword && std::strcmp(keyword, "LOG_CONSOLE") == 0)) return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    std::unique_ptr<CGUIControl> control;
    if (unitPanel)
        control = std::make_unique<CUnitPanel>(parent);
    else
        control = std::make_unique<CLogConsole>(parent);
    if (control->Read(stream) != 0) return -1;
    // The first panel is the template "UnitPanel"; the enemy panel after it
    // stays without unit.
    if (unitPanel && !panel)
        panel = static_cast<CUnitPanel*>(control.get());
    else if (unitPanel)
        control->Hide();
    else
        console = static_cast<CLogConsole*>(control.get());
    // Until here the unique_ptr frees the control if reading fails; now the parent takes it over,
    // and panel and console remain plain pointers to children.
    parent->AddChild(control.release(), true);
    return 1;
}

}  // namespace paneltest
