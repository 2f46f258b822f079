// The scene's SegmentTest over 50 collision nodes (one solid box each, trees
// in world space) against a brute-force segment-triangle test of the boxes'
// 600 triangles, over the same 10,000 random segments in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "bench/scene/BruteForceTriangles.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using namespace jrx;

constexpr int kNodes = 50;
constexpr int kSegments = 10000;
constexpr float kArea = 200.0f;

struct SRandom {
    uint32_t state = 2024u;
    float Next()  // [0, 1)
    {
        // The unsigned state wraps at 2^32, and its top 24 bits over 2^24 fit a float exactly, so
        // the result stays below 1. From 2024 the first state is 87,935,527, which gives 343,498 /
        // 16,777,216, about 0.0205.
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

struct SBoxes {
    std::vector<bsptest::SBox> boxes;
    std::vector<std::pair<SVec3, SVec3>> segments;
};

// Built once on first use, so both benchmarks work on the same boxes and segments.
const SBoxes& Fixture()
{
    static const SBoxes fixture = [] {
        SBoxes f;
        SRandom random;
        for (int i = 0; i < kNodes; ++i) {
            const float x = random.Next() * kArea, y = random.Next() * kArea;
            // Sides run from 2 to 10 and the height below from 3 to 13, while segment ends reach
            // up to 20, so a segment can pass above the boxes.
            const float w = 2.0f + 8.0f * random.Next(), d = 2.0f + 8.0f * random.Next();
            f.boxes.push_back({{x, y, 0.0f}, {x + w, y + d, 3.0f + 10.0f * random.Next()}});
        }
        for (int i = 0; i < kSegments; ++i) {
            // Braced initialisers are evaluated left to right, so the draws fall in a fixed order
            // and the segments are the same in each run.
            const SVec3 a{random.Next() * kArea, random.Next() * kArea, 20.0f * random.Next()};
            const SVec3 b{random.Next() * kArea, random.Next() * kArea, 20.0f * random.Next()};
            f.segments.emplace_back(a, b);
        }
        return f;
    }();
    return fixture;
}

void BM_SceneSegmentTest(benchmark::State& state)
{
    UScene scene;
    for (const bsptest::SBox& box : Fixture().boxes) {
        auto* tree = new BSPTree;
        bsptest::ReadTree(*tree, bsptest::CBoxTreeText({box}).Text());
        scene.AddNode(new SceneNode, nullptr)->SetCollisionTree(tree, nullptr, true);
    }
    int hits = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports one pass over the segments and can be
        // compared with the other benchmark's.
        hits = 0;
        for (const auto& [a, b] : Fixture().segments) {
            SVec3 point, normal;
            hits += scene.SegmentTest(a, b, point, normal);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SceneSegmentTest)->Unit(benchmark::kMillisecond);

std::vector<bruteforce::STriangle> Triangles()
{
    std::vector<bruteforce::STriangle> triangles;
    for (const bsptest::SBox& box : Fixture().boxes)
        bruteforce::AppendBoxTriangles({box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}, triangles);
    return triangles;
}

void BM_BruteForceTriangles(benchmark::State& state)
{
    const std::vector<bruteforce::STriangle> triangles = Triangles();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        // The comparison binds tighter than +=, so a segment adds 1 when its nearest value is at
        // most 1 and 0 otherwise.
        for (const auto& [a, b] : Fixture().segments) hits += bruteforce::NearestHit(triangles, a, b) <= 1.0f;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BruteForceTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
