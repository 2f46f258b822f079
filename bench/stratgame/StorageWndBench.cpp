// The storage window on the late game of LateGame.h with a store of 500
// entries:
// - the statistics sheet filled against counting the same entries by
//   category in one plain loop, in the same run. Goal: at most 3 times;
// - entering the window (its activation snapshot and the storage sheet's
//   lists) against filling its item lists with as many empty rows of the
//   same templates, in the same run. Goal: at most 3 times.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/StorageWnd_opt.txt";
// Category ids run to 555: the sub-category is the id divided by ten.
constexpr int kCategorySlots = 56;

CLateGame& Game()
{
    static CLateGame game{CLateGame::Sizes(0, 0, CLateGame::kStoreEntries)};
    return game;
}

// The storage window of the late store, shown.
struct SStorage {
    CLateGame& late = Game();
    CStorageWnd* window = late.MakeWindow<CStorageWnd>(kWindowFile);

    SStorage() { window->Show(); }
    ~SStorage() { late.Forget(window); }
    int RowCount() const
    {
        int rows = 0;
        for (const CGUIListBox* list : {window->listItems, window->listAddons, window->listWaste})
            rows += list ? list->GetItemCount() : 0;
        return rows;
    }
};

void BM_StorageStatisticsSheet(benchmark::State& state)
{
    SStorage shown;
    shown.window->tabSheet->SelectTab(CStorageWnd::esStatistics, true);
    for (auto _ : state) shown.window->FillStatistics();
    state.counters["entries"] = shown.late.Game().GetStore().Size();
}
BENCHMARK(BM_StorageStatisticsSheet)->Unit(benchmark::kMillisecond);

void BM_CountEntriesByCategory(benchmark::State& state)
{
    const Store& store = Game().Game().GetStore();
    for (auto _ : state) {
        std::array<int, kCategorySlots> pieces{}, kinds{};
        for (int i = 0; i < store.Size(); ++i) {
            const StoreItem& entry = *store.GetStoreItem(i);
            const CItem* item = entry.isWaste ? nullptr : store.GetItem(i);
            const int slot = item ? item->GetTemplate()->equipifacecategoryid / 10 : -1;
            if (slot < 0 || slot >= kCategorySlots) continue;
            pieces[size_t(slot)] += entry.count;
            ++kinds[size_t(slot)];
        }
        benchmark::DoNotOptimize(pieces);
        benchmark::DoNotOptimize(kinds);
    }
}
BENCHMARK(BM_CountEntriesByCategory)->Unit(benchmark::kMillisecond);

void BM_EnterStorageWindow(benchmark::State& state)
{
    SStorage shown;
    shown.window->tabSheet->SelectTab(CStorageWnd::esStorage, true);
    for (auto _ : state) {
        shown.window->DismissAdvisor();
        shown.window->RefreshActiveSheet();
    }
    state.counters["rows"] = shown.RowCount();
}
BENCHMARK(BM_EnterStorageWindow)->Unit(benchmark::kMillisecond);

// As many empty rows as the entered window shows, of each list's first
// row's template, inside one update bracket per list.
void BM_FillEmptyStorageRows(benchmark::State& state)
{
    SStorage shown;
    shown.window->tabSheet->SelectTab(CStorageWnd::esStorage, true);
    shown.window->DismissAdvisor();
    shown.window->RefreshActiveSheet();
    struct SList {
        CGUIListBox* list;
        int rows;
        std::string rowTemplate;
    };
    std::vector<SList> lists;
    for (CGUIListBox* list : {shown.window->listItems, shown.window->listAddons, shown.window->listWaste})
        if (list && list->GetItemCount() > 0)
            lists.push_back({list, list->GetItemCount(), list->GetItem(0)->GetName().CStr()});
    for (auto _ : state) {
        for (const SList& filled : lists) {
            filled.list->BeginUpdate();
            filled.list->Clear();
            for (int i = 0; i < filled.rows; ++i) filled.list->AddItem(filled.rowTemplate.c_str(), false);
            filled.list->UpdateLayout(false, false);
            filled.list->EndUpdate();
        }
    }
    int rows = 0;
    for (const SList& filled : lists) rows += filled.rows;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FillEmptyStorageRows)->Unit(benchmark::kMillisecond);

}  // namespace
