// A job's progress reports on the loading screen of the running game (each
// draws one whole frame at once), per report, against one frame of the same
// screen alone: the GUI's update pass and render with buffer swap. Both run
// 1,000 times on the shown screen of a game started from a run folder of
// links to the packed content.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/shell/GameWndManager.h"
#include "app/startup/VyxAppMain.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArguments = "--option fullscreen=false --option nointro=true --option resolution=1024";
constexpr int kJob = 7;
// A mode outside the screen's table: its continue step posts nothing.
constexpr int kStayingMode = -1;
constexpr int kReports = 1000;
constexpr int kQuitCommand = 1;

// Runs `step` once per iteration on the shown loading screen of a started
// game, which then quits.
void OnLoadingScreen(benchmark::State& state, const std::function<void(CGameWndManager&, CLoadingScreenWnd&)>& step)
{
    const fs::path run = fs::temp_directory_path() / "vyx_loading_screen_bench";
    fs::remove_all(run);
    fs::create_directories(run / "Localization");
    for (const char* file : {"GameData.vfs", "GameData.ht", "Localization/LocalizationPack.vfs"})
        if (fs::exists(fs::path(VYX_RUN_FOLDER) / file))
            fs::create_symlink(fs::path(VYX_RUN_FOLDER) / file, run / file);
    fs::current_path(run);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    app::SGameStart start;
    start.commandLine = kArguments;
    start.executableFolder = run.string();
    start.beforeRun = [&](CGameWndManager& manager) {
        CLoadingScreenWnd& screen = *manager.GetLoadingScreenWindow();
        screen.SetMode(kStayingMode);
        screen.SetJobId(kJob);
        screen.Show();
        for (auto _ : state) step(manager, screen);
        manager.GetDesktop()->PostCommand(kQuitCommand, nullptr);
    };
    if (app::RunGame(start) != 0) state.SkipWithError("the game did not start");
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(run);
}

void BM_ProgressReport(benchmark::State& state)
{
    int percent = 0;
    OnLoadingScreen(state, [&percent](CGameWndManager&, CLoadingScreenWnd& screen) {
        screen.ReportProgress(kJob, percent, "ID_LOAD_CREATING_GAME");
        percent = (percent + 1) % 101;
    });
}
BENCHMARK(BM_ProgressReport)->Unit(benchmark::kMicrosecond)->Iterations(kReports);

void BM_LoadingScreenFrame(benchmark::State& state)
{
    OnLoadingScreen(state, [](CGameWndManager& manager, CLoadingScreenWnd&) {
        manager.UpdatePass();
        manager.RenderFrame();
    });
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(kReports);

}  // namespace
