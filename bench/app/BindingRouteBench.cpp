// 100,000 key-down events routed through the binding root, which holds the
// tactical control group, to the tactical controller (found as the root's
// target object), against a plain loop that tests the same 22 conditions on
// the same key-state table and calls the same controller.
#include <benchmark/benchmark.h>

#include <memory>

#include "VyxLib/objects/GuiInput.h"
#include "app/bindings/TactGameBindings.h"
#include "TactGameLib/input/TactGameControl.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

namespace {

constexpr int kEvents = 100000;

// Every key a row binds and a few that none binds.
constexpr int kKeys[] = {plat::VK_F1 + 7,
                         'L',
                         plat::VK_F1 + 4,
                         'S',
                         plat::VK_LEFT,
                         'A',
                         plat::VK_RIGHT,
                         'D',
                         plat::VK_UP,
                         'W',
                         plat::VK_DOWN,
                         'E',
                         'Q',
                         'F',
                         'V',
                         'Z',
                         'X',
                         plat::VK_TAB,
                         plat::VK_BACK,
                         'R',
                         'K',
                         'M',
                         '1',
                         plat::VK_SPACE};
constexpr int kKeyCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

// The main window's GUI manager holds the key states (no key is held).
struct SInput {
    SInput() { app.SetActiveWindow(&desktop); }
    BasicApp app{nullptr, ""};
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
};

void BM_RouteThroughTheRootGroup(benchmark::State& state)
{
    SInput input;
    CTactGameControl controller(nullptr, nullptr, false);
    CControlBinding root;
    auto group = std::make_unique<CTactGameBindings>();
    group->CreateBindings();
    root.AddGroup(std::move(group), true);
    root.SetTargetObject(&controller);
    for (auto _ : state) {
        int handled = 0;
        for (int i = 0; i < kEvents; ++i) handled += root.RouteKeyDown(kKeys[i % kKeyCount], 1, 0, false, false, false);
        benchmark::DoNotOptimize(handled);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// The rows as plain data: key, Ctrl held (else up), action; Shift and Alt
// must be up. The mouse row never matches a key event.
struct SRow {
    int key;
    bool ctrl;
    int32_t action;
};
constexpr SRow kRows[] = {
    {plat::VK_F1 + 7, false, 2},
    {'L', true, 2},
    {plat::VK_F1 + 4, false, 3},
    {'S', true, 3},
    {plat::VK_LEFT, false, 4},
    {'A', false, 4},
    {plat::VK_RIGHT, false, 5},
    {'D', false, 5},
    {plat::VK_UP, false, 6},
    {'W', false, 6},
    {plat::VK_DOWN, false, 7},
    {'S', false, 7},
    {'E', false, 8},
    {'Q', false, 9},
    {'F', false, 10},
    {'V', false, 11},
    {'Z', false, 12},
    {'X', false, 13},
    {plat::VK_TAB, false, 17},
    {plat::VK_BACK, false, 18},
    {'R', false, 19},
};

bool RowMatches(const SRow& row, int key)
{
    if (row.key != key && !IsGuiKeyDown(row.key)) return false;
    return !IsGuiKeyDown(plat::VK_SHIFT) && !IsGuiKeyDown(plat::VK_MENU) && IsGuiKeyDown(plat::VK_CONTROL) == row.ctrl;
}

void BM_PlainConditionLoop(benchmark::State& state)
{
    SInput input;
    CTactGameControl controller(nullptr, nullptr, false);
    for (auto _ : state) {
        int handled = 0;
        for (int i = 0; i < kEvents; ++i) {
            const int key = kKeys[i % kKeyCount];
            for (const SRow& row : kRows)
                if (RowMatches(row, key)) {
                    controller.OnCameraKeyBinding(row.action);
                    ++handled;
                    break;
                }
        }
        benchmark::DoNotOptimize(handled);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

}  // namespace

BENCHMARK(BM_RouteThroughTheRootGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainConditionLoop)->Unit(benchmark::kMillisecond);
