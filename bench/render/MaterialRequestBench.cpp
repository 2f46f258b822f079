// 10,000 registrations of descriptions equal to registered materials (each
// answered with the shared id), against the same lookups in an unordered_map.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace {

// Measures the cost of asking for a material that already exists. The material side registers its
// descriptions before timing and then cycles through the same ones; the map side does likewise
// with the names alone, so it never looks at colour or alpha test. Both loops build the name
// string inside the timed part.
constexpr int kRequests = 10000;

void Describe(jrx::CMaterialDesc& d, int i)
{
    d.name = "material_" + std::to_string(i);
    // The third component differs for every index used here, so no two descriptions coincide; the
    // first two and alphaTest together repeat every 154 indices.
    d.colour = {float(i % 7) / 7.0f, float(i % 11) / 11.0f, float(i) / 100000.0f, 1.0f};
    d.alphaTest = (i & 1) != 0;
}

void BM_SharedMaterialRequests(benchmark::State& state)
{
    const int count = int(state.range(0));
    jrx::CTextureManager tm(false, false, 1);
    tm.Init(nullptr, 0);
    jrx::TexAnimManager animations(&tm);
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials(&animations, &programs);
    jrx::CMaterialDesc d(&tm, &programs);
    for (int i = 0; i < count; ++i) {
        d.Reset(&tm);
        Describe(d, i);
        materials.AddMaterial(d);
    }
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // Describe sets three fields only; the others depend on this reset.
            d.Reset(&tm);
            // With a count of 10 each description is requested 1,000 times per iteration, with
            // 1000 ten times.
            Describe(d, i % count);
            benchmark::DoNotOptimize(materials.AddMaterial(d));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

void BM_UnorderedMapLookups(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < count; ++i) map.emplace("material_" + std::to_string(i), i);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            const auto it = map.find("material_" + std::to_string(i % count));
            benchmark::DoNotOptimize(it->second);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

}  // namespace

BENCHMARK(BM_SharedMaterialRequests)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapLookups)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
