// The battle's visibility step for 100 units of two hostile squads in four
// detectable visibility types on a flat 40 x 40 grid, 60 ticks a run,
// against evaluating every pair in every type on every tick in the same
// run. Goal: the step within 0.1 times the full evaluation. The seen
// tables' memory is reported as the counter "seen_table_bytes".
//
// The units' body-part sight is the battle's own test (no unit model of
// this battle has a scene node), so the step's cost is the detection rule
// and the seen tables, which is what the phases spread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridSide = 40;
constexpr int kUnits = 100;
constexpr int kRowLength = 10;
constexpr int kTicks = 60;
constexpr int kDetectedTypes = 4;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        battletest::AddVisibilityType(*data, "Infra", 3, 8.0f, 120, false);
        battletest::AddVisibilityType(*data, "Psionic", 4, 6.0f, 360, true);
        for (Race& race : data->race.list) {
            race.ListOfDetection.clear();
            for (int type = 1; type <= kDetectedTypes; ++type) {
                SubDetection detection;
                detection.visibilitytypeIndex = type;
                detection.shiningmod = detection.deadbodyshiningmod = 1.0f;
                detection.activeDetection = std::make_shared<Activedetection>();
                detection.activeDetection->rangemod = detection.activeDetection->anglemod = 1.0f;
                race.ListOfDetection.push_back(detection);
            }
        }
        DEFAULT_GAME_SPEED = 10.0f;
        minLengthForRapidDetection = 8.0f;
        LooseDetectionTreshold = 0.5f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        CTactGameSideMng& sides = *game.GetTactGameSideMng();
        TactSquad& blue = game.GetSquadMng()->CreateSquad(sides.GetSide(kSidePlayer), false, "blue");
        TactSquad& red = game.GetSquadMng()->CreateSquad(sides.GetSide(kSideBeasts), false, "red");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (i % 2 == 0 ? blue : red).AddUnit(unit.id, -1);
            unit.Place(SFieldId{2 + 3 * (i % kRowLength), 2 + 3 * (i / kRowLength), 0}, i % 8, false, false);
        }
        game.GetUnitMng()->ComputeDistances();
        VisibilityMng& visibility = *game.GetVisibilityMng();
        visibility.ResetAll();
        visibility.RebuildAll();
    }
    ~SBattle()
    {
        game.Suspend();
        records.clear();
        DestroySharedData();
    }

    // The bytes of every unit's seen tables.
    size_t SeenTableBytes() const
    {
        size_t bytes = 0;
        for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits())
            for (const SVisibilityTypeSeenTable& table : unit->GetVisMng()->visibilityTables)
                bytes += sizeof(table) + table.seenByUnits.capacity() * sizeof(SSeenByUnit) +
                         (table.seenBySquads.capacity() + table.seenBySides.capacity()) * sizeof(SSeenByGroup);
        return bytes;
    }

    CSharedData* data = nullptr;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    TactGame game;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_VisibilityStep(benchmark::State& state)
{
    SBattle& battle = Battle();
    VisibilityMng& visibility = *battle.game.GetVisibilityMng();
    for (auto _ : state) {
        for (int tick = 0; tick < kTicks; ++tick) {
            ++battle.game.gameTick;
            visibility.Step();
        }
    }
    state.counters["seen_table_bytes"] = static_cast<double>(battle.SeenTableBytes());
    state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(BM_VisibilityStep)->Unit(benchmark::kMillisecond);

// The ceiling: every unit evaluated against every observer in every type on every tick.
void BM_EveryPairEveryTick(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        for (int tick = 0; tick < kTicks; ++tick) {
            ++battle.game.gameTick;
            for (const std::unique_ptr<TactUnit>& unit : battle.game.GetUnitMng()->GetUnits())
                unit->GetVisMng()->UpdateAllObservers(true);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(BM_EveryPairEveryTick)->Unit(benchmark::kMillisecond);

}  // namespace
