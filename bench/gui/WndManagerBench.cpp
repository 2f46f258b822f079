// Mouse moves and clicks through the window manager's event entry over 20
// top-level windows of 50 controls each, against the same events given
// straight to the topmost window's DispatchInput. Each iteration sends
// 10,000 events (a click is a press and a release).
#include <benchmark/benchmark.h>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"

namespace {

constexpr int kWindows = 20;
constexpr int kControls = 50;
constexpr int kEvents = 10000;
constexpr int kCell = 10;  // controls tile a 10 x 5 grid of 10-unit cells

struct SDesk {
    SDesk()
    {
        gui.Init(&desktop, &config);
        for (int w = 0; w < kWindows; ++w) {
            auto* window = new CGUIWnd(&desktop);
            window->SetRect(w, w, 10 * kCell, 5 * kCell);
            for (int c = 0; c < kControls; ++c) {
                auto* control = new CGUIControl(window);
                window->AddChild(control, false);
                control->SetRect(c % 10 * kCell, c / 10 * kCell, kCell, kCell);
            }
            window->PostLoad();
            gui.RegisterWindow(window);
            topmost = window;
        }
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        plat::ClearMessageQueue();
    }
    ~SDesk() { plat::ClearMessageQueue(); }

    // Every fourth event pair is a click; the others move one unit back
    // and forth across the controls.
    template <typename Send>
    static void Run(Send send)
    {
        for (int event = 0; event < kEvents; event += 2) {
            if (event % 8 == 0) {
                send(geLeftDown, plat::MK_LBUTTON);
                send(geLeftUp, 0);
            } else {
                send(geMouseMove, 0);
                send(-geMouseMove, 0);
            }
        }
    }

    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
    CGUIWnd* topmost = nullptr;
};

void ThroughOnEvent(benchmark::State& state)
{
    SDesk desk;
    desk.gui.OnEvent(geMouseMove, 45, 25, 0, 0, 1);
    for (auto _ : state) {
        SDesk::Run([&](int kind, int flags) {
            if (kind == geMouseMove || kind == -geMouseMove) {
                const int step = kind > 0 ? kCell : -kCell;
                benchmark::DoNotOptimize(desk.gui.OnEvent(geMouseMove, step, 0, flags, 0, 1));
            } else {
                benchmark::DoNotOptimize(desk.gui.OnEvent(kind, 0, 0, flags, 0, 1));
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void StraightToTheTopmostWindow(benchmark::State& state)
{
    SDesk desk;
    desk.gui.OnEvent(geMouseMove, 45, 25, 0, 0, 1);
    int x = 45;
    for (auto _ : state) {
        SDesk::Run([&](int kind, int flags) {
            if (kind == geMouseMove || kind == -geMouseMove) {
                const int step = kind > 0 ? kCell : -kCell;
                x += step;
                benchmark::DoNotOptimize(desk.topmost->DispatchInput(geMouseMove, step, 0, flags));
            } else {
                benchmark::DoNotOptimize(desk.topmost->DispatchInput(kind, x, 25, flags));
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

}  // namespace

BENCHMARK(ThroughOnEvent)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightToTheTopmostWindow)->Unit(benchmark::kMillisecond);
