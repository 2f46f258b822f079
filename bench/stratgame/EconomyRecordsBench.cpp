// Loading a manufacture manager of 10 workshops with 100 orders of 50 tasks
// each and a research manager of 2,000 researches, against a pass that only
// reads the tokens of the same text; and the check step of the two managers
// after the load (fitting to the technology table, dropping queue entries
// and orders outside their tables), against the load.
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "VyxLib/database/SharedData.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "bench/streams/TokenPass.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kWorkshops = 10;
constexpr int kOrders = 100;
constexpr int kTasks = 50;
constexpr int kResearches = 2000;
constexpr int kItems = 100;

// The two managers under their root field names.
struct SEconomy {
    CResearchManager research;
    CManufactureManager manufacture;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Economy", name, objFlags,
                                jrx::MDSRecordField("researchManager", research),
                                jrx::MDSRecordField("manufactureManager", manufacture));
    }
    void AfterLoad()
    {
        research.AfterLoad();
        manufacture.AfterLoad();
    }
};

// The tables the checks look at: one technology per research, kItems items.
void MakeTables()
{
    static CSharedData* data = [] {
        CSharedData* made = CreateSharedData(nullptr);
        made->technology.list.resize(kResearches);
        made->itemTemplate.list.resize(kItems);
        return made;
    }();
    benchmark::DoNotOptimize(data);
}

const std::string& Text()
{
    static const std::string text = [] {
        SEconomy economy;
        for (int i = 0; i < kResearches; ++i) {
            CResearch& research = economy.research.researches.emplace_back();
            research.technologyOffs = i;
            research.progress = static_cast<float>(i % 7) / 7.0f;
        }
        for (int w = 0; w < kWorkshops; ++w) {
            CResearchGroup& lab = economy.research.groups.emplace_back(SBasePlatBuildingId{w % 5, w / 5, 0});
            for (int q = 0; q < 20; ++q) lab.queue.push_back(w * 20 + q);
            CManufactureGroup& workshop = economy.manufacture.groups.emplace_back(SBasePlatBuildingId{w % 5, w / 5, 1});
            for (int o = 0; o < kOrders; ++o) {
                CManufacture order;
                order.itemOffs = (w * kOrders + o) % kItems;
                for (int t = 0; t < kTasks; ++t) order.todo.push_back({t == 0 ? 0 : 1, 3600 + t, 3600 + t});
                workshop.AddOrder(order);
            }
        }
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        economy.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup);
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }();
    return text;
}

bool Load(SEconomy& economy, const std::string& text)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    return economy.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup) == 0;
}

void BM_LoadEconomy(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        SEconomy economy;
        if (!Load(economy, text)) {
            state.SkipWithError("the text did not load");
            return;
        }
        benchmark::DoNotOptimize(economy.manufacture.groups.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadEconomy)->Unit(benchmark::kMillisecond);

// Every token of the same bytes through the same load stream, nothing kept.
void BM_EconomyTokensOnly(benchmark::State& state)
{
    benchstreams::ReadTokens(state, Text());
}
BENCHMARK(BM_EconomyTokensOnly)->Unit(benchmark::kMillisecond);

// The checks of the loaded managers: every index is looked at, nothing is
// dropped, as after the load of a sound save.
void BM_CheckEconomy(benchmark::State& state)
{
    MakeTables();
    SEconomy economy;
    if (!Load(economy, Text())) {
        state.SkipWithError("the text did not load");
        return;
    }
    for (auto _ : state) {
        economy.AfterLoad();
        benchmark::DoNotOptimize(economy.research.researches.data());
    }
}
BENCHMARK(BM_CheckEconomy)->Unit(benchmark::kMillisecond);

}  // namespace
