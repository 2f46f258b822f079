// The equipment window on the late game of LateGame.h with a store of 500
// entries, its soldier craft at the base (mode 0):
// - the stock lists refreshed with the category lists rebuilt against
//   building one list of the same entries alone, in the same run. Goal: at
//   most 3 times (the category lists without their rows measured too);
// - 10,000 random transfers of the shown member (a store piece taken
//   through the window into its inventory, or an item of its inventory back
//   into the store) against as many Store::TakeItem and Store::PutBack
//   pairs, in the same run. Goal: at most 5 times.
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/EquipmentWnd_opt.txt";
constexpr int kTransfers = 10000;
constexpr int kMembers = 4;

// The unit's 3D view builds the unit's model, as the running program does.
struct SAnimSystem {
    SAnimSystem() { CBasicAnimSystem::Create(true); }
    ~SAnimSystem() { CBasicAnimSystem::Destroy(); }
};

CLateGame& Game()
{
    static SAnimSystem animations;
    static CLateGame game{CLateGame::Sizes(0, 0, CLateGame::kStoreEntries)};
    return game;
}

// One squad of human soldiers, shown in the entered window on its first
// member.
struct SEquipment {
    CLateGame& late = Game();
    CEquipmentWnd* window = late.MakeWindow<CEquipmentWnd>(kWindowFile);

    SEquipment()
    {
        CBarracks& squads = *GBarracks();
        // The squads only: the barracks' own Clear deletes the units too.
        static_cast<CUnitSquadMng&>(squads).Clear();
        tvk::CMLString name("Late");
        name.WidenPlain();
        CUnitSquad* squad = squads.CreateNewSquad(name);
        for (int id = 0, slot = 0; squad && id < squads.Size() && slot < kMembers; ++id) {
            const CVYXUnit* unit = squads.Get(id);
            if (unit && unit->IsHuman() && unit->IsSoldier() && squad->AddUnit(id, slot)) ++slot;
        }
        squads.SetActiveSquadIndex(0, true);
        window->Show();
        preselectedUnitId = 0;
        preselectedSlot = 0;
        window->DismissAdvisor();
        late.Frame();
    }
    ~SEquipment()
    {
        window->SetCurrentSquad(-1);
        preselectedUnitId = preselectedSlot = -1;
        late.Forget(window);
    }
};

void BM_RefreshStockListsRebuilt(benchmark::State& state)
{
    SEquipment shown;
    for (auto _ : state) {
        shown.window->RebuildCategoryLists(false);
        shown.window->RefreshItemLists();
    }
    state.counters["rows"] = shown.window->listItems->GetItemCount() + shown.window->listAddons->GetItemCount();
}
BENCHMARK(BM_RefreshStockListsRebuilt)->Unit(benchmark::kMillisecond);

// The category lists alone, without the rows: the part of the refresh the
// category machinery adds.
void BM_RebuildCategoryListsOnly(benchmark::State& state)
{
    SEquipment shown;
    for (auto _ : state) shown.window->RebuildCategoryLists(false);
}
BENCHMARK(BM_RebuildCategoryListsOnly)->Unit(benchmark::kMillisecond);

void BM_BuildCategoryEntryListAlone(benchmark::State& state)
{
    Game();
    std::vector<CategoryEntry> entries;
    for (auto _ : state) {
        BuildCategoryEntryList(entries, -1, clNoWaste | clOnlyAvailable, true);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_BuildCategoryEntryListAlone)->Unit(benchmark::kMillisecond);

// The items directly in the cells of `inventory`.
std::vector<int> PlacedItems(const Inventory& inventory)
{
    std::vector<int> placed;
    for (int s = 0; s < inventory.GetSlotCount(); ++s)
        for (int n = 0; n < inventory.GetSlot(s)->GetItemCount(); ++n)
            placed.push_back(inventory.GetSlot(s)->GetPlacedItem(n)->id);
    return placed;
}

// The entries of the store with pieces left, by their item.
std::vector<int> StoredItems(const Store& store)
{
    std::vector<int> stored;
    for (int i = 0; i < store.Size(); ++i)
        if (store.GetStoreItem(i)->count > 0 && !store.GetStoreItem(i)->isWaste)
            stored.push_back(store.GetStoreItem(i)->itemId);
    return stored;
}

// A piece of the item taken from the store through the window into the
// first place of `inventory` that takes it, else back; whether it stays.
bool TakeInto(CEquipmentWnd& window, Inventory& inventory, int itemId)
{
    CItem* taken = window.TakeFromStore(itemId, 1);
    if (!taken) return false;
    for (int s = 0; s < inventory.GetSlotCount(); ++s) {
        int column = 0, row = 0, displaced = -1;
        InventorySlot* slot = inventory.GetSlot(s);
        if (!inventory.CanPlaceItem(taken->id, column, row, slot, true, true)) continue;
        if (!inventory.PlaceItem(taken->id, column, row, slot, displaced)) continue;
        GetItemManager()->ReleaseItem(taken->id);  // the cell holds it now
        if (displaced >= 0) window.ReturnToStore(displaced, 1);
        return true;
    }
    window.ReturnToStore(taken->id, 1);
    return false;
}

// A transfer: an item of the shown member back into the store, or a store
// piece into the member, at random.
void BM_TransfersAtTheBase(benchmark::State& state)
{
    SEquipment shown;
    CEquipmentWnd& window = *shown.window;
    if (!window.GetUnitInventory()) {
        state.SkipWithError("no member with an inventory shown");
        return;
    }
    const std::vector<int> stored = StoredItems(shown.late.Game().GetStore());
    tvk::CRandomLcg random(156);
    int moved = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTransfers; ++i) {
            Inventory& inventory = *window.GetUnitInventory();
            const std::vector<int> placed = PlacedItems(inventory);
            if (!placed.empty() && random.Next() % 2 == 0) {
                moved += window.MoveOutOfInventory(placed[random.Next() % placed.size()]);
                continue;
            }
            if (!stored.empty()) moved += TakeInto(window, inventory, stored[random.Next() % stored.size()]);
        }
        window.UnloadAll();
    }
    state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TransfersAtTheBase)->Unit(benchmark::kMillisecond);

void BM_StoreTakeAndPutBack(benchmark::State& state)
{
    Store& store = Game().Game().GetStore();
    const std::vector<int> stored = StoredItems(store);
    tvk::CRandomLcg random(156);
    for (auto _ : state)
        for (int i = 0; i < kTransfers && !stored.empty(); ++i) {
            const int id = stored[random.Next() % stored.size()];
            if (const CItem* taken = store.TakeItem(id, 1)) store.PutBack(taken->id, 1);
        }
}
BENCHMARK(BM_StoreTakeAndPutBack)->Unit(benchmark::kMillisecond);

}  // namespace
