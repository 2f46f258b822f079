// The cost of one empty frame of the run loop (queue check, idle tick, GUI
// timer step, clocks, the window's update and render calls; no buffer swap)
// against a bare SDL event loop. The window reads its fonts from the game
// data the build packs, mounted as the program mounts it.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/Window.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace {

// Draws nothing and never swaps, so only the loop itself is measured.
class EmptyWindow : public DesktopWnd {
public:
    EmptyWindow() : DesktopWnd(nullptr, nullptr, nullptr, 0, 0, 64, 64) {}
    void Update() override {}
    void Render() override {}
};

// The built game data as the global file system while it lives.
struct SGameData {
    SGameData() : archive(VYX_GAME_DATA, tvk::afRead)
    {
        if (archive.IsOpen()) tvk::SetGlobalFileSystem(&archive);
    }
    ~SGameData() { tvk::SetGlobalFileSystem(nullptr); }
    SGameData(const SGameData&) = delete;
    SGameData& operator=(const SGameData&) = delete;

    tvk::CFatVirtualFileSystem archive;
};

void BM_EmptyFrame(benchmark::State& state)
{
    if (!plat::InitVideo()) {
        state.SkipWithError("no display");
        return;
    }
    const SGameData gameData;
    if (!gameData.archive.IsOpen()) {
        state.SkipWithError("no game data: " VYX_GAME_DATA);
        return;
    }
    BasicApp app(nullptr, "");
    app.Init("log", nullptr, 14, nullptr, 2, "bench", "bench");
    app.GetConfig()->AddOrSetInt("fpslimit", 0);
    auto* window = new EmptyWindow;
    if (window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr) != 0) {
        delete window;
        state.SkipWithError("no window");
        return;
    }
    app.AddWindow(window);
    app.SetActiveWindow(window);
    window->Show();
    plat::ClearMessageQueue();
    for (auto _ : state) app.PumpMessage();
    state.counters["frames"] = double(app.GetFrameCount());
}
BENCHMARK(BM_EmptyFrame);

void BM_BareSdlEventLoop(benchmark::State& state)
{
    if (!plat::InitVideo()) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Event event;
    for (auto _ : state) {
        while (SDL_PollEvent(&event)) benchmark::DoNotOptimize(event);
    }
}
BENCHMARK(BM_BareSdlEventLoop);

}  // namespace
