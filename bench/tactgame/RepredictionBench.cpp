// Predicting the player's plans, in the same run, on the test battle's
// database and a flat 64 x 64 grid with the seven units of the player's
// squad, each planned to walk 29 fields along its row (a plan of 30 steps).
// Goal: UnitMng::RepredictPlayerUnits within 1.5 times playing the same
// plans in mode 0 (each unit's planner updated once a tick) for as many
// ticks as the prediction runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGrid = 64;
constexpr int kUnits = 7;
constexpr int kWalk = 29;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGrid, kGrid);
        game.GetShapeMng()->ComputePassWords();
        TactSquad& squad = game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(0), true, "player");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit* unit = game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            squad.AddUnit(unit->id, -1);
            units.push_back(unit);
        }
        Plan();
    }
    ~SBattle()
    {
        game.Suspend();
        DestroySharedData();
    }
    static SFieldId Home(int i) { return SFieldId{2, 2 + i * 8, 0}; }
    // Every unit back home at tick 0 with its walk planned; the ticks the
    // longest plan takes.
    TTick Plan()
    {
        game.gameTick = 0;
        UnitMng& manager = *game.GetUnitMng();
        TTick longest = 0;
        for (int i = 0; i < kUnits; ++i) {
            TactUnit& unit = *units[static_cast<size_t>(i)];
            unit.planner->ClearPlan();
            unit.Place(Home(i), 0, false, false);
            Target target;
            target.centerFieldId = SFieldId{Home(i).x + kWalk, Home(i).y, 0};
            manager.PlanMove(i, target, 0);
            const CAtomicPlan* last = unit.planner->plan.Last();
            if (last) longest = std::max(longest, last->timeStart);
        }
        return longest;
    }

    CSharedData* data = nullptr;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<TactUnit*> units;
    TactGame game;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_RepredictPlayerUnits(benchmark::State& state)
{
    SBattle& battle = Battle();
    battle.Plan();
    for (auto _ : state) battle.game.GetUnitMng()->RepredictPlayerUnits();
    const TactUnitPlanner& planner = *battle.units.front()->planner;
    state.counters["steps"] = static_cast<double>(planner.Size());
    state.counters["ticks"] = static_cast<double>(planner.planned.tick - planner.current.tick);
}
BENCHMARK(BM_RepredictPlayerUnits)->Unit(benchmark::kMicrosecond);

// The reference: the same plans carried out tick by tick in mode 0.
void BM_PlayPlansInModeZero(benchmark::State& state)
{
    SBattle& battle = Battle();
    TTick ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ticks = battle.Plan();
        state.ResumeTiming();
        for (TTick tick = 0; tick <= ticks; ++tick) {
            battle.game.gameTick = tick;
            for (TactUnit* unit : battle.units) unit->planner->Update(0);
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks + 1);
}
BENCHMARK(BM_PlayPlansInModeZero)->Unit(benchmark::kMicrosecond);

}  // namespace
