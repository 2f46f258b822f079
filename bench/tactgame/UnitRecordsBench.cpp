// Saving and loading the unit manager's record of 16, 64 and 128 placed
// units (each with a plan, a task and seen tables sized to every unit)
// against a pass of the save stream's tokenizer over the same text, in the
// same run. Goal: saving and loading each within three times the tokenizer
// pass at the same size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kGridSide = 24;
// Units stand on every second field, so a full row reaches x = 23, the last column of the grid.
// 128 units fill rows up to y = 21, and a count above 144 would run off the grid.
constexpr int kRowLength = 12;

// The game is declared after records and is therefore destroyed first, while the records its units
// were created from still exist.
struct SBattle {
    explicit SBattle(int count)
    {
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        UnitMng& units = *game.GetUnitMng();
        for (int i = 0; i < count; ++i) {
            // Growing the vector moves the owning pointers but not the records themselves, so the
            // raw pointer given to CreateUnit stays valid.
            records.push_back(unittest::MakeBareUnit());
            TactUnit& unit = *units.CreateUnit(records.back().get(), "", -1);
            // Unit 17 goes to x = 11, y = 3 with 17 % 8 = 1 as its direction, and its planned turn
            // below is to (17 + 3) % 8 = 4. The turn target thus differs from the starting value
            // for every unit.
            unit.Place(SFieldId{1 + 2 * (i % kRowLength), 1 + 2 * (i / kRowLength), 0}, i % 8, false, false);
            units.PlanWait(unit.id, 20, false);
            units.PlanTurn(unit.id, (i + 3) % 8);
            UnitTask task;
            task.action = kActionRotate;
            unit.planner->taskList.Add(task);
        }
        // Runs after the loop, when all units exist, and before Save(), so that the text is taken
        // from tables of the full size.
        game.GetVisibilityMng()->SyncSizes();
        text = Save();
    }
    ~SBattle() { game.Suspend(); }

    std::string Save()
    {
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        game.GetUnitMng()->Serialize(jrx::kMDSSaveRoot, archive, tvk::CString("UnitMng"), jrx::kMDSGroup);
        // The string is built from the buffer and its length while the stream is still alive; both
        // locals are gone once the function returns.
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }

    std::vector<std::unique_ptr<CVYXUnit>> records;
    TactGame game;
    std::string text;
};

struct SWorld {
    SWorld()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
    }
    ~SWorld()
    {
        // The battle has to go before the shared database that its units were built on.
        battle.reset();
        DestroySharedData();
    }
    // One battle at a time: the battle's managers are reached through the
    // running battle.
    SBattle& BattleOf(int count)
    {
        // The number of records tells which size is loaded. The explicit reset matters: assigning
        // the new battle directly would construct it while the old one was still alive. A
        // reference returned earlier is dead once another count is asked for.
        if (!battle || battle->records.size() != static_cast<size_t>(count)) {
            battle.reset();
            battle = std::make_unique<SBattle>(count);
        }
        return *battle;
    }

    CSharedData* data = nullptr;
    std::unique_ptr<SBattle> battle;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

void Report(benchmark::State& state, const SBattle& battle)
{
    // All three benchmarks count the bytes of the same saved text, so their rates compare directly
    // at one size. For example, 200 iterations over 5,000 bytes report 1,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(battle.text.size()));
    state.counters["text_bytes"] = static_cast<double>(battle.text.size());
}

void BM_SaveUnits(benchmark::State& state)
{
    SBattle& battle = World().BattleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new stream for each iteration makes every save start from an empty buffer.
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        battle.game.GetUnitMng()->Serialize(jrx::kMDSSaveRoot, archive, tvk::CString("UnitMng"), jrx::kMDSGroup);
        benchmark::DoNotOptimize(stream.GetSize());
    }
    Report(state, battle);
}

void BM_LoadUnits(benchmark::State& state)
{
    SBattle& battle = World().BattleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        jrx::CTextLoadStream stream(battle.text.data(), battle.text.size());
        jrx::CMDSArchive archive(&stream);
        // Loads into the same live manager that the text was saved from, so each iteration
        // replaces the state left by the one before. A result other than 0 is reported as an
        // error.
        const int result =
            battle.game.GetUnitMng()->Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("UnitMng"), jrx::kMDSGroup);
        if (result != 0) state.SkipWithError("the units do not load");
    }
    Report(state, battle);
}

void BM_TokensOnly(benchmark::State& state)
{
    SBattle& battle = World().BattleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        jrx::CTextLoadStream stream(battle.text.data(), battle.text.size());
        jrx::CMDSArchive archive(&stream);
        int tokens = 0;
        // Stops at a null pointer or an empty token; the null test must come first because the
        // second test reads the character.
        for (const char* token = archive.ReadToken(); token && *token; token = archive.ReadToken()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    Report(state, battle);
}

}  // namespace

// Sizes run in ascending order within each benchmark, so the battle is rebuilt at every change of
// size, also from 128 back to 16 when the next benchmark starts.
BENCHMARK(BM_TokensOnly)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnits)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnits)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);
