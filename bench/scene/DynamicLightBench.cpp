// 1,000 dynamic lights spread over and around a view:
// - the choice of the six omni lights (Select) against, in the same run,
//   scoring and sorting all the lights;
// - 100 frames of a steady set after the first choice, counting the frames
//   whose choice would re-apply the omni lights to the materials (goal 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightData.h"

namespace {

using namespace jrx;

constexpr int kLights = 1000;
constexpr int kFrames = 100;

struct SRandom {
    uint32_t state = 4711u;
    float Next()  // [0, 1)
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

// The box -1000..1000 as a view; lights lie in -1500..1500, so some are
// inside, some cross an edge and some are out of view.
SFrustum View()
{
    SFrustum f{};
    const SVec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 6; ++i) f.planes[i] = {normals[i], 1000.0f};
    return f;
}

struct SLightSpec {
    SVec3 position;
    float colour[3];
    float intensity;
    float radius;
};

std::vector<SLightSpec> MakeLights()
{
    SRandom random;
    std::vector<SLightSpec> lights(kLights);
    for (SLightSpec& l : lights) {
        l.position = {random.Next() * 3000.0f - 1500.0f, random.Next() * 3000.0f - 1500.0f,
                      random.Next() * 3000.0f - 1500.0f};
        for (float& c : l.colour) c = random.Next();
        l.intensity = 0.5f + random.Next();
        l.radius = 50.0f + random.Next() * 450.0f;
    }
    return lights;
}

void FillList(DynamicLightList& list, const std::vector<SLightSpec>& lights)
{
    for (const SLightSpec& l : lights) list.Add(l.position, l.colour, l.intensity, l.radius, 0);
}

void BM_Select(benchmark::State& state)
{
    const std::vector<SLightSpec> lights = MakeLights();
    DynamicLightList list;
    FillList(list, lights);
    const SFrustum view = View();
    SLightData data;
    for (auto _ : state) {
        bool changed = false;
        list.Select(&view, &data, &changed);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["lights"] = kLights;
}
BENCHMARK(BM_Select)->Unit(benchmark::kMicrosecond);

// The plain way: score every light and sort them all.
void BM_SortAllByScore(benchmark::State& state)
{
    const std::vector<SLightSpec> lights = MakeLights();
    std::vector<std::pair<float, int>> scored(lights.size());
    for (auto _ : state) {
        for (size_t i = 0; i < lights.size(); ++i) {
            const SLightSpec& l = lights[i];
            scored[i] = {(l.colour[0] + l.colour[1] + l.colour[2]) * l.intensity * l.radius * l.radius, int(i)};
        }
        std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(scored.data());
    }
    state.counters["lights"] = kLights;
}
BENCHMARK(BM_SortAllByScore)->Unit(benchmark::kMicrosecond);

void BM_SteadySetFrames(benchmark::State& state)
{
    const std::vector<SLightSpec> lights = MakeLights();
    const SFrustum view = View();
    int reapplications = 0;
    for (auto _ : state) {
        DynamicLightList list;
        FillList(list, lights);
        SLightData data;
        list.Select(&view, &data, nullptr);
        reapplications = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            bool changed = false;
            list.Select(&view, &data, &changed);
            reapplications += changed ? 1 : 0;
        }
    }
    state.counters["frames"] = kFrames;
    state.counters["reapplications"] = reapplications;
}
BENCHMARK(BM_SteadySetFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
