// BSP trees of a map made of box components, each read from BSPTREE text
// and merged into one tree the way the tactical map builds its tree:
// - 100,000 random rays against the merged tree of 200 boxes, and in the
//   same run a brute-force ray-triangle test over the boxes' 2,400 triangles;
// - merging 50, 200 and 800 components (time per component is the time
//   divided by the "components" counter), with the plane hash and with a
//   linear plane search;
// - collecting the surfaces of a 500-component tree for a view that sees
//   part of the map, against testing every surface owner's box against the
//   frustum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "bench/scene/BruteForceTriangles.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using namespace jrx;

constexpr int kColumns = 25;
constexpr float kSpacing = 4.0f;

// A deterministic generator for positions and rays (no shared state).
struct SRandom {
    uint32_t state = 12345u;
    float Next()  // [0, 1)
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

struct SPlacedBox {
    SVec3 lo, hi;
};

// A tile map: component k sits at grid cell k, its width set by its column
// and its depth by its row (so no box crosses another's planes and walls
// line up), all 1 high. The components come in a shuffled order, as a map's
// parts come in no spatial order.
std::vector<SPlacedBox> Boxes(int count)
{
    SRandom random;
    std::vector<float> widths(kColumns), depths(size_t(count / kColumns + 1));
    for (float& w : widths) w = 0.5f + 1.5f * random.Next();
    for (float& d : depths) d = 0.5f + 1.5f * random.Next();
    std::vector<SPlacedBox> boxes;
    for (int k = 0; k < count; ++k) {
        const int column = k % kColumns;
        const int row = k / kColumns;
        const SVec3 origin{float(column) * kSpacing, float(row) * kSpacing, 0.0f};
        boxes.push_back({origin, origin + SVec3{widths[size_t(column)], depths[size_t(row)], 1.0f}});
    }
    for (size_t i = boxes.size(); i > 1; --i) std::swap(boxes[i - 1], boxes[size_t(random.Next() * float(i))]);
    return boxes;
}

// Every component is the same file shape (a box at the origin) placed by a
// matrix; the map's tree is the first component, moved.
std::unique_ptr<BSPTree> ReadComponent(const SPlacedBox& box)
{
    const SVec3 size = box.hi - box.lo;
    auto tree = std::make_unique<BSPTree>();
    bsptest::ReadTree(*tree, bsptest::CBoxTreeText(std::vector<bsptest::SBox>{{{0, 0, 0}, {size.x, size.y, size.z}}})
                                 .Text("SURFACES 1 SURFACE OPTIMIZED_MESHES_ID 0 STREAM_ID 1 INDEX 0 NUM_INDICES 36 "
                                       "END_OF_SURFACE END_OF_SURFACES\n"));
    return tree;
}

std::unique_ptr<BSPTree> MergedMap(const std::vector<SPlacedBox>& boxes, bool linear)
{
    std::vector<std::unique_ptr<BSPTree>> components;
    for (const SPlacedBox& box : boxes) components.push_back(ReadComponent(box));
    std::unique_ptr<BSPTree> map = std::move(components[0]);
    const SMat4_4 first(boxes[0].lo);
    map->Transform(&first);
    map->BuildPlaneHash();
    map->SetLinearPlaneSearch(linear);
    for (size_t k = 1; k < boxes.size(); ++k) {
        const SMat4_4 place(boxes[k].lo);
        map->Merge(*components[k], &place);
        components[k].reset();
    }
    return map;
}

void BM_MergeComponents(benchmark::State& state)
{
    const std::vector<SPlacedBox> boxes = Boxes(int(state.range(0)));
    const bool linear = state.range(1) != 0;
    for (auto _ : state) {
        std::unique_ptr<BSPTree> map = MergedMap(boxes, linear);
        benchmark::DoNotOptimize(map->GetMaxType());
    }
    state.counters["components"] = double(boxes.size());
    state.counters["per_component_us"] = benchmark::Counter(
        double(boxes.size()) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MergeComponents)
    ->ArgsProduct({{50, 200, 800}, {0, 1}})
    ->ArgNames({"components", "linear"})
    ->Unit(benchmark::kMillisecond);

struct SRay {
    SVec3 a, b;
};

std::vector<SRay> Rays(const std::vector<SPlacedBox>& boxes, int count)
{
    SVec3 lo = boxes[0].lo, hi = boxes[0].hi;
    for (const SPlacedBox& b : boxes) {
        lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y), std::min(lo.z, b.lo.z)};
        hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y), std::max(hi.z, b.hi.z)};
    }
    SRandom random;
    const auto point = [&] {
        return SVec3{lo.x + (hi.x - lo.x) * random.Next(), lo.y + (hi.y - lo.y) * random.Next(),
                     lo.z + (hi.z - lo.z) * random.Next()};
    };
    std::vector<SRay> rays;
    for (int i = 0; i < count; ++i) {
        const SVec3 a = point();
        SVec3 d{random.Next() - 0.5f, random.Next() - 0.5f, random.Next() - 0.5f};
        d.SetLength(8.0f);
        rays.push_back({a, a + d});
    }
    return rays;
}

constexpr int kRays = 100000;

void BM_RaysThroughTree(benchmark::State& state)
{
    const std::vector<SPlacedBox> boxes = Boxes(200);
    const std::unique_ptr<BSPTree> map = MergedMap(boxes, false);
    const std::vector<SRay> rays = Rays(boxes, kRays);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const SRay& r : rays) {
            SVec3 point, normal;
            int material = 0;
            hits += map->RayCast(r.a, r.b, point, normal, material, nullptr) != 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysThroughTree)->Unit(benchmark::kMillisecond);

std::vector<bruteforce::STriangle> Triangles(const std::vector<SPlacedBox>& boxes)
{
    std::vector<bruteforce::STriangle> triangles;
    for (const SPlacedBox& b : boxes) bruteforce::AppendBoxTriangles(b.lo, b.hi, triangles);
    return triangles;
}

void BM_RaysBruteForce(benchmark::State& state)
{
    const std::vector<SPlacedBox> boxes = Boxes(200);
    const std::vector<bruteforce::STriangle> triangles = Triangles(boxes);
    const std::vector<SRay> rays = Rays(boxes, kRays);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const SRay& r : rays) hits += bruteforce::NearestHit(triangles, r.a, r.b) <= 1.0f;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysBruteForce)->Unit(benchmark::kMillisecond);

// ---- Surfaces ----

// Render boxes bottom up: a solid leaf's box is its component box, an inner
// node's the union of its children's; every node is culled by its box.
bool SetRenderBoxes(BSPNode& node, const std::vector<SPlacedBox>& boxes, SAABox3& out, SceneNode* owners)
{
    SAABox3 box = SAABox3::Empty();
    if (node.IsLeaf()) {
        if (node.type == 0) return false;
        const SPlacedBox& b = boxes[size_t(node.type - 1)];
        box.Set(b.lo, b.hi);
        for (SBSPSurface& s : node.surfaces) s.ownerNode = &owners[node.type - 1];
    } else {
        bool any = false;
        for (int side = 0; side < 2; ++side) {
            SAABox3 child;
            if (SetRenderBoxes(*node.Child(side), boxes, child, owners)) {
                box.AddBox(child, nullptr);
                any = true;
            }
        }
        if (!any) return false;
    }
    node.center = box.Center();
    node.halfDiagonal = box.HalfExtents();
    node.SetClipType(1);
    out = box;
    return true;
}

void ClipEverything(BSPNode& node)
{
    if (node.GetClipType() == 0) node.SetClipType(2);
    for (int side = 0; side < 2; ++side)
        if (node.Child(side)) ClipEverything(*node.Child(side));
}

// A perspective frustum from `eye` along +x, 60 degrees wide and high,
// near 1, far `farDist`.
SFrustum View(const SVec3& eye, float farDist)
{
    SFrustum f{};
    f.eye = eye;
    f.dir = {1, 0, 0};
    f.left = {0, 1, 0};
    f.down = {0, 0, -1};
    f.nearDist = 1.0f;
    f.farDist = farDist;
    f.halfWidth = f.halfHeight = std::tan(3.14159265f / 6.0f);
    f.farNearRatio = farDist;
    f.farWidthTerm = -2.0f * farDist * f.halfWidth;
    f.farHeightTerm = -2.0f * farDist * f.halfHeight;
    const SVec3 nearCenter = eye + f.dir;
    const SVec3 inside = eye + (0.5f * (1.0f + farDist)) * f.dir;
    const SVec3 corners[4] = {nearCenter + f.halfWidth * f.left - f.halfHeight * f.down,
                              nearCenter - f.halfWidth * f.left - f.halfHeight * f.down,
                              nearCenter - f.halfWidth * f.left + f.halfHeight * f.down,
                              nearCenter + f.halfWidth * f.left + f.halfHeight * f.down};
    // Left, right, bottom, top: the sides through (corner k, corner k + 1).
    const int sides[4][2] = {{3, 0}, {1, 2}, {2, 3}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        SVec3 n = (corners[sides[i][0]] - eye).Cross(corners[sides[i][1]] - eye);
        n.SetLength(1.0f);
        if (n.Dot(inside - eye) < 0.0f) n = -n;
        f.planes[i] = {n, -n.Dot(eye)};
    }
    f.planes[4] = {f.dir, -f.dir.Dot(nearCenter)};
    f.planes[5] = {-f.dir, f.dir.Dot(eye + farDist * f.dir)};
    for (int i = 0; i < 6; ++i) {
        const SVec3& n = f.planes[i].normal;
        f.absNormals[i] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    }
    return f;
}

struct SSurfaceWorld {
    static constexpr int kComponents = 500;
    std::vector<SPlacedBox> boxes = Boxes(kComponents);
    std::unique_ptr<BSPTree> map = MergedMap(boxes, false);
    std::vector<SceneNode> owners = std::vector<SceneNode>(kComponents);
    std::vector<SOptimizedMesh> meshes = std::vector<SOptimizedMesh>(1);
    // From beside the map's first rows, looking along them: about a fifth
    // of the map is in view.
    SFrustum frustum = View({-20.0f, 10.0f, 1.0f}, 60.0f);
    std::vector<int> passes{0};

    SSurfaceWorld()
    {
        for (SceneNode& owner : owners) owner.SetVisiblePassMask(1);
        SAABox3 box;
        SetRenderBoxes(*map->GetRoot(), boxes, box, owners.data());
        ClipEverything(*map->GetRoot());
        meshes[0].drawLists.resize(32);
    }
};

void BM_CollectSurfaces(benchmark::State& state)
{
    SSurfaceWorld world;
    size_t ranges = 0;
    for (auto _ : state) {
        world.meshes[0].drawLists[0].clear();
        world.map->CollectSurfaces(*world.map->GetRoot(), world.frustum, world.passes, 63, world.meshes);
        ranges = world.meshes[0].drawLists[0].size();
        benchmark::DoNotOptimize(ranges);
    }
    state.counters["ranges"] = double(ranges);
}
BENCHMARK(BM_CollectSurfaces)->Unit(benchmark::kMicrosecond);

void BM_TestEveryOwnerBox(benchmark::State& state)
{
    SSurfaceWorld world;
    size_t ranges = 0;
    for (auto _ : state) {
        std::vector<SDrawRange>& list = world.meshes[0].drawLists[0];
        list.clear();
        for (const SPlacedBox& b : world.boxes) {
            SAABox3 box;
            box.Set(b.lo, b.hi);
            if (BoxInFrustum(nullptr, box, world.frustum)) list.push_back({0, 36});
        }
        ranges = list.size();
        benchmark::DoNotOptimize(ranges);
    }
    state.counters["ranges"] = double(ranges);
}
BENCHMARK(BM_TestEveryOwnerBox)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
