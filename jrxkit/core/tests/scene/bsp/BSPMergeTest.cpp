/*
 * Checks the operations that change a finished BSP tree: merging another tree into it, adding
 * planes, cutting a cell, collapsing equal leaves and moving the whole tree. Merge takes the
 * component's planes into the map's list, reusing a near equal or opposite one, and raises the
 * component's leaf types above the map's highest. The results are judged mainly from outside, by
 * asking FindCell or RayCast which type lies at a point, and by the number of planes left. Plane
 * references carry the index in the low bits and the reversed direction in the top bit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/bsp/BSPSplitter.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using bsptest::CBoxTreeText;
using bsptest::ReadTree;
using jrx::BSPNode;
using jrx::BSPTree;
using jrx::SVec3;

std::string BoxText(const bsptest::SBox& box) { return CBoxTreeText(std::vector<bsptest::SBox>{box}).Text(); }

TEST(BSPMerge, DisjointBoxesGiveTheirUnionWithOffsetTypes)
{
    // The second box is read at the origin and placed by the matrix.
    BSPTree map, component;
    ASSERT_EQ(ReadTree(map, BoxText({{0, 0, 0}, {1, 1, 1}})), 0);
    ASSERT_EQ(ReadTree(component, BoxText({{0, 0, 0}, {1, 1, 1}})), 0);
    map.BuildPlaneHash();
    const jrx::SMat4_4 place(4.0f, 0.0f, 0.0f);
    ASSERT_EQ(map.Merge(component, &place), 0);
    // The map's highest type is 1, so the component's type 1 becomes 1 + 1 = 2.
    EXPECT_EQ(map.GetMaxType(), 2);
    EXPECT_TRUE(map.IsPolyhedraDirty());
    // The two boxes share their y and z planes.
    EXPECT_EQ(map.GetPlanes().size(), 8u);
    // In order: inside the map's box, inside the placed box, in the gap between them, and beside
    // the placed box in y.
    const struct {
        SVec3 p;
        int type;
    } cells[] = {{{0.5f, 0.5f, 0.5f}, 1}, {{4.5f, 0.5f, 0.5f}, 2}, {{2.5f, 0.5f, 0.5f}, 0}, {{4.5f, 1.5f, 0.5f}, 0}};
    for (const auto& c : cells) EXPECT_EQ(map.FindCell(c.p, nullptr), c.type) << c.p.x << " " << c.p.y;
    EXPECT_EQ(map.GetBoundBox().max.x, 5.0f);
    EXPECT_EQ(map.GetBoundBox().min.x, 0.0f);

    SVec3 hit, normal;
    int material = 0;
    // The ray runs towards -x and enters the placed box at x = 5; the result is the type of the
    // solid cell it hits.
    EXPECT_EQ(map.RayCast({9, 0.5f, 0.5f}, {4.5f, 0.5f, 0.5f}, hit, normal, material, nullptr), 2);
    EXPECT_FLOAT_EQ(hit.x, 5.0f);
    EXPECT_EQ(material, 100);  // the component's +x face keeps its material
}

TEST(BSPMerge, PlanesShareOnlyWithinTheirOffsetBucket)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, BoxText({{0, 0, 0}, {7.9998f, 1, 1}})), 0);  // plane 0: x - 7.9998 = 0
    tree.BuildPlaneHash();
    const std::vector<jrx::SBSPPlane> incoming = {
        {1, 0, 0, -7.9999f},      // same plane
        {-1, 0, 0, 7.9999f},      // opposite
        {1, 0, 0, -8.0001f},      // as near, but across a multiple of 8
        {0.97f, 0, 0, -7.9998f},  // normal too far off
    };
    // The result has one entry for each incoming plane, in the same order. 0x80000000 is plane 0
    // with the top bit set, meaning the same plane facing the other way. Planes without a match go
    // after the box's six, as 6 and 7. The third lies only 0.0003 from plane 0 but falls in the
    // next bucket of width 8, so it is not shared.
    const std::vector<int> remap = tree.AddPlanes(incoming, nullptr);
    ASSERT_EQ(remap.size(), 4u);
    EXPECT_EQ(remap[0], 0);
    EXPECT_EQ(remap[1], int(0x80000000u));
    EXPECT_EQ(remap[2], 6);
    EXPECT_EQ(remap[3], 7);
    EXPECT_EQ(tree.GetPlanes().size(), 8u);
}

TEST(BSPMerge, AnOppositePlaneSwapsTheChildren)
{
    // The map's box [2, 3] holds the plane -x + 2 = 0; the component is the
    // half-space x < 2 over its box, split by the opposite plane x - 2 = 0.
    BSPTree map, component;
    ASSERT_EQ(ReadTree(map, BoxText({{2, 0, 0}, {3, 1, 1}})), 0);
    ASSERT_EQ(ReadTree(component,
                       "BSPTREE BOUNDBOX -1 0 0 2 1 1 PLANES 1 PLANE 1 0 0 -2 END_OF_PLANES "
                       "BSPNODE PLANE_NUM 0 CHILD0 BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE "
                       "CHILD1 BSPNODE PLANE_NUM -1 TYPE 1 END_OF_BSPNODE END_OF_BSPNODE END_OF_BSPTREE"),
              0);
    map.BuildPlaneHash();
    ASSERT_EQ(map.Merge(component, nullptr), 0);
    // No plane is added: x - 2 = 0 is stored as a reversed reference to the map's -x + 2 = 0. A
    // reversed plane has its front and back exchanged, so without swapping the children the
    // component's solid side would land at x > 2.
    EXPECT_EQ(map.GetPlanes().size(), 6u);
    EXPECT_EQ(map.FindCell({1, 0.5f, 0.5f}, nullptr), 2);
    EXPECT_EQ(map.FindCell({2.5f, 0.5f, 0.5f}, nullptr), 1);
    EXPECT_EQ(map.FindCell({4, 0.5f, 0.5f}, nullptr), 0);
}

// Follows child1, the side behind the plane, at each node. This reaches the solid cell only in a
// one-box tree, where that cell lies behind all the planes. An inner node has both children, so
// the walk meets no null before the leaf.
const BSPNode& SolidLeaf(const BSPTree& tree)
{
    const BSPNode* node = tree.GetRoot();
    while (!node->IsLeaf()) node = node->child1.get();
    return *node;
}

TEST(BSPMerge, PartitionCutsACellAndDropsOneWithinTolerance)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, BoxText({{0, 0, 0}, {1, 1, 0.0004f}})), 0);
    // Partition cuts the leaf's polyhedron, so the polyhedra must be built first.
    tree.BuildPolyhedra();
    std::vector<int> added = tree.AddPlanes({{0, 0, 1, 0}, {1, 0, 0, -0.5f}}, nullptr);
    // The second plane matches none of the box's six and gets the next index, 6.
    ASSERT_EQ(added, (std::vector<int>{4, 6}));  // z = 0 is taken for z = 0.0004
    jrx::BSPSplitter splitter = tree.MakeSplitter();
    std::unique_ptr<BSPNode> front, back;
    tree.Partition(SolidLeaf(tree), 4, splitter, front, back);  // the thin cell lies within 0.0005
    EXPECT_FALSE(front);
    EXPECT_FALSE(back);

    tree.Partition(SolidLeaf(tree), 6, splitter, front, back);  // x = 0.5
    ASSERT_TRUE(front && back);
    for (const auto* part : {front.get(), back.get()}) {
        // A half loses one of the box's two x faces and gains the cut: 6 - 1 + 1 = 6 faces. The
        // cut itself has no material, which leaves 5 entries.
        EXPECT_EQ(part->polyhedron.size(), 6u);
        EXPECT_EQ(part->planeMaterials.size(), 5u);  // the faces it still has
        EXPECT_EQ(part->type, 1);
    }
    // Start gives the point at which the face's walk along an edge begins, so the loop sees the
    // corners of the front half. New points lie at exactly x = 0.5, so no tolerance is needed.
    for (const jrx::SBSPFace& face : front->polyhedron)
        for (const int ref : face.edges) EXPECT_GE(tree.GetPoints()[size_t(splitter.Start(ref))].x, 0.5f);
}

TEST(BSPMerge, CollapseMergesEqualLeaves)
{
    // Leaves collapse only if their types agree and no plane has two materials. In the solid case
    // both list plane 0 with 4 and plane 1 with 5; plane 0 vanishes as a border, so one entry is
    // left. In the last case plane 1 has 5 on one side and 6 on the other.
    const struct {
        const char* name;
        const char* leaves;
        bool collapses;
        size_t planeMaterials;
    } cases[] = {
        {"empty", "TYPE 0", true, 0},
        {"solid", "TYPE 1 PLANE_MAT 2 0 4 1 5", true, 1},  // plane 0 is the node's own
        {"other types", "TYPE 2", false, 0},
        {"conflicting materials", "TYPE 1 PLANE_MAT 1 1 6", false, 0},
    };
    for (const auto& c : cases) {
        // The table gives CHILD1. CHILD0 is empty when CHILD1 is, and otherwise the solid leaf
        // with materials 4 and 5.
        const std::string child1 = c.leaves;
        const std::string text = std::string(
                                     "BSPTREE BOUNDBOX 0 0 0 1 1 1 PLANES 2 PLANE 1 0 0 -1 PLANE 0 1 0 -1 "
                                     "END_OF_PLANES BSPNODE PLANE_NUM 0 "
                                     "CHILD0 BSPNODE PLANE_NUM -1 TYPE ") +
                                 (child1 == "TYPE 0" ? "0" : "1 PLANE_MAT 2 0 4 1 5") +
                                 " END_OF_BSPNODE CHILD1 BSPNODE PLANE_NUM -1 " + child1 +
                                 " END_OF_BSPNODE END_OF_BSPNODE END_OF_BSPTREE";
        BSPTree tree;
        ASSERT_EQ(ReadTree(tree, text), 0) << c.name;
        tree.Optimize();
        EXPECT_EQ(tree.GetRoot()->IsLeaf(), c.collapses) << c.name;
        EXPECT_EQ(tree.GetRoot()->planeMaterials.size(), c.planeMaterials) << c.name;
    }
}

TEST(BSPMerge, TransformMovesPlanesAndBox)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, BoxText({{0, 0, 0}, {1, 1, 1}})), 0);
    tree.BuildPolyhedra();
    tree.Transform(nullptr);
    // A null matrix changes nothing, so the polyhedra stay valid.
    EXPECT_FALSE(tree.IsPolyhedraDirty());
    EXPECT_EQ(tree.FindCell({0.5f, 0.5f, 0.5f}, nullptr), 1);

    jrx::SMat4_4 m(1.0f);
    // The turn takes (x, y) to (-y, x), so the box covers [-1, 0] x [0, 1] before the shift by 10.
    m.RotateDeg(90.0f, {0, 0, 1});
    m.SetTranslation({10, 0, 0});
    tree.Transform(&m);  // the box becomes [9, 10] x [0, 1] x [0, 1]
    EXPECT_TRUE(tree.IsPolyhedraDirty());
    EXPECT_EQ(tree.FindCell({9.5f, 0.5f, 0.5f}, nullptr), 1);
    EXPECT_EQ(tree.FindCell({10.5f, 0.5f, 0.5f}, nullptr), 0);
    // The turned coordinates carry rounding from the sine and cosine, hence the tolerance.
    EXPECT_NEAR(tree.GetBoundBox().min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(tree.GetBoundBox().max.x, 10.0f, 1e-5f);
}

}  // namespace
