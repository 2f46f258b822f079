/*
 * Answers cursor and key queries by walking from application to main window to GUI manager again
 * on each call, so a missing link at any step gives the neutral answer and a replaced window is
 * picked up.
 */
#include "VyxLib/objects/GuiInput.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

const CGUIWndManager* MainGuiManager()
{
    const BasicApp* app = BasicApp::GetApp();
    const DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetGUI() : nullptr;
}

}  // namespace

int GetCursorX()
{
    const CGUIWndManager* gui = MainGuiManager();
    return gui ? gui->GetCursorX() : 0;
}

int GetCursorY()
{
    const CGUIWndManager* gui = MainGuiManager();
    return gui ? gui->GetCursorY() : 0;
}

bool IsGuiKeyDown(int code)
{
    const CGUIWndManager* gui = MainGuiManager();
    return gui && gui->IsKeyDown(code);
}
