// Filling a list box with N rows inside BeginUpdate/EndUpdate against
// cloning its row template N times alone; both for 5,000 and 10,000 rows,
// so the fill's cost over the clones and its growth with N (no relayout per
// row) show in one run. One iteration makes every row; items are rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"

namespace {

const char kRow[] = "Row";

// A list box whose item panel (clipping 300 pixels) holds the template
// "Row", 180 x 20, loaded as its one child.
struct SList {
    SList()
    {
        top.SetRect(0, 0, 400, 400);
        list = new CGUIListBox(&top);
        auto* panel = new CGUIScrollPanel(list);
        panel->SetName("_ScrollPanel");
        panel->SetRect(0, 0, 180, 300);
        panel->SetClippingArea(0, 0, 180, 300);
        auto* row = new CGUIButton(panel);
        row->SetName(kRow);
        row->SetRect(0, 0, 180, 20);
        panel->AddChild(row, false);
        list->AddChild(panel, true);
        top.AddChild(list, true);
        list->Clear();
    }
    ~SList() { top.DeleteChildren(); }

    CGUIWnd top{nullptr};
    CGUIListBox* list = nullptr;
};

void BM_FillListBox(benchmark::State& state)
{
    SList fixture;
    const int rows = int(state.range(0));
    if (!fixture.list->GetItemPanel()->FindTemplate(kRow)) {
        state.SkipWithError("no row template");
        return;
    }
    for (auto _ : state) {
        fixture.list->BeginUpdate();
        for (int i = 0; i < rows; ++i) fixture.list->AddItem(kRow, false);
        fixture.list->EndUpdate();
        state.PauseTiming();
        fixture.list->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FillListBox)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CloneRowTemplate(benchmark::State& state)
{
    SList fixture;
    const CGUIControl* row = fixture.list->GetItemPanel()->FindTemplate(kRow);
    if (!row) {
        state.SkipWithError("no row template");
        return;
    }
    const int rows = int(state.range(0));
    std::vector<std::unique_ptr<CGUIControl>> clones;
    clones.reserve(size_t(rows));
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) clones.emplace_back(row->Clone());
        state.PauseTiming();
        clones.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CloneRowTemplate)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
