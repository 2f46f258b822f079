// GetIntDefault on a tree of 1,000 entries against the same lookups in a
// std::map keyed by path.
#include "jrxkit/core/config/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 1000;
constexpr int kLookups = 10000;

// Ten structures of 100 entries each, as a configuration file groups them.
std::vector<std::string> MakePaths()
{
    std::vector<std::string> paths;
    // Entry 237 becomes "group7/entry237": the remainder picks the group, and the full number
    // keeps every path unique.
    for (int i = 0; i < kEntries; ++i) paths.push_back("group" + std::to_string(i % 10) + "/entry" + std::to_string(i));
    return paths;
}

void BM_ConfigGetIntDefault(benchmark::State& state)
{
    const std::vector<std::string> paths = MakePaths();
    ConfigFile tree;
    for (int i = 0; i < kEntries; ++i) tree.AddOrSetInt(paths[i], i);
    for (auto _ : state) {
        int64_t sum = 0;
        // 7919 shares no factor with 1,000, so each run of 1,000 lookups visits every entry once
        // in a scattered order (0, 919, 838, ...). The largest product, 9999 * 7919, is about 79
        // million and fits an int.
        for (int i = 0; i < kLookups; ++i) sum += tree.GetIntDefault(paths[(i * 7919) % kEntries], -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ConfigGetIntDefault);

void BM_StdMapLookup(benchmark::State& state)
{
    const std::vector<std::string> paths = MakePaths();
    std::map<std::string, int> map;
    for (int i = 0; i < kEntries; ++i) map[paths[i]] = i;
    for (auto _ : state) {
        int64_t sum = 0;
        // try_emplace mirrors the default of GetIntDefault: it would insert -1 for an absent path.
        // Every path is present here, so the map never grows.
        for (int i = 0; i < kLookups; ++i) sum += map.try_emplace(paths[(i * 7919) % kEntries], -1).first->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_StdMapLookup);

}  // namespace
