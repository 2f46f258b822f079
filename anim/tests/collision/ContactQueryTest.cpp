/*
 * Checks how a ContactQuery sorts, refuses and prunes the contacts handed to it, and the plane and
 * polygon arithmetic of a FaceContact. A query test restarts the query with a centre and radius,
 * adds heap contacts with a distance as key, then reads back the order and the cut-off. The tests
 * delete a contact themselves when they expect it to be refused; an accepted one is left to the
 * query. The face tests need no query and work mostly on a square in the plane z = 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim/collision/ContactQuery.h"
#include "anim/ragdoll/PhysConstants.h"

namespace {

using jrx::SVec3;

// The index is the identity that AddEdge compares, so each edge of a test gets its own unless a
// refusal is wanted.
EdgeContact* Edge(int index)
{
    auto* e = new EdgeContact;
    e->edgeIndex = index;
    return e;
}

std::vector<float> Keys(const ContactQuery& q)
{
    std::vector<float> keys;
    for (int i = 0; i < q.list.Size(); ++i) keys.push_back(q.list.Key(i));
    return keys;
}

TEST(ContactQuery, EqualKeysInsertAfterTheListedOnesAndDuplicatesAreRefused)
{
    ContactQuery q(ContactList::kEdges);
    q.Restart({0, 0, 0}, 100.0f);
    ASSERT_TRUE(q.AddEdge(Edge(1), 5.0f));
    ASSERT_TRUE(q.AddEdge(Edge(2), 3.0f));
    ASSERT_TRUE(q.AddEdge(Edge(3), 5.0f));
    ASSERT_TRUE(q.AddEdge(Edge(4), 3.0f));
    EXPECT_EQ(Keys(q), (std::vector<float>{3, 3, 5, 5}));
    EXPECT_EQ(q.list.Edge(0)->edgeIndex, 2);
    EXPECT_EQ(q.list.Edge(1)->edgeIndex, 4);
    EXPECT_EQ(q.list.Edge(2)->edgeIndex, 1);
    EXPECT_EQ(q.list.Edge(3)->edgeIndex, 3);
    // Key 1 would put it first in the list, but index 3 is already there with key 5: identity
    // decides, not distance.
    EdgeContact* again = Edge(3);
    EXPECT_FALSE(q.AddEdge(again, 1.0f));
    delete again;

    // Faces: the same source face once; triangles (no source) always.
    ContactQuery faces(ContactList::kFaces);
    faces.Restart({0, 0, 0}, 10.0f);
    // Serves only as an address that two faces can share as their source.
    int marker = 0;
    auto* f1 = new FaceContact;
    f1->sourceFace = &marker;
    auto* f2 = new FaceContact;
    f2->sourceFace = &marker;
    EXPECT_TRUE(faces.AddFace(f1, 1.0f));
    EXPECT_FALSE(faces.AddFace(f2, 2.0f));
    delete f2;
    EXPECT_TRUE(faces.AddFace(new FaceContact, 1.0f));
    EXPECT_TRUE(faces.AddFace(new FaceContact, 1.0f));
    EXPECT_EQ(faces.list.Size(), 3);
}

// maxDistance = radius + 30 = 40 throughout.
TEST(ContactQuery, PruningAndCutOffAtTheListSizesThatMatter)
{
    struct Case {
        const char* what;
        std::vector<float> keys;
        int size;
        float cutoff;
    };
    // Four entries are the first size at which a far last key closes the cut-off. With five, the
    // second-last decides: after 1, 2, 3, 4 it is 4, below 40, so 500 stays; after 1, 2, 3, 45 it
    // is 45, so 50 does not.
    const Case cases[] = {
        {"three far entries keep the cut-off open", {50, 60, 70}, 3, phys::kPhysFarDistance},
        {"four entries reaching maxDistance set it", {1, 2, 3, 45}, 4, 45.0f},
        {"four entries within maxDistance leave it open", {1, 2, 3, 4}, 4, phys::kPhysFarDistance},
        {"a fifth far entry stays while the second-last is near", {1, 2, 3, 4, 500}, 5, 500.0f},
        {"a fifth entry drops the last when the second-last is far", {1, 2, 3, 45, 50}, 4, 45.0f},
    };
    for (const Case& c : cases) {
        ContactQuery q(ContactList::kEdges);
        q.Restart({0, 0, 0}, 10.0f);
        int index = 0;
        for (const float k : c.keys) q.AddEdge(Edge(index++), k);
        EXPECT_EQ(q.list.Size(), c.size) << c.what;
        EXPECT_EQ(q.cutoff, c.cutoff) << c.what;
    }
    // 24 entries within maxDistance: the cut-off is the last key; a 25th
    // entry drops the farthest.
    ContactQuery q(ContactList::kEdges);
    // Radius 1000 puts maxDistance at 1030, so no key here is far and only the count of 24 can
    // close the cut-off.
    q.Restart({0, 0, 0}, 1000.0f);
    for (int i = 0; i < 23; ++i) q.AddEdge(Edge(i), float(i));
    EXPECT_EQ(q.cutoff, phys::kPhysFarDistance);
    q.AddEdge(Edge(23), 23.0f);
    EXPECT_EQ(q.list.Size(), 24);
    EXPECT_EQ(q.cutoff, 23.0f);
    // 0.5 sorts in behind 0 and pushes 23 off the end, which leaves 0, 0.5, 1 to 22 and moves the
    // cut-off in to 22.
    q.AddEdge(Edge(24), 0.5f);
    EXPECT_EQ(q.list.Size(), 24);
    EXPECT_EQ(q.list.Key(23), 22.0f);
    EXPECT_EQ(q.cutoff, 22.0f);
    EXPECT_EQ(q.CountUpTo(2.0f), 4);               // 0, 0.5, 1, 2
    // The point is 5 from the centre and the radius adds 1, so keys up to 6 count: 0, 0.5 and 1 to
    // 6.
    EXPECT_EQ(q.CountWithin({3, 4, 0}, 1.0f), 8);  // up to 6
    q.Restart({0, 0, 0}, 5.0f);
    EXPECT_EQ(q.list.Size(), 0);
    EXPECT_EQ(q.cutoff, phys::kPhysFarDistance);
    EXPECT_EQ(q.maxDistance, 35.0f);
}

// The corners run counter-clockwise seen from +z, in agreement with the normal; CheckWinding
// depends on that.
FaceContact SquareContactQuery(float size)
{
    FaceContact f;
    f.polygon = {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
    f.normal = {0, 0, 1};
    f.d = 0.0f;
    return f;
}

TEST(FaceContact, ProjectionToleranceDistancesAndWinding)
{
    const FaceContact f = SquareContactQuery(10.0f);
    // A projection may lie up to about one unit outside an edge and still count.
    EXPECT_TRUE(f.ContainsProjection({-0.9f, 5, 0}));
    EXPECT_FALSE(f.ContainsProjection({-1.1f, 5, 0}));
    EXPECT_TRUE(f.ContainsProjection({5, 10.9f, 0}));
    EXPECT_FALSE(f.ContainsProjection({5, 11.1f, 0}));
    EXPECT_FLOAT_EQ(f.Distance({5, 5, 3}), 3.0f);
    // 3 beyond the edge x = 10 and 4 above the plane: the distance is to the polygon, not to its
    // plane.
    EXPECT_FLOAT_EQ(f.Distance({13, 5, 4}), 5.0f);
    EXPECT_FLOAT_EQ(f.DistanceToBoundary({5, 5, 0}), 5.0f);
    EXPECT_EQ(FaceContact().DistanceToBoundary({0, 0, 0}), phys::kPhysFarDistance);

    EXPECT_TRUE(f.CheckWinding());
    FaceContact flipped = f;
    flipped.normal = {0, 0, -1};
    EXPECT_FALSE(flipped.CheckWinding());
    FaceContact tiny = SquareContactQuery(0.5f);  // no corner long enough to count
    EXPECT_FALSE(tiny.CheckWinding());
    FaceContact two;
    two.polygon = {{0, 0, 0}, {5, 0, 0}};
    EXPECT_FALSE(two.CheckWinding());

    FaceContact tri;
    tri.BuildTriangle({0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {0, 0, 1});
    EXPECT_FLOAT_EQ(tri.d, -5.0f);
    EXPECT_EQ(tri.sourceFace, nullptr);
}

TEST(FaceContact, SphereSegmentTestReportsTheDepthEvenWhenItFails)
{
    const FaceContact f = SquareContactQuery(10.0f);
    struct Case {
        SVec3 a, b;
        bool hit;
        float depth;
    };
    // The depth is the end's height above the plane less the radius 2, so an end at z = 1 gives -1
    // and one at z = -1 gives -3. A negative depth alone is therefore no hit.
    const Case cases[] = {
        {{5, 5, 10}, {5, 5, 1}, true, -1.0f},     // ends within the radius
        {{5, 5, 10}, {5, 5, 3}, false, 1.0f},     // stays clear
        {{5, 5, -1}, {5, 5, 1}, false, -1.0f},    // starts behind the plane
        {{5, 5, 10}, {30, 5, -1}, false, -3.0f},  // ends beside the polygon
    };
    for (const Case& c : cases) {
        SVec3 n{0, 0, 0};
        // A value no case expects, so a failed test that left the depth unwritten would show.
        float depth = 99.0f;
        EXPECT_EQ(f.SphereSegmentTest(c.a, c.b, 2.0f, n, depth), c.hit);
        EXPECT_FLOAT_EQ(depth, c.depth);
        if (c.hit) {
            EXPECT_EQ(n, (SVec3{0, 0, 1}));
        }
    }
}

}  // namespace
