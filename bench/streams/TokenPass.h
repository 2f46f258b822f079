#pragma once
// The reference pass of the record benchmarks: every token of a text through
// the load stream, nothing kept, with the text's bytes as the throughput.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "jrxkit/core/streams/TextLoadStream.h"

namespace benchstreams {

inline void ReadTokens(benchmark::State& state, const std::string& text)
{
    int64_t tokens = 0;
    for (auto _ : state) {
        jrx::CTextLoadStream stream(text.data(), text.size());
        while (stream.ReadString()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace benchstreams
