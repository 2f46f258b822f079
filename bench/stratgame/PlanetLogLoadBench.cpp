// Loading two of the strategic save's larger records:
// - a 200-territory list with sixteen slots each, read in place, against a
//   pass that only reads the tokens of the same text (goal: at most 2.5x);
// - an event log of 10,000 events over a 300-type tree, whose types the
//   log finds again through its name index, against the same events read
//   without the log's hook and typed through a hash map built here (goal:
//   at most 1.5x).
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/log/Logger.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "bench/streams/TokenPass.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr int kTerritories = 200;
constexpr int kEvents = 10000;
constexpr int kTypes = 300;
constexpr const char* kTypesFile = "Game/Configs/Strategic/LogEventTypes.txt";

// A slot of every kind at the sixteen positions.
std::unique_ptr<CTerritorySlot> SlotAt(int position)
{
    switch (position) {
    case 0: return std::make_unique<CTSMainBase>();
    case 1: return std::make_unique<CTSExcavations>();
    case 2: return std::make_unique<CTSFuel>();
    case 3: return std::make_unique<CTSMetal>();
    case 4: return std::make_unique<CTSRare>();
    case 5: return std::make_unique<CTSChemical>();
    case 6: return std::make_unique<CTSCrystal>();
    case 7: return std::make_unique<CTSTerraform>();
    case 8: return std::make_unique<CTSMilitary>();
    case 9: return std::make_unique<CTSGeoSonde>();
    // Positions 10 and 11 share the attack slot. With sixteen positions, 12 to 15 reach the
    // default and become special slots.
    case 10:
    case 11: return std::make_unique<CTSAttack>();
    default: return std::make_unique<CTSSpecial>();
    }
}

// Serves twice: its result is saved as the text to load, and a second one is the list that text is
// loaded into, so the target already has the same territories and slot types.
std::unique_ptr<CTerritoryList> MakeTerritories()
{
    auto list = std::make_unique<CTerritoryList>();
    // The vector gets its full size before the loop because each slot keeps a pointer to its
    // territory; growing it later would move the territories and leave those pointers dangling.
    list->territories.resize(kTerritories);
    for (int i = 0; i < kTerritories; ++i) {
        CTerritory& territory = list->territories[static_cast<size_t>(i)];
        territory.offs = i;
        territory.stringId = "Territory" + std::to_string(i);
        // Owners run from 0 to gsLast - 1 and then start over.
        territory.owner = i % gsLast;
        for (int position = 0; position < tsLast; ++position) {
            territory.slots[static_cast<size_t>(position)] = SlotAt(position);
            territory.slots[static_cast<size_t>(position)]->territory = &territory;
        }
    }
    return list;
}

const std::string& TerritoryText()
{
    // Built on the first call and kept for the rest of the run. Callers ask for it before their
    // timed loop, so building and saving the list is not measured.
    static const std::string text = [] {
        std::string saved;
        db::SaveRecordText(*MakeTerritories(), saved, jrx::kMDSGroup);
        return saved;
    }();
    return text;
}

void BM_LoadTerritories(benchmark::State& state)
{
    const std::string& text = TerritoryText();
    const std::unique_ptr<CTerritoryList> list = MakeTerritories();
    for (auto _ : state) {
        // Every iteration loads over the same list, so from the second one on the target holds the
        // result of the previous load. A nonzero result ends the benchmark with an error.
        if (db::LoadRecordText(*list, text, jrx::kMDSGroup) != 0) {
            state.SkipWithError("the territories did not load");
            return;
        }
        benchmark::DoNotOptimize(list->territories.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTerritories)->Unit(benchmark::kMillisecond);

void BM_TerritoryTokensOnly(benchmark::State& state) { benchstreams::ReadTokens(state, TerritoryText()); }
BENCHMARK(BM_TerritoryTokensOnly)->Unit(benchmark::kMillisecond);

// A root and 299 types below it, each the child of an earlier one, so the
// tree is several levels deep.
std::string TypesText()
{
    std::string text = "LOG_EVENT_TYPES\nEVENT_TYPE NAME \"Type0\" PARENT \"NULL\" END_OF_EVENT_TYPE\n";
    // The parent index (i - 1) / 3 is below i, so a parent is written before its children, and a
    // type has at most three. Types 1 to 3 hang under Type0, 4 to 6 under Type1; the last one
    // climbs 299, 99, 32, 10, 3, 0, five steps to the root.
    for (int i = 1; i < kTypes; ++i)
        text += "EVENT_TYPE NAME \"Type" + std::to_string(i) + "\" PARENT \"Type" + std::to_string((i - 1) / 3) +
                "\" MESSAGE \"##1 and ##2\" PARAM \"INT\" PARAM \"STRING\" END_OF_EVENT_TYPE\n";
    return text + "END_OF_LOG_EVENT_TYPES\n";
}

vfstest::CMemoryFileSystem& TypeFiles()
{
    // Static because loggers are given its address; it must outlive each of them. The types text
    // is put in on the first call only.
    static vfstest::CMemoryFileSystem files;
    if (files.files.empty()) {
        const std::string text = TypesText();
        files.files[kTypesFile].assign(text.begin(), text.end());
    }
    return files;
}

const std::string& LogText()
{
    static const std::string text = [] {
        Logger log(&TypeFiles());
        log.maxEvents = kEvents;
        log.SetEventTypesFile(kTypesFile);
        // The remainder is taken by 299 and shifted by one, so the root Type0 gets no events: i =
        // 298 uses Type299 and i = 299 is back at Type1. Over 10,000 events, Type1 to Type133
        // occur 34 times and the others 33 times. The number passed second runs from 1 to 10,000.
        for (int i = 0; i < kEvents; ++i)
            log.AddEvent(("Type" + std::to_string(1 + i % (kTypes - 1))).c_str(), i + 1, {i, u"somebody"});
        std::string saved;
        db::SaveRecordText(log, saved, jrx::kMDSGroup);
        return saved;
    }();
    return text;
}

void BM_LoadLog(benchmark::State& state)
{
    const std::string& text = LogText();
    // One logger takes all the loads; it is made and given its types file before timing starts.
    Logger log(&TypeFiles());
    log.SetEventTypesFile(kTypesFile);
    for (auto _ : state) {
        if (db::LoadRecordText(log, text, jrx::kMDSGroup) != 0) {
            state.SkipWithError("the log did not load");
            return;
        }
        benchmark::DoNotOptimize(log.GetEvents().back()->type);
    }
}
BENCHMARK(BM_LoadLog)->Unit(benchmark::kMillisecond);

// The log's record read without its hook; the events are typed here.
struct SBareLog {
    int32_t maxEventsToPrint = 0;
    int32_t maxEvents = 0;
    tvk::CString eventTypesFileName;
    std::deque<std::unique_ptr<LogEvent>> events;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        // The record is named "Logger", not after this struct, because the text it reads was saved
        // from a Logger.
        return jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, "Logger", fieldName, objFlags,
                                jrx::MDSField("maxEventsToPrint", maxEventsToPrint),
                                jrx::MDSField("maxEvents", maxEvents),
                                jrx::MDSField("eventTypesFileName", eventTypesFileName),
                                jrx::MDSField("events", events, true));
    }
};

void BM_LoadLogHashTyped(benchmark::State& state)
{
    const std::string& text = LogText();
    // This logger is here only for its type tree. The map below holds plain pointers obtained from
    // it, so it has to stay alive as long as the map and the events are in use.
    Logger types(&TypeFiles());
    types.SetEventTypesFile(kTypesFile);
    std::unordered_map<std::string, CLogEventType*> byName;
    // All 300 names are entered, the unused root included, before the timed loop; building the map
    // is not part of the measured time.
    for (int i = 0; i < kTypes; ++i) {
        const std::string name = "Type" + std::to_string(i);
        byName.emplace(name, types.FindType(name.c_str()));
    }
    SBareLog log;
    for (auto _ : state) {
        if (db::LoadRecordText(log, text, jrx::kMDSGroup) != 0) {
            state.SkipWithError("the log did not load");
            return;
        }
        // Typing the events is timed together with the load, since the log's own load includes
        // finding its types.
        for (const std::unique_ptr<LogEvent>& event : log.events) {
            const auto found = byName.find(event->typeName.GetText());
            // A name missing from the map gives a null type.
            event->type = found == byName.end() ? nullptr : found->second;
            // The name is cleared only after the lookup has read it.
            event->typeName = tvk::CString();
        }
        benchmark::DoNotOptimize(log.events.back()->type);
    }
}
BENCHMARK(BM_LoadLogHashTyped)->Unit(benchmark::kMillisecond);

}  // namespace
