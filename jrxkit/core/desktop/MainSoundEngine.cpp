#include "jrxkit/core/desktop/MainSoundEngine.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/services/GUIWndManager.h"

namespace jrx::services {

CNewSoundEngine* MainSoundEngine()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    CGUIWndManager* gui = window ? window->GetGUI() : nullptr;
    return gui ? gui->GetSoundEngine() : nullptr;
}

}  // namespace jrx::services
