// Carrying plans out, in the same run, on the test battle's database and a
// flat 64 x 64 grid with 120 computer units.
// Goals: 600 ticks of UnitMng::Update with every unit walking planned paths
// back and forth and every fourth one firing its rifle at a neighbour, within
// 3 times the same ticks with every unit on an open wait; the time per tick
// is the benchmark's time over 600.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGrid = 64;
constexpr int kUnits = 120;
constexpr int kTicks = 600;
constexpr int kRows = 10;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGrid, kGrid);
        game.GetShapeMng()->ComputePassWords();
        CTactGameSide* side = game.GetTactGameSideMng()->GetSide(0);
        TactSquad& squad = game.GetSquadMng()->CreateSquad(side, false, "walkers");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit* unit = game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            squad.AddUnit(unit->id, -1);
            unit->Place(Home(i), 0, false, false);
            if (i % 4 == 0) Arm(*unit);
            units.push_back(unit);
        }
    }
    ~SBattle()
    {
        game.Suspend();
        DestroySharedData();
    }
    // Units stand in rows of twelve, five fields apart.
    static SFieldId Home(int i) { return SFieldId{2 + (i % 12) * 5, 2 + (i / 12) * 6, 0}; }
    void Arm(TactUnit& unit)
    {
        Inventory& inventory = *inventories.emplace_back(std::make_unique<Inventory>());
        inventory.AddSlotByName("DoubleHand");
        inventory.ResolveHandSlots();
        CItem* rifle = items.CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
        CItem* clip = items.CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        clip->ammo.roundCount = 1000000;
        int displaced = -1, previous = -1;
        rifle->weapon.LoadAmmo(clip->id, previous);
        rifle->weapon.SetCurrentMode(0);
        inventory.GetDoubleHandSlot()->PutItem(rifle->id, 0, 0, displaced);
        unit.planner->current.SetLiveObjects(&inventory, nullptr, nullptr);
    }
    // Every unit back on its field with an open wait.
    void Reset()
    {
        game.gameTick = 0;
        for (int i = 0; i < kUnits; ++i) {
            units[static_cast<size_t>(i)]->planner->ClearPlan();
            units[static_cast<size_t>(i)]->Place(Home(i), 0, false, false);
            game.GetUnitMng()->PlanWaitForever(i, false, true, true);
        }
    }
    // Idle units get their next order: the armed ones fire at the next unit,
    // the others walk three fields along their row and back.
    void Order()
    {
        UnitMng& manager = *game.GetUnitMng();
        for (int i = 0; i < kUnits; ++i) {
            TactUnit& unit = *units[static_cast<size_t>(i)];
            const CAtomicPlan* last = unit.planner->plan.Last();
            if (unit.planner->Size() > 2 || !last || last->action != kActionWaitForOrders) continue;
            if (i % 4 == 0) {
                manager.PlanAttackUnit(i, 0, (i + 1) % kUnits);
            } else {
                Target target;
                const SFieldId home = Home(i);
                target.centerFieldId = unit.GetFieldId() == home ? SFieldId{home.x + 3, home.y, 0} : home;
                manager.PlanMove(i, target, 0);
            }
        }
    }

    CSharedData* data = nullptr;
    CItemManager items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<std::unique_ptr<Inventory>> inventories;
    std::vector<TactUnit*> units;
    TactGame game;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

// 600 ticks from every unit on its field, ordering idle units when `ordered`.
void RunTicks(benchmark::State& state, bool ordered)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        state.PauseTiming();
        battle.Reset();
        state.ResumeTiming();
        for (int tick = 0; tick < kTicks; ++tick) {
            if (ordered) battle.Order();
            battle.game.GetUnitMng()->Update();
            ++battle.game.gameTick;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}

void BM_UpdateWalkingAndFiring(benchmark::State& state) { RunTicks(state, true); }
BENCHMARK(BM_UpdateWalkingAndFiring)->Unit(benchmark::kMillisecond);

// The floor: the same ticks with every unit on an open wait.
void BM_UpdateWaiting(benchmark::State& state) { RunTicks(state, false); }
BENCHMARK(BM_UpdateWaiting)->Unit(benchmark::kMillisecond);

}  // namespace
