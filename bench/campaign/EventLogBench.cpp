// A battle's combat log: 100,000 AddEvent calls of a three-parameter type
// with coloured parameters, each composed at once and the log trimmed to
// 1,000 events, against composing the same lines with std::wstring appends
// (the floor any composition pays).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>

#include "VyxLib/log/Logger.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr int kEvents = 100000;
constexpr const char* kTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Combat" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Hit" PARENT "Combat" COLOR 255 128 0 MESSAGE "##1 hits ##2 for ##3 damage"
    PARAM "STRING 0 255 0" PARAM "STRING 255 0 0" PARAM "INT 255 255 0" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";

const std::u16string kAttacker = u"Sergeant Kovac";
const std::u16string kTarget = u"Feral mystic";

void BM_AddEventComposedAndTrimmed(benchmark::State& state)
{
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    options.game->tact->combatLogLevel = 1;
    vfstest::CMemoryFileSystem files;
    files.files["types.txt"].assign(kTypes, kTypes + std::char_traits<char>::length(kTypes));
    for (auto _ : state) {
        Logger log(&files);
        log.SetEventTypesFile("types.txt");
        for (int i = 0; i < kEvents; ++i) {
            benchmark::DoNotOptimize(log.AddEvent("Hit", 1, {kAttacker, kTarget, i}));
            log.TrimEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AddEventComposedAndTrimmed)->Unit(benchmark::kMillisecond);

// The same lines as plain appends into a kept window of 1,000 lines.
void BM_WstringAppends(benchmark::State& state)
{
    for (auto _ : state) {
        std::deque<std::wstring> lines;
        for (int i = 0; i < kEvents; ++i) {
            std::wstring line = L"<COLOR #FF8000><COLOR #00FF00>";
            line.append(kAttacker.begin(), kAttacker.end());
            line += L"</COLOR> hits <COLOR #FF0000>";
            line.append(kTarget.begin(), kTarget.end());
            line += L"</COLOR> for <COLOR #FFFF00>";
            line += std::to_wstring(i);
            line += L"</COLOR> damage</COLOR>";
            lines.push_back(std::move(line));
            if (lines.size() > 1000) lines.pop_front();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_WstringAppends)->Unit(benchmark::kMillisecond);

}  // namespace
