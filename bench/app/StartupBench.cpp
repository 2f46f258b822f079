// Start-up of the game to its first drawn frame (and its shutdown), against
// the bare main window opening the same archive and drawing one frame with
// the engine's own window manager. Both run from a run folder of links to
// the packed content; the game's profiles go to a fresh folder each time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/GameWndManager.h"
#include "app/startup/InitVFS.h"
#include "app/startup/VyxAppMain.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/Window.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArguments = "--option fullscreen=false --option nointro=true --option resolution=1024";

// A fresh run folder of links to the build's content.
fs::path MakeRunFolder()
{
    const fs::path run = fs::temp_directory_path() / "vyx_startup_bench";
    fs::remove_all(run);
    fs::create_directories(run / "Localization");
    for (const char* file : {"GameData.vfs", "GameData.ht", "Localization/LocalizationPack.vfs"})
        if (fs::exists(fs::path(VYX_RUN_FOLDER) / file))
            fs::create_symlink(fs::path(VYX_RUN_FOLDER) / file, run / file);
    fs::current_path(run);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    return run;
}

void BM_GameToFirstFrame(benchmark::State& state)
{
    const fs::path run = MakeRunFolder();
    app::SGameStart start;
    start.commandLine = kArguments;
    start.executableFolder = run.string();
    start.beforeRun = [](CGameWndManager& manager) { manager.GetDesktop()->PostCommand(1, nullptr); };
    for (auto _ : state) {
        fs::remove_all(run / "Profiles");
        if (app::RunGame(start) != 0) state.SkipWithError("the game did not start");
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(run);
}
BENCHMARK(BM_GameToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareMainWindowToFirstFrame(benchmark::State& state)
{
    const fs::path run = MakeRunFolder();
    if (!plat::InitVideo()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        if (app::InitVFS() != 0) state.SkipWithError("no game data");
        {
            BasicApp application(nullptr, kArguments);
            application.Init("log", nullptr, 14, nullptr, 2, "bench", "bench");
            auto* window =
                new MainDesktopWnd(new CGUIWndManager, "Localization/LocalizationPack.vfs", nullptr, 0, 0, 1024, 768);
            if (window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, true, nullptr) != 0) {
                delete window;
                state.SkipWithError("no window");
                break;
            }
            application.AddWindow(window);
            application.SetActiveWindow(window);
            window->Show();
            application.OnIdle();
        }
        app::ReleaseVFS();
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(run);
}
BENCHMARK(BM_BareMainWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
