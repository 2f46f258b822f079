// The storage window on a late game's store of 500 entries (the content's
// listed templates, each copied under new names until the store holds 500
// kinds, three pieces each):
// - the statistics sheet filled against counting the same entries by
//   category in one plain loop, in the same run. Goal: at most 3 times;
// - entering the window (its activation snapshot and the storage sheet's
//   lists) against filling its item lists with as many empty rows of the
//   same templates, in the same run. Goal: at most 3 times.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "lua_utils/assertion.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/StorageWnd_opt.txt";
constexpr int kEntries = 500;
constexpr int kPieces = 3;
constexpr int kGuiWidth = 1280;
constexpr int kGuiHeight = 960;
// Category ids run to 555: the sub-category is the id divided by ten.
constexpr int kCategorySlots = 56;

struct SLateStore {
    CGameSceneWorld world;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;
    CStorageWnd* window = nullptr;

    SLateStore()
    {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        jrx::SetLocalizationPack(world.Window().GetLocalizationPack());
        world.Window().Resize(kGuiWidth, kGuiHeight, true);
        items = std::make_unique<CItemManager>();
        CSharedData* data = CreateSharedData(nullptr);
        data->LoadAll();
        // Before any item exists: items keep their template's address.
        const std::vector<const SubItemTemplate*> listed = CopyListedTemplates(*data);
        entities = std::make_unique<CEntityManager>();
        barracks = std::make_unique<CBarracks>();
        game = std::make_unique<CStratGame>();
        game->NewGame();
        Store& store = game->GetStore();
        for (const SubItemTemplate* itemTemplate : listed) {
            if (store.Size() >= kEntries) break;
            store.AddItemsOfTemplate(itemTemplate, kPieces);
        }
        window = new CStorageWnd(kWindowFile, &world.Window());
        world.Window().GetGUI()->RegisterWindow(window);
        window->Hide();
        window->Show();
    }
    ~SLateStore()
    {
        CStratWindowSwitch::Get().Reset();
        delete world.Window().GetGUI()->UnregisterWindow(window);
        game.reset();
        barracks.reset();
        entities.reset();
        DestroySharedData();
        items.reset();
        jrx::SetLocalizationPack(nullptr);
        lua_utils::set_assertion_dialog_hook(nullptr);
    }

    // The templates a store lists (a category of the five main ones), with
    // copies under new names until there are twice kEntries of them (some
    // pieces join an entry of another template, as clips do).
    static std::vector<const SubItemTemplate*> CopyListedTemplates(CSharedData& data)
    {
        std::vector<SubItemTemplate>& list = data.itemTemplate.list;
        std::vector<size_t> originals;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].equipifacecategoryid >= 100 && list[i].equipifacecategoryid < 600) originals.push_back(i);
        if (originals.empty()) return {};
        list.reserve(list.size() + 2 * kEntries);
        for (size_t copy = 0; originals.size() < size_t(2 * kEntries); ++copy) {
            SubItemTemplate twin = list[originals[copy % originals.size()]];
            twin.name = (std::string(twin.name.CStr()) + "Copy" + std::to_string(copy)).c_str();
            twin.id = int(list.size());
            list.push_back(twin);
            originals.push_back(list.size() - 1);
        }
        std::vector<const SubItemTemplate*> listed;
        for (const size_t i : originals) listed.push_back(&list[i]);
        return listed;
    }
    int RowCount() const
    {
        int rows = 0;
        for (const CGUIListBox* list : {window->listItems, window->listAddons, window->listWaste})
            rows += list ? list->GetItemCount() : 0;
        return rows;
    }
};

SLateStore& Late()
{
    static SLateStore late;
    return late;
}

void BM_StorageStatisticsSheet(benchmark::State& state)
{
    SLateStore& late = Late();
    late.window->tabSheet->SelectTab(CStorageWnd::esStatistics, true);
    for (auto _ : state) late.window->FillStatistics();
    state.counters["entries"] = late.game->GetStore().Size();
}
BENCHMARK(BM_StorageStatisticsSheet)->Unit(benchmark::kMillisecond);

void BM_CountEntriesByCategory(benchmark::State& state)
{
    const Store& store = Late().game->GetStore();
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
    SLateStore& late = Late();
    late.window->tabSheet->SelectTab(CStorageWnd::esStorage, true);
    for (auto _ : state) {
        late.window->DismissAdvisor();
        late.window->RefreshActiveSheet();
    }
    state.counters["rows"] = late.RowCount();
}
BENCHMARK(BM_EnterStorageWindow)->Unit(benchmark::kMillisecond);

// As many empty rows as the entered window shows, of each list's first
// row's template, inside one update bracket per list.
void BM_FillEmptyStorageRows(benchmark::State& state)
{
    SLateStore& late = Late();
    late.window->tabSheet->SelectTab(CStorageWnd::esStorage, true);
    late.window->DismissAdvisor();
    late.window->RefreshActiveSheet();
    struct SList {
        CGUIListBox* list;
        int rows;
        std::string rowTemplate;
    };
    std::vector<SList> lists;
    for (CGUIListBox* list : {late.window->listItems, late.window->listAddons, late.window->listWaste})
        if (list && list->GetItemCount() > 0)
            lists.push_back({list, list->GetItemCount(), list->GetItem(0)->GetName().CStr()});
    for (auto _ : state) {
        for (const SList& shown : lists) {
            shown.list->BeginUpdate();
            shown.list->Clear();
            for (int i = 0; i < shown.rows; ++i) shown.list->AddItem(shown.rowTemplate.c_str(), false);
            shown.list->UpdateLayout(false, false);
            shown.list->EndUpdate();
        }
    }
    int rows = 0;
    for (const SList& shown : lists) rows += shown.rows;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FillEmptyStorageRows)->Unit(benchmark::kMillisecond);

}  // namespace
