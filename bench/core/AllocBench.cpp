// Accounted allocation (filing by size and call site, then malloc) against
// plain malloc, cycling through 1, 100 and 5,000 distinct sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "tvk/alloc.h"

namespace {

std::vector<size_t> Sizes(int64_t count)
{
    std::vector<size_t> sizes;
    for (int64_t i = 0; i < count; ++i) sizes.push_back(static_cast<size_t>(16 + i * 8));  // far from the pool sizes
    return sizes;
}

void BM_Malloc(benchmark::State& state)
{
    const std::vector<size_t> sizes = Sizes(state.range(0));
    size_t next = 0;
    for (auto _ : state) {
        void* buffer = std::malloc(sizes[next]);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
        next = next + 1 == sizes.size() ? 0 : next + 1;
    }
}

void BM_Allocate(benchmark::State& state)
{
    const std::vector<size_t> sizes = Sizes(state.range(0));
    size_t next = 0;
    for (auto _ : state) {
        void* buffer = tvk::Allocate(sizes[next], __FILE__, "BM_Allocate", __LINE__);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
        next = next + 1 == sizes.size() ? 0 : next + 1;
    }
}

}  // namespace

BENCHMARK(BM_Malloc)->Arg(1)->Arg(100)->Arg(5000);
BENCHMARK(BM_Allocate)->Arg(1)->Arg(100)->Arg(5000);
