// The save entry "shared" of a campaign of 100 units, 20 squads of five with
// their inventories and 1,000 items: writing it into memory and reading it
// back into the game context, against a pass of the text tokenizer alone
// over the written bytes (the goals: writing at most 2x, reading at most 3x
// that pass).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/flow/GameContext.h"
#include "app/save/SharedEntry.h"
#include "app/tests/save/SharedWorldTables.h"
#include "bench/app/SyntheticCampaign.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {


class CCampaign {
public:
    CCampaign()
    {
        savetest::BuildSharedWorld(*CreateSharedData(nullptr));
        context = std::make_unique<CGameContext>();
        CVYXGame& game = context->vyxGame;
        benchsave::FillSyntheticCampaign(game);
        text = Save();
        archive.files[kSharedEntryName].assign(text.begin(), text.end());
    }
    ~CCampaign() { context.reset(); }

    std::string Save()
    {
        jrx::CMemSaveStream stream(false);
        SaveSharedEntry(context->vyxGame, &stream);
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }

    std::unique_ptr<CGameContext> context;
    std::string text;
    vfstest::CMemoryFileSystem archive;
};

CCampaign& Campaign()
{
    static CCampaign campaign;
    return campaign;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Campaign().text.size()));
    state.counters["entry_bytes"] = static_cast<double>(Campaign().text.size());
}

void BM_SaveShared(benchmark::State& state)
{
    CCampaign& campaign = Campaign();
    for (auto _ : state) {
        jrx::CMemSaveStream stream(false);
        benchmark::DoNotOptimize(SaveSharedEntry(campaign.context->vyxGame, &stream));
    }
    SetBytes(state);
}
BENCHMARK(BM_SaveShared)->Unit(benchmark::kMillisecond);

void BM_LoadShared(benchmark::State& state)
{
    CCampaign& campaign = Campaign();
    for (auto _ : state) benchmark::DoNotOptimize(LoadSharedEntry(campaign.context->vyxGame, &campaign.archive));
    SetBytes(state);
}
BENCHMARK(BM_LoadShared)->Unit(benchmark::kMillisecond);

// The reference: the written bytes split into tokens.
void BM_TokenizeShared(benchmark::State& state)
{
    const std::string& text = Campaign().text;
    for (auto _ : state) {
        int64_t tokens = 0;
        jrx::CTextLoadStream stream(text.data(), text.size());
        while (stream.ReadString()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    SetBytes(state);
}
BENCHMARK(BM_TokenizeShared)->Unit(benchmark::kMillisecond);

}  // namespace
