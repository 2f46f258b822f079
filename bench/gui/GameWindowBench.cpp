// Building a game window against loading its file into a plain window: a
// generated window of 300 controls (buttons, check boxes, list boxes and
// plain controls in turn), built as a game window builds itself (the file,
// one kind-tested lookup per control, registration with the window
// manager) and loaded into a plain CGUIWnd, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

constexpr int kControls = 300;
const char* const kKeywords[] = {"BUTTON", "CHECKBOX", "LISTBOX", "CONTROL"};

std::string Name(int i) { return "Control" + std::to_string(i); }

std::string WindowText()
{
    std::string text =
        "WINDOW \"GameWnd\" PROPERTIES POSX 0 POSY 0 WIDTH 1280 HEIGHT 960 END_OF_PROPERTIES CONTROLS\r\n";
    for (int i = 0; i < kControls; ++i)
        text += std::string(kKeywords[i % 4]) + " \"" + Name(i) + "\" PROPERTIES POSX " + std::to_string(i % 20 * 60) +
                " POSY " + std::to_string(i / 20 * 60) +
                " WIDTH 50 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT \"" + Name(i) + "\"\r\n";
    return text + "END_OF_CONTROLS END_OF_GUI_COMPONENT \"GameWnd\"\r\n";
}

DesktopWnd& Desktop()
{
    static DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 1280, 960);
    return desktop;
}

void BM_BuildGameWindow(benchmark::State& state)
{
    const std::string text = WindowText();
    std::vector<std::string> names;
    for (int i = 0; i < kControls; ++i) names.push_back(Name(i));
    CGUIWndManager& manager = *Desktop().GetGUI();
    for (auto _ : state) {
        auto* window = new CGUIWnd(&Desktop());
        window->LoadFromString(text.c_str());
        window->PostLoad();
        for (int i = 0; i < kControls; ++i) {
            const char* name = names[size_t(i)].c_str();
            switch (i % 4) {
            case 0: benchmark::DoNotOptimize(GetButton(window, name)); break;
            case 1: benchmark::DoNotOptimize(GetCheckBox(window, name)); break;
            case 2: benchmark::DoNotOptimize(GetListBox(window, name)); break;
            default: benchmark::DoNotOptimize(GetControl(window, name)); break;
            }
        }
        manager.RegisterWindow(window);
        delete manager.UnregisterWindow(window);
    }
}
BENCHMARK(BM_BuildGameWindow)->Unit(benchmark::kMicrosecond);

void BM_LoadPlainWindow(benchmark::State& state)
{
    const std::string text = WindowText();
    for (auto _ : state) {
        CGUIWnd window(&Desktop());
        benchmark::DoNotOptimize(window.LoadFromString(text.c_str()));
    }
}
BENCHMARK(BM_LoadPlainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
