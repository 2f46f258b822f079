// Decoding a long Ogg Vorbis and a long FLAC file (about 10 MB of 16-bit
// stereo PCM at 44,100 Hz each) through the engine's readers, which read
// through the virtual file system's callbacks, against each library's own
// file decoding loop on the same file, in the same run. Each benchmark
// reports the PCM bytes it produced as its throughput.
#include <benchmark/benchmark.h>

#include <FLAC/stream_decoder.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/tests/sound/SoundFixtures.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 10,485,760 bytes at 4 bytes a frame make 2,621,440 frames, about 59 seconds.
constexpr int kFrames = 10 * 1024 * 1024 / (2 * kChannels);  // 10 MB of PCM
constexpr int kBlock = 131072;                               // the stream player's block

// Writes the file on the first call. The benchmarks pass the path to Run as an argument, so
// encoding is over before timing starts.
const std::string& OggPath()
{
    static const std::string path = [] {
        jrx::testing::WriteOgg("bench-decode.ogg", kChannels, kRate, kFrames);
        return std::string("bench-decode.ogg");
    }();
    return path;
}

const std::string& FlacPath()
{
    static const std::string path = [] {
        jrx::testing::WriteFlac("bench-decode.flac", kChannels, kRate, 16, kFrames);
        return std::string("bench-decode.flac");
    }();
    return path;
}

// Reader needs a constructor taking the file system and the path, Open, a Read that returns the
// bytes delivered, and Close. A file that can't be opened gives 0, which Run reports as an error.
template <typename Reader>
int64_t DecodeWithReader(const std::string& path, uint8_t* block)
{
    static tvk::CVirtualFileSystem fileSystem;
    Reader reader(&fileSystem, path.c_str());
    if (!reader.Open(true)) return 0;
    int64_t total = 0;
    // Zero and negative results both end the loop, keeping the bytes counted so far.
    for (int got; (got = reader.Read(block, kBlock)) > 0;) total += got;
    reader.Close();
    return total;
}

int64_t DecodeOggDirect(const std::string& path, uint8_t* block)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return 0;
    int64_t total = 0;
    int section = 0;
    for (;;) {
        // Fill a whole block as the reader does.
        int filled = 0;
        // ov_read may return far less than asked, so it is called until the block is full. got
        // keeps the last result: positive after a full block, zero at the end of the file,
        // negative on an error. A file of 300,000 PCM bytes gives blocks of 131,072, 131,072 and
        // 37,856, and the last one ends the outer loop.
        long got = 0;
        while (filled < kBlock &&
               (got = ov_read(&file, reinterpret_cast<char*>(block) + filled, kBlock - filled, 0, 2, 1, &section)) > 0)
            filled += static_cast<int>(got);
        total += filled;
        if (got <= 0) break;
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&file);
    return total;
}

struct SFlacSink {
    std::vector<int16_t> pcm;
    int64_t total = 0;
};

// libFLAC hands over one array of 32-bit samples per channel; this interleaves them as 16-bit PCM,
// so in stereo the second channel's sample 3 lands at pcm[7]. The narrowing fits because FlacPath
// asks for 16-bit samples.
FLAC__StreamDecoderWriteStatus WritePcm(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                        const FLAC__int32* const buffer[], void* client)
{
    auto* sink = static_cast<SFlacSink*>(client);
    const unsigned channels = frame->header.channels;
    const unsigned samples = frame->header.blocksize;
    sink->pcm.resize(static_cast<size_t>(samples) * channels);
    for (unsigned i = 0; i < samples; ++i)
        for (unsigned c = 0; c < channels; ++c) sink->pcm[i * channels + c] = static_cast<int16_t>(buffer[c][i]);
    sink->total += static_cast<int64_t>(sink->pcm.size() * sizeof(int16_t));
    benchmark::DoNotOptimize(sink->pcm.data());
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// libFLAC refuses to initialise a decoder without an error callback.
void IgnoreError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

// The unnamed block keeps the signature that Run expects; libFLAC delivers its output through
// WritePcm instead. If initialisation fails, the total stays 0.
int64_t DecodeFlacDirect(const std::string& path, uint8_t*)
{
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    SFlacSink sink;
    if (FLAC__stream_decoder_init_file(decoder, path.c_str(), WritePcm, nullptr, IgnoreError, &sink) ==
        FLAC__STREAM_DECODER_INIT_STATUS_OK)
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
    // Also finishes the decoder and closes its file.
    FLAC__stream_decoder_delete(decoder);
    return sink.total;
}

void Run(benchmark::State& state, const std::string& path, int64_t (*decode)(const std::string&, uint8_t*))
{
    const std::unique_ptr<uint8_t[]> block(new uint8_t[kBlock]);
    int64_t bytes = 0;
    for (auto _ : state) {
        const int64_t decoded = decode(path, block.get());
        if (decoded == 0) state.SkipWithError("nothing decoded");
        // Summed over all passes, since SetBytesProcessed takes the total for the run and the rate
        // is derived from it.
        bytes += decoded;
    }
    state.SetBytesProcessed(bytes);
}

void BM_OggThroughReader(benchmark::State& state) { Run(state, OggPath(), DecodeWithReader<jrx::OggFile>); }
void BM_OggLibraryLoop(benchmark::State& state) { Run(state, OggPath(), DecodeOggDirect); }
void BM_FlacThroughReader(benchmark::State& state) { Run(state, FlacPath(), DecodeWithReader<jrx::FLACFile>); }
void BM_FlacLibraryLoop(benchmark::State& state) { Run(state, FlacPath(), DecodeFlacDirect); }

}  // namespace

BENCHMARK(BM_OggThroughReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OggLibraryLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlacThroughReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlacLibraryLoop)->Unit(benchmark::kMillisecond);
