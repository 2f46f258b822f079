// Collision structures against brute force: segment queries on an octree
// over a 100,000-triangle map against a loop over all triangles; face
// contact queries on that octree and on a BSP staircase against scans of
// every face; octree builds of square maps against one pass computing every
// triangle's box, with node counts and memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <random>
#include <vector>

#include "anim/collision/BSPTreeWithEdges.h"
#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

using jrx::SVec3;

// 224 x 224 cells of 40 units: 100,352 triangles over 8960 units.
constexpr float kMapSize = 8960.0f;
constexpr int kMapCells = 224;

// The octree and the plain triangle list come from the same mesh, so the indexed and the
// brute-force queries search identical geometry.
struct BigMap {
    std::unique_ptr<jrx::MeshBase> mesh = collisiontest::FlatGrid(kMapSize, kMapCells);
    std::vector<collisiontest::Triangle> triangles = collisiontest::Triangles(*mesh);
    OctalTree tree;
    std::vector<jrx::SOptimizedMesh> meshes;
    BigMap()
    {
        // The steps depend on each other: the built tree yields its mesh nodes, these are bound to
        // the optimized meshes, and PostLoad then runs with a context that points to the same
        // meshes. That vector is a member so that it outlives this constructor.
        tree.Build({{nullptr, mesh.get(), 0, nullptr, 24, 1}});
        std::vector<OctreeMeshNode> pairs;
        tree.CollectMeshNodes(pairs);
        jrx::SOptimizedMesh m;
        m.mesh = mesh.get();
        meshes.push_back(m);
        tree.BindOptimizedMeshes(pairs, meshes, 0, nullptr);
        OctreeLoadContext context;
        context.meshes = &meshes;
        tree.PostLoad(context);
    }
};

BigMap& Map()
{
    // Built on first use and shared by the segment and sphere benchmarks, which fetch it before
    // their timed loops.
    static BigMap map;
    return map;
}

// Line-of-sight segments 300 units long ending below the ground.
std::vector<std::pair<SVec3, SVec3>> Segments(int count)
{
    // The fixed seed gives the octree and the brute-force benchmark the same segments.
    std::mt19937 gen(5);
    // The margin of 200 exceeds the largest sideways offset of 150, so even a segment starting at
    // x = 200 ends no lower than x = 50 and stays over the map.
    std::uniform_real_distribution<float> xy(200.0f, kMapSize - 200.0f), d(-150.0f, 150.0f);
    std::vector<std::pair<SVec3, SVec3>> out;
    for (int i = 0; i < count; ++i) {
        // Going from z = 120 down to -30, a segment crosses z = 0 after 120 / 150 = 0.8 of its
        // length.
        const SVec3 a{xy(gen), xy(gen), 120.0f};
        out.push_back({a, {a.x + d(gen), a.y + d(gen), -30.0f}});
    }
    return out;
}

void BM_OctreeSegment(benchmark::State& state)
{
    BigMap& map = Map();
    const auto segments = Segments(256);
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through the 256 segments, so the time is an average over the map and not that of
        // one spot already in the cache.
        const auto& s = segments[i++ % segments.size()];
        OctreeSegmentQuery q{s.first, s.second};
        benchmark::DoNotOptimize(map.tree.SegmentQuery(q));
    }
}
BENCHMARK(BM_OctreeSegment);

void BM_BruteSegment(benchmark::State& state)
{
    BigMap& map = Map();
    const auto segments = Segments(256);
    size_t i = 0;
    for (auto _ : state) {
        const auto& s = segments[i++ % segments.size()];
        // Larger than any position along a segment, so the first hit replaces it.
        float best = 1e30f;
        const SVec3 d = s.second - s.first;
        for (const auto& t : map.triangles) {
            float u = 0.0f;
            // The limit applies to a squared distance, so a triangle within about 0.03 units
            // counts as hit. Keeping the smallest u leaves the hit nearest to the start of the
            // segment.
            if (jrx::SegmentTriangleDistanceSq(s.first, d, t.a, t.b, t.c, &u) < 0.001f && u < best) best = u;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BruteSegment)->Unit(benchmark::kMillisecond);

std::vector<SVec3> Centres(float lo, float hi, float z)
{
    // Seeded anew in each call, so two benchmarks that pass the same range get the same centres.
    std::mt19937 gen(9);
    std::uniform_real_distribution<float> xy(lo, hi);
    std::vector<SVec3> out;
    for (int i = 0; i < 256; ++i) out.push_back({xy(gen), xy(gen), z});
    return out;
}

void BM_OctreeSphere(benchmark::State& state)
{
    BigMap& map = Map();
    // At 15 above z = 0 and with a search distance of 20, a centre reaches ground up to sqrt(400 -
    // 225), about 13.2 units, to the side. That is less than one 40-unit cell, so few triangles
    // qualify.
    const auto centres = Centres(200.0f, kMapSize - 200.0f, 15.0f);
    size_t i = 0;
    for (auto _ : state) {
        const SVec3& c = centres[i++ % centres.size()];
        // A new query per iteration starts with an empty contact list; creating and destroying it
        // is timed here as well as in the brute-force version.
        ContactQuery q(ContactList::kFaces);
        q.Restart(c, 20.0f);
        map.tree.CollectSphereContacts(q, c);
        benchmark::DoNotOptimize(q.list.Size());
    }
}
BENCHMARK(BM_OctreeSphere);

void BM_BruteOctreeFaces(benchmark::State& state)
{
    BigMap& map = Map();
    const auto centres = Centres(200.0f, kMapSize - 200.0f, 15.0f);
    size_t i = 0;
    for (auto _ : state) {
        const SVec3& c = centres[i++ % centres.size()];
        ContactQuery q(ContactList::kFaces);
        q.Restart(c, 20.0f);
        for (const auto& t : map.triangles) {
            auto* f = new FaceContact;
            f->BuildTriangle(t.a, t.b, t.c, collisiontest::UnitNormal(t));
            const float d = f->Distance(c);
            // AddFace takes ownership of the contact when it returns true. A contact beyond the
            // cutoff is never offered, and one that is refused still belongs to this loop, so both
            // are deleted here.
            if (d > q.cutoff || !q.AddFace(f, d)) delete f;
        }
        benchmark::DoNotOptimize(q.list.Size());
    }
}
BENCHMARK(BM_BruteOctreeFaces)->Unit(benchmark::kMillisecond);

// A staircase of `steps` solid steps of 40 x 20 units, each a cell with a
// real top and front face, built into polyhedra by the tree.
std::unique_ptr<BSPTreeWithEdges> Staircase(int steps)
{
    auto tree = std::make_unique<BSPTreeWithEdges>();
    auto& planes = tree->GetPlanes();
    std::unique_ptr<jrx::BSPNode> rest = std::make_unique<BSPNodeWithEdges>();
    // Runs from the last step to the first. Each turn hangs the tree built so far under child0 of
    // a new node, so the root ends up as the front plane of step 0, and step k is reached after
    // passing k other front planes. The tree is a chain, as deep as there are steps.
    for (int k = steps - 1; k >= 0; --k) {
        // Taken before the push, so it is the index of the plane about to be added. Nodes refer to
        // planes by index, which stays valid when the vector grows. Step 255 of 256 gets planes 0
        // and 1, step 0 gets 510 and 511.
        const int front = int(planes.size());
        planes.push_back({1, 0, 0, -40.0f * float(k)});  // x >= 40k
        const int top = int(planes.size());
        planes.push_back({0, 0, 1, -20.0f * float(k + 1)});  // z >= 20(k+1)
        auto cell = std::make_unique<BSPNodeWithEdges>();
        // BM_BruteBSPFaces collects faces from leaves whose type is not 0.
        cell->type = 1;
        cell->planeMaterials = {{front, 1}, {top, 1}};
        auto split = std::make_unique<BSPNodeWithEdges>();
        split->plane = top;
        split->child0 = std::make_unique<BSPNodeWithEdges>();
        split->child1 = std::move(cell);
        auto node = std::make_unique<BSPNodeWithEdges>();
        node->plane = front;
        node->child0 = std::move(rest);
        node->child1 = std::move(split);
        rest = std::move(node);
    }
    tree->SetRoot(std::move(rest));
    // The root and the box are set before the polyhedra are built. For 256 steps the box ends at z
    // = 20 * 257 = 5140, 20 units above the highest top plane at 5120.
    jrx::SAABox3 box;
    box.Set({-40, -100, -20}, {40.0f * float(steps), 100, 20.0f * float(steps + 1)});
    tree->SetBoundBox(box);
    tree->BuildPolyhedra();
    return tree;
}

constexpr int kSteps = 256;

void BM_BSPSphere(benchmark::State& state)
{
    const auto tree = Staircase(kSteps);
    const auto centres = Centres(0.0f, 40.0f * kSteps, 0.0f);
    size_t i = 0;
    for (auto _ : state) {
        SVec3 c = centres[i++ % centres.size()];
        c.y = 0.0f;
        // Follows the slope of the stairs, 20 up for 40 along: x = 60 gives z = 20 * 2.5 + 10 =
        // 60. The z passed to Centres is replaced here, and y = 0 lies midway across the box.
        c.z = 20.0f * (c.x / 40.0f + 1.0f) + 10.0f;
        ContactQuery q(ContactList::kFaces);
        q.Restart(c, 20.0f);
        tree->CollectContacts(q);
        benchmark::DoNotOptimize(q.list.Size());
    }
}
BENCHMARK(BM_BSPSphere);

void BM_BruteBSPFaces(benchmark::State& state)
{
    const auto tree = Staircase(kSteps);
    std::vector<const jrx::SBSPFace*> faces;
    // Walks the tree with an explicit stack and gathers the faces once, before timing. The
    // pointers lead into the leaves' polyhedra, so the tree must stay alive and unchanged while
    // they are used.
    std::vector<const jrx::BSPNode*> stack{tree->GetRoot()};
    while (!stack.empty()) {
        const jrx::BSPNode* n = stack.back();
        stack.pop_back();
        if (!n->IsLeaf()) {
            stack.push_back(n->child0.get());
            stack.push_back(n->child1.get());
        } else if (n->type != 0)
            for (const jrx::SBSPFace& f : n->polyhedron)
                if (f.planeRef != -1 && !(uint32_t(f.planeRef) & jrx::kBSPNotRealBit)) faces.push_back(&f);
    }
    const auto centres = Centres(0.0f, 40.0f * kSteps, 0.0f);
    size_t i = 0;
    for (auto _ : state) {
        SVec3 c = centres[i++ % centres.size()];
        c.y = 0.0f;
        c.z = 20.0f * (c.x / 40.0f + 1.0f) + 10.0f;
        ContactQuery q(ContactList::kFaces);
        q.Restart(c, 20.0f);
        for (const jrx::SBSPFace* face : faces) {
            auto* f = new FaceContact;
            f->BuildFromFace(*face, tree->GetPlanes(), tree->GetEdges(), tree->GetPoints());
            const float d = f->Distance(c);
            if (d > q.cutoff || !q.AddFace(f, d)) delete f;
        }
        benchmark::DoNotOptimize(q.list.Size());
    }
    state.counters["faces"] = double(faces.size());
}
BENCHMARK(BM_BruteBSPFaces);

void CountNodes(const OctreeNode* node, int& inner, int& leaves)
{
    // Absent children are allowed and count as neither inner nodes nor leaves.
    if (!node) return;
    if (node->kind == OctreeNode::kLeaf) {
        ++leaves;
        return;
    }
    ++inner;
    for (int i = 0; i < 8; ++i) CountNodes(node->GetChild(i), inner, leaves);
}

long MaxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is the peak resident size in kilobytes. It is a high-water mark for the whole
    // process and does not fall when memory is freed.
    return usage.ru_maxrss;
}

// A square map of `size` units in cells of about 100 units; 19,840 units
// (64 default cells) is the largest the build limits admit.
void BM_OctreeBuild(benchmark::State& state)
{
    const float size = float(state.range(0));
    // Size 2000 gives 20 x 20 cells and 800 triangles; 19840 gives 198 x 198 cells of slightly
    // more than 100 units and 78,408 triangles.
    const auto mesh = collisiontest::FlatGrid(size, int(size / 100.0f));
    int inner = 0, leaves = 0, bytes = 0;
    const long before = MaxRssKb();
    for (auto _ : state) {
        // Local to the iteration, so destroying the tree is part of the measured time.
        OctalTree tree;
        if (tree.Build({{nullptr, mesh.get(), 0, nullptr, 24, 1}}) != OctalTree::kBuilt) {
            state.SkipWithError("the build was refused");
            return;
        }
        inner = leaves = 0;
        CountNodes(tree.GetRoot(), inner, leaves);
        bytes = tree.GetRoot()->MemorySize();
    }
    state.counters["triangles"] = double(mesh->GetTriangleCount());
    state.counters["inner"] = inner;
    state.counters["leaves"] = leaves;
    state.counters["tree_MB"] = double(bytes) / 1048576.0;
    // Shows growth only where this run raises the process's peak. Memory that an earlier benchmark
    // has already used and released hides a smaller build.
    state.counters["peak_rss_growth_MB"] = double(MaxRssKb() - before) / 1024.0;
}
// The sizes ascend because a small map measured after a large one would show no growth of the
// peak. One iteration is one build, so the peak is not blurred by repeated ones.
BENCHMARK(BM_OctreeBuild)->Arg(2000)->Arg(10000)->Arg(19840)->Unit(benchmark::kMillisecond)->Iterations(1);

// One pass computing every triangle's box: the floor of any build.
void BM_TriangleBoxes(benchmark::State& state)
{
    const float size = float(state.range(0));
    const auto mesh = collisiontest::FlatGrid(size, int(size / 100.0f));
    const auto triangles = collisiontest::Triangles(*mesh);
    for (auto _ : state) {
        // An empty box takes the extent of whatever is added first. Merging all the triangle boxes
        // into it gives the loop a result that must be computed.
        jrx::SAABox3 all = jrx::SAABox3::Empty();
        for (const auto& t : triangles) {
            jrx::SAABox3 b = jrx::SAABox3::Empty();
            b.AddPoint(t.a);
            b.AddPoint(t.b);
            b.AddPoint(t.c);
            all.AddBox(b, nullptr);
        }
        benchmark::DoNotOptimize(all);
    }
    state.counters["triangles"] = double(triangles.size());
}
// No tree is built here, so the build limits do not apply and the last size can be a round 20000:
// 200 x 200 cells, 80,000 triangles.
BENCHMARK(BM_TriangleBoxes)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
