// Building a game context (the real game database, the stand-in games)
// against loading the same game database alone, both over the generated
// content set of the database benchmarks and both destroying what they built.
#include <benchmark/benchmark.h>

#include "VyxLib/database/SharedData.h"
#include "app/flow/GameContext.h"
#include "app/tests/flow/FlowCalls.h"
#include "bench/database/GeneratedContent.h"

namespace {

tvk::CFatVirtualFileSystem& Content() { return benchdb::GeneratedContentArchive("game_context_bench"); }

void BM_LoadAllAlone(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&Content());
    for (auto _ : state) {
        benchmark::DoNotOptimize(CreateSharedData(nullptr)->LoadAll());
        DestroySharedData();
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_LoadAllAlone)->Unit(benchmark::kMillisecond);

void BM_BuildGameContext(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&Content());
    for (auto _ : state) {
        CreateGameContext();
        DeleteGameContext();
        // The stand-ins' record of their calls would otherwise grow.
        flowtest::Calls().clear();
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_BuildGameContext)->Unit(benchmark::kMillisecond);

}  // namespace
