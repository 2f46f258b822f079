// The base management window on the late game of LateGame.h with two
// buildings raised on each of the 25 platforms (every one finished, the
// campaign's besides), on a 1280 x 960 GL window under Xvfb (llvmpipe): a
// frame of the window while the camera orbits under a right-button drag
// (the slot panels placed again every frame, the scene drawn behind them),
// against the base scene alone drawn as stratgame_base_scene_bench draws
// it (its depth cleared first, as the window does), and against a picture
// filling the window (a 1,024 x 1,024 texture drawn over all its 1280 x
// 960 pixels, what a loading screen costs), in the same run; the window at
// rest besides, which places nothing. Goals: at most 1.2 times the scene
// alone, and at most twice the full-window picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/game/StratGame.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/BaseManagementWnd_opt.txt";
constexpr int kBuildingsPerPlat = 2;
// A drag sweeps this many GUI units a frame, turning back at the ends.
constexpr int kDragStep = 8;
constexpr int kDragFrames = 60;
constexpr int kDragX = 400;
constexpr int kDragY = 500;

// The late game with its base scene made, as the strategic game makes it
// when it resumes.
struct SShownBase {
    CLateGame late{CLateGame::Sizes(0, kBuildingsPerPlat)};

    SShownBase() { late.Game().GetBase().UnSuspend(); }
};

CLateGame& Game()
{
    static SShownBase game;
    return game.late;
}

// Every building finished, so that each has a slot panel; the count.
int FinishAll(CBase& base)
{
    int finished = 0;
    for (unsigned p = 0; p < CBase::kPlats; ++p) {
        CBasePlat& plat = base.GetPlat(p / CBase::kPlatsPerSide, p % CBase::kPlatsPerSide);
        for (unsigned offset = 0; offset < plat.Size(); ++offset, ++finished)
            plat.GetBuilding(offset).SetMode(CBasePlatBuilding::emBuilt);
    }
    return finished;
}

// The cursor moved by (dx, dy) as the window system reports it.
void MoveCursor(DesktopWnd& desktop, int dx, int dy)
{
    desktop.GetGUI()->OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    desktop.OnMouseMove(dx, dy, 0);
}

void BM_BaseWindowOrbitFrame(benchmark::State& state)
{
    CLateGame& game = Game();
    const int finished = FinishAll(game.Game().GetBase());
    auto* window = game.MakeWindow<CBaseManagementWnd>(kWindowFile);
    window->DismissAdvisor();
    window->Show();
    game.Frame();
    DesktopWnd& desktop = game.World().Window();
    CGUIWndManager* gui = desktop.GetGUI();
    MoveCursor(desktop, kDragX - gui->GetCursorX(), kDragY - gui->GetCursorY());
    window->OnRightPress(kDragX, kDragY);
    int frame = 0;
    for (auto _ : state) {
        const bool back = (frame++ / kDragFrames) % 2 == 1;
        MoveCursor(desktop, back ? -kDragStep : kDragStep, 0);
        game.Frame();
    }
    window->OnRightRelease(gui->GetCursorX(), gui->GetCursorY());
    state.counters["finished"] = finished;
    state.counters["panels"] = double(window->GetSlotPanels().size());
    state.counters["yaw"] = window->GetYaw();
    game.Forget(window);
}
BENCHMARK(BM_BaseWindowOrbitFrame)->Unit(benchmark::kMillisecond);

// The same window with the camera at rest: nothing to place, so the
// difference to the orbit is what placing the panels costs.
void BM_BaseWindowStillFrame(benchmark::State& state)
{
    CLateGame& game = Game();
    FinishAll(game.Game().GetBase());
    auto* window = game.MakeWindow<CBaseManagementWnd>(kWindowFile);
    window->DismissAdvisor();
    window->Show();
    game.Frame();
    for (auto _ : state) game.Frame();
    state.counters["panels"] = double(window->GetSlotPanels().size());
    game.Forget(window);
}
BENCHMARK(BM_BaseWindowStillFrame)->Unit(benchmark::kMillisecond);

// In the viewport the window gives the scene, over a cleared depth buffer.
void BM_BaseSceneAlone(benchmark::State& state)
{
    CLateGame& game = Game();
    FinishAll(game.Game().GetBase());
    int rect[4] = {};
    {
        CBaseManagementWnd window(kWindowFile, &game.World().Window());
        window.GetViewportRect(rect);
    }
    CBaseScene& scene = game.Game().GetBase().GetScene();
    glViewport(rect[0], rect[1], rect[2], rect[3]);
    for (auto _ : state) {
        // The depth is cleared as the window clears it, or the sky box
        // would hide the base.
        glClear(GL_DEPTH_BUFFER_BIT);
        scene.RenderFrame();
        glFinish();
    }
    state.counters["width"] = rect[2];
    state.counters["height"] = rect[3];
}
BENCHMARK(BM_BaseSceneAlone)->Unit(benchmark::kMillisecond);

// A textured quad over the whole window, the cheapest frame that touches
// every pixel with a picture.
void BM_FullWindowPicture(benchmark::State& state)
{
    CLateGame& game = Game();
    // The whole area the base window draws: every pixel of the window's
    // view. The viewport a GUI frame leaves behind is the last one it drew
    // into, a strip of the window, not the window.
    const DesktopWnd& desktop = game.World().Window();
    const GLint whole[4] = {0, 0, desktop.GetViewWidth(), desktop.GetViewHeight()};
    constexpr int kSide = 1024;
    std::vector<uint32_t> texels(size_t(kSide) * kSide);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint32_t(i * 2654435761u) | 0xff000000u;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (jrx::glUseProgramObjectARB) jrx::glUseProgramObjectARB(0);
    glViewport(whole[0], whole[1], whole[2], whole[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(-1, -1);
        glTexCoord2f(1, 0), glVertex2f(1, -1);
        glTexCoord2f(1, 1), glVertex2f(1, 1);
        glTexCoord2f(0, 1), glVertex2f(-1, 1);
        glEnd();
        glFinish();
    }
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
    state.counters["width"] = whole[2];
    state.counters["height"] = whole[3];
}
BENCHMARK(BM_FullWindowPicture)->Unit(benchmark::kMillisecond);

}  // namespace
