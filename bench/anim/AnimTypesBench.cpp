// Loading a skeleton type's animations: a synthetic humanoid type of 300
// animations of 60 bones and 40 frames, resolved from its text animation
// files and from its binary pack, with read() of the same bytes as the
// floor; and the derived parameters (steps and hit timing) of the type.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/system/AnimSystem.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/HumanoidSkeletonType.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kAnimations = 300;
constexpr int kBones = 60;
constexpr int kFrames = 40;
// Relative to the working directory, so it resolves only after SWorld has changed into its
// temporary folder.
const char kPack[] = "Units/Anims/Synth/_AnimPacks/Walk_Synth.AnimPack";

std::unique_ptr<CSkeletonType> LoadType(const char* path)
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    auto type = std::make_unique<CHumanoidSkeletonType>();
    type->SetSystemFolder(tvk::CString("Units/Anims/"));
    // Consumes the keyword at the start of the file, so that Load begins with what follows it.
    stream->ReadKeyword();
    // Aborting keeps a type that failed to load from producing a plausible but meaningless time.
    if (type->Load(*stream) != 0) std::abort();
    return type;
}

// The synthetic files in a temporary folder, the system opened on it, and
// "Packed.txt": the same type saved, with its pack.
struct SWorld {
    SWorld()
    {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters
        // in place.
        char pattern[] = "/tmp/anim_types_bench_XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        // Installed before the synthetic files are written and the system is opened. The global
        // keeps the address of a member, so this object has to outlive the later loads; World
        // makes it static.
        tvk::SetGlobalFileSystem(&files);
        anim_synth::WriteSyntheticType(kAnimations, kBones, kFrames);
        if (system.Open("Units/Anims/", "AnimParams.txt", 1, nullptr) != 0) std::abort();
        std::unique_ptr<CSkeletonType> type = LoadType("Units/Anims/Synth.txt");
        // The type is prepared before it is saved, so Save works on resolved animations.
        type->Prepare();
        jrx::CMemSaveStream out(false);
        type->Save(out);
        anim_synth::WriteText("Units/Anims/Packed.txt", std::string(out.GetBuffer(), size_t(out.GetSize())));
        for (int i = 0; i < kAnimations; ++i) textFiles.push_back("Units/Anims/Synth/a" + std::to_string(i) + ".anim");
    }
    // Declared before the system, so it is constructed earlier and destroyed later.
    tvk::CVirtualFileSystem files;
    CAnimSystemHandle system;
    std::vector<std::string> textFiles;
};

SWorld& World()
{
    // The first call does the whole setup and leaves the process in the temporary folder. The
    // benchmarks call this ahead of their loops to keep that work out of the timing.
    static SWorld world;
    return world;
}

int64_t ReadAll(const std::string& path)
{
    // Kept between calls, so reading is timed without an allocation per file. A file larger than 1
    // MiB takes several reads, and the bytes are counted and then overwritten.
    static std::vector<char> buffer(1 << 20);
    const int fd = open(path.c_str(), O_RDONLY);
    int64_t total = 0;
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) total += n;
    close(fd);
    return total;
}

void BM_ResolveFromTextFiles(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        // A new type per iteration, since a resolved one would have nothing left to load. Parsing
        // the type file and destroying the type are part of the time.
        std::unique_ptr<CSkeletonType> type = LoadType("Units/Anims/Synth.txt");
        type->GetAnimType(0)->Resolve();
        benchmark::DoNotOptimize(type->GetPool()->GetCount());
    }
}
BENCHMARK(BM_ResolveFromTextFiles)->Unit(benchmark::kMillisecond);

void BM_ResolveFromPack(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        std::unique_ptr<CSkeletonType> type = LoadType("Units/Anims/Packed.txt");
        if (!type->GetAnimType(0)->Resolve()) std::abort();
        benchmark::DoNotOptimize(type->GetPool()->GetCount());
    }
}
BENCHMARK(BM_ResolveFromPack)->Unit(benchmark::kMillisecond);

void BM_ReadTextBytes(benchmark::State& state)
{
    const std::vector<std::string>& files = World().textFiles;
    int64_t bytes = 0;
    for (auto _ : state) {
        // Reset per iteration, so the counter shows the bytes of one pass over the files and not
        // the sum of all passes.
        bytes = 0;
        for (const std::string& file : files) bytes += ReadAll(file);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadTextBytes)->Unit(benchmark::kMillisecond);

void BM_ReadPackBytes(benchmark::State& state)
{
    World();
    int64_t bytes = 0;
    for (auto _ : state) bytes = ReadAll(kPack);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadPackBytes)->Unit(benchmark::kMillisecond);

// Steps of 300 walk infos (2 poses each) and their hit timing (100 each).
void BM_DerivedParams(benchmark::State& state)
{
    World();
    std::unique_ptr<CSkeletonType> type = LoadType("Units/Anims/Packed.txt");
    type->Prepare();
    // Loading and preparing happen once above; the loop repeats the computation on the same
    // prepared type.
    for (auto _ : state) type->GetAnimType(0)->ComputeDerivedParams();
}
BENCHMARK(BM_DerivedParams)->Unit(benchmark::kMillisecond);

void BM_PrepareFromPack(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CSkeletonType> type = LoadType("Units/Anims/Packed.txt");
        state.ResumeTiming();
        type->Prepare();
        state.PauseTiming();
        // Destroyed while the clock is stopped, so that, unlike in the resolve benchmarks, the
        // time covers Prepare alone.
        type.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareFromPack)->Unit(benchmark::kMillisecond);

}  // namespace
