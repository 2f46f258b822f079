// Refilling a 200-row list box whose rows exist, through the strategic
// windows' list helpers (BeginListFill, NextListRow, EndListFill: the rows
// are reused), against clearing it and adding the 200 rows again with
// CGUIListBox::AddItem inside one update bracket. One iteration refills
// the list; items are rows.
#include <benchmark/benchmark.h>

#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"

namespace {

const char kRow[] = "Row";
constexpr int kRows = 200;

// A list box whose item panel holds the template "Row", 180 x 20, filled
// with 200 rows.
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
        for (int i = 0; i < kRows; ++i) list->AddItem(kRow, false);
        list->UpdateLayout(false, false);
    }
    ~SList() { top.DeleteChildren(); }

    CGUIWnd top{nullptr};
    CGUIListBox* list = nullptr;
};

void BM_RefillByListHelpers(benchmark::State& state)
{
    SList fixture;
    for (auto _ : state) {
        BeginListFill(fixture.list);
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(NextListRow(fixture.list, kRow));
        EndListFill(fixture.list, true);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RefillByClearAndAdd(benchmark::State& state)
{
    SList fixture;
    for (auto _ : state) {
        fixture.list->BeginUpdate();
        fixture.list->Clear();
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(fixture.list->AddItem(kRow, false));
        fixture.list->UpdateLayout(true, false);
        fixture.list->EndUpdate();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_RefillByListHelpers);
BENCHMARK(BM_RefillByClearAndAdd);
