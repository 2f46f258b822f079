// GaussIntegralCentred against the 200 exp calls it is made of, written as
// a plain loop, in the same run. Goal: at most 1.2 times the plain loop.
#include <benchmark/benchmark.h>

#include <cmath>

#include "TactGameLib/combat/GaussIntegrals.h"

namespace {

void BM_GaussIntegralCentred(benchmark::State& state)
{
    float b = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GaussIntegralCentred(100.0f, b, 50.0f));
        b = b < 50.0f ? b + 1.0f : 0.0f;
    }
}
BENCHMARK(BM_GaussIntegralCentred);

void BM_PlainExpLoop(benchmark::State& state)
{
    float b = 0.0f;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < 200; ++i) {
            const float d = -100.0f + static_cast<float>(i) - b;
            sum += std::exp(d * d * -0.0002f);
        }
        benchmark::DoNotOptimize(sum);
        b = b < 50.0f ? b + 1.0f : 0.0f;
    }
}
BENCHMARK(BM_PlainExpLoop);

}  // namespace
