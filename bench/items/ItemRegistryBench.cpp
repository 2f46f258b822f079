// A base store creates and destroys items all day. This runs the same churn
// (destroy a random live item, create one) on the registry, kept half full
// of holes, and on a plain vector with a free list holding the same items,
// at 1,000, 10,000 and 100,000 items: the registry reuses the lowest free id
// and should cost the same per operation at every size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VyxLib/tests/items/ItemWorld.h"

namespace {

constexpr int kOperations = 100000;

// The same draws for both stores.
struct SChurnRandom {
    unsigned seed = 1;
    size_t Below(size_t n)
    {
        seed = seed * 214013u + 2531011u;
        return static_cast<size_t>(seed >> 8) % n;
    }
};

class ItemChurn : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
    }
    void TearDown(benchmark::State&) override { DestroySharedData(); }

    const SubItemTemplate* Pistol() const { return &data->itemTemplate.list[itemtest::kPistol]; }

    CSharedData* data = nullptr;
};

BENCHMARK_DEFINE_F(ItemChurn, Registry)(benchmark::State& state)
{
    const auto items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CItemManager>();
        std::vector<int> live;
        for (int i = 0; i < items * 2; ++i) live.push_back(manager->CreateItem(Pistol())->id);
        SChurnRandom random;
        for (int i = 0; i < items; ++i) {
            const size_t pick = random.Below(live.size());
            manager->ReleaseItem(live[pick]);
            live[pick] = live.back();
            live.pop_back();
        }
        state.ResumeTiming();
        for (int i = 0; i < kOperations; ++i) {
            const size_t pick = random.Below(live.size());
            manager->ReleaseItem(live[pick]);
            live[pick] = manager->CreateItem(Pistol())->id;
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK_REGISTER_F(ItemChurn, Registry)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ItemChurn, VectorWithFreeList)(benchmark::State& state)
{
    const auto items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<CItem>> store;
        std::vector<int> freeList;
        std::vector<int> live;
        auto create = [&] {
            int id = static_cast<int>(store.size());
            if (freeList.empty()) {
                store.emplace_back();
            } else {
                id = freeList.back();
                freeList.pop_back();
            }
            store[static_cast<size_t>(id)] = std::make_unique<CItem>(Pistol());
            return id;
        };
        auto destroy = [&](int id) {
            store[static_cast<size_t>(id)].reset();
            freeList.push_back(id);
        };
        for (int i = 0; i < items * 2; ++i) live.push_back(create());
        SChurnRandom random;
        for (int i = 0; i < items; ++i) {
            const size_t pick = random.Below(live.size());
            destroy(live[pick]);
            live[pick] = live.back();
            live.pop_back();
        }
        state.ResumeTiming();
        for (int i = 0; i < kOperations; ++i) {
            const size_t pick = random.Below(live.size());
            destroy(live[pick]);
            live[pick] = create();
        }
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK_REGISTER_F(ItemChurn, VectorWithFreeList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
