// The whole database load of the generated content set (GeneratedContent.h)
// from its compressed archive, against tokenising the same 65 files with the
// keyword stream alone; and the link passes of that load alone.
#include <benchmark/benchmark.h>

#include "VyxLib/database/SharedData.h"
#include "bench/database/GeneratedContent.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

tvk::CFatVirtualFileSystem& Content() { return benchdb::GeneratedContentArchive("database_content_bench"); }

void BM_LoadAllGeneratedContent(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&Content());
    for (auto _ : state) {
        CSharedData* const data = CreateSharedData(nullptr);
        benchmark::DoNotOptimize(data->LoadAll());
        DestroySharedData();
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_LoadAllGeneratedContent)->Unit(benchmark::kMillisecond);

// The reference: every file opened and split into its tokens.
void BM_TokenizeGeneratedContent(benchmark::State& state)
{
    tvk::CFatVirtualFileSystem& files = Content();
    for (auto _ : state) {
        int64_t tokens = 0;
        for (const CSharedData::STableFile& table : CSharedData::kTableFiles) {
            const int handle = files.Open(table.path, tvk::fmRead, 1);
            jrx::CTextLoadStream stream(&files, handle, table.path);
            while (stream.ReadString()) ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_TokenizeGeneratedContent)->Unit(benchmark::kMillisecond);

// The link passes of the load, on tables freshly read for each run.
void BM_LinkPassesOfGeneratedContent(benchmark::State& state)
{
    tvk::SetGlobalFileSystem(&Content());
    for (auto _ : state) {
        state.PauseTiming();
        CSharedData* const data = CreateSharedData(nullptr);
        for (const CSharedData::STableFile& table : CSharedData::kTableFiles) (data->*table.load)(table.path);
        state.ResumeTiming();
        data->RunLinkPasses();
        state.PauseTiming();
        DestroySharedData();
        state.ResumeTiming();
    }
    tvk::SetGlobalFileSystem(nullptr);
}
BENCHMARK(BM_LinkPassesOfGeneratedContent)->Unit(benchmark::kMillisecond);

}  // namespace
