// Routing mouse moves and clicks through a window of 1,000 controls in three
// levels (10 panels of 10 groups of 10 controls), against the least any
// router does: a loop that hit-tests every control of the window for each
// event. Each iteration sends 10,000 events.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kFanOut = 10;
constexpr int kEvents = 10000;
constexpr int kCell = 8;  // a control's size; groups and panels tile them

struct SWindow {
    SWindow()
    {
        top = std::make_unique<CGUIWnd>(&desktop);
        top->SetRect(0, 0, kFanOut * kFanOut * kFanOut * kCell, kCell);
        AddLevel(top.get(), kFanOut * kFanOut * kCell, 2);
        top->PostLoad();
    }

    // Children of `parent`, each `span` wide, `depth` levels further down.
    void AddLevel(CGUIWnd* parent, int span, int depth)
    {
        for (int i = 0; i < kFanOut; ++i) {
            auto* control = new CGUIControl(parent);
            parent->AddChild(control, false);
            control->SetRect(i * span, 0, span, kCell);
            all.push_back(control);
            if (depth > 0) AddLevel(control, span / kFanOut, depth - 1);
        }
    }

    // Event positions spread over every control.
    static int X(int event) { return (event * 37 % (kFanOut * kFanOut * kFanOut)) * kCell + kCell / 2; }

    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 8000, 600};
    std::unique_ptr<CGUIWnd> top;
    std::vector<CGUIControl*> all;
};

void RouteMoves(benchmark::State& state)
{
    SWindow window;
    for (auto _ : state)
        for (int event = 0; event < kEvents; ++event)
            benchmark::DoNotOptimize(window.top->DispatchInput(geMouseMove, event & 1 ? 1 : -1, 0, 0));
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void RouteClicks(benchmark::State& state)
{
    SWindow window;
    for (auto _ : state) {
        for (int event = 0; event < kEvents; ++event) {
            const int x = SWindow::X(event);
            benchmark::DoNotOptimize(window.top->DispatchInput(geLeftDown, x, kCell / 2, 1));
            benchmark::DoNotOptimize(window.top->DispatchInput(geLeftUp, x, kCell / 2, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// The baseline: every control hit-tested once per event (a click counts as
// one event here, though the router sees a press and a release).
void HitTestEveryControl(benchmark::State& state)
{
    SWindow window;
    for (auto _ : state) {
        for (int event = 0; event < kEvents; ++event) {
            const int x = SWindow::X(event);
            int hits = 0;
            for (CGUIControl* control : window.all) hits += control->HitTest(x, kCell / 2, true) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

}  // namespace

BENCHMARK(RouteMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(RouteClicks)->Unit(benchmark::kMillisecond);
BENCHMARK(HitTestEveryControl)->Unit(benchmark::kMillisecond);
