// The animation data's hot paths. The fast interpolation against the exact
// slerp on a million random pairs, and posing 100 skeletons of 60 bones from
// a 40-frame animation (SetPhase, ApplyFrame, UpdatePose) against the same
// update written plainly with Eigen quaternions and affine transforms. A
// counting allocator reports heap allocations per posing pass after the
// first.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "anim/frames/FastQuat.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"

namespace {

// Constant-initialised, so allocations made while other globals are being constructed are already
// counted. It is atomic because the replaced operator new below may be entered from more than one
// thread. Memory that is taken without going through the global operator new does not show up
// here.
std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation; the blocks come from malloc, as the base
// library's operator delete expects of blocks outside its pool.
// Not inlined, so the compiler does not pair malloc with the delete-expressions.
__attribute__((noinline)) void* operator new(size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which the next line would report as exhausted memory; a zero size
    // is therefore raised to 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

constexpr size_t kPairs = 1 << 20;  // about a million
constexpr int kSkeletons = 100;
constexpr int kBones = 60;
constexpr int kFrames = 40;

std::mt19937& Generator()
{
    // One generator with a fixed seed feeds all the random data here, so a run repeats exactly.
    // The values depend on the order of the draws: filtering out a benchmark, or adding a draw,
    // changes the data of those that come later.
    static std::mt19937 gen(7);
    return gen;
}

// Four independent normal draws have no preferred direction in four dimensions, so after
// normalising the rotations are spread evenly. Uniform draws would crowd towards the corners of a
// cube.
jrx::SQuat RandomQuat()
{
    std::normal_distribution<float> n;
    jrx::SQuat q{n(Generator()), n(Generator()), n(Generator()), n(Generator())};
    q.Normalize();
    return q;
}

// Three parallel arrays: entry i of a, b and t together make one interpolation, with t in [0, 1).
struct SPairs {
    std::vector<jrx::SQuat> a, b;
    std::vector<float> t;
    SPairs()
    {
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (size_t i = 0; i < kPairs; ++i) {
            a.push_back(RandomQuat());
            b.push_back(RandomQuat());
            t.push_back(u(Generator()));
        }
    }
};

const SPairs& Pairs()
{
    // Built once and then shared, so the fast and the exact interpolation work on identical input.
    static const SPairs pairs;
    return pairs;
}

// Interpolates each of the million pairs once per iteration.
template <typename Interpolate>
void RunPairs(benchmark::State& state, Interpolate interpolate)
{
    // Fetched before the timed loop, because the first call generates all the pairs.
    const SPairs& p = Pairs();
    jrx::SQuat sum{0, 0, 0, 0};
    for (auto _ : state) {
        for (size_t i = 0; i < kPairs; ++i) {
            jrx::SQuat r;
            interpolate(r, p.a[i], p.b[i], p.t[i]);
            // Adding up x makes the results observable. Together with DoNotOptimize below, it
            // keeps the compiler from dropping the interpolation as dead code.
            sum.x += r.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    // One iteration counts as 1,048,576 items, so the reported rate is interpolations per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPairs));
}

// Lambdas, so that each loop gets its interpolation inlined.
constexpr auto Fast = [](jrx::SQuat& r, const jrx::SQuat& a, const jrx::SQuat& b, float t) {
    ZYMO::FastSlerp(r, a, b, t);
};
constexpr auto Exact = [](jrx::SQuat& r, const jrx::SQuat& a, const jrx::SQuat& b, float t) { r.Slerp(a, b, t); };

void BM_FastSlerp(benchmark::State& state) { RunPairs(state, Fast); }
BENCHMARK(BM_FastSlerp)->Unit(benchmark::kMillisecond);

void BM_ExactSlerp(benchmark::State& state) { RunPairs(state, Exact); }
BENCHMARK(BM_ExactSlerp)->Unit(benchmark::kMillisecond);

// Bone i hangs below a random earlier bone; parents precede children.
std::vector<int> Parents()
{
    // The -1 marks bone 0 as the root, and SScene tests for a negative parent. Bone 1 can draw
    // only 0, bone 2 draws 0 or 1, and so on.
    std::vector<int> parents{-1};
    for (int i = 1; i < kBones; ++i) parents.push_back(std::uniform_int_distribution<int>(0, i - 1)(Generator()));
    return parents;
}

std::vector<jrx::SVec3> Pivots()
{
    std::uniform_real_distribution<float> u(-10.0f, 10.0f);
    std::vector<jrx::SVec3> pivots;
    for (int i = 0; i < kBones; ++i) pivots.push_back({u(Generator()), u(Generator()), u(Generator())});
    return pivots;
}

// The order of the members matters. Parents and pivots are drawn before the constructor body draws
// the rotations, and the prototype is declared before the animation that is given its address, so
// it is destroyed after it.
struct SScene {
    std::vector<int> parents = Parents();
    std::vector<jrx::SVec3> pivots = Pivots();
    ZYMO::CSkeleton prototype;
    std::unique_ptr<ZYMO::CAnimation> animation;
    std::vector<std::unique_ptr<ZYMO::CSkeleton>> skeletons;
    std::vector<ZYMO::CFrame> frames = std::vector<ZYMO::CFrame>(kSkeletons);

    SScene()
    {
        for (int i = 0; i < kBones; ++i) {
            // The constructor gets either the skeleton or the parent bone. GetBone must already
            // find the bones of earlier turns under their loop index, so bones have to be created
            // in index order.
            ZYMO::CBone* bone = parents[static_cast<size_t>(i)] < 0
                                    ? new ZYMO::CBone(&prototype)
                                    : new ZYMO::CBone(prototype.GetBone(parents[static_cast<size_t>(i)]));
            bone->pivot = pivots[static_cast<size_t>(i)];
        }
        animation = std::make_unique<ZYMO::CAnimation>(&prototype);
        // 40 per interval between neighbouring keys: 40 frames have 39 intervals, which gives
        // 1560.
        animation->length = 40 * (kFrames - 1);
        for (int f = 0; f < kFrames; ++f) {
            ZYMO::CFrame frame;
            frame.Resize(kBones, false);
            for (int i = 0; i < kBones; ++i) {
                frame.Joint(i).id = i;
                frame.Joint(i).rotation = RandomQuat();
            }
            // The root moves one unit along y per key at a constant height of 90.
            frame.rootPosition.Set(0.0f, static_cast<float>(f), 90.0f);
            // Phases run evenly from 0 for the first key to 39 / 39 = 1 for the last. The Eigen
            // version depends on this even spacing when it finds its keys by multiplication.
            animation->AddFrame(frame, static_cast<float>(f) / (kFrames - 1));
        }
        // Copies of the prototype, each with a pose of its own; the one animation serves them all.
        for (int s = 0; s < kSkeletons; ++s) skeletons.push_back(std::make_unique<ZYMO::CSkeleton>(prototype));
    }
};

void BM_PoseSkeletons(benchmark::State& state)
{
    SScene scene;
    float phase = 0.0f;
    auto pass = [&] {
        for (int s = 0; s < kSkeletons; ++s) {
            // Spreads the skeletons over the animation: number 99 runs 0.3663 ahead of number 0,
            // about 14 keys, so a pass does not pose the same two keys a hundred times.
            const float p = phase + 0.0037f * static_cast<float>(s);
            // Subtracting the integer part wraps the phase into [0, 1); 1.25 becomes 0.25. The
            // frame belongs to skeleton s and is reused in the next pass.
            scene.animation->SetPhase(p - static_cast<float>(static_cast<int>(p)),
                                      &scene.frames[static_cast<size_t>(s)]);
            scene.skeletons[static_cast<size_t>(s)]->ApplyFrame(scene.frames[static_cast<size_t>(s)]);
            scene.skeletons[static_cast<size_t>(s)]->UpdatePose(true, true);
        }
        // A step of 0.013 is about half a key interval (0.013 * 39 = 0.507), so successive passes
        // interpolate at different fractions.
        phase += 0.013f;
        if (phase > 1.0f) phase -= 1.0f;
    };
    pass();  // the first pass sizes the frames
    // Read after the warm-up pass, so building the scene and sizing the frames are not charged to
    // the loop.
    const long before = g_allocations.load();
    for (auto _ : state) {
        pass();
        benchmark::ClobberMemory();
    }
    state.counters["allocations_per_pass"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoseSkeletons)->Unit(benchmark::kMicrosecond);

// The same update in plain Eigen: keys as quaternions, the pose by slerp,
// model transforms through the parents, world = placement * model.
struct SEigenSkeleton {
    // Eigen leaves these values uninitialised; the pose loop writes each one before it is read.
    std::vector<Eigen::Quaternionf> rotations = std::vector<Eigen::Quaternionf>(kBones);
    std::vector<Eigen::Affine3f> model = std::vector<Eigen::Affine3f>(kBones);
    std::vector<Eigen::Affine3f> world = std::vector<Eigen::Affine3f>(kBones);
    Eigen::Vector3f rootPosition;
};

void BM_PoseSkeletonsEigen(benchmark::State& state)
{
    SScene scene;
    std::vector<std::vector<Eigen::Quaternionf>> keys(kFrames);
    std::vector<Eigen::Vector3f> roots(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        const ZYMO::CFrame& frame = *scene.animation->GetFrame(f);
        for (int i = 0; i < kBones; ++i) {
            const jrx::SQuat& q = frame.Joint(i).rotation;
            // Eigen's constructor takes w first, although it stores the components as x, y, z, w.
            keys[static_cast<size_t>(f)].emplace_back(q.w, q.x, q.y, q.z);
        }
        roots[static_cast<size_t>(f)] = {frame.rootPosition.x, frame.rootPosition.y, frame.rootPosition.z};
    }
    std::vector<Eigen::Vector3f> pivots;
    for (const jrx::SVec3& p : scene.pivots) pivots.emplace_back(p.x, p.y, p.z);
    std::vector<SEigenSkeleton> skeletons(kSkeletons);
    float phase = 0.0f;
    for (auto _ : state) {
        for (int s = 0; s < kSkeletons; ++s) {
            SEigenSkeleton& sk = skeletons[static_cast<size_t>(s)];
            float p = phase + 0.0037f * static_cast<float>(s);
            p -= static_cast<float>(static_cast<int>(p));
            // The 39 equal intervals turn the phase directly into a key position: p = 0.5 gives x
            // = 19.5, hence keys 19 and 20 with fraction 0.5.
            const float x = p * (kFrames - 1);
            // Capped at 38 so that key a + 1 exists even if rounding brings x up to 39; the
            // fraction is then 1 and the last key results.
            const int a = std::min(static_cast<int>(x), kFrames - 2);
            const float fraction = x - static_cast<float>(a);
            for (int i = 0; i < kBones; ++i)
                sk.rotations[static_cast<size_t>(i)] = keys[static_cast<size_t>(a)][static_cast<size_t>(i)].slerp(
                    fraction, keys[static_cast<size_t>(a + 1)][static_cast<size_t>(i)]);
            sk.rootPosition = roots[static_cast<size_t>(a)] +
                              (roots[static_cast<size_t>(a + 1)] - roots[static_cast<size_t>(a)]) * fraction;
            // Index order is enough, because a parent has a smaller index and its model transform
            // is already that of this pass.
            for (int i = 0; i < kBones; ++i) {
                Eigen::Affine3f& m = sk.model[static_cast<size_t>(i)];
                // The conjugate of a unit quaternion is its inverse. The rotation is not
                // multiplied by the parent's: keys are taken as model-space rotations, and the
                // parent affects just the bone's position. Only the linear part and the
                // translation are written, since Eigen's default constructor has already set the
                // last row of an Affine3f.
                m.linear() = sk.rotations[static_cast<size_t>(i)].conjugate().toRotationMatrix();
                const int parent = scene.parents[static_cast<size_t>(i)];
                // A bone sits where its parent's transform carries its pivot. The root stays at
                // the origin here, and the placement below moves the whole skeleton.
                m.translation() =
                    parent < 0
                        ? Eigen::Vector3f::Zero()
                        : Eigen::Vector3f(sk.model[static_cast<size_t>(parent)] * pivots[static_cast<size_t>(i)]);
            }
            const Eigen::Affine3f placement(Eigen::Translation3f(sk.rootPosition));
            for (int i = 0; i < kBones; ++i)
                sk.world[static_cast<size_t>(i)] = placement * sk.model[static_cast<size_t>(i)];
        }
        phase += 0.013f;
        if (phase > 1.0f) phase -= 1.0f;
        benchmark::DoNotOptimize(skeletons.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PoseSkeletonsEigen)->Unit(benchmark::kMicrosecond);

}  // namespace
