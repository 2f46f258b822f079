// The save entry "shared" of a campaign of 100 units, 20 squads of five with
// their inventories and 1,000 items: writing it into memory and reading it
// back into the game context, against a pass of the text tokenizer alone
// over the written bytes (the goals: writing at most 2x, reading at most 3x
// that pass).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "VyxLib/squads/UnitSquad.h"
#include "app/flow/GameContext.h"
#include "app/save/SharedEntry.h"
#include "app/tests/save/SharedWorldTables.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr int kSquads = 20;
constexpr int kMembers = 5;
constexpr int kItemsPerSquad = 50;

class CCampaign {
public:
    // Builds the whole campaign once, in an order the steps depend on: the shared tables first,
    // then the context, its squads, units and items, and last the saved text that the reading and
    // tokenizing benchmarks take as input.
    CCampaign()
    {
        // The tables have to be filled before anything below runs, since the units are made from
        // the kSoldier template and the clip pointer is looked up through GSharedData().
        savetest::BuildSharedWorld(*CreateSharedData(nullptr));
        context = std::make_unique<CGameContext>();
        CVYXGame& game = context->vyxGame;
        for (int s = 0; s < kSquads; ++s) {
            CUnitSquad& squad = *game.barracks->CreateNewSquad(tvk::CMLString());
            for (int m = 0; m < kMembers; ++m) {
                auto* unit = new CVYXUnit(0);
                unit->CreateFromCharacterTemplate(savetest::kSoldier);
                game.barracks->AddUnit(unit);
                squad.AddUnit(unit->GetId(), m);
            }
            const SubItemTemplate* clip = &GSharedData()->itemTemplate.list[itemtest::kPistolClip];
            for (int i = 0; i < kItemsPerSquad; ++i) {
                CItem* item = game.itemManager.CreateItem(clip);
                int displaced = -1;
                // Lays the clips out in rows of twelve: item 0 goes to column 0, row 0, item 13 to
                // column 1, row 1, and the last one, 49, to column 1, row 4.
                squad.GetTransport().inventory.PlaceItemByName(item->id, i % 12, i / 12, "Vyx12x16", displaced);
                game.itemManager.ReleaseItem(item->id);
            }
        }
        game.barracks->SetActiveSquadIndex(0, true);
        text = Save();
        // The archive serves the same bytes as `text`, so the load and the token pass work on
        // identical input.
        archive.files[kSharedEntryName].assign(text.begin(), text.end());
    }
    // The explicit reset destroys the context before the archive and the text; by declaration
    // order it would go last.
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
    // Built on the first call and shared by all three benchmarks, so the set-up is paid once.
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
    // Fetched ahead of the loop to keep the construction of the campaign out of the measured time.
    CCampaign& campaign = Campaign();
    for (auto _ : state) {
        // A new stream for each iteration, so every save starts from an empty buffer and its
        // growth is part of the measured cost.
        jrx::CMemSaveStream stream(false);
        benchmark::DoNotOptimize(SaveSharedEntry(campaign.context->vyxGame, &stream));
    }
    SetBytes(state);
}
BENCHMARK(BM_SaveShared)->Unit(benchmark::kMillisecond);

void BM_LoadShared(benchmark::State& state)
{
    CCampaign& campaign = Campaign();
    // Each iteration loads into the same context, which already holds a campaign from the
    // constructor or from the load before.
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
