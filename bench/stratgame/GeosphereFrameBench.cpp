// A frame of the geosphere window on the late game of LateGame.h (300
// people, 150 technologies, 500 store entries, 100 territories of which 90
// owned with their stations, 50 meetings), every territory seen, with its borders,
// aqueduct and slot marks: the window's per-frame update with the hover
// pick under the cursor, then the globe drawn, against the globe scene's
// frame alone under the same camera in the same run (llvmpipe under Xvfb).
// Goal: at most 1.15 times the globe scene's time.
//
// The same frame with every report panel open and the territory panel
// refilled on every frame (its territory marked changed), against the frame
// with every panel closed. Goal: at most 1.25 times the closed frame.
//
// A Veskar sol at the fastest speed as the shown window runs it, with every
// report panel open: per frame the clock timer's periods of a 20 ms frame
// and the window's update, against the same sol through
// CStratGame::AdvanceClock and CStratGame::Update alone, in the same run.
// The globe's drawing, the same in both, is left to the frames above.
// Goal: at most 1.3 times the model's sol.
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/MsgDialog.h"
#include "StratGameLib/messages/MsgList.h"
#include "bench/stratgame/LateGame.h"
#include "bench/stratgame/SeenGlobe.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/GeosphereWnd_opt.txt";

struct SGlobeScreen {
    CLateGame late;
    CStratGame* game = &late.Game();
    // Goes before the game.
    std::unique_ptr<CGeosphereWnd> window;

    SGlobeScreen()
    {
        benchglobe::SeeEveryTerritory(*game);
        window = std::make_unique<CGeosphereWnd>(kWindowFile, &late.World().Window());
        window->Show();
        for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) window->Update();
    }
    // The window's update, then the hover pick at the globe's centre, as
    // the cursor resting on the globe gives it.
    void WindowFrame()
    {
        window->Update();
        int viewport[4];
        window->GetViewportRect(viewport);
        const std::optional<CGeoPoint> point =
            window->PickGlobe(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2);
        game->GetGeoSelection().Hover(point ? &*point : nullptr);
        GlobeFrame();
    }
    void GlobeFrame() { benchglobe::DrawGlobeFrame(*game); }
    // Every report panel open and a territory selected, or all closed.
    void SetPanels(bool open)
    {
        for (int panel = 0; panel < CGeosphereWnd::rpCount; ++panel) {
            CGUIToolControl* tool = window->GetReportPanel(panel);
            if (open)
                tool->Restore(true, true);
            else
                tool->Minimize(true, false);
        }
        if (open)
            game->GetGeoSelection().Select({-1, kShownTerritory, -1, CGeoSelection::kTerritory});
        else
            game->GetGeoSelection().Deselect();
    }
    // The territory panel refills on every frame while its territory is shown.
    void PanelFrame()
    {
        game->GetTerritoryList().At(kShownTerritory).changed = true;
        WindowFrame();
    }
    static constexpr unsigned kShownTerritory = 1;

    // The player skips every message as it starts (no time passes here for
    // its speech to end).
    void SkipDialogs()
    {
        CMsgList& messages = game->GetMsgList();
        for (int slot = 0; slot < mdtLast; ++slot)
            if (messages.GetDialog(slot).IsPlaying()) messages.GetDialog(slot).OnScriptEnd();
    }
    // One sol at the fastest speed, through the window or the model alone;
    // false when the clock stood still. The game stops itself for what the
    // player must see; the player skips it and sets the game going again.
    bool RunSol(bool throughTheWindow)
    {
        const int32_t end = game->GetTime().GetTime() + kSolSeconds;
        int32_t last = game->GetTime().GetTime();
        for (int still = 0; game->GetTime().GetTime() < end; ++still) {
            if (game->GetTime().GetTime() != last) {
                last = game->GetTime().GetTime();
                still = 0;
            }
            if (still > kStillFrames) return false;
            SkipDialogs();
            if (game->IsPaused() || game->GetSpeed() != sHigh) game->SetSpeed(sHigh);
            if (throughTheWindow) {
                // The frame's time passes for the window as the GUI's tick gives it.
                late.World().Window().GetGUI()->AdvanceGuiTime(kFramePeriods * CGeosphereWnd::kClockPeriodMs);
                window->OnClockTimer(kFramePeriods);
                window->Update();
            } else {
                game->AdvanceClock(kFramePeriods * CGeosphereWnd::kClockPeriodMs);
                game->Update();
            }
        }
        return true;
    }
    static constexpr int32_t kSolSeconds = 88775;  // a Veskar sol
    static constexpr int kFramePeriods = 2;
    static constexpr int kStillFrames = 1000;
};

// Made once: the late game takes long to grow.
SGlobeScreen& Screen()
{
    static SGlobeScreen screen;
    return screen;
}

void BM_FrameGeosphereWindow(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(false);
    for (auto _ : state) screen.WindowFrame();
}
BENCHMARK(BM_FrameGeosphereWindow)->Unit(benchmark::kMillisecond);

void BM_FrameGlobeSceneAlone(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(false);
    for (auto _ : state) screen.GlobeFrame();
}
BENCHMARK(BM_FrameGlobeSceneAlone)->Unit(benchmark::kMillisecond);

void BM_FrameWithEveryPanelOpen(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(true);
    for (auto _ : state) screen.PanelFrame();
}
BENCHMARK(BM_FrameWithEveryPanelOpen)->Unit(benchmark::kMillisecond);

void BM_FrameWithEveryPanelClosed(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(false);
    for (auto _ : state) screen.PanelFrame();
}
BENCHMARK(BM_FrameWithEveryPanelClosed)->Unit(benchmark::kMillisecond);

void BM_SolThroughTheWindowWithEveryPanelOpen(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(true);
    for (auto _ : state)
        if (!screen.RunSol(true)) state.SkipWithError("the clock stood still");
}
BENCHMARK(BM_SolThroughTheWindowWithEveryPanelOpen)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SolThroughTheModelAlone(benchmark::State& state)
{
    SGlobeScreen& screen = Screen();
    screen.SetPanels(false);
    for (auto _ : state)
        if (!screen.RunSol(false)) state.SkipWithError("the clock stood still");
}
BENCHMARK(BM_SolThroughTheModelAlone)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
