// 10,000 requests for textures that are already loaded, shared by name and
// parameters, against the same lookups in an unordered_map.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace {

// Measures repeated requests for textures the manager already holds. Both benchmarks take their
// names from Names() before timing starts, so the timed loops do not pay for building strings.
// Each fills its container once and then walks the list of names round and round.
constexpr int kRequests = 10000;

std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("scenes/textures/texture_" + std::to_string(i) + ".rawImage");
    return names;
}

void BM_SharedTextureRequests(benchmark::State& state)
{
    const std::vector<std::string> names = Names(int(state.range(0)));
    jrx::CTextureManager tm(false, false, 1);
    tm.Init(nullptr, 0);
    // The name and parameters here must match the timed call exactly, because sharing depends on
    // both; a difference would time creation as well.
    for (const std::string& n : names)
        tm.CreateTexture(n.c_str(), 1, 1, 0, GL_ALPHA8, 1, false, jrx::STexParams{}, false);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            const std::string& n = names[size_t(i) % names.size()];
            benchmark::DoNotOptimize(
                tm.CreateTexture(n.c_str(), 1, 1, 0, GL_ALPHA8, 1, false, jrx::STexParams{}, false));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

void BM_UnorderedMapLookups(benchmark::State& state)
{
    const std::vector<std::string> names = Names(int(state.range(0)));
    std::unordered_map<std::string, int> map;
    for (size_t i = 0; i < names.size(); ++i) map.emplace(names[i], int(i));
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // The index wraps within names that were all inserted, so the find always succeeds and
            // it->second needs no check.
            const auto it = map.find(names[size_t(i) % names.size()]);
            benchmark::DoNotOptimize(it->second);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

}  // namespace

BENCHMARK(BM_SharedTextureRequests)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapLookups)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
