#pragma once
// The configuration tree of the running application, for the code that reads
// its settings without holding the application object.
#include "jrxkit/core/app/BasicApp.h"

// The application's configuration tree; null before the application exists
// and while it has none.
inline ConfigFile* AppConfig()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetConfig() : nullptr;
}
