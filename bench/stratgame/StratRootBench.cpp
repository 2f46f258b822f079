// Saving and loading the strategic root "CStratGame" of a generated late
// game (200 territories with sixteen slots each, 500 missions with their
// debriefings, a full base, 2,000 log events), against a pass that only
// reads the tokens of the same text (goal: load at most 2.5x) and against
// writing the same tokens with snprintf (goal: save at most 2x). The load
// goes into a fresh game whose planet has the same 200 territories, as a
// load job's game has; it includes the root's checks, but not the script
// restart, which the stand-in game has no scripts for.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/base/BuildingTemplates.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "bench/streams/TokenPass.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "lua_utils/assertion.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr int kTerritories = 200;
constexpr int kMissions = 500;
constexpr int kEvents = 2000;
constexpr int kTypes = 20;

// The event types of the strategic log, in the global file system the game reads.
void InstallEventTypes()
{
    static vfstest::CMemoryFileSystem files;
    if (files.files.empty()) {
        std::string text = "LOG_EVENT_TYPES\nEVENT_TYPE NAME \"Type0\" PARENT \"NULL\" END_OF_EVENT_TYPE\n";
        for (int i = 1; i < kTypes; ++i)
            text += "EVENT_TYPE NAME \"Type" + std::to_string(i) +
                    "\" PARENT \"Type0\" MESSAGE \"##1 and ##2\" PARAM \"INT\" PARAM \"STRING\" END_OF_EVENT_TYPE\n";
        text += "END_OF_LOG_EVENT_TYPES\n";
        files.files[CStratGame::kEventTypesFile].assign(text.begin(), text.end());
    }
    tvk::SetGlobalFileSystem(&files);
}

// A building table of one template, "Hut": one cell, two people slots.
void InstallBuildings()
{
    static CSharedData* data = [] {
        CSharedData* made = CreateSharedData(nullptr);
        SubBuilding& hut = made->building.list.emplace_back();
        hut.id = 1;
        hut.name = "Hut";
        hut.size = 1;
        hut.humanallow = 2;
        hut.buildingtime = 1.0f;
        made->RunLinkPasses();
        return made;
    }();
    benchmark::DoNotOptimize(data);
}

std::unique_ptr<CTerritorySlot> SlotAt(int position)
{
    switch (position % 4) {
    case 0: return std::make_unique<CTSFuel>();
    case 1: return std::make_unique<CTSMetal>();
    case 2: return std::make_unique<CTSAttack>();
    default: return std::make_unique<CTSSpecial>();
    }
}

// A game on stand-in members whose planet has kTerritories territories.
std::unique_ptr<CStratGame> MakeGame()
{
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    InstallEventTypes();
    InstallBuildings();
    auto game = std::make_unique<CStratGame>();
    std::vector<CTerritory>& territories = game->GetTerritoryList().territories;
    territories.resize(kTerritories);
    for (int i = 0; i < kTerritories; ++i) {
        CTerritory& territory = territories[static_cast<size_t>(i)];
        territory.offs = i;
        territory.stringId = "Territory" + std::to_string(i);
        territory.owner = i % gsLast;
        for (int position = 0; position < tsLast; ++position) {
            territory.slots[static_cast<size_t>(position)] = SlotAt(position);
            territory.slots[static_cast<size_t>(position)]->territory = &territory;
        }
    }
    return game;
}

// The late game: missions with debriefings, a building on every platform, the log.
void PlayLate(CStratGame& game)
{
    for (int i = 0; i < kMissions; ++i) {
        CMission mission;
        mission.type = i % mtLast;
        mission.SetTerritoryOffs(i % kTerritories);
        mission.SetSlotId(i % tsLast);
        for (int unit = 0; unit < 6; ++unit) {
            SUnitDebriefingInfo& info = mission.debriefingInfo.unitsInfo.emplace_back();
            info.unitId = unit;
            info.soldierExperience = 10 * unit;
            info.killedUnits = {unit, unit + 1};
        }
        game.GetMissionList().PushBackQuiet(mission);
    }
    const CBuildingTemplate& hut = *FindBuildingTemplate("Hut");
    for (unsigned x = 0; x < CBase::kPlatsPerSide; ++x)
        for (unsigned y = 0; y < CBase::kPlatsPerSide; ++y)
            for (int cell = 0; cell < CBasePlat::kCells * CBasePlat::kCells; ++cell)
                game.GetBase().GetPlat(x, y).Build(hut, cell / CBasePlat::kCells, cell % CBasePlat::kCells, true);
    for (int i = 0; i < kEvents; ++i)
        game.GetLogger().AddEvent(("Type" + std::to_string(1 + i % (kTypes - 1))).c_str(), i + 1, {i, u"somebody"});
}

const std::string& RootText()
{
    static const std::string text = [] {
        const std::unique_ptr<CStratGame> game = MakeGame();
        PlayLate(*game);
        std::string saved;
        db::SaveRecordText(*game, saved, jrx::kMDSGroup);
        return saved;
    }();
    return text;
}

void BM_SaveStratRoot(benchmark::State& state)
{
    const std::unique_ptr<CStratGame> game = MakeGame();
    PlayLate(*game);
    std::string text;
    for (auto _ : state) {
        if (db::SaveRecordText(*game, text, jrx::kMDSGroup) != 0) {
            state.SkipWithError("the game did not save");
            return;
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveStratRoot)->Unit(benchmark::kMillisecond);

// The tokens of the saved text, each written with snprintf into one growing
// text with its separator, as the save writes them.
void BM_StratRootTokensWithSnprintf(benchmark::State& state)
{
    const std::string& saved = RootText();
    std::vector<std::string> tokens;
    jrx::CTextLoadStream stream(saved.data(), saved.size());
    while (const char* token = stream.ReadString()) tokens.emplace_back(token);
    std::string text;
    for (auto _ : state) {
        text.clear();
        char buffer[512];
        for (const std::string& token : tokens) {
            const int length = std::snprintf(buffer, sizeof buffer, "%s ", token.c_str());
            text.append(buffer, static_cast<size_t>(std::min<int>(length, sizeof buffer - 1)));
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(saved.size()));
}
BENCHMARK(BM_StratRootTokensWithSnprintf)->Unit(benchmark::kMillisecond);

void BM_LoadStratRoot(benchmark::State& state)
{
    const std::string& text = RootText();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CStratGame> game = MakeGame();
        state.ResumeTiming();
        if (db::LoadRecordText(*game, text, jrx::kMDSGroup) != 0) {
            state.SkipWithError("the game did not load");
            return;
        }
        benchmark::DoNotOptimize(game.get());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadStratRoot)->Unit(benchmark::kMillisecond);

// Every token of the same bytes through the same load stream, nothing kept.
void BM_StratRootTokensOnly(benchmark::State& state)
{
    benchstreams::ReadTokens(state, RootText());
}
BENCHMARK(BM_StratRootTokensOnly)->Unit(benchmark::kMillisecond);

}  // namespace
