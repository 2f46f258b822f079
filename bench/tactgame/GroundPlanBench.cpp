// Items on the ground and plan building against their floors, in the same
// run, in the test battle's database on a flat 128 x 8 grid.
// Goals: copying and destroying a ground of 200 items within 1.5 times the
// same number of registry clones and releases, the registry's size unchanged
// after 1,000 rounds (counter "registryGrowth" 0); planning a 100-field walk
// with AppendMove and truncating it within 1.5 times the same reservations
// and releases made directly on the field grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldReservations.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridLength = 128;
constexpr int kGridWidth = 8;
constexpr int kItems = 200;
constexpr int kWalk = 100;
constexpr TTick kStepTicks = 2;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridLength, kGridWidth);
        game.GetShapeMng()->ComputePassWords();
        record = unittest::MakeBareUnit();
        unit = game.GetUnitMng()->CreateUnit(record.get(), "", -1);
        unit->Place(SFieldId{0, 0, 0}, 2, false, false);
        Ground& ground = game.GetGroundMng()->GetGround();
        for (int i = 0; i < kItems; ++i) {
            CItem* item = items.CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
            ground.AddItem({i % kGridLength, 4 + i / kGridLength, 0}, item->id);
            itemIds.push_back(item->id);
            items.ReleaseItem(item->id);
        }
    }
    ~SBattle()
    {
        game.Suspend();
        DestroySharedData();
    }

    CSharedData* data = nullptr;
    CItemManager items;
    std::unique_ptr<CVYXUnit> record;
    TactGame game;
    TactUnit* unit = nullptr;
    std::vector<int> itemIds;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_CopyGround(benchmark::State& state)
{
    SBattle& battle = Battle();
    const Ground& ground = battle.game.GetGroundMng()->GetGround();
    {
        Ground warmUp(ground);
    }  // the registry grows once to hold a copy's clones
    const int sizeBefore = battle.items.Size();
    for (auto _ : state) {
        Ground copy(ground);
        benchmark::DoNotOptimize(copy.slots.data());
    }
    state.counters["registryGrowth"] = battle.items.Size() - sizeBefore;
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CopyGround)->Iterations(1000);

// The floor: the same items cloned and released straight in the registry.
void BM_CloneAndRelease(benchmark::State& state)
{
    SBattle& battle = Battle();
    std::vector<int> clones(kItems);
    for (auto _ : state) {
        for (size_t i = 0; i < kItems; ++i) clones[i] = battle.items.CloneItem(battle.itemIds[i])->id;
        for (const int id : clones) battle.items.ReleaseItem(id);
        benchmark::DoNotOptimize(clones.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CloneAndRelease)->Iterations(1000);

void BM_PlanWalk(benchmark::State& state)
{
    TactUnitPlanner& planner = *Battle().unit->planner;
    const TTick start = planner.TruncateAt(1, false);
    for (auto _ : state) {
        for (int x = 0; x < kWalk; ++x) planner.AppendMove(kStepTicks, 2, SFieldId{x, 0, 0}, 1, true);
        planner.TruncateAt(start, false);
    }
    state.SetItemsProcessed(state.iterations() * kWalk);
}
BENCHMARK(BM_PlanWalk);

// The floor: the walk's footprint reservations and releases on the grid.
void BM_ReserveWalk(benchmark::State& state)
{
    SBattle& battle = Battle();
    FieldMng& grid = *battle.game.GetFieldMng();
    const ShapeMng& shapes = *battle.game.GetShapeMng();
    std::vector<Field*> cells;
    for (int x = 1; x <= kWalk; ++x) cells.push_back(grid.GetField({x, 0, 0}));
    const int owner = battle.unit->id;
    for (auto _ : state) {
        for (int i = 0; i < kWalk; ++i)
            shapes.ReserveFootprint(*cells[static_cast<size_t>(i)], 0, 1 + i * kStepTicks, kStepTicks, owner, 1);
        for (int i = kWalk - 1; i >= 0; --i)
            shapes.UnreserveFootprint(*cells[static_cast<size_t>(i)], 0, 1 + i * kStepTicks, kStepTicks, owner, 1);
    }
    state.SetItemsProcessed(state.iterations() * kWalk);
}
BENCHMARK(BM_ReserveWalk);

}  // namespace
