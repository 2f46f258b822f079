// Opens the engine's main window and runs the application's message loop
// until the window is closed: the smallest program that exercises the
// application object, the window procedure and the OpenGL window together.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/services/DesktopWnd.h"
#include "platform/SystemInfo.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The application takes the arguments without the program name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    if (!plat::InitVideo()) {
        std::fprintf(stderr, "vyx_window: no display: %s\n", plat::GetVideoError().c_str());
        return 1;
    }
    BasicApp app(nullptr, commandLine.c_str());
    const std::string user = plat::GetUserName();
    app.Init("Logs/VyxApp/LOG_", nullptr, 14, nullptr, 2, "VYX", user.c_str());

    DesktopWnd* window = new DesktopWnd(nullptr, "Localization/LocalizationPack.vfs", nullptr, 64, 64, 1024, 768);
    if (window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr) != 0) {
        delete window;
        return 1;
    }
    window->SetTitle(u"VYX");
    app.AddWindow(window);
    app.SetCommandWindow(window);
    app.SetActiveWindow(window);
    window->Show();
    return app.Run();
}
