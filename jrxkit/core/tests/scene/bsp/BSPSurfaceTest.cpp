/*
 * Checks which surfaces BSPTree::CollectSurfaces puts into the draw lists, in which order, and how
 * TestNodeBox culls node boxes against a frustum. The collecting tests build a one-plane tree as
 * text, parse it, attach an owner node to both surfaces and read back the first index of each
 * collected range, which identifies its leaf. The fixture keeps the tree, owner and meshes between
 * calls, so a test can inspect or change them after Collect.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using jrx::BSPNode;
using jrx::BSPTree;

// The three indices from first on make one range. The text ends in a blank because further tokens
// are appended directly behind it.
std::string Surface(int first)
{
    return "SURFACES 1 SURFACE OPTIMIZED_MESHES_ID 0 STREAM_ID 1 INDEX " + std::to_string(first) +
           " NUM_INDICES 3 END_OF_SURFACE END_OF_SURFACES ";
}

// One plane x = 0; each leaf has one surface (first index 0 in front, 3
// behind) and a box of half size 1 around x = +-1.
std::string SplitTree(int rootClip, int leafClip)
{
    const std::string leaf = " CLIP_TYPE " + std::to_string(leafClip) + " HALF_DIAG 1 1 1 ";
    // The leaf boxes span x from 0 to 2 in front and from -2 to 0 behind, and the root box from -2
    // to 2 holds both.
    return "BSPTREE PLANES 1 PLANE 1 0 0 0 END_OF_PLANES BSPNODE PLANE_NUM 0 CLIP_TYPE " + std::to_string(rootClip) +
           " CENTER 0 0 0 HALF_DIAG 2 1 1 "
           "CHILD0 BSPNODE TYPE 0 " +
           Surface(0) + leaf +
           "CENTER 1 0 0 END_OF_BSPNODE "
           "CHILD1 BSPNODE TYPE 0 " +
           Surface(3) + leaf + "CENTER -1 0 0 END_OF_BSPNODE END_OF_BSPNODE END_OF_BSPTREE";
}

// A frustum that culls nothing but its first plane: x >= wall.
jrx::SFrustum Frustum(float eyeX, float wall)
{
    jrx::SFrustum f;
    // Fields not set below stay zero, testType among them, which leaves the box test against the
    // planes in force.
    std::memset(&f, 0, sizeof(f));
    f.eye = {eyeX, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // z + 1e6 >= 0 holds for all boxes used here, so planes 1 to 5 never cull. absNormals has
        // to match the normal's absolute values, as it belongs to the same plane.
        f.planes[i] = {{0, 0, 1}, 1e6f};
        f.absNormals[i] = {0, 0, 1};
    }
    // A point is inside when x - wall >= 0, so a wall of -100 keeps the whole tree.
    f.planes[0] = {{1, 0, 0}, -wall};
    f.absNormals[0] = {1, 0, 0};
    return f;
}

class BSPSurfaceTest : public testing::Test {
protected:
    // Parses a fresh tree and empties the meshes on each call, so edits made to the tree before
    // the call are lost. The default mask 63 has one bit set for each of the six planes.
    std::vector<int> Collect(int rootClip, int leafClip, const jrx::SFrustum& frustum, int mask = 63)
    {
        EXPECT_EQ(bsptest::ReadTree(tree, SplitTree(rootClip, leafClip)), 0);
        // The text carries no owner, so the pointer is set by hand after each parse.
        for (int side = 0; side < 2; ++side) tree.GetRoot()->Child(side)->surfaces[0].ownerNode = &owner;
        meshes.assign(1, jrx::SOptimizedMesh());
        meshes[0].drawLists.resize(64);
        tree.CollectSurfaces(*tree.GetRoot(), frustum, passes, mask, meshes);
        std::vector<int> firsts;
        // Lists are grouped by render mode, 32 passes to a mode; the 2 is the single pass in
        // passes.
        for (const jrx::SDrawRange& r : meshes[0].drawLists[32 * owner.GetRenderModeIndex() + 2])
            firsts.push_back(r.first);
        return firsts;
    }

    BSPTree tree;
    jrx::SceneNode owner;
    std::vector<jrx::SOptimizedMesh> meshes;
    std::vector<int> passes{2};
};

TEST_F(BSPSurfaceTest, EyeSideComesFirst)
{
    // An eye at x = 5 is in front of the plane, so the front leaf (0) comes before the back one
    // (3); at x = -5 the order turns round.
    EXPECT_EQ(Collect(2, 2, Frustum(5, -100)), (std::vector<int>{0, 3}));
    EXPECT_EQ(meshes[0].flags & jrx::SOptimizedMesh::kHasRanges, jrx::SOptimizedMesh::kHasRanges);
    EXPECT_EQ(Collect(2, 2, Frustum(-5, -100)), (std::vector<int>{3, 0}));
    EXPECT_TRUE(meshes[0].drawLists[3].empty());  // pass 3 is not in the list
}

TEST_F(BSPSurfaceTest, ClipTypesDecideWhatIsVisitedAndCulled)
{
    EXPECT_TRUE(Collect(0, 2, Frustum(5, -100)).empty());                     // CLIP_TYPE 0 hides the subtree
    EXPECT_EQ(Collect(2, 1, Frustum(5, 0.5f)), (std::vector<int>{0}));        // the x < 0 box is culled
    EXPECT_EQ(Collect(2, 2, Frustum(5, 0.5f)), (std::vector<int>{0, 3}));     // CLIP_TYPE 2 never is
    // The same call with mask 63 dropped the back leaf; mask 0 leaves out all plane tests and the
    // leaf stays.
    EXPECT_EQ(Collect(2, 1, Frustum(5, 0.5f), 0), (std::vector<int>{0, 3}));  // nothing left to test
}

TEST_F(BSPSurfaceTest, SkipsHiddenOwnersAndNegativeRanges)
{
    owner.SetVisiblePassMask(0);
    EXPECT_TRUE(Collect(2, 2, Frustum(5, -100)).empty());
    owner.SetVisiblePassMask(~0u);
    ASSERT_EQ(bsptest::ReadTree(tree, SplitTree(2, 2)), 0);
    EXPECT_EQ(Collect(2, 2, Frustum(5, -100)).size(), 2u);
    // The change is made after Collect, and CollectSurfaces is then called directly, because
    // another Collect would parse the tree again and undo it.
    tree.GetRoot()->child0->surfaces[0].firstIndex = -1;
    tree.GetRoot()->child0->surfaces[0].ownerNode = &owner;
    tree.GetRoot()->child1->surfaces[0].ownerNode = &owner;
    // Removes the two ranges left by Collect, so that the size below counts this walk alone.
    meshes[0].drawLists.assign(64, {});
    tree.CollectSurfaces(*tree.GetRoot(), Frustum(5, -100), passes, 63, meshes);
    ASSERT_EQ(meshes[0].drawLists[2].size(), 1u);
    EXPECT_EQ(meshes[0].drawLists[2][0].first, 3);
}

// TestNodeBox takes the mask by reference and clears the bit of a plane that has the whole box on
// its inner side; boxes nested within need no test against that plane.
TEST(BSPSurfaceBox, PlaneMaskShrinksForPlanesHoldingTheBox)
{
    BSPNode node;
    node.center = {5, 0, 0};
    node.halfDiagonal = {1, 1, 1};
    int mask = 63;
    EXPECT_TRUE(BSPTree::TestNodeBox(node, Frustum(0, 0), mask));
    EXPECT_EQ(mask, 0);  // every plane holds the box
    mask = 63;
    // The centre is 5 - 4.5 = 0.5 inside the wall, less than the box's reach of 1, so bit 0 stays
    // set.
    EXPECT_TRUE(BSPTree::TestNodeBox(node, Frustum(0, 4.5f), mask));
    EXPECT_EQ(mask, 1);  // the box crosses plane 0 only
    mask = 63;
    // The centre is 2 outside the wall and the box reaches only 1, so it is culled.
    EXPECT_FALSE(BSPTree::TestNodeBox(node, Frustum(0, 7), mask));
    // With testType 1 the node's radius and the distance from the eye decide. The wall at 7 would
    // cull this box, yet the call succeeds, and the mask goes from 1 back to all six planes.
    jrx::SFrustum sphere = Frustum(0, 7);
    sphere.testType = 1;
    sphere.farDist = 3.0f;
    node.radius = 2.0f;
    mask = 1;
    EXPECT_TRUE(BSPTree::TestNodeBox(node, sphere, mask));  // 5 <= 3 + 2
    EXPECT_EQ(mask, 63);
    node.radius = 1.5f;
    // The distance 5 now exceeds 3 + 1.5 = 4.5.
    EXPECT_FALSE(BSPTree::TestNodeBox(node, sphere, mask));
}

}  // namespace
