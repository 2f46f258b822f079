// The text overlay of the main window, where the scene statistics go: the
// diagnostics overlay of the main window's GUI manager.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/scene/SceneStatistics.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"

namespace jrx {

ITextOverlay* MainWindowTextOverlay()
{
    const BasicApp* app = BasicApp::GetApp();
    const DesktopWnd* main = app ? app->GetMainWindow() : nullptr;
    const CGUIWndManager* gui = main ? main->GetGUI() : nullptr;
    return gui ? gui->GetOverlay() : nullptr;
}

}  // namespace jrx
