// A campaign's start-up on the content's planet, from the build's packed
// "GameData.vfs": the strategic game built with the static tables contentgen
// shipped against the same game with the four table files hidden, so that
// its start-up computes them from the planet and the shipped route graph
// (goal: at most 0.1x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/SharedData.h"
#include "lua_utils/assertion.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// The packed content, with or without the four static tables.
class CContentArchive : public tvk::CFatVirtualFileSystem {
public:
    explicit CContentArchive(bool withTables)
        : CFatVirtualFileSystem(VYX_GAME_DATA, tvk::afRead), withTables(withTables)
    {}

    int FileExists(const char* path) override
    {
        const char* const tables[] = {CTerritoryDistances::kFile, CTerritoryBoundBoxTable::kFile,
                                      CTerritoryOwnershipTable::kFile, CTerritoryOTToReCoGonTable::kFile};
        if (!withTables)
            for (const char* table : tables)
                if (std::strcmp(path, table) == 0) return 0;
        return CFatVirtualFileSystem::FileExists(path);
    }

private:
    bool withTables;
};

void BM_StartUp(benchmark::State& state, bool withTables)
{
    CContentArchive archive(withTables);
    tvk::SetGlobalFileSystem(&archive);
    CreateSharedData(nullptr)->LoadAll();
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    for (auto _ : state) {
        CStratGame game;
        benchmark::DoNotOptimize(game.GetTerritoryList().ownership.cells.data());
    }
    lua_utils::set_assertion_dialog_hook(nullptr);
    DestroySharedData();
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK_CAPTURE(BM_StartUp, shipped_tables, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, computed_tables, false)->Unit(benchmark::kMillisecond);

}  // namespace
