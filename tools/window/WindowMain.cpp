// Opens the engine's main window and runs the application's message loop
// until the window is closed: the smallest program that exercises the
// application object, the window procedure, the OpenGL window and the 2D
// canvas together. It starts as the game will: the game data archives are
// mounted as the global file system before the application reads its
// configuration and command line. Until the game exists it shows the
// content scene and, on F2, the 2D demo (DemoWindow.h). The animated busy
// cursor of the cursor list shows over both.
#include "app/startup/InitVFS.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/log/LogManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "platform/SystemInfo.h"
#include "platform/window/Window.h"
#include "tools/window/DemoWindow.h"
#include "tools/window/DeveloperConsole.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kCursorList[] = "Interface/Cursors/Configs/Cursor.txt";

const char kHelp[] =
    "usage: vyx_window [--config-file FILE] [--option PATH=VALUE] [--options PATH=VALUE ...]\n"
    "Opens the engine's main window and runs until it is closed. The working folder holds\n"
    "GameData.vfs (with its mod*.vfs patches) and Localization/LocalizationPack.vfs; the\n"
    "settings come from config.cfg there, then from the command line:\n"
    "  --config-file FILE   reads FILE (from the game data, or else from the folders)\n"
    "  --option PATH=VALUE  sets one setting, e.g. --option system/resolution_x=1280\n"
    "  --options            every following argument is a PATH=VALUE\n"
    "  --help               prints this text\n"
    "Settings of the window: system/resolution_x, system/resolution_y, resolution (1024,\n"
    "1152 or 1600 for 4:3 sizes), system/maximized, system/antialiasing, system/gamma,\n"
    "system/true_color, fpslimit; enable_system_console=true lets the key left of 1 open\n"
    "the developer console (\"?\" lists its commands).\n";

// The framed window's client size: "system/resolution_x" by
// "system/resolution_y", unless the option "resolution" names one of the
// 4:3 sizes (1024, 1152, 1600; any other value 1280x960).
struct SResolution {
    int width = 1024, height = 768;
    bool fromOption = false;
};

SResolution ChooseResolution(ConfigFile& config)
{
    SResolution r;
    r.width = config.GetIntDefault("system/resolution_x", 1024);
    r.height = config.GetIntDefault("system/resolution_y", 768);
    if (config.IsInt("resolution")) {
        r.fromOption = true;
        switch (config.GetInt("resolution")) {
        case 1024: r.width = 1024, r.height = 768; break;
        case 1152: r.width = 1152, r.height = 864; break;
        case 1600: r.width = 1600, r.height = 1200; break;
        default: r.width = 1280, r.height = 960; break;
        }
    }
    // A window wider or taller than any display is a broken configuration.
    if (r.width <= 0 || r.height <= 0 || r.width > 16384 || r.height > 16384) r.width = 1024, r.height = 768;
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application takes the arguments without the program name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    if (!plat::InitVideo()) {
        std::fprintf(stderr, "vyx_window: no display: %s\n", plat::GetVideoError().c_str());
        return 1;
    }
    if (app::InitVFS() != 0) {
        std::fprintf(stderr, "vyx_window: cannot open the game data \"GameData.vfs\" in the working folder\n");
        return 1;
    }
    // Declared before the application, so released after it: the windows and
    // the configuration read through the global file system to their end.
    struct SGameData {
        ~SGameData() { app::ReleaseVFS(); }
    };
    SGameData gameData;
    BasicApp app(nullptr, commandLine.c_str());
    const std::string user = plat::GetUserName();
    app.Init("Logs/VyxApp/LOG_", nullptr, 14, nullptr, 2, "VYX", user.c_str());

    ConfigFile& config = *app.GetConfig();
    // Shown in the developer console's log tree; declared after the
    // application, so it goes before the windows that show it.
    CLogManager logs(&config);
    const SResolution resolution = ChooseResolution(config);
    // A missing localisation pack leaves every text its key.
    auto* window = new CDemoWindow(nullptr, "Localization/LocalizationPack.vfs", nullptr, 64, 64, resolution.width,
                                   resolution.height);
    if (window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr) != 0) {
        delete window;
        return 1;
    }
    const std::u16string title = jrx::LocalizeString("VYX", "MainWindow").GetWide().CStr();
    window->SetTitleText(title);
    app.AddWindow(window);
    app.SetCommandWindow(window);
    app.SetActiveWindow(window);
    window->Show();
    const bool maximized = config.GetBoolDefault("system/maximized", false);
    if (!window->IsFullScreen() && !resolution.fromOption && (maximized || window->IsLargerThanDisplay()))
        window->Maximize();

    window->StartDrawing();
    if (CGUIWndManager* gui = window->GetGUI()) {
        gui->LoadCursors(kCursorList, nullptr);
        gui->SetCursor("busy");
        CreateDeveloperConsole(*gui);
    }
    return app.Run();
}
