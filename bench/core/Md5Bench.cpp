// MD5 throughput over 256 MB, ours against the system crypto library's, in
// the 262,144-byte pieces the file systems digest files in.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <vector>

#include "tvk/codec/Md5Sum.h"

namespace {

constexpr size_t kTotal = 256u << 20;
constexpr size_t kPiece = 262144;

// Generated on the first call and kept, so both digests run over the same bytes and neither timed
// loop includes the filling.
const std::vector<uint8_t>& Data()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(kTotal);
        uint32_t x = 1;
        for (uint8_t& byte : bytes) {
            // A linear congruential generator with a fixed seed, relying on 32-bit unsigned
            // wrap-around; the bytes are the same in every run.
            x = x * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods. The first step gives x = 1015568748, hence byte 60.
            byte = static_cast<uint8_t>(x >> 24);
        }
        return bytes;
    }();
    return data;
}

void BM_Md5Ours(benchmark::State& state)
{
    const std::vector<uint8_t>& data = Data();
    tvk::Cmd5sum md5;
    uint8_t digest[16];
    for (auto _ : state) {
        md5.Reset();
        // Every call passes a full kPiece, which holds because kTotal is exactly 1,024 pieces;
        // keep it a multiple when changing either constant.
        for (size_t offset = 0; offset < data.size(); offset += kPiece) md5.Update(data.data() + offset, kPiece);
        md5.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_Md5Crypto(benchmark::State& state)
{
    const std::vector<uint8_t>& data = Data();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    uint8_t digest[16];
    unsigned length = 0;
    for (auto _ : state) {
        // Restarts the one context for each iteration, as Reset does above, so its allocation
        // stays outside the loop.
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        for (size_t offset = 0; offset < data.size(); offset += kPiece)
            EVP_DigestUpdate(context, data.data() + offset, kPiece);
        EVP_DigestFinal_ex(context, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

}  // namespace

BENCHMARK(BM_Md5Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Md5Crypto)->Unit(benchmark::kMillisecond);
