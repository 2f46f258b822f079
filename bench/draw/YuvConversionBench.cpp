// YUV to BGR conversion of a 1280x720 frame, the fast path and the portable
// code, against a plain copy of the same source bytes; items are pixels, so
// the rate reads as pixels per second.
#include "jrxkit/core/video/YuvConversion.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::vector<uint8_t> MakeFrame()
{
    std::vector<uint8_t> frame(size_t(kWidth) * 2 * kHeight);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(16 + (i * 37) % 220);
    return frame;
}

using Converter = int (*)(const uint8_t*, uint8_t*, const uint8_t*, ptrdiff_t, int, int, size_t);

void RunConversion(benchmark::State& state, Converter convert)
{
    const std::vector<uint8_t> frame = MakeFrame();
    std::vector<uint8_t> out(size_t(kWidth) * 3 * kHeight);
    for (auto _ : state) {
        convert(frame.data(), out.data(), frame.data() + frame.size(), kWidth * 2, kWidth * 2, int(state.range(0)),
                out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The processor's fast path (SSE2 on x86-64).
void BM_ConvertYuy2ToBgr(benchmark::State& state) { RunConversion(state, jrx::ConvertYuy2ToBgr); }
BENCHMARK(BM_ConvertYuy2ToBgr)->Arg(0)->Arg(1);

void BM_ConvertYuy2ToBgrPortable(benchmark::State& state) { RunConversion(state, jrx::ConvertYuy2ToBgrPortable); }
BENCHMARK(BM_ConvertYuy2ToBgrPortable)->Arg(0)->Arg(1);

void BM_MemcpyFrame(benchmark::State& state)
{
    const std::vector<uint8_t> frame = MakeFrame();
    std::vector<uint8_t> out(frame.size());
    for (auto _ : state) {
        std::memcpy(out.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace
