/*
 * Follows the chain from application to main window afresh on every call, giving null at the first
 * missing link.
 */
#include "jrxkit/core/desktop/MainSoundEngine.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace jrx::services {

CNewSoundEngine* MainSoundEngine()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetSoundEngine() : nullptr;
}

}  // namespace jrx::services
