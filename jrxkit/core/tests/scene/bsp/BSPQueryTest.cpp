/*
 * Runs point and segment queries of BSPTree against small trees parsed from text and compares the
 * results with values worked out by hand. Most tests parse the two-box tree into a local BSPTree,
 * query it, and check the returned cell type, where 0 means empty space or no hit. Where a table
 * of scene nodes is passed, the entry at index type - 1 belongs to that cell, and the node's
 * enabled and hidden states decide whether the query sees it. The last two tests call the static
 * helpers that work on a subtree from its root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using bsptest::CBoxTreeText;
using bsptest::ReadTree;
using jrx::BSPTree;
using jrx::SVec3;

// Box 1 is the unit cube, box 2 the cube [4, 5] x [0, 1] x [0, 1]. Planes of
// box 1: 0 (+x, x = 1), 1 (-x, x = 0), 2 (+y), 3 (-y), 4 (+z), 5 (-z); box 2's
// are 6 to 11. Plane materials are 100 * type + face.
const CBoxTreeText kTwoBoxes({{{0, 0, 0}, {1, 1, 1}}, {{4, 0, 0}, {5, 1, 1}}});

// On the -x face of box 1 (plane 1), a material polygon covering y, z in
// [0.25, 0.5].
const std::string kPolygon =
    "PLANE_MAT_POINTS PLANE_NUM -2147483647 MAT_ID 77 POINTS 4 0 0.25 0.25 0 0.5 0.25 0 0.5 0.5 0 0.25 0.5 "
    "END_OF_PLANE_MAT_POINTS\n";

// A point on a splitting plane belongs to both sides, so the search must not settle for the first
// child it tries. At x = 1 the front child of plane 0 leads on to box 2's planes and ends in empty
// space, while the back child leads into box 1, and type 1 is expected.
TEST(BSPQuery, FindCellPrefersTheSolidSideOfASplittingPlane)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kTwoBoxes.Text()), 0);
    const struct {
        SVec3 p;
        int type;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, 1}, {{4.5f, 0.5f, 0.5f}, 2},
        {{2.0f, 0.5f, 0.5f}, 0}, {{1.0f, 0.5f, 0.5f}, 1},  // on plane 0, solid on its negative side
        {{0.0f, 0.5f, 0.5f}, 1},                           // on plane 1
        {{4.0f, 0.5f, 0.5f}, 2},                           // on plane 7, solid on its negative side
        {{1.0f, 1.0f, 1.0f}, 1},                           // a corner
    };
    for (const auto& c : cases) EXPECT_EQ(tree.FindCell(c.p, nullptr), c.type) << c.p.x << " " << c.p.y << " " << c.p.z;

    jrx::SceneNode nodes[2];
    jrx::STreeConvEntry table[2] = {{&nodes[0], 1}, {&nodes[1], 2}};
    // With its node disabled, box 1 reads as empty space, although the same point gave 1 without a
    // table. Box 2 keeps its type because its own entry is unaffected.
    nodes[0].Disable();
    EXPECT_EQ(tree.FindCell({0.5f, 0.5f, 0.5f}, table), 0);
    EXPECT_EQ(tree.FindCell({4.5f, 0.5f, 0.5f}, table), 2);
}

// One segment from a to b with the results expected from RayCast; type 0 stands for no hit.
struct SRayCase {
    const char* name;
    SVec3 a, b;
    int type;
    SVec3 hit, normal;
    int material;
};

TEST(BSPQuery, RayCastsReportCellPointNormalAndMaterial)
{
    BSPTree tree;
    // The extra polygon goes into both solid leaves, but it names plane 1, which is a face of box
    // 1. Its PLANE_NUM -2147483647 is 0x80000001, plane index 1 with the top bit set.
    ASSERT_EQ(ReadTree(tree, kTwoBoxes.Text(kPolygon)), 0);
    // Expected materials follow 100 * type + face: entering box 1 through its -x face gives 100 *
    // 1 + 1 = 101, and box 2 through its +x face gives 200. Inside the polygon or on its border,
    // 77 replaces 101. A start in a solid cell reports the start point with a zero normal and
    // material 0. Normals point back towards the side the ray came from.
    const SRayCase cases[] = {
        {"+x into box 1", {-2, 0.75f, 0.75f}, {3, 0.75f, 0.75f}, 1, {0, 0.75f, 0.75f}, {-1, 0, 0}, 101},
        {"-x into box 2", {8, 0.5f, 0.5f}, {4.5f, 0.5f, 0.5f}, 2, {5, 0.5f, 0.5f}, {1, 0, 0}, 200},
        {"down onto box 1", {0.5f, 0.5f, 3}, {0.5f, 0.5f, -3}, 1, {0.5f, 0.5f, 1}, {0, 0, 1}, 104},
        {"inside the polygon", {-2, 0.3f, 0.3f}, {3, 0.3f, 0.3f}, 1, {0, 0.3f, 0.3f}, {-1, 0, 0}, 77},
        {"on the polygon border", {-2, 0.5f, 0.4f}, {3, 0.5f, 0.4f}, 1, {0, 0.5f, 0.4f}, {-1, 0, 0}, 77},
        // A miss keeps the last plane crossed (box 2's +x face, seen from inside).
        {"miss", {-2, 3, 0.5f}, {8, 3, 0.5f}, 0, {5, 3, 0.5f}, {-1, 0, 0}, 0},
        {"start inside", {0.5f, 0.5f, 0.5f}, {8, 0.5f, 0.5f}, 1, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0},
        {"ends short of a face", {-2, 0.5f, 0.5f}, {-0.0004f, 0.5f, 0.5f}, 0, {-2, 0.5f, 0.5f}, {0, 0, 0}, 0},
    };
    for (const SRayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs begin with values that no case expects, so a result that RayCast leaves
        // unwritten shows up as a mismatch, on misses too.
        SVec3 hit{9, 9, 9}, normal{9, 9, 9};
        int material = -5;
        EXPECT_EQ(tree.RayCast(c.a, c.b, hit, normal, material, nullptr), c.type);
        EXPECT_EQ(hit, c.hit) << hit.x << " " << hit.y << " " << hit.z;
        EXPECT_EQ(normal, c.normal) << normal.x << " " << normal.y << " " << normal.z;
        EXPECT_EQ(material, c.material);
    }
}

TEST(BSPQuery, RayCastsPassExcludedCells)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kTwoBoxes.Text()), 0);
    jrx::SceneNode nodes[2];
    jrx::STreeConvEntry table[2] = {{&nodes[0], 1}, {&nodes[1], 2}};
    // The segment runs through both boxes: it enters box 1 at x = 0 and box 2 at x = 4.
    const SVec3 a{-2, 0.5f, 0.5f}, b{8, 0.5f, 0.5f};
    SVec3 hit, normal;
    int material = 0;

    // A disabled box 1 is passed, so the hit moves on to plane 7, box 2's -x face, with material
    // 100 * 2 + 1 = 201.
    nodes[0].Disable();
    EXPECT_EQ(tree.RayCast(a, b, hit, normal, material, table), 2);
    EXPECT_EQ(hit, (SVec3{4, 0.5f, 0.5f}));
    EXPECT_EQ(normal, (SVec3{-1, 0, 0}));
    EXPECT_EQ(material, 201);
    // Enabled again before it is hidden, so that the following calls test hiding alone. A hidden
    // cell still stops RayCast but not RayCastVisible; for RayCastFiltered the last argument
    // chooses between these two behaviours.
    nodes[0].Enable();
    nodes[0].Hide();
    EXPECT_EQ(tree.RayCast(a, b, hit, normal, material, table), 1);
    EXPECT_EQ(tree.RayCastVisible(a, b, hit, normal, material, table), 2);
    EXPECT_EQ(tree.RayCastFiltered(a, b, hit, normal, material, table, {}, true), 1);
    EXPECT_EQ(tree.RayCastFiltered(a, b, hit, normal, material, table, {}, false), 2);
    nodes[0].Unhide();

    // The filter passes a face whose material is listed, never one without.
    EXPECT_EQ(tree.RayCastFiltered(a, b, hit, normal, material, table, {101}, true), 2);
    // With the entry faces of both boxes listed, 101 and 201, nothing is left to stop the ray.
    EXPECT_EQ(tree.RayCastFiltered(a, b, hit, normal, material, table, {101, 201}, true), 0);
    // A single plane x = 0 with a solid leaf behind it that has no PLANE_MAT list. The hit reports
    // material 0, yet a filter listing 0 must not let the ray through, so a missing material
    // differs from a listed one.
    BSPTree bare;
    ASSERT_EQ(ReadTree(bare,
                       "BSPTREE PLANES 1 PLANE 1 0 0 0 END_OF_PLANES BSPNODE PLANE_NUM 0 "
                       "CHILD0 BSPNODE TYPE 0 END_OF_BSPNODE CHILD1 BSPNODE TYPE 1 END_OF_BSPNODE "
                       "END_OF_BSPNODE END_OF_BSPTREE"),
              0);
    EXPECT_EQ(bare.RayCastFiltered({1, 0, 0}, {-1, 0, 0}, hit, normal, material, nullptr, {0}, true), 1);
    EXPECT_EQ(material, 0);
}

TEST(BSPQuery, SegmentHitsMaterial)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kTwoBoxes.Text()), 0);
    jrx::SceneNode nodes[2];
    // The numbers 7 and 8 differ from the cell types 1 and 2, so a match can come only from the
    // table; without a table nothing matches.
    jrx::STreeConvEntry table[2] = {{&nodes[0], 7}, {&nodes[1], 8}};
    const SVec3 a{-2, 0.5f, 0.5f}, b{8, 0.5f, 0.5f};
    EXPECT_FALSE(tree.SegmentHitsMaterial(a, b, 7, nullptr, true));
    EXPECT_TRUE(tree.SegmentHitsMaterial(a, b, 7, table, true));
    // Box 1 lies in front of box 2 here, so the search has to go on past a solid cell of another
    // number.
    EXPECT_TRUE(tree.SegmentHitsMaterial(a, b, 8, table, true));
    // The segment ends at x = 2, in the gap between the boxes, and never reaches box 2.
    EXPECT_FALSE(tree.SegmentHitsMaterial(a, {2, 0.5f, 0.5f}, 8, table, true));
    // Ending within 0.0005 of box 1's face does not reach it.
    EXPECT_FALSE(tree.SegmentHitsMaterial(a, {-0.0004f, 0.5f, 0.5f}, 7, table, true));
    nodes[0].Hide();
    // The last argument tells whether hidden cells count.
    EXPECT_TRUE(tree.SegmentHitsMaterial(a, b, 7, table, true));
    EXPECT_FALSE(tree.SegmentHitsMaterial(a, b, 7, table, false));
}

TEST(BSPQuery, CountTrianglesRoundsDownPerSurface)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree,
                       "BSPTREE PLANES 1 PLANE 1 0 0 0 END_OF_PLANES BSPNODE PLANE_NUM 0 "
                       "SURFACES 1 SURFACE OPTIMIZED_MESHES_ID 0 INDEX 0 NUM_INDICES 7 END_OF_SURFACE END_OF_SURFACES "
                       "CHILD0 BSPNODE TYPE 0 SURFACES 1 SURFACE OPTIMIZED_MESHES_ID 0 INDEX 0 NUM_INDICES 3 "
                       "END_OF_SURFACE END_OF_SURFACES END_OF_BSPNODE "
                       "CHILD1 BSPNODE TYPE 1 END_OF_BSPNODE END_OF_BSPNODE END_OF_BSPTREE"),
              0);
    // The root's 7 indices make 7 / 3 = 2 triangles and the front leaf's 3 make 1, so the total is
    // 3. Surfaces on inner nodes count as well as those on leaves.
    EXPECT_EQ(BSPTree::CountTriangles(*tree.GetRoot()), 3);
}

TEST(BSPQuery, OffsetTypesSkipsEmptyLeaves)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kTwoBoxes.Text()), 0);
    // The offset changes the tree in place: types 1 and 2 become 11 and 12. Type 0 has to stay 0,
    // or the gap at x = 2 would turn into a solid cell of type 10.
    BSPTree::OffsetTypes(*tree.GetRoot(), 10);
    EXPECT_EQ(BSPTree::GetMaxTypeBelow(*tree.GetRoot()), 12);
    EXPECT_EQ(tree.FindCell({2, 0.5f, 0.5f}, nullptr), 0);
    EXPECT_EQ(tree.FindCell({0.5f, 0.5f, 0.5f}, nullptr), 11);
}

}  // namespace
