// Loading a 2048 x 2048 DXT5 DDS with its mipmaps and a 2048 x 2048 32-bit
// TGA with generated mipmaps, against reading the same bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/render/images/ImageFile.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Times the image loaders on two synthetic files and, for each file, a plain read of the same
// bytes that shows how much of the time is file access. Every benchmark first calls Files(), whose
// static flag makes the first caller write both files and later callers reuse them. That setup
// stays outside the timed loops.
constexpr int kSize = 2048;
const char* const kDds = "bench_image.dds";
const char* const kTga = "bench_image.tga";

void WriteFile(tvk::CVirtualFileSystem& fs, const char* name, const std::vector<uint8_t>& bytes)
{
    const int handle = fs.Open(name, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    fs.Write(handle, bytes.data(), int(bytes.size()));
    fs.Close(handle);
}

// Writes both files once and installs the folder as the global file system.
tvk::CVirtualFileSystem& Files()
{
    static tvk::CVirtualFileSystem fs;
    static bool written = false;
    if (!written) {
        // The object is static, so the pointer registered here stays valid after Files() returns
        // and the loads can find the files by name alone.
        tvk::SetGlobalFileSystem(&fs);
        std::vector<uint8_t> bytes;
        // DXT5: a header and the whole chain of 16-byte blocks.
        std::vector<uint8_t> dds(128, 0);
        // Pairs of byte offset and value in the DDS header. The 12 at offset 28 is the level
        // count, since halving 2048 down to 1 gives 12 sizes, so it must change along with kSize.
        const uint32_t fields[][2] = {{0, 0x20534444}, {4, 124}, {8, 0xA1007}, {12, kSize},      {16, kSize},
                                      {28, 12},        {76, 32}, {80, 4},      {84, 0x35545844}, {108, 0x401008}};
        // Stores each value low byte first whatever the host's byte order: 0x20534444 becomes 44
        // 44 53 20, the text "DDS ".
        for (const auto& f : fields)
            for (int i = 0; i < 4; ++i) dds[f[0] + i] = uint8_t(f[1] >> (8 * i));
        // Rounding up keeps levels narrower than 4 pixels at one 16-byte block; the top level is
        // 512 x 512 blocks, 4,194,304 bytes.
        for (int w = kSize; w >= 1; w /= 2) dds.resize(dds.size() + size_t((w + 3) / 4) * ((w + 3) / 4) * 16, 0x5A);
        WriteFile(fs, kDds, dds);
        jrx::TgaImage tga;
        tga.Create(kSize, kSize, 1, 4, 4, false, GL_UNSIGNED_BYTE, 0, GL_BGRA, GL_RGBA8, false, false, false);
        for (int i = 0; i < tga.dataSize; ++i) tga.data[i] = uint8_t(i * 31);
        tga.Encode(bytes);
        WriteFile(fs, kTga, bytes);
        written = true;
    }
    return fs;
}

void BM_ReadBytes(benchmark::State& state, const char* name)
{
    Files();
    size_t size = 0;
    for (auto _ : state) {
        jrx::SFileBytes bytes;
        jrx::ReadImageFile(name, bytes);
        size = bytes.size;
        benchmark::DoNotOptimize(bytes.data.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_LoadDds(benchmark::State& state)
{
    Files();
    int64_t bytes = 0;
    for (auto _ : state) {
        jrx::DdsImage img;
        if (img.Load(kDds, true, 0, false) != 0) state.SkipWithError("load failed");
        bytes = img.dataSize;
        benchmark::DoNotOptimize(img.data.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_LoadTgaWithMipmaps(benchmark::State& state)
{
    Files();
    int64_t bytes = 0;
    for (auto _ : state) {
        jrx::TgaImage img;
        if (img.Load(kTga, true, 0, false) != 0) state.SkipWithError("load failed");
        // Counts the top level only, 16,777,216 bytes, so the rate leaves out the generated
        // mipmaps.
        bytes = int64_t(kSize) * kSize * 4;
        benchmark::DoNotOptimize(img.data.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadBytes, dds, kDds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytes, tga, kTga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTgaWithMipmaps)->Unit(benchmark::kMillisecond);
