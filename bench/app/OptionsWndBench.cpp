// Opening the options window (200 display modes, every page filled, the key
// list of the shipped table) against adding the same number of plain rows to
// a list with CGUIListBox::AddNamedItem, in the same run and on the same
// headless desktop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/windows/OptionsWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Common/OptionsWnd_opt.txt";

// 50 sizes, each with two depths and two rates.
std::vector<plat::DisplayMode> TwoHundredModes()
{
    std::vector<plat::DisplayMode> modes;
    for (int size = 0; size < 50; ++size)
        for (const int bits : {16, 32})
            for (const int rate : {60, 75}) modes.push_back({800 + 16 * size, 600 + 12 * size, bits, rate});
    return modes;
}

struct SBench {
    SBench()
    {
        window = new COptionsWnd(kWindowFile, &harness.GetDesktop());
        harness.GetManager().RegisterWindow(window);
        window->SetDisplayModeSource([modes = TwoHundredModes()](int index, plat::DisplayMode& mode) {
            if (index < 0 || index >= int(modes.size())) return false;
            mode = modes[size_t(index)];
            return true;
        });
    }
    void Open()
    {
        window->Hide();
        window->Show();
    }
    // The rows one opening adds to the window's three lists.
    int RowsOfAnOpening()
    {
        Open();
        int rows = 0;
        for (const char* list : {"ListboxVideoMode", "ListboxRefreshRate", "ListboxKeyMap"})
            rows += GetListBox(window, list)->GetItemCount();
        return rows;
    }

    wndtest::CWindowHarness harness;
    COptionsWnd* window = nullptr;
};

SBench& Bench()
{
    static SBench bench;
    return bench;
}

void BM_OpenOptionsWindow(benchmark::State& state)
{
    SBench& bench = Bench();
    for (auto _ : state) bench.Open();
    state.counters["rows"] = bench.RowsOfAnOpening();
}

void BM_AddPlainRows(benchmark::State& state)
{
    SBench& bench = Bench();
    const int rows = bench.RowsOfAnOpening();
    CGUIListBox* list = GetListBox(bench.window, "ListboxKeyMap");
    std::vector<std::string> names;
    for (int row = 0; row < rows; ++row) names.push_back("Row" + std::to_string(row));
    for (auto _ : state) {
        list->Clear();
        for (const std::string& name : names) list->AddNamedItem("ItemKeyMap", name.c_str(), "F1");
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_OpenOptionsWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPlainRows)->Unit(benchmark::kMillisecond);
