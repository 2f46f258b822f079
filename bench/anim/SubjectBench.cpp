// A frame of 100 humanoid subjects of 60 bones: a base request blending two
// walks (animations whose joints turn far between frames and between
// animations, so that every blend is a real slerp), an overlay queue with a masked request inside its blend from the
// one before, head tracking toward a target and breathing. Once with the
// fast quaternion interpolation and once with the exact slerp; a counting
// allocator reports heap allocations per frame after the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <string>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "anim/frames/Frame.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation; the blocks come from malloc, as the base
// library's operator delete expects of blocks outside its pool.
__attribute__((noinline)) void* operator new(size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

constexpr int kSubjects = 100;
constexpr int kBones = 60;
constexpr int kFrames = 40;
constexpr uint32_t kStart = 100000;  // ms: every frame lies inside the overlay's blend
constexpr uint32_t kFrameTime = 16;

// Replaces animation `index` of the synthetic type by one whose joints turn
// by 0.3 radians a frame about axes that differ per joint and animation.
void WriteWideAnimation(int index)
{
    ZYMO::CSkeleton skeleton;
    anim_synth::BuildSkeleton(skeleton, kBones);
    ZYMO::CAnimation animation(&skeleton);
    animation.Reserve(kFrames);
    ZYMO::CFrame frame(&skeleton);
    frame.Resize(kBones, false);
    for (int f = 0; f < kFrames; ++f) {
        for (int j = 0; j < kBones; ++j) {
            const float half = 0.5f * (0.7f * static_cast<float>(index) + 0.3f * static_cast<float>(f) +
                                       0.05f * static_cast<float>(j));
            jrx::SVec3 axis{std::sin(0.9f * static_cast<float>(j + index)), std::cos(0.4f * static_cast<float>(j)),
                            0.5f};
            axis = axis / axis.Length();
            frame.Joint(j).id = j;
            frame.Joint(j).rotation =
                jrx::SQuat{axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half), std::cos(half)};
        }
        frame.rootPosition.Set(0.0f, static_cast<float>(f), 0.0f);
        animation.AddFrame(frame, static_cast<float>(f) / static_cast<float>(kFrames - 1));
    }
    animation.length = 40u * kFrames;
    const std::string name = "a" + std::to_string(index) + ".anim";
    animation.SetName(tvk::CString(name.c_str()));
    std::unique_ptr<jrx::CSaveStream> stream(
        jrx::CSaveStream::CreateSaveStream(nullptr, ("Units/Anims/Synth/" + name).c_str(), false, false));
    animation.Write(*stream);
}

// The synthetic type (with its upper-body mask) and 100 humanoids playing
// it, in a temporary folder.
struct SWorld {
    SWorld()
    {
        char pattern[] = "/tmp/anim_subject_bench_XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        tvk::SetGlobalFileSystem(&files);
        g_animSkeletonManager = &skeletons;
        anim_synth::WriteSyntheticType(4, kBones, kFrames, true);
        for (int i = 0; i < 4; ++i) WriteWideAnimation(i);
        if (system.Open("Units/Anims/", "AnimParams.txt", 0, nullptr) != 0) std::abort();
        type = system.GetRegistry()->GetSkeletonType(tvk::CString("Synth.txt"), true);
        if (!type) std::abort();
        type->Prepare();
        auto* walk = dynamic_cast<CAnimType*>(type->FindAnimType("Walk/Synth"));
        const CSkeletonMask* mask = type->FindMask("UpperBodyMask");
        if (!walk || !mask) std::abort();
        for (int i = 0; i < kSubjects; ++i) {
            auto subject = std::make_unique<CHumanoidSubject>();
            if (subject->SetSkeletonTypeObject(type, true) != 0) std::abort();
            subject->SetQueueCount(2);
            Request(*subject, 0, walk, 0.5f, 0, 4000000, nullptr, 0);
            Request(*subject, 1, walk, 2.0f, 0, kStart, mask, 0);
            Request(*subject, 1, walk, 1.0f, kStart, 4000000, mask, 3000000);
            subject->alpha = 0.5f;
            subject->target.Set(100.0f, 300.0f, 50.0f);
            subjects.push_back(std::move(subject));
        }
    }
    static void Request(CHumanoidSubject& subject, int queue, CAnimType* walk, float speed, uint32_t start,
                        uint32_t length, const CSkeletonMask* mask, uint32_t blendToPrev)
    {
        SAnimRequestDesc desc;
        desc.animType = walk;
        desc.params.SetFloat(FindAnimParam("SPEED"), speed, 1, false);
        desc.startTime = start;
        desc.length = length;
        desc.mask = mask;
        desc.blendToPrev = blendToPrev;
        if (!subject.AddRequest(queue, desc, false, true)) std::abort();
    }
    void Frame()
    {
        time += kFrameTime;
        for (auto& subject : subjects) subject->Update(time, true, true);
    }
    tvk::CVirtualFileSystem files;
    jrx::SkeletonManager skeletons;
    CAnimSystemHandle system;
    CSkeletonType* type = nullptr;
    std::vector<std::unique_ptr<CHumanoidSubject>> subjects;
    uint32_t time = kStart;
};

SWorld& World()
{
    static SWorld* world = new SWorld;  // lives to the end of the program
    return *world;
}

void RunFrames(benchmark::State& state, bool fast)
{
    SWorld& world = World();
    g_animFastQuatInterpolation = fast;
    world.Frame();  // warm-up
    const long before = g_allocations.load();
    for (auto _ : state) world.Frame();
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    g_animFastQuatInterpolation = true;
}

void BM_HumanoidFrameFast(benchmark::State& state) { RunFrames(state, true); }
void BM_HumanoidFrameExact(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_HumanoidFrameFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HumanoidFrameExact)->Unit(benchmark::kMicrosecond);
