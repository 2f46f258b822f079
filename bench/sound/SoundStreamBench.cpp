// Eight Ogg Vorbis streams of 60 s each (44,100 Hz stereo) played together on
// the null device in real time. The stream player's ticks run on this thread
// every 100 ms, as its own thread would run them, and their processor time is
// compared with decoding the same eight files in one loop. Counters:
//   tick_cpu_ms   processor time of all ticks while the streams play
//   loop_cpu_ms   processor time of decoding the eight files block by block
//   ratio         tick_cpu_ms / loop_cpu_ms
//   underruns     streams that stopped early or delivered fewer bytes than
//                 the file holds (a source that ran dry)
// One iteration takes a little over a minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "jrxkit/multimedia/tests/sound/SoundFixtures.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kStreams = 8;
constexpr int kRate = 44100;
constexpr int kSeconds = 60;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::vector<std::string> MakeFiles()
{
    std::vector<std::string> names;
    for (int i = 0; i < kStreams; ++i) {
        names.push_back("bench-stream-" + std::to_string(i) + ".ogg");
        jrx::testing::WriteOgg(names.back(), 2, kRate, kRate * kSeconds);
    }
    return names;
}

// Decodes every file whole; the PCM bytes of each.
std::vector<int64_t> DecodeAll(tvk::CVirtualFileSystem& fileSystem, const std::vector<std::string>& names)
{
    std::vector<int64_t> sizes;
    const std::unique_ptr<uint8_t[]> block(new uint8_t[jrx::CSoundStream::kBlockSize]);
    for (const std::string& name : names) {
        jrx::OggFile reader(&fileSystem, name.c_str());
        int64_t total = 0;
        if (reader.Open(true)) {
            for (int got; (got = reader.Read(block.get(), jrx::CSoundStream::kBlockSize)) > 0;) total += got;
        }
        sizes.push_back(total);
    }
    return sizes;
}

void BM_EightOggStreams(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    static const std::vector<std::string> names = MakeFiles();
    tvk::CVirtualFileSystem fileSystem;
    for (auto _ : state) {
        const double loopStart = ThreadCpuMs();
        const std::vector<int64_t> sizes = DecodeAll(fileSystem, names);
        const double loopMs = ThreadCpuMs() - loopStart;

        CNewSoundEngine engine(&fileSystem);
        if (!engine.Start()) {
            state.SkipWithError("no sound device");
            return;
        }
        jrx::CSoundStream player(&fileSystem);
        player.Start(&engine, false);
        std::vector<int> streams;
        double tickMs = 0.0;
        const double playStart = ThreadCpuMs();
        for (const std::string& name : names) {
            streams.push_back(player.CreateStream(name.c_str()));
            player.PlayStream(streams.back(), engine.CreateSource(true));
        }
        tickMs += ThreadCpuMs() - playStart;
        const auto start = std::chrono::steady_clock::now();
        int underruns = 0;
        std::vector<bool> done(kStreams, false);
        for (int finished = 0; finished < kStreams;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(jrx::CSoundStream::kTickMs));
            const double before = ThreadCpuMs();
            player.Tick();
            tickMs += ThreadCpuMs() - before;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            for (int i = 0; i < kStreams; ++i) {
                if (done[i] || (player.IsStreamPlaying(streams[i]) && elapsed < kSeconds + 15)) continue;
                done[i] = true;
                ++finished;
                if (elapsed < kSeconds - 1 || player.GetQueuedBytes(streams[i]) != sizes[i]) ++underruns;
            }
        }
        state.counters["tick_cpu_ms"] = tickMs;
        state.counters["loop_cpu_ms"] = loopMs;
        state.counters["ratio"] = loopMs > 0 ? tickMs / loopMs : 0;
        state.counters["underruns"] = underruns;
    }
}

}  // namespace

BENCHMARK(BM_EightOggStreams)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
