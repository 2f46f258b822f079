// The scene's SegmentTest over 50 collision nodes (one solid box each, trees
// in world space) against a brute-force segment-triangle test of the boxes'
// 600 triangles, over the same 10,000 random segments in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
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
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

struct SBoxes {
    std::vector<bsptest::SBox> boxes;
    std::vector<std::pair<SVec3, SVec3>> segments;
};

const SBoxes& Fixture()
{
    static const SBoxes fixture = [] {
        SBoxes f;
        SRandom random;
        for (int i = 0; i < kNodes; ++i) {
            const float x = random.Next() * kArea, y = random.Next() * kArea;
            const float w = 2.0f + 8.0f * random.Next(), d = 2.0f + 8.0f * random.Next();
            f.boxes.push_back({{x, y, 0.0f}, {x + w, y + d, 3.0f + 10.0f * random.Next()}});
        }
        for (int i = 0; i < kSegments; ++i) {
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

struct STriangle {
    SVec3 a, b, c;
};

std::vector<STriangle> Triangles()
{
    std::vector<STriangle> triangles;
    for (const bsptest::SBox& box : Fixture().boxes) {
        SVec3 v[8];
        for (int k = 0; k < 8; ++k)
            v[k] = {box.lo[0] + ((k & 1) ? box.hi[0] - box.lo[0] : 0.0f),
                    box.lo[1] + ((k & 2) ? box.hi[1] - box.lo[1] : 0.0f),
                    box.lo[2] + ((k & 4) ? box.hi[2] - box.lo[2] : 0.0f)};
        static const int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : kQuads) {
            triangles.push_back({v[q[0]], v[q[1]], v[q[2]]});
            triangles.push_back({v[q[0]], v[q[2]], v[q[3]]});
        }
    }
    return triangles;
}

// The nearest hit parameter along a -> b (Moller-Trumbore), or 2 for none.
float NearestHit(const std::vector<STriangle>& triangles, const SVec3& a, const SVec3& b)
{
    const SVec3 d = b - a;
    float best = 2.0f;
    for (const STriangle& t : triangles) {
        const SVec3 e1 = t.b - t.a, e2 = t.c - t.a;
        const SVec3 p = d.Cross(e2);
        const float det = e1.Dot(p);
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const SVec3 s = a - t.a;
        const float u = s.Dot(p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const SVec3 q = s.Cross(e1);
        const float v = d.Dot(q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float hit = e2.Dot(q) * inv;
        if (hit >= 0.0f && hit <= 1.0f && hit < best) best = hit;
    }
    return best;
}

void BM_BruteForceTriangles(benchmark::State& state)
{
    const std::vector<STriangle> triangles = Triangles();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& [a, b] : Fixture().segments) hits += NearestHit(triangles, a, b) <= 1.0f;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BruteForceTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
