/*
 * Checks the cell polyhedra that BuildPolyhedra derives from the planes, and the edge splitting
 * beneath it. A face holds a plane reference and a loop of edge references into lists shared by
 * the whole tree, with flag bits for direction; Geometry turns that into plain vectors. The box
 * test then checks corners, winding and volume, and the splitter test checks that two faces with a
 * common edge still share it after a cut.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "jrxkit/core/scene/bsp/BSPSplitter.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using bsptest::CBoxTreeText;
using bsptest::ReadTree;
using jrx::BSPNode;
using jrx::BSPTree;
using jrx::SVec3;

// The solid leaf of a one-box tree: child1 all the way down.
const BSPNode& SolidLeafBSPPolyhedra(const BSPTree& tree)
{
    const BSPNode* node = tree.GetRoot();
    while (!node->IsLeaf()) node = node->child1.get();
    return *node;
}

// A face's outward normal and its corners in the order the face walks them.
struct SFaceGeometry {
    SVec3 outward;
    std::vector<SVec3> loop;
};

// With the flip bit set, the plane's own normal already points out of the cell; without it the
// normal is reversed. An edge adds only the point where its walk begins, which is its end point
// when the edge is flipped; its other point is the first of the next edge.
SFaceGeometry Geometry(const BSPTree& tree, const jrx::SBSPFace& face)
{
    SFaceGeometry g;
    const jrx::SBSPPlane& p = tree.GetPlanes()[uint32_t(face.planeRef) & jrx::kBSPPlaneIndexMask];
    const bool flip = (uint32_t(face.planeRef) & jrx::kBSPFlipBit) != 0;
    g.outward = flip ? SVec3{p.a, p.b, p.c} : SVec3{-p.a, -p.b, -p.c};
    for (const int ref : face.edges) {
        const jrx::SBSPEdge& e = tree.GetEdges()[uint32_t(ref) & jrx::kBSPEdgeIndexMask];
        g.loop.push_back(tree.GetPoints()[size_t((uint32_t(ref) & jrx::kBSPFlipBit) ? e.end : e.start)]);
    }
    return g;
}

TEST(BSPPolyhedra, BoxCellHasEightCornersSixCounterClockwiseFacesAndItsVolume)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, CBoxTreeText(std::vector<bsptest::SBox>{{{0, 0, 0}, {2, 1, 3}}}).Text()), 0);
    ASSERT_TRUE(tree.IsPolyhedraDirty());
    tree.BuildPolyhedra();
    EXPECT_FALSE(tree.IsPolyhedraDirty());
    const BSPNode& leaf = SolidLeafBSPPolyhedra(tree);
    ASSERT_EQ(leaf.polyhedron.size(), 6u);
    std::set<std::vector<float>> corners;
    float volume = 0.0f;
    for (const jrx::SBSPFace& face : leaf.polyhedron) {
        // Every face lies on a plane of the box, faces outward and is real.
        EXPECT_EQ(uint32_t(face.planeRef) & (jrx::kBSPNotRealBit | jrx::kBSPFlipBit), jrx::kBSPFlipBit);
        const SFaceGeometry g = Geometry(tree, face);
        ASSERT_GE(g.loop.size(), 3u);
        for (size_t i = 0; i < g.loop.size(); ++i) {
            const SVec3& a = g.loop[i];
            const SVec3& b = g.loop[(i + 1) % g.loop.size()];
            const SVec3& c = g.loop[(i + 2) % g.loop.size()];
            // Two edges in a row must turn counter-clockwise about the outward normal. Zero is
            // allowed because split points may leave corners on a straight line.
            EXPECT_GE((b - a).Cross(c - b).Dot(g.outward), 0.0f);
            corners.insert({a.x, a.y, a.z});  // axis planes give exact coordinates
            // Fans the face into triangles from corner 0 and adds the signed volume of the
            // tetrahedron from the origin to each. Faces through the origin add 0 and the three
            // far ones 2 each, which gives 2 * 1 * 3 = 6.
            if (i > 0 && i + 1 < g.loop.size()) volume += g.loop[0].Dot(a.Cross(b)) / 6.0f;
        }
    }
    EXPECT_EQ(corners.size(), 8u);
    for (const auto& c : corners)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(c[size_t(k)] == 0.0f || c[size_t(k)] == (k == 0 ? 2.0f : k == 1 ? 1.0f : 3.0f));
    EXPECT_FLOAT_EQ(volume, 6.0f);

    // Each of the six cuts splits the four edges around the slab once: the
    // faces sharing an edge share its split point.
    EXPECT_EQ(tree.GetPoints().size(), 8u + 6u * 4u);
}

TEST(BSPPolyhedra, SplittingASharedEdgeTwiceMakesOnePoint)
{
    // A unit square face pair sharing the edge 0 -> 1 (walked both ways).
    std::vector<jrx::SBSPPlane> planes = {{1, 0, 0, -0.25f}};
    // Points 0 to 3 are the square above the shared edge; 4 and 5 complete the one below it.
    std::vector<SVec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, -1, 0}, {0, -1, 0}};
    std::vector<jrx::SBSPEdge> edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 5}, {5, 0}};
    jrx::BSPSplitter splitter(planes, points, edges);
    int a1, a2, pa, b1, b2, pb;
    splitter.SplitEdge(0, 0.25f, 0, a1, a2, pa);
    // The top bit walks edge 0 from point 1 to point 0, so the same crossing at x = 0.25 lies 0.75
    // along the way.
    splitter.SplitEdge(int(0x80000000u), 0.75f, 0, b1, b2, pb);
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(points.size(), 7u);
    EXPECT_EQ(points[size_t(pa)].x, 0.25f);
    // The halves come in walk order: the first half backwards is the second half forwards,
    // reversed. A new pair of edges here would leave the two faces without a common edge.
    EXPECT_EQ(b1, int(uint32_t(a2) | 0x80000000u));
    EXPECT_EQ(b2, int(uint32_t(a1) | 0x80000000u));
}

}  // namespace
