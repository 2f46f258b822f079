// A seven-unit formation move of the selection across 100 fields, with the
// re-prediction of the player's squad, against the same seven
// UnitMng::PlanMove calls without it, in the same run (goal: at most 4x).
// The counter "itemsDelta" is the change of the item registry's live items
// over the run (0: the orders create and lose no item).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridLength = 112, kGridWidth = 12;
constexpr int kUnits = 7;
const SFieldId kTarget{105, 5, 0};

int LiveItems()
{
    const CItemManager* items = GetItemManager();
    int count = 0;
    for (int id = 0; items && id < items->Size(); ++id)
        if (items->GetItem(id)) ++count;
    return count;
}

// Seven selected soldiers of the player's squad in two rows at the west end
// of a flat grid 112 fields long.
struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridLength, kGridWidth);
        game.GetShapeMng()->ComputePassWords();
        TactSquad& player = game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(0), true, "player");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            player.AddUnit(unit.id, -1);
            unit.Place(Home(i), 2, false, false);
            game.GetSelection()->AddUnit(unit.id);
        }
    }
    ~SBattle()
    {
        game.Suspend();
        records.clear();
        DestroySharedData();
    }
    static SFieldId Home(int i) { return SFieldId{2 + (i % 4) * 2, 4 + (i / 4) * 2, 0}; }
    // Every unit back at its home field, waiting.
    void Reset()
    {
        for (int i = 0; i < kUnits; ++i) game.GetUnitMng()->GetUnit(i)->planner->PlaceAt(Home(i), 2);
        game.GetUnitMng()->RepredictPlayerUnits();
    }

    std::unique_ptr<CItemManager> itemManager = std::make_unique<CItemManager>();
    CSharedData* data = nullptr;
    TactGame game;
    std::vector<std::unique_ptr<CVYXUnit>> records;
};

void BM_SelectionFormationMove(benchmark::State& state)
{
    SBattle battle;
    const int before = LiveItems();
    for (auto _ : state) {
        state.PauseTiming();
        battle.Reset();
        state.ResumeTiming();
        battle.game.GetSelection()->MoveTo(kTarget, CSelection::kQueueReplace, SFormationInfo{true, 0, true, -1}, false,
                                           -1, false, false);
    }
    state.counters["itemsDelta"] = LiveItems() - before;
    state.SetItemsProcessed(state.iterations() * kUnits);
}

void BM_SevenPlainPlanMoves(benchmark::State& state)
{
    SBattle battle;
    UnitMng& units = *battle.game.GetUnitMng();
    Target target;
    target.centerFieldId = kTarget;
    target.radius = 750.0f;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Reset();
        units.repredictPending = true;  // no re-prediction between the moves
        state.ResumeTiming();
        for (int i = 0; i < kUnits; ++i) benchmark::DoNotOptimize(units.PlanMove(i, target, 0));
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}

}  // namespace

BENCHMARK(BM_SelectionFormationMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SevenPlainPlanMoves)->Unit(benchmark::kMicrosecond);
