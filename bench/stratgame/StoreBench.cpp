// The store's two hot searches over a 500-entry store whose wanted entries
// come last: FindItem against std::find_if with the same item comparison,
// and CountRounds against one summing pass written here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "StratGameLib/store/Store.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace {

// Each benchmark builds its own StoreWorld before its timing loop, so the setup stays out of the
// measured time, and then repeats one search per iteration. The Store methods and the handwritten
// loops run over identically built contents, which makes their times directly comparable. Results
// go through DoNotOptimize so that the searches are not discarded as unused.
constexpr int kEntries = 500;

// 498 plain templates, then the world's rifle clip in a full and a partial entry.
class StoreWorld {
public:
    StoreWorld()
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        // Taken before the parts are added, so that part i is found at index first + i.
        first = static_cast<int>(data->itemTemplate.list.size());
        for (int i = 0; i < kEntries - 2; ++i) itemtest::AddTemplate(*data, ("Part" + std::to_string(i)).c_str(), 1.0f);
        manager = std::make_unique<CItemManager>();
        store = std::make_unique<Store>();
        for (int i = 0; i < kEntries - 2; ++i) store->AddItemsOfTemplate(Template(first + i), 3);
        store->AddAmmoRounds(Template(itemtest::kRifleClip), 75, false);
        // Index 497 of the parts, the last one added: a front-to-back search passes the other 497
        // first.
        wanted = manager->CreateItem(Template(first + kEntries - 3));
    }
    // The reference goes back while the manager still exists, and the shared data, which holds the
    // templates, goes last.
    ~StoreWorld()
    {
        manager->ReleaseItemRef(wanted);
        store.reset();
        manager.reset();
        DestroySharedData();
    }
    // The index counts from the start of the whole template table, not from `first`, and is not
    // range-checked.
    const SubItemTemplate* Template(int index) const { return &data->itemTemplate.list[static_cast<size_t>(index)]; }

    CSharedData* data = nullptr;
    int first = 0;
    std::unique_ptr<CItemManager> manager;
    std::unique_ptr<Store> store;
    CItem* wanted = nullptr;
};

void BM_StoreFindItem(benchmark::State& state)
{
    StoreWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(world.store->FindItem(world.wanted));
}
BENCHMARK(BM_StoreFindItem);

void BM_FindIfSameComparison(benchmark::State& state)
{
    StoreWorld world;
    const std::vector<StoreItem>& entries = world.store->storeItems;
    for (auto _ : state) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const StoreItem& entry) {
            return world.wanted->IsInterchangeable(GetGameItem(entry.itemId));
        });
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindIfSameComparison);

void BM_StoreCountRounds(benchmark::State& state)
{
    StoreWorld world;
    const SubItemTemplate* clip = world.Template(itemtest::kRifleClip);
    for (auto _ : state) benchmark::DoNotOptimize(world.store->CountRounds(clip, false));
}
BENCHMARK(BM_StoreCountRounds);

void BM_SumOfRounds(benchmark::State& state)
{
    StoreWorld world;
    const SubItemTemplate* clip = world.Template(itemtest::kRifleClip);
    const std::vector<StoreItem>& entries = world.store->storeItems;
    for (auto _ : state) {
        int rounds = 0;
        for (const StoreItem& entry : entries) {
            const CItem* item = GetGameItem(entry.itemId);
            // The round count is per item, so an entry of 2 clips with 30 rounds each would add
            // 60.
            if (item && item->GetTemplate() == clip && !entry.isWaste) rounds += item->ammo.roundCount * entry.count;
        }
        benchmark::DoNotOptimize(rounds);
    }
}
BENCHMARK(BM_SumOfRounds);

}  // namespace
