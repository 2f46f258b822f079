// Adding 10,000 log nodes to a text tree view and expanding them all (100
// categories of 99 messages, the way a log tree grows) against filling a
// list box with the same 10,000 rows from the same row template inside one
// update bracket. One iteration makes every row.
#include <benchmark/benchmark.h>

#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/controls/GUITreeControl.h"

namespace {

const char kRow[] = "LogItem";
constexpr int kCategories = 100;
constexpr int kMessagesEach = 99;
constexpr int kRows = kCategories * (kMessagesEach + 1);

// A view of class `View` whose item panel (clipping 300 pixels) holds the
// text row template "LogItem", 180 x 16, loaded as its one child and then
// cleared away as the log tree does.
template <class View>
struct SList {
    SList()
    {
        top.SetRect(0, 0, 400, 400);
        view = new View(&top);
        auto* panel = new CGUIScrollPanel(view);
        panel->SetName("_ScrollPanel");
        panel->SetRect(0, 0, 180, 300);
        panel->SetClippingArea(0, 0, 180, 300);
        auto* row = new CGUITextTreeControl(panel);
        row->SetName(kRow);
        row->SetRect(0, 0, 180, 16);
        panel->AddChild(row, false);
        view->AddChild(panel, true);
        top.AddChild(view, true);
        view->Clear();
    }
    ~SList() { top.DeleteChildren(); }

    CGUIWnd top{nullptr};
    View* view = nullptr;
};

void BM_TextTreeAddAndExpandAll(benchmark::State& state)
{
    SList<CGUITextTreeView> fixture;
    CGUITextTreeView& tree = *fixture.view;
    for (auto _ : state) {
        for (int c = 0; c < kCategories; ++c) {
            CGUITextTreeItem* category =
                tree.AddTextNode(kRow, nullptr, "category", nullptr, false, true, nullptr, nullptr);
            for (int m = 0; m < kMessagesEach; ++m)
                tree.AddTextNode(kRow, category, "message", nullptr, false, true, nullptr, nullptr);
        }
        tree.Relayout(nullptr);
        tree.GetRoot()->SetExpanded(true, true);
        tree.Relayout(nullptr);
        state.PauseTiming();
        if (tree.GetItemCount() != kRows) state.SkipWithError("not every node has its row");
        tree.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextTreeAddAndExpandAll)->Unit(benchmark::kMillisecond);

void BM_ListBoxSameRows(benchmark::State& state)
{
    SList<CGUIListBox> fixture;
    CGUIListBox& list = *fixture.view;
    for (auto _ : state) {
        list.BeginUpdate();
        for (int i = 0; i < kRows; ++i) list.InsertItem(kRow, kRow, "message", false, true, -1);
        list.EndUpdate();
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxSameRows)->Unit(benchmark::kMillisecond);

}  // namespace
