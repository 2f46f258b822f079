// Saving and loading a battle's doors, squads and units' AIs and planners:
// 200 doors, 20 squads and 64 units (AI, fall manager, statistics and a
// humanoid planner with 8 queued foot steps each), against walking the
// tokens of the same text alone.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/tactgame/BenchDatabase.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kDoors = 200;
constexpr int kSquads = 20;
// `i % kSquads` deals 64 units over 20 squads: squads 0 to 3 get four units each, squads 4 to 19
// get three.
constexpr int kUnits = 64;
constexpr int kSteps = 8;

// The battle and the records the benchmarks save and load.
struct SBattle {
    SBattle()
    {
        benchtact::CreateBenchDatabase();
        items = std::make_unique<CItemManager>();
        game = std::make_unique<TactGame>();
        // The managers must exist before the grid, doors, squads and units below are put into
        // them.
        game->CreateManagers(0);
        maptest::BuildFlat(*game->GetFieldMng(), 16, 16);
        for (int i = 0; i < kDoors; ++i) {
            Door& door = game->GetDoorMng()->doors.emplace_back();
            door.id = i;
            door.AddState(Door::kClosed, 10, 1);
            door.AddState(Door::kOpen, 40, 2);
        }
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        for (int i = 0; i < kSquads; ++i)
            game->GetSquadMng()->CreateSquad(sides.GetSide(kSideRebels), false, "squad" + std::to_string(i));
        for (int i = 0; i < kUnits; ++i) {
            // The unit is created from a raw pointer to this record. Holding records by
            // `unique_ptr` keeps each one at its address when the vector grows.
            records.push_back(unittest::MakeBareUnit(0));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            game->GetSquadMng()->GetSquad(i % kSquads)->AddUnit(unit.id, -1);
            unit.GetAI()->task.enterOnlyLogicNodesIds = {1, 2, 3};
            // The bench keeps this planner itself, in `planners`, and does not hand it to the
            // unit. Its index there must equal the unit's id, because `ForEachRecord` uses one `i`
            // for both.
            auto planner = std::make_unique<TactHumanoidAnimPlanner>(nullptr, &unit);
            for (int k = 0; k < kSteps; ++k) planner->GetFootSteps().Add(std::make_unique<FootStep>());
            planners.push_back(std::move(planner));
        }
    }
    // The order follows who points at whom: the planners were built on the game's units, and those
    // units on the records. So planners go first, then the game, then the records, with the item
    // manager and shared database last.
    ~SBattle()
    {
        planners.clear();
        game->Suspend();
        game.reset();
        records.clear();
        items.reset();
        DestroySharedData();
    }

    // Every record once, as one text.
    std::string Save()
    {
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        ForEachRecord([&](auto& record) { record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), 2); });
        // Copied by explicit size while the stream still exists, so the text needs no terminating
        // zero and outlives the buffer.
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }

    // The same records read back from `text`, in the same order; the number
    // that failed.
    int Load(const std::string& text)
    {
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // `!=` binds tighter than `+=`, so a record adds 0 or 1 whatever code it returns. A
        // failure does not end the walk: the following records are still tried on the same
        // archive.
        int failures = 0;
        ForEachRecord(
            [&](auto& record) { failures += record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2) != 0; });
        return failures;
    }

    // Saving and loading share this walk because the text is read in sequence: a changed order
    // here changes both sides together. It is a template since the record classes differ. One pass
    // makes 2 + 64 * 4 = 258 calls.
    template <typename Fn>
    void ForEachRecord(Fn fn)
    {
        fn(*game->GetDoorMng());
        fn(*game->GetSquadMng());
        for (int i = 0; i < kUnits; ++i) {
            TactUnit& unit = *game->GetUnitMng()->GetUnit(i);
            fn(*unit.GetAI());
            fn(*unit.GetFallMng());
            fn(*unit.GetStats());
            fn(*planners[static_cast<size_t>(i)]);
        }
    }
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<TactGame> game;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<std::unique_ptr<TactHumanoidAnimPlanner>> planners;
};

SBattle& Battle()
{
    // Built on the first call and shared by the benchmarks, so set-up must stay outside the timed
    // loops. Loading writes into the same battle that saving reads.
    static SBattle battle;
    return battle;
}

void BM_SaveRecords(benchmark::State& state)
{
    SBattle& battle = Battle();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = battle.Save();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_LoadRecords(benchmark::State& state)
{
    SBattle& battle = Battle();
    // Saved once before the loop, so the timing covers reading alone.
    const std::string text = battle.Save();
    for (auto _ : state) {
        const int failures = battle.Load(text);
        if (failures != 0) state.SkipWithError("a record failed to load");
        benchmark::DoNotOptimize(failures);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Every token of the same text read, nothing built.
void BM_TokeniseRecords(benchmark::State& state)
{
    const std::string text = Battle().Save();
    for (auto _ : state) {
        // Reading uses the stream up, so each iteration needs a new one. `Load` opens its stream
        // the same way, which keeps that cost on both sides of the comparison.
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        int tokens = 0;
        while (archive.ReadToken()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokeniseRecords)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines `main`, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
