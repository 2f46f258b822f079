/*
 * Builds octrees over meshes made in code and compares their answers with loops over the same
 * triangles or with hand-worked numbers. Map holds the meshes, their scene nodes and the tree
 * built from them; BoundMap also ties the tree to optimised meshes, which the batch, text and
 * terrain tests start from. A tree read from text goes through Read and then PostLoad, with the
 * context of the BoundMap it was written from, before its answers are compared. Other tests fill a
 * single leaf or inner node by hand to reach a rule without a whole tree around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/OctreeTerrain.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/collision/CollisionFixtures.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

using anim_test::ReadText;
using anim_test::WriteText;
using collisiontest::MeshBuilder;
using jrx::SVec3;

// Walks depth first through the eight child slots and skips empty ones. The kind is checked before
// the downcast, and the depth counts the steps from the node first passed in.
void Leaves(OctreeNode* node, int depth, std::vector<std::pair<OctreeLeaf*, int>>& out)
{
    if (!node) return;
    if (node->kind == OctreeNode::kLeaf) {
        out.push_back({static_cast<OctreeLeaf*>(node), depth});
        return;
    }
    for (int i = 0; i < 8; ++i) Leaves(node->GetChild(i), depth + 1, out);
}

// The root has depth 0; a tree without a root gives an empty list.
std::vector<std::pair<OctreeLeaf*, int>> Leaves(const OctalTree& tree)
{
    std::vector<std::pair<OctreeLeaf*, int>> out;
    Leaves(tree.GetRoot(), 0, out);
    return out;
}

// A scene node with the stream id the scene writer gave it.
struct IdNode : jrx::SceneNode {
    // Context() pairs this id with the node again, which lets PostLoad find it.
    explicit IdNode(int id) { streamId = id; }
};

// A map: a 2000-unit floor of 16 x 16 cells, a box standing on it and a thin
// wall, each one mesh of its own scene node.
struct Map {
    std::unique_ptr<jrx::MeshBase> floor = collisiontest::FlatGrid(2000, 16);
    std::unique_ptr<jrx::MeshBase> box;
    std::unique_ptr<jrx::MeshBase> wall;
    IdNode nodes[3] = {IdNode(11), IdNode(12), IdNode(13)};
    // Declared after the meshes and nodes, so it is destroyed before the things its records point
    // at.
    OctalTree tree;

    Map()
    {
        MeshBuilder b;
        b.Box({300, 300, 0}, {420, 420, 120}, 4);
        box = b.Make();
        MeshBuilder w;
        // Swapping u and v turns u x v round, which is what makes the two sheets, 2 units apart,
        // face away from each other.
        w.Rectangle({1000, 200, 0}, {0, 0, 300}, {0, 1200, 0}, 6, 24);  // faces -x
        w.Rectangle({1002, 200, 0}, {0, 1200, 0}, {0, 0, 300}, 24, 6);  // faces +x
        wall = w.Make();
        tree.Build({{nullptr, floor.get(), 0, &nodes[0], 24, 1},
                    {nullptr, box.get(), 0, &nodes[1], 24, 1},
                    {nullptr, wall.get(), 0, &nodes[2], 16384, 2}});
    }
    // 512 floor, 192 box and 576 wall triangles, 1280 in all, in the meshes' own coordinates. The
    // brute-force loops run over these.
    std::vector<collisiontest::Triangle> All() const
    {
        std::vector<collisiontest::Triangle> all;
        for (const jrx::MeshBase* m : {floor.get(), box.get(), wall.get()}) {
            const auto t = collisiontest::Triangles(*m);
            all.insert(all.end(), t.begin(), t.end());
        }
        return all;
    }
};

TEST(Octree, AFlatMapGetsACompleteTreeWithSymmetricNeighbours)
{
    // A cell size of 0 selects the default of 310.
    EXPECT_EQ(OctalTree(0.0f).GetMinCellSize(), 310.0f);
    auto grid = collisiontest::FlatGrid(2000, 16);
    OctalTree tree;
    tree.Build({{nullptr, grid.get(), 0, nullptr, 24, 1}});
    ASSERT_NE(tree.GetRoot(), nullptr);
    // dz = 0: the working box is as tall as it is wide; the tree's own box
    // keeps its extents.
    EXPECT_EQ(tree.GetRoot()->box.max.z - tree.GetRoot()->box.min.z, 2000.0f);
    EXPECT_EQ(tree.GetBoundBox().max.z, 0.0f);
    const auto leaves = Leaves(tree);
    // 500 is still above 310 and is split once more, 250 is not. The floor lies in one plane, yet
    // the cells without geometry get leaves too, hence the full 8 x 8 x 8.
    ASSERT_EQ(leaves.size(), 512u);  // 2000 -> 1000 -> 500 -> 250
    for (const auto& [leaf, depth] : leaves) EXPECT_EQ(depth, 3);
    int border = 0;
    for (const auto& [leaf, depth] : leaves)
        for (int d = 0; d < 6; ++d) {
            // Directions 0 to 3 form a ring whose opposites are two steps apart, as 1 and 3; 4 and
            // 5 are a pair of their own.
            const int opposite = d < 4 ? (d + 2) % 4 : (d == 4 ? 5 : 4);
            if (OctreeLeaf* n = leaf->neighbours[d]) {
                EXPECT_EQ(n->neighbours[opposite], leaf);
                const SVec3 step = n->box.Center() - leaf->box.Center();
                // Leaf centres lie on a grid of 250 units, so a sum of 250 means one step along
                // one axis.
                EXPECT_FLOAT_EQ(std::fabs(step.x) + std::fabs(step.y) + std::fabs(step.z), 250.0f);
            } else
                ++border;
        }
    // Each of the six sides of the root shows 8 x 8 leaves with nothing beyond them.
    EXPECT_EQ(border, 6 * 64);

    OctalTree empty;
    empty.Build({});
    EXPECT_EQ(empty.GetRoot(), nullptr);
}

// One triangle reaching `far` along x from the origin.
std::unique_ptr<jrx::MeshBase> Sliver(float far)
{
    MeshBuilder b;
    b.points = {{0, 0, 0}, {far, 0, 0}, {0, 100, 0}};
    b.indices = {0, 1, 2};
    return b.Make();
}

TEST(Octree, BuildsRefuseBadCellSizesAndStopAtTheDepthAndNodeLimits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto grid = collisiontest::FlatGrid(2000, 4);
    const auto far = Sliver(1e6f);
    const auto notFinite = Sliver(inf);
    // The demo scene's ground is 10,000 units across: six levels. Twice as
    // wide needs seven, a complete tree beyond the node limit.
    const auto demo = collisiontest::FlatGrid(10000, 4);
    const auto twice = collisiontest::FlatGrid(20000, 4);
    struct SCase {
        const char* what;
        float cellSize;
        const jrx::MeshBase* mesh;
        int result;
        int depth;  // of the leaves, when built
    };
    // Six halvings take 10,000 to 156.25, and after five it is 312.5, just above 310. For 20,000
    // the sixth gives 312.5, so a seventh level is needed, with 8^7 or about two million leaves.
    const SCase cases[] = {
        {"a vertex at 10^6 units", 0.0f, far.get(), OctalTree::kTooLarge, 0},
        {"a cell size of -1", -1.0f, grid.get(), OctalTree::kBadCellSize, 0},
        {"a cell size of NaN", nan, grid.get(), OctalTree::kBadCellSize, 0},
        {"an infinite cell size", inf, grid.get(), OctalTree::kBadCellSize, 0},
        {"a tiny cell size", 1e-30f, grid.get(), OctalTree::kTooLarge, 0},
        {"a vertex that is not finite", 0.0f, notFinite.get(), OctalTree::kBadGeometry, 0},
        {"a map twice as wide as the demo scene", 0.0f, twice.get(), OctalTree::kTooLarge, 0},
        {"a map as wide as the demo scene", 0.0f, demo.get(), OctalTree::kBuilt, 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        OctalTree tree(c.cellSize);
        EXPECT_EQ(tree.Build({{nullptr, c.mesh, 0, nullptr, 24, 1}}), c.result);
        // A refused build leaves the tree empty, with no root and an invalid box, and not half
        // built.
        if (c.result != OctalTree::kBuilt) {
            EXPECT_EQ(tree.GetRoot(), nullptr);
            EXPECT_FALSE(tree.GetBoundBox().IsValid());
            continue;
        }
        const auto leaves = Leaves(tree);
        ASSERT_FALSE(leaves.empty());
        EXPECT_EQ(leaves.front().second, c.depth);
    }
}

TEST(Octree, ANodeBuildStopsWhenItsBudgetRunsOut)
{
    // A 2000-unit map at cell size 310: 1 + 8 + 64 + 512 nodes.
    const auto grid = collisiontest::FlatGrid(2000, 4);
    const GeomInfo record(nullptr, grid.get(), nullptr, 24, 1);
    jrx::SAABox3 box = record.WorldBox();
    // The floor is flat, so its box is made as tall as it is wide, the shape a whole tree's build
    // gives its root.
    box.max.z = box.min.z + 2000.0f;
    // The root exists already and costs nothing, so of the 585 nodes 584 must fit the budget; with
    // 583 the last one fails and the failure comes back up to the root.
    for (const int left : {584, 583}) {
        OctreeBuildBudget budget{OctalTree::kMaxBuildDepth, left};
        OctreeInnerNode root(nullptr, 0);
        EXPECT_EQ(root.Build({record}, box, 310.0f, 0, budget), left == 584) << left;
    }
}

TEST(Octree, SegmentQueriesAgreeWithABruteForceLoop)
{
    Map map;
    const auto all = map.All();
    anim_test::CRandom random(7);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Every other segment drops straight to z = -50, below the floor, so the nearest hit is
        // known for it; the rest point anywhere.
        const bool vertical = i % 2 == 0;
        const SVec3 a{random.Uniform(-100, 2100), random.Uniform(-100, 2100), random.Uniform(1, 400)};
        const SVec3 b = vertical
                            ? SVec3{a.x, a.y, -50}
                            : SVec3{random.Uniform(-100, 2100), random.Uniform(-100, 2100), random.Uniform(-50, 400)};
        float best = 1e30f;
        SVec3 bestPoint{};
        for (const auto& t : all) {
            float s = 0.0f;
            // The call on the left fills s before the right side reads it. Times the segment's
            // length, s is the distance from a, so the loop keeps the nearest triangle within the
            // tolerance.
            if (jrx::SegmentTriangleDistanceSq(a, b - a, t.a, t.b, t.c, &s) < 0.001f && s * (b - a).Length() < best) {
                best = s * (b - a).Length();
                bestPoint = a + s * (b - a);
            }
        }
        OctreeSegmentQuery q{a, b};
        const bool hit = map.tree.SegmentQuery(q);
        // Whether there is a hit at all must agree for both kinds of segment; only the choice of
        // hit is looser for the slanted ones.
        ASSERT_EQ(hit, best < 1e30f) << i;
        if (!hit) continue;
        ++hits;
        // Straight down, the leaves are met in order: the nearest hit. Any
        // segment's answer lies on a triangle it crosses.
        if (vertical) {
            EXPECT_NEAR(q.point.z, bestPoint.z, 1e-2f) << i;
        }
        bool onTriangle = false;
        for (const auto& t : all) {
            float s = 0.0f;
            // A zero direction shrinks the segment to the point itself. The limit is a squared
            // distance, so 0.01 allows 0.1 units.
            onTriangle = onTriangle || jrx::SegmentTriangleDistanceSq(q.point, {0, 0, 0}, t.a, t.b, t.c, &s) < 0.01f;
        }
        EXPECT_TRUE(onTriangle);
    }
    // Without this the test would also pass if nearly all segments missed.
    EXPECT_GT(hits, 100);
}

TEST(Octree, ALeafAnswersItsLastRecordWithAHitAndStopsAtAnExcludedNode)
{
    auto low = collisiontest::FlatGrid(100, 1, 0.0f);
    auto high = collisiontest::FlatGrid(100, 1, 50.0f);
    jrx::SceneNode lowNode, highNode;
    OctreeLeaf leaf(nullptr, 0);
    leaf.box.Set({0, 0, -10}, {100, 100, 100});
    // The higher grid is nearer to the segment's start but goes in first. A leaf that kept the
    // nearest hit would answer with it, so the order of the records is what the test turns on.
    leaf.records.emplace_back(nullptr, high.get(), &highNode, 1, 1);
    leaf.records.emplace_back(nullptr, low.get(), &lowNode, 2, 1);
    OctreeSegmentQuery q{{50, 50, 90}, {50, 50, -5}};
    ASSERT_TRUE(leaf.SegmentQuery(q));
    EXPECT_EQ(q.node, &lowNode);  // the later record, though farther
    EXPECT_FLOAT_EQ(q.point.z, 0.0f);
    EXPECT_EQ(q.matType, 2);
    EXPECT_EQ(q.normal, (SVec3{0, 0, 1}));
    // The list holds material types, not node ids: 2 is the type of the low record, which drops
    // out and leaves the hit on the high one.
    const std::vector<int> excluded{2};
    OctreeSegmentQuery filtered{{50, 50, 90}, {50, 50, -5}};
    filtered.excluded = &excluded;
    ASSERT_TRUE(leaf.SegmentQuery(filtered));
    EXPECT_EQ(filtered.node, &highNode);
    // Hidden nodes stop the hidden family only; disabled nodes are hidden too.
    lowNode.Hide();
    // With flagChoice left as it is, the hidden node still answers.
    OctreeSegmentQuery flagged{{50, 50, 90}, {50, 50, -5}};
    EXPECT_TRUE(leaf.SegmentQuery(flagged));
    // The hidden low node now ends the query without a hit, although the segment also crosses the
    // visible high grid.
    flagged.flagChoice = 0;
    EXPECT_FALSE(leaf.SegmentQuery(flagged));
    // Shown again first, so that the next refusal comes from Disable alone.
    lowNode.Unhide();
    lowNode.Disable();
    flagged.flagChoice = 1;
    EXPECT_FALSE(leaf.SegmentQuery(flagged));
}

TEST(Octree, ClippingKeepsWholeRecordsInTheirOctantAndTrianglesThatCrossTheBox)
{
    // One big triangle: over a box with none of its corners inside, beside
    // boxes it misses.
    MeshBuilder b;
    b.points = {{-1000, -1000, 50}, {1000, -1000, 50}, {0, 1000, 50}};
    b.indices = {0, 1, 2};
    auto big = b.Make();
    GeomInfo record(nullptr, big.get(), nullptr, 0, 0);
    struct SCase {
        const char* box;
        jrx::SVec3 lo, hi;
        size_t faces;
    };
    // The last box lies within the triangle's bounds, but at y = 900 the slanted edge is already
    // at x = 50, far from 900. Comparing bounds would keep the triangle; only the exact test drops
    // it.
    const SCase cases[] = {{"crossed with no corner inside", {-10, -10, 0}, {10, 10, 100}, 1},
                           {"holding a corner", {-1000, -1000, 0}, {-900, -900, 100}, 1},
                           {"above the triangle", {-10, -10, 60}, {10, 10, 100}, 0},
                           {"beside its slanted edge", {900, 900, 0}, {1000, 1000, 100}, 0}};
    for (const SCase& c : cases) {
        jrx::SAABox3 box;
        box.Set(c.lo, c.hi);
        EXPECT_EQ(record.ClipToBox(box).faces.size(), c.faces) << c.box;
    }

    Map map;
    // The box (300..420) lies in one leaf whole; the floor is clipped.
    int boxRecords = 0;
    // With leaves of 250 units, 300 to 420 falls between 250 and 500 in x and y, and 0 to 120
    // below 250 in z. A second record would mean the box's mesh had been split or listed twice.
    for (const auto& [leaf, depth] : Leaves(map.tree))
        for (const GeomInfo& r : leaf->records)
            if (r.mesh == map.box.get()) ++boxRecords;
    EXPECT_EQ(boxRecords, 1);
}

TEST(Octree, SphereContactsFindTheNearestFacesAndStopAtTheCutOff)
{
    Map map;
    const auto all = map.All();
    anim_test::CRandom random(3);
    for (int i = 0; i < 50; ++i) {
        const SVec3 c{random.Uniform(100, 1900), random.Uniform(100, 1900), random.Uniform(5, 60)};
        ContactQuery q(ContactList::kFaces);
        q.Restart(c, 20.0f);
        map.tree.CollectSphereContacts(q, c);
        float nearest = 1e30f;
        for (const auto& t : all) {
            FaceContact f;
            f.BuildTriangle(t.a, t.b, t.c, collisiontest::UnitNormal(t));
            // Uses the same FaceContact distance as the query, so the two keys can differ only by
            // the choice of face.
            nearest = std::min(nearest, f.Distance(c));
        }
        // The floor is at most 60 units below each centre, so an empty list is a failure and not a
        // far miss.
        ASSERT_GT(q.list.Size(), 0) << i;
        if (nearest < 100.0f) {
            EXPECT_NEAR(q.list.Key(0), nearest, 1e-3f) << i;
        }
        for (int k = 1; k < q.list.Size(); ++k) EXPECT_LE(q.list.Key(k - 1), q.list.Key(k));
    }
}

TEST(Octree, CountsTrianglesAndMakesBatchesAtOneSize)
{
    // Type 1 takes three indices a triangle and ignores a remainder, so 10 gives 3. Types 2 and 3
    // give the count less two, type 4 two triangles for each full four, so 7 gives 2. Other types
    // give none.
    struct Case {
        int type, count, triangles;
    } cases[] = {{1, 9, 3}, {1, 10, 3}, {2, 2, 0}, {2, 5, 3}, {3, 3, 1}, {4, 7, 2}, {4, 8, 4}, {0, 9, 0}, {5, 9, 0}};
    for (const Case& c : cases) EXPECT_EQ(CountTriangles(c.type, c.count), c.triangles) << c.type << " " << c.count;
    auto boxOf = [](float extent) {
        jrx::SAABox3 b;
        b.Set({0, 0, 0}, {extent, extent / 2, 10});
        return b;
    };
    EXPECT_TRUE(OctreeInnerNode::IsBatchLevel(boxOf(2000)));
    // Both 2480 and its half 1240 are outside the range, so the limits themselves do not count as
    // a batch level.
    EXPECT_FALSE(OctreeInnerNode::IsBatchLevel(boxOf(2480)));
    EXPECT_FALSE(OctreeInnerNode::IsBatchLevel(boxOf(1240)));
}

// Binds a map to optimised meshes (the meshes themselves), as the scene does
// before saving.
struct BoundMap : Map {
    std::vector<jrx::SOptimizedMesh> meshes;
    BoundMap()
    {
        std::vector<OctreeMeshNode> pairs;
        tree.CollectMeshNodes(pairs);
        // One mesh is made for each pair in the same order, so the position in one array is the
        // index into the other when they are bound.
        for (const OctreeMeshNode& p : pairs) {
            jrx::SOptimizedMesh m;
            // The cast only fits the field's type; the mesh still belongs to the unique_ptr in
            // Map.
            m.mesh = const_cast<jrx::MeshBase*>(p.mesh);
            meshes.push_back(m);
        }
        tree.BindOptimizedMeshes(pairs, meshes, 0, nullptr);
    }
    // Points at this object's nodes and meshes, so the map must outlive any use of the context.
    OctreeLoadContext Context()
    {
        OctreeLoadContext c;
        for (IdNode& n : nodes) c.ids.push_back({n.GetStreamId(), &n});
        c.meshes = &meshes;
        return c;
    }
};

// Two trees with equal text have the same written structure, which spares the tests a walk through
// both.
std::string Text(const OctalTree& tree)
{
    return WriteText([&](jrx::CSaveStream& out) { tree.Write(out); });
}

TEST(Octree, BatchesCoverTheBoundTrianglesAndFollowTheView)
{
    BoundMap map;
    // 2000 -> batches at the root's children (extent 1000? no: 2000 itself).
    ASSERT_FALSE(map.tree.GetBatchNodes().empty());
    for (const OctreeInnerNode* n : map.tree.GetBatchNodes()) EXPECT_TRUE(OctreeInnerNode::IsBatchLevel(n->box));
    // Each of the 1280 triangles is counted once: a batch that missed some or two that overlapped
    // would change the sum.
    EXPECT_EQ(map.tree.CountBatchTriangles(map.meshes),
              int(map.All().size()));  // every triangle of the map once at its level
    jrx::SFrustum everything{};
    // With culling off the view takes in everything, so only the hidden mark can keep a mesh's
    // groups out.
    everything.noCulling = 1;
    map.meshes[1].hidden = 1;
    map.tree.CollectVisibleBatches(everything, map.meshes);
    EXPECT_NE(map.meshes[0].flags & jrx::SOptimizedMesh::kHasRanges, 0);
    EXPECT_FALSE(map.meshes[0].visibleGroups.empty());
    EXPECT_TRUE(map.meshes[1].visibleGroups.empty());
}

TEST(Octree, WrittenReadAndPostLoadedGivesTheSameTree)
{
    BoundMap map;
    const std::string text = Text(map.tree);
    OctalTree read(map.tree.GetMinCellSize());
    auto in = ReadText(text);
    ASSERT_EQ(read.Read(*in), 0);
    ASSERT_EQ(read.PostLoad(map.Context()), 0);
    EXPECT_EQ(Text(read), text);
    EXPECT_EQ(read.GetBatchNodes().size(), map.tree.GetBatchNodes().size());
    EXPECT_TRUE(read.HasMesh(map.floor.get()));
    EXPECT_EQ(read.FindNodeOfMesh(map.wall.get()), &map.nodes[2]);
    // b is copied before either query runs, so both trees start from the same input. The segment
    // meets the floor well away from the box and the wall.
    OctreeSegmentQuery a{{1500, 700, 200}, {1500, 700, -5}}, b = a;
    ASSERT_TRUE(map.tree.SegmentQuery(a));
    ASSERT_TRUE(read.SegmentQuery(b));
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(b.node, &map.nodes[0]);

    // A copy shares nothing with its source.
    std::unique_ptr<jrx::Tree> copy(read.Clone());
    auto& clone = static_cast<OctalTree&>(*copy);
    EXPECT_NE(clone.GetRoot(), read.GetRoot());
    EXPECT_EQ(Text(clone), text);
    EXPECT_EQ(clone.GetMeshIndex().size(), read.GetMeshIndex().size());
    // Batch nodes are pointers into the tree, so a copy that took them over would still point into
    // its source.
    for (const OctreeInnerNode* n : clone.GetBatchNodes())
        for (const OctreeInnerNode* m : read.GetBatchNodes()) EXPECT_NE(n, m);
    // Building from no records empties the source; the copy must go on answering from its own
    // nodes.
    read.Build({});
    OctreeSegmentQuery c = a;
    ASSERT_TRUE(clone.SegmentQuery(c));
    EXPECT_EQ(c.point, a.point);

    // Volume queries: a prism straight down over a part of the floor gives
    // its upward triangles only.
    std::vector<VolumeTriangle> out;
    EXPECT_TRUE(clone.CollectTrianglesInPrism({1300, 1300, 10}, {1700, 1300, 10}, {1300, 1700, 10}, {0, 0, -1}, out,
                                              map.meshes));
    int floorTriangles = 0;
    for (const VolumeTriangle& t : out) {
        const SVec3 p0 = t.mesh->GetPosition(t.i0), p1 = t.mesh->GetPosition(t.i1), p2 = t.mesh->GetPosition(t.i2);
        // The edges' cross product must not point along the prism's direction: a floor triangle
        // faces +z against -z and gives a negative product, while one facing down would be
        // positive.
        EXPECT_LE((p1 - p0).Cross(p2 - p0).Dot({0, 0, -1}), 0.0f);
        floorTriangles += t.mesh == map.floor.get();
    }
    EXPECT_GT(floorTriangles, 0);
    // Strictly ascending, so the list is sorted and holds no triangle twice.
    for (size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(out[i - 1] < out[i]);
}

// The first index of the first FACES block set to 30000 (beyond every mesh of the map).
std::string BigIndex(std::string text)
{
    const size_t faces = text.find("FACES ");
    // The indices start on the line after the FACES header, and the first runs up to the next
    // space. A change to the written layout has to be followed here.
    const size_t line = text.find('\n', faces) + 1;
    const size_t first = text.find_first_not_of(" \t", line);
    const size_t end = text.find(' ', first);
    text.replace(first, end - first, "30000");
    return text;
}

TEST(Octree, DamagedBlocksFailAndNeverReachOutside)
{
    BoundMap map;
    const std::string good = Text(map.tree);
    // Changes the first occurrence in a copy, so each case carries one fault. The replaced prefix
    // joins the digits that follow it: "FACES 12" becomes "FACES 9999999912" or "FACES -12".
    auto replaceFirst = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
        int read, postLoad;
    };
    // 18 blocks open one inside the other and none closes, which passes the limit of 16 levels
    // before the text runs out.
    std::string deep = "BOUNDBOX 1 1 1 0 0 0\n";
    for (int i = 0; i < 18; ++i) deep += "INNER_NODE BOUNDBOX 1 1 1 0 0 0 CHILDREN\n";
    // Faults in the text itself already fail Read. An index is only numbers until the meshes are
    // known, so one that is too big passes Read and fails PostLoad: the map has three meshes,
    // which makes 7 too big.
    const Case cases[] = {
        {"an unknown keyword", replaceFirst("CHILDREN", "KIDS"), -1, 0},
        {"a FACES count beyond the input", replaceFirst("FACES ", "FACES 99999999"), -1, 0},
        {"a negative FACES count", replaceFirst("FACES ", "FACES -"), -1, 0},
        {"an optimised mesh outside the array", replaceFirst("OPM_INDEX 0", "OPM_INDEX 7"), 0, -1},
        {"an index beyond the mesh", BigIndex(good), 0, -1},
        {"nesting deeper than 16 levels", deep, -1, 0},
        {"end right after the box", "BOUNDBOX 1 1 1 0 0 0 END_OF_OCTREE", 0, 0},
        {"a truncated block", good.substr(0, good.size() / 2), -1, 0},
    };
    for (const Case& c : cases) {
        OctalTree tree;
        auto in = ReadText(c.text);
        EXPECT_EQ(tree.Read(*in), c.read) << c.what;
        if (c.read == 0) {
            EXPECT_EQ(tree.PostLoad(map.Context()), c.postLoad) << c.what;
        }
        // The queries run on failed trees as well. Their answers are ignored; what counts is that
        // they return.
        OctreeSegmentQuery q{{500, 500, 300}, {510, 490, -20}};
        tree.SegmentQuery(q);
        ContactQuery cq(ContactList::kFaces);
        cq.Restart({500, 500, 5}, 20.0f);
        tree.CollectSphereContacts(cq, {500, 500, 5});
        if (c.postLoad != 0) {
            EXPECT_EQ(tree.GetRoot(), nullptr) << c.what;
        }
    }
    // A second root block replaces the first.
    const size_t end = good.rfind("END_OF_OCTREE");
    // Takes everything from the first inner node up to the end mark and appends it again, so the
    // text holds two whole root blocks before one end mark.
    const size_t rootAt = good.find("INNER_NODE");
    const std::string twice = good.substr(0, end) + good.substr(rootAt, end - rootAt) + "END_OF_OCTREE\n";
    OctalTree tree;
    auto in = ReadText(twice);
    ASSERT_EQ(tree.Read(*in), 0);
    EXPECT_EQ(tree.GetBatchNodes().size(), map.tree.GetBatchNodes().size());
    // Nothing of the first root may remain, in the batch list or in the text.
    EXPECT_EQ(Text(tree), good);
}

TEST(OctreeTerrain, CoversPointProbesEachTreesWholeHeightAndQueriesItsSpace)
{
    BoundMap map;
    OctalTree& tree = map.tree;
    ASSERT_EQ(tree.PostLoad(map.Context()), 0);
    OctreeTerrain terrain;
    EXPECT_FALSE(terrain.CoversPoint(500, 500));
    // Takes the terrain's points into the tree's space by adding 5000 to x, so -4500 becomes 500,
    // over the floor.
    const jrx::SMat4_4 shift(SVec3{5000, 0, 0});
    terrain.AddTree(&tree, 0, &shift);
    EXPECT_FALSE(terrain.CoversPoint(500, 500));   // 5500 lies beside the map
    EXPECT_TRUE(terrain.CoversPoint(-4500, 500));  // z is ignored
    ContactQuery q(ContactList::kFaces);
    q.Restart({-4500, 500, 10}, 20.0f);
    terrain.Query(q);
    ASSERT_GT(q.list.Size(), 0);
    // The centre becomes (500, 500, 10) in the tree, 10 above the floor and farther than that from
    // the box, which ends at 420.
    EXPECT_FLOAT_EQ(q.list.Key(0), 10.0f);
    EXPECT_FLOAT_EQ(q.list.Face(0)->polygon[0].z, 0.0f);  // in the tree's space
}

}  // namespace

namespace {

TEST(Octree, ALeafKeepsItsNearestCandidatesWhenItHoldsMoreThan200Triangles)
{
    // 800 triangles in one leaf; the ones near the centre come last.
    auto grid = collisiontest::FlatGrid(100, 20);
    // Filled by hand because a built tree would spread the grid over smaller cells only if they
    // exceeded the cell size; here one leaf is wanted whatever that size is.
    OctreeLeaf leaf(nullptr, 0);
    leaf.box.Set({0, 0, -50}, {100, 100, 50});
    leaf.records.emplace_back(nullptr, grid.get(), nullptr, 0, 0);
    ContactQuery q(ContactList::kFaces);
    // The last cell of the grid lies 1 below this point. The first 200 triangles reach only to y =
    // 25, at least 74 away, so a leaf that stopped collecting there would miss the nearest.
    const SVec3 c{99, 99, 1};
    q.Restart(c, 2.0f);
    leaf.CollectSphereContacts(q, c);
    ASSERT_GT(q.list.Size(), 0);
    EXPECT_FLOAT_EQ(q.list.Key(0), 1.0f);
    // The list's limit of 24 entries holds here as well, however many candidates the leaf offers.
    EXPECT_LE(q.list.Size(), 24);
}

}  // namespace
