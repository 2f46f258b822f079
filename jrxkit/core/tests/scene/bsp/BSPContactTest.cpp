#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using bsptest::CBoxTreeText;
using bsptest::ReadTree;
using jrx::BSPTree;
using jrx::SBSPContact;
using jrx::SBSPSphereContact;
using jrx::SVec3;

// A floor: the solid slab [-10, 10] x [-10, 10] x [-5, 0]. Its polyhedron is
// read with the tree (false) or built from the planes (true).
class BSPContactTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { Load(floor, {-10, -10, -5}, {10, 10, 0}); }

    static void Load(BSPTree& tree, const SVec3& lo, const SVec3& hi)
    {
        const CBoxTreeText text(std::vector<bsptest::SBox>{{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}}});
        ASSERT_EQ(ReadTree(tree, text.Text("", !GetParam())), 0);
        if (GetParam()) tree.BuildPolyhedra();
    }

    static void ExpectVec(const SVec3& v, const SVec3& expected)
    {
        EXPECT_FLOAT_EQ(v.x, expected.x);
        EXPECT_FLOAT_EQ(v.y, expected.y);
        EXPECT_FLOAT_EQ(v.z, expected.z);
    }

    BSPTree floor;
};

TEST_P(BSPContactTest, CapsuleLyingFlatAndSunkOneUnitTouchesAtBothEnds)
{
    std::vector<SBSPContact> contacts;
    ASSERT_TRUE(floor.CapsuleContacts({-3, 0, 1}, {3, 0, 1}, 2.0f, contacts, 10));
    ASSERT_EQ(contacts.size(), 2u);
    const SVec3 ends[2] = {{-3, 0, -1}, {3, 0, -1}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(contacts[i].depth, 1.0f);
        ExpectVec(contacts[i].normal, {0, 0, -1});
        ExpectVec(contacts[i].point, ends[i]);
    }

    // Above the floor, and with its center below the top face (no face of
    // the slab has the center in front of it then).
    contacts.clear();
    EXPECT_FALSE(floor.CapsuleContacts({-3, 0, 2.5f}, {3, 0, 2.5f}, 2.0f, contacts, 10));
    EXPECT_FALSE(floor.CapsuleContacts({-3, 0, -2}, {3, 0, -2}, 1.0f, contacts, 10));
    EXPECT_TRUE(contacts.empty());
}

TEST_P(BSPContactTest, BoxFaceDownGivesItsFourCorners)
{
    std::vector<SBSPContact> contacts;
    const jrx::SMat4_4 identity(1.0f);
    ASSERT_TRUE(floor.BoxContacts({0, 0, 0.25f}, {0.5f, 0.5f, 0.5f}, identity, contacts, 10));
    ASSERT_EQ(contacts.size(), 4u);
    const SVec3 corners[4] = {
        {0.5f, -0.5f, -0.25f}, {-0.5f, -0.5f, -0.25f}, {-0.5f, 0.5f, -0.25f}, {0.5f, 0.5f, -0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(contacts[i].depth, 0.25f);
        ExpectVec(contacts[i].normal, {0, 0, -1});
        ExpectVec(contacts[i].point, corners[i]);
    }

    contacts.clear();
    EXPECT_FALSE(floor.BoxContacts({0, 0, 0.75f}, {0.5f, 0.5f, 0.5f}, identity, contacts, 10));
    EXPECT_TRUE(contacts.empty());
}

TEST_P(BSPContactTest, MaximumCountStopsTheTests)
{
    const jrx::SMat4_4 identity(1.0f);
    std::vector<SBSPContact> contacts;
    EXPECT_TRUE(floor.BoxContacts({0, 0, 0.25f}, {0.5f, 0.5f, 0.5f}, identity, contacts, 2));
    EXPECT_EQ(contacts.size(), 2u);
    // Full already: a solid leaf adds nothing and reports nothing.
    EXPECT_FALSE(floor.BoxContacts({0, 0, 0.25f}, {0.5f, 0.5f, 0.5f}, identity, contacts, 2));
    EXPECT_FALSE(floor.CapsuleContacts({-3, 0, 1}, {3, 0, 1}, 2.0f, contacts, 2));
    EXPECT_EQ(contacts.size(), 2u);

    contacts.clear();
    EXPECT_TRUE(floor.CapsuleContacts({-3, 0, 1}, {3, 0, 1}, 2.0f, contacts, 1));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_FLOAT_EQ(contacts[0].point.x, -3.0f);
}

TEST_P(BSPContactTest, BoxEdgeAcrossAPolygonEdgeGivesOneUnitContact)
{
    // The cell [-1, 1]^3. A box edge (along a0, skew to the cell's edge
    // x = z = 1 along y) passes that edge at distance p on the diagonal w,
    // the box lying outside with the edge's two faces turned 45 degrees from
    // w. The contact is the midpoint of the two closest points, with depth p
    // along the unit diagonal. The top face and the +x face both find it
    // (each on its own copy of the edge; the +x face's first edge is parallel
    // to it) and the two merge.
    BSPTree cell;
    Load(cell, {-1, -1, -1}, {1, 1, 1});
    const float h = std::sqrt(0.5f);
    const SVec3 w{h, 0, h};
    const SVec3 a0{0.5f, h, -0.5f};
    const SVec3 v = a0.Cross(w);
    const SVec3 a1 = (w + v) * h;
    const SVec3 a2 = (w - v) * h;
    jrx::SMat4_4 axes(1.0f);
    const SVec3 columns[3] = {a0, a1, a2};
    for (int k = 0; k < 3; ++k) {
        axes.At(0, k) = columns[k].x;
        axes.At(1, k) = columns[k].y;
        axes.At(2, k) = columns[k].z;
    }
    const float p = 0.05f;
    const SVec3 e{0.25f, 0.5f, 0.5f};
    const SVec3 edgePoint = SVec3{1, 0, 1} - p * w;
    const SVec3 c = edgePoint + e.y * a1 + e.z * a2;
    std::vector<SBSPContact> contacts;
    ASSERT_TRUE(cell.BoxContacts(c, e, axes, contacts, 10));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_NEAR(contacts[0].depth, p, 1e-5f);
    EXPECT_NEAR(std::fabs(contacts[0].normal.Dot(w)), 1.0f, 1e-5f);
    const SVec3 mid = SVec3{1, 0, 1} - (p / 2) * w;
    EXPECT_NEAR(contacts[0].point.x, mid.x, 1e-5f);
    EXPECT_NEAR(contacts[0].point.y, mid.y, 1e-5f);
    EXPECT_NEAR(contacts[0].point.z, mid.z, 1e-5f);
}

TEST(BSPContact, AddContactMergesNearPointsWithNearNormals)
{
    std::vector<SBSPContact> contacts;
    BSPTree::AddContact(contacts, {0.5f, {0, 0, 1}, {0, 0, 0}});
    BSPTree::AddContact(contacts, {0.2f, {0, 0, 1}, {0.01f, 0, 0}});  // merged: lower depth kept
    BSPTree::AddContact(contacts, {0.9f, {0, 0, 1}, {0, 0.02f, 0}});  // merged: depth stays
    BSPTree::AddContact(contacts, {0.3f, {0, 0, 1}, {0.1f, 0, 0}});   // 0.01 away: new
    BSPTree::AddContact(contacts, {0.3f, {0, 1, 0}, {0, 0, 0}});      // other normal: new
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_FLOAT_EQ(contacts[0].depth, 0.2f);
}

TEST(BSPContact, ClipPolygonKeepsTheFrontPartWithExactAxisCoordinates)
{
    const std::vector<SVec3> square = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    std::vector<SVec3> p = square;
    BSPTree::ClipPolygon(p, {-1, 0, 0}, 0.1f);  // x <= 0.1
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].x, 0.1f);
    EXPECT_EQ(p[2].x, 0.1f);

    // A point within 2^-23 of the plane stays; no point clearly in front
    // empties the polygon.
    p = square;
    BSPTree::ClipPolygon(p, {0, 0, 1}, 0.0f);
    EXPECT_TRUE(p.empty());
    p = square;
    BSPTree::ClipPolygon(p, {1, 0, 0}, -3.0f);
    EXPECT_TRUE(p.empty());
    p = square;
    BSPTree::ClipPolygon(p, {1, 0, 0}, 0.0f);
    EXPECT_EQ(p.size(), 4u);

    SVec3 a{-1, 0, 0}, b{3, 0, 0};
    EXPECT_TRUE(BSPTree::ClipSegment(a, b, {1, 0, 0}, 0.0f));
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_FALSE(BSPTree::ClipSegment(a, b, {1, 0, 0}, -5.0f));
}

TEST_P(BSPContactTest, SphereRestingInsideAndAway)
{
    BSPTree slab;
    Load(slab, {-10, -10, -10}, {10, 10, 0});
    std::vector<SBSPSphereContact> contacts;
    ASSERT_TRUE(slab.SphereContacts({0, 0, 0.5f}, 1.0f, contacts));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].kind, 0);
    EXPECT_FLOAT_EQ(contacts[0].distanceSq, 0.25f);
    EXPECT_FLOAT_EQ(contacts[0].point.z, 0.0f);
    EXPECT_FLOAT_EQ(contacts[0].normal.z, -1.0f);
    EXPECT_FLOAT_EQ(contacts[0].planeOffset, 0.0f);

    // Near the top edge, outside the face: the nearest edge point.
    contacts.clear();
    ASSERT_TRUE(slab.SphereContacts({10.5f, 0, 0.5f}, 1.0f, contacts));
    ASSERT_FALSE(contacts.empty());
    EXPECT_FLOAT_EQ(contacts[0].point.x, 10.0f);
    EXPECT_FLOAT_EQ(contacts[0].point.z, 0.0f);
    EXPECT_FLOAT_EQ(contacts[0].distanceSq, 0.5f);

    // Deep inside: true without records; far above: false.
    contacts.clear();
    EXPECT_TRUE(slab.SphereContacts({0, 0, -5}, 1.0f, contacts));
    EXPECT_TRUE(contacts.empty());
    EXPECT_FALSE(slab.SphereContacts({0, 0, 5}, 1.0f, contacts));
    EXPECT_TRUE(contacts.empty());
}

INSTANTIATE_TEST_SUITE_P(ReadAndBuilt, BSPContactTest, ::testing::Bool());

}  // namespace
