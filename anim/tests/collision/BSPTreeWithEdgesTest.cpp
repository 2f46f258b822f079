/*
 * Checks which contact faces and edges the BSP tree reports around a sphere. Room supplies a tree
 * whose cells come from the tree's own build, and its contacts are compared with scans that visit
 * every solid leaf. HandTree supplies a single leaf with faces written by hand, for coplanar,
 * not-real and broken records. The queries follow one pattern: Restart with centre and radius,
 * CollectContacts on the tree, then read the query's list, which keeps its entries until the next
 * Restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "anim/collision/BSPTreeWithEdges.h"
#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/ragdoll/PhysDebugDraw.h"

namespace {

using jrx::BSPNode;
using jrx::SBSPFace;
using jrx::SVec3;

// Type 0 is open space and any other type counts as solid in these tests. `realPlanes` holds plane
// indexes; in Room each solid cell lists the planes where it meets open space, so the step names 3
// and 4 but not the floor or the wall.
std::unique_ptr<BSPNode> Leaf(int type, std::vector<int> realPlanes = {})
{
    auto leaf = std::make_unique<BSPNodeWithEdges>();
    leaf->type = type;
    for (const int p : realPlanes) leaf->planeMaterials.push_back({p, 7});
    return leaf;
}

// `front` is the side where ax + by + cz + d is positive, `back` the other. The node takes over
// both subtrees.
std::unique_ptr<BSPNode> Inner(int plane, std::unique_ptr<BSPNode> front, std::unique_ptr<BSPNode> back)
{
    auto node = std::make_unique<BSPNodeWithEdges>();
    node->plane = plane;
    node->child0 = std::move(front);
    node->child1 = std::move(back);
    return node;
}

// A room: floor below z = 0, walls beyond x = +-100, and a step of height
// 40 from x = 50 to the wall. Cell polyhedra come from the tree's own build;
// faces on the enclosing box have no plane and faces between two solids are
// no contact surfaces.
std::unique_ptr<BSPTreeWithEdges> Room()
{
    auto tree = std::make_unique<BSPTreeWithEdges>();
    tree->GetPlanes() = {{0, 0, 1, 0}, {1, 0, 0, -100}, {-1, 0, 0, -100}, {0, 0, 1, -40}, {1, 0, 0, -50}};
    // Built from the inside out, since each node takes over finished children. The point (70, 0,
    // 20) gives 20 on plane 0 (front), -30 on plane 1, -170 on plane 2 and -20 on plane 3 (all
    // back), then 20 on plane 4 (front), and so ends in the step, type 4.
    auto step = Inner(3, Leaf(0), Inner(4, Leaf(4, {3, 4}), Leaf(0)));
    auto walls = Inner(1, Leaf(2, {1}), Inner(2, Leaf(3, {2}), std::move(step)));
    tree->SetRoot(Inner(0, std::move(walls), Leaf(1, {0})));
    jrx::SAABox3 box;
    box.Set({-150, -100, -50}, {150, 100, 200});
    tree->SetBoundBox(box);
    // Comes last because the cells are cut from the planes, the nodes and the enclosing box set
    // above.
    tree->BuildPolyhedra();
    return tree;
}

// Appends the solid leaves below `node`, front subtree before back; a missing child adds nothing.
// The pointers belong to the tree and last only as long as its nodes.
void SolidLeaves(const BSPNode* node, std::vector<const BSPNode*>& out)
{
    if (!node) return;
    if (!node->IsLeaf()) {
        SolidLeaves(node->child0.get(), out);
        SolidLeaves(node->child1.get(), out);
    } else if (node->type != 0)
        out.push_back(node);
}

// Tells whether a face is a contact surface: it has a plane, and the not-real bit is clear. The
// flip bit plays no part.
bool Real(const SBSPFace& f) { return f.planeRef != -1 && !(uint32_t(f.planeRef) & jrx::kBSPNotRealBit); }

// Every contact face of every solid cell and its key, without the descent.
std::map<const void*, float> BruteFaces(const BSPTreeWithEdges& tree, const SVec3& c)
{
    std::vector<const BSPNode*> leaves;
    SolidLeaves(tree.GetRoot(), leaves);
    std::map<const void*, float> out;
    for (const BSPNode* leaf : leaves)
        for (const SBSPFace& f : leaf->polyhedron) {
            if (!Real(f)) continue;
            FaceContact fc;
            fc.BuildFromFace(f, tree.GetPlanes(), tree.GetEdges(), tree.GetPoints());
            // Fewer than three corners enclose no area, so such a face is not expected. The face's
            // address is the key because a found contact names its origin by the same address.
            if (fc.polygon.size() > 2) out[&f] = fc.Distance(c);
        }
    return out;
}

// Every convex edge between two contact faces of a solid cell, by edge
// index, with its distance.
std::map<int, float> BruteEdges(const BSPTreeWithEdges& tree, const SVec3& c)
{
    std::vector<const BSPNode*> leaves;
    SolidLeaves(tree.GetRoot(), leaves);
    std::map<int, float> out;
    const auto& pts = tree.GetPoints();
    for (const BSPNode* leaf : leaves)
        for (size_t i = 0; i < leaf->polyhedron.size(); ++i)
            for (size_t j = 0; j < leaf->polyhedron.size(); ++j) {
                const SBSPFace& a = leaf->polyhedron[i];
                const SBSPFace& b = leaf->polyhedron[j];
                // Both orders of a pair pass through here; the second visit writes the same
                // distance under the same edge index.
                if (i == j || !Real(a) || !Real(b)) continue;
                for (const int ka : a.edges)
                    for (const int kb : b.edges) {
                        // The mask drops the direction flag, so an edge matches even though the
                        // two faces run along it in opposite directions.
                        const int e = int(uint32_t(ka) & jrx::kBSPEdgeIndexMask);
                        if (e != int(uint32_t(kb) & jrx::kBSPEdgeIndexMask)) continue;
                        const SVec3 na = BSPTreeWithEdges::OutwardNormal(a, tree);
                        const SVec3 nb = BSPTreeWithEdges::OutwardNormal(b, tree);
                        // A cosine above 0.99 means the normals differ by less than about 8
                        // degrees. The other shared edges are convex, because a cell cut out by
                        // planes is itself convex.
                        if (na.Dot(nb) > 0.99f) continue;  // coplanar
                        const auto& edge = tree.GetEdges()[size_t(e)];
                        const SVec3 p = pts[size_t(edge.start)], q = pts[size_t(edge.end)];
                        // Position of the point nearest to `c` along the edge, 0 at p and 1 at q.
                        // The clamp keeps it on the segment: a centre that projects to 1.5 is
                        // measured from q.
                        float t = (c - p).Dot(q - p) / (q - p).LengthSq();
                        t = t < 0 ? 0 : (t > 1 ? 1 : t);
                        out[e] = (p + t * (q - p) - c).Length();
                    }
            }
    return out;
}

// Moves a sphere over 15 by 11 centres, some inside the solid cells. What the scan finds within
// the radius must be listed with the same distance; a listed contact beyond the radius is accepted
// as long as the scan knows it.
TEST(BSPTreeWithEdges, ContactsOfTheRoomEqualABruteForceScan)
{
    const auto tree = Room();
    int withFaces = 0, withEdges = 0;
    for (float x = -140; x <= 140; x += 20)
        for (float z = -10; z <= 90; z += 10) {
            const SVec3 c{x, 7, z};
            const float radius = 35.0f;
            ContactQuery faces(ContactList::kFaces);
            faces.Restart(c, radius);
            tree->CollectContacts(faces);
            const auto expected = BruteFaces(*tree, c);
            std::map<const void*, float> found;
            for (int i = 0; i < faces.list.Size(); ++i) found[faces.list.Face(i)->sourceFace] = faces.list.Key(i);
            for (const auto& [face, key] : expected)
                if (key <= radius) {
                    // Must precede the lookup below, since operator[] would insert a missing face
                    // with distance 0.
                    ASSERT_TRUE(found.count(face)) << x << " " << z;
                    EXPECT_NEAR(found[face], key, 1e-3f);
                }
            for (const auto& [face, key] : found) EXPECT_TRUE(expected.count(face));
            withFaces += faces.list.Size() > 0;

            ContactQuery edges(ContactList::kEdges);
            edges.Restart(c, radius);
            tree->CollectContacts(edges);
            const auto expectedEdges = BruteEdges(*tree, c);
            std::map<int, float> foundEdges;
            for (int i = 0; i < edges.list.Size(); ++i) foundEdges[edges.list.Edge(i)->edgeIndex] = edges.list.Key(i);
            for (const auto& [edge, key] : expectedEdges)
                if (key <= radius) {
                    ASSERT_TRUE(foundEdges.count(edge)) << x << " " << z;
                    EXPECT_NEAR(foundEdges[edge], key, 1e-3f);
                }
            for (const auto& [edge, key] : foundEdges) EXPECT_TRUE(expectedEdges.count(edge));
            withEdges += edges.list.Size() > 0;
        }
    // Keeps the test from passing on empty lists: of the 165 centres, more than 20 must meet a
    // face and more than 2 an edge.
    EXPECT_GT(withFaces, 20);
    EXPECT_GT(withEdges, 2);
}

// The centre lies 5 in front of the step's side and 5 above its top, so the edge at x = 50, z = 40
// is about 7.07 away, well inside the radius of 20.
TEST(BSPTreeWithEdges, TheStepEdgeFacesOutAndBetweenItsFaces)
{
    const auto tree = Room();
    ContactQuery edges(ContactList::kEdges);
    edges.Restart({45, 0, 45}, 20.0f);
    tree->CollectContacts(edges);
    ASSERT_EQ(edges.list.Size(), 1);
    const EdgeContact& e = *edges.list.Edge(0);
    // The side faces -x and the top +z; their sum scaled to length 1 is (-h, 0, h). Its dot
    // product with either face normal is h again, the value expected for cosLimit.
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(e.normal.x, -h, 1e-5f);
    EXPECT_NEAR(e.normal.z, h, 1e-5f);
    EXPECT_NEAR(e.cosLimit, h, 1e-5f);
    EXPECT_NEAR(std::fabs(e.direction.y), 300.0f, 1e-3f);  // across the enclosing box
    EXPECT_EQ(e.start.x, 50.0f);
    EXPECT_EQ(e.start.z, 40.0f);
    // Collected again (as from a second leaf): nothing is listed twice.
    tree->CollectContacts(edges);
    EXPECT_EQ(edges.list.Size(), 1);
    ContactQuery faces(ContactList::kFaces);
    faces.Restart({45, 0, 45}, 20.0f);
    tree->CollectContacts(faces);
    // The number itself is not checked, only that a second pass without Restart leaves it
    // unchanged.
    const int n = faces.list.Size();
    tree->CollectContacts(faces);
    EXPECT_EQ(faces.list.Size(), n);
}

// One solid leaf filled by hand over a table of points and edges.
struct HandTree {
    BSPTreeWithEdges tree;
    // Owned by the tree and valid until the root is replaced; Face writes through it.
    BSPNode* leaf;

    HandTree()
    {
        auto l = Leaf(1);
        leaf = l.get();
        tree.SetRoot(std::move(l));
    }
    // Plane, Point and Edge return the index of the new entry, which is what faces and edges
    // store.
    int Plane(float a, float b, float c, float d)
    {
        tree.GetPlanes().push_back({a, b, c, d});
        return int(tree.GetPlanes().size()) - 1;
    }
    int Point(const SVec3& p)
    {
        tree.GetPoints().push_back(p);
        return int(tree.GetPoints().size()) - 1;
    }
    int Edge(int a, int b)
    {
        tree.GetEdges().push_back({a, b});
        return int(tree.GetEdges().size()) - 1;
    }
    // The same edge walked from its end to its start.
    static int Rev(int e) { return int(uint32_t(e) | jrx::kBSPFlipBit); }
    void Face(int planeRef, std::vector<int> edges) { leaf->polyhedron.push_back({planeRef, std::move(edges)}); }
};

// Two faces of z = 0 sharing the edge at x = 0 (coplanar), and a wall face
// x = 10 meeting the second along x = 10: a quad strip bent once.
void Strip(HandTree& h, uint32_t wallBits)
{
    const int up = h.Plane(0, 0, 1, 0);  // outward +z with bit 31
    const int wall = h.Plane(1, 0, 0, -10);
    const int p0 = h.Point({-10, 0, 0}), p1 = h.Point({0, 0, 0}), p2 = h.Point({10, 0, 0});
    const int q0 = h.Point({-10, 10, 0}), q1 = h.Point({0, 10, 0}), q2 = h.Point({10, 10, 0});
    const int r2 = h.Point({10, 0, -10}), s2 = h.Point({10, 10, -10});
    const int a = h.Edge(p0, p1), b = h.Edge(p1, q1), c = h.Edge(q1, q0), d = h.Edge(q0, p0);
    // Indexes follow the order of these calls, a to g being 0 to 6. The test below expects f as 5,
    // so a new edge must not be put before it.
    const int e = h.Edge(p1, p2), f = h.Edge(p2, q2), g = h.Edge(q2, q1);
    const int w1 = h.Edge(r2, s2), w2 = h.Edge(s2, q2), w3 = h.Edge(p2, r2);
    const int flip = int(jrx::kBSPFlipBit);
    h.Face(up | flip, {a, b, c, d});
    // The edges must go round the face without a break: p1 to p2, q2, q1 and back to p1. Edge b
    // was stored from p1 to q1, hence the reversal.
    h.Face(up | flip, {e, f, g, HandTree::Rev(b)});
    h.Face(int(uint32_t(wall) | wallBits), {HandTree::Rev(f), w3, w1, w2});
}

TEST(BSPTreeWithEdges, CoplanarEdgesGiveNoneAndANotRealNeighbourBlocksTheEdge)
{
    HandTree h;
    Strip(h, jrx::kBSPFlipBit);
    ContactQuery edges(ContactList::kEdges);
    // The radius takes in the whole strip, so an edge missing from the list was rejected for its
    // faces and not for its distance.
    edges.Restart({5, 5, 5}, 100.0f);
    h.tree.CollectContacts(edges);
    // Only the bend (edge f) counts: the shared edge b lies between coplanar
    // faces, the open borders have no neighbour.
    ASSERT_EQ(edges.list.Size(), 1);
    EXPECT_EQ(edges.list.Edge(0)->edgeIndex, 5);

    HandTree blocked;
    // Same shape, but the wall no longer counts as a contact surface, which leaves the bend with
    // only one real face.
    Strip(blocked, jrx::kBSPFlipBit | jrx::kBSPNotRealBit);
    ContactQuery none(ContactList::kEdges);
    none.Restart({5, 5, 5}, 100.0f);
    blocked.tree.CollectContacts(none);
    EXPECT_EQ(none.list.Size(), 0);
    ContactQuery faces(ContactList::kFaces);
    faces.Restart({5, 5, 5}, 100.0f);
    blocked.tree.CollectContacts(faces);
    EXPECT_EQ(faces.list.Size(), 2);  // the not-real wall gives no face
}

// Runs the same square at z = 2 with either sign of its plane. With the flip bit the stored plane
// already points outward; without it the plane is negated, so (0, 0, -1, 2) also ends as normal +z
// and d = -2.
TEST(BSPTreeWithEdges, BothPlaneSidesGiveTheOutwardFaceAndBrokenRecordsAreSkipped)
{
    for (const bool stored : {true, false}) {
        HandTree h;
        // The same face: its outward plane stored (bit 31), or its negation.
        const int plane = stored ? h.Plane(0, 0, 1, -2) : h.Plane(0, 0, -1, 2);
        const int p0 = h.Point({0, 0, 2}), p1 = h.Point({10, 0, 2}), p2 = h.Point({10, 10, 2}),
                  p3 = h.Point({0, 10, 2});
        const int e0 = h.Edge(p0, p1), e1 = h.Edge(p1, p2), e2 = h.Edge(p2, p3), e3 = h.Edge(p3, p0);
        h.Face(stored ? int(uint32_t(plane) | jrx::kBSPFlipBit) : plane, {e0, e1, e2, e3});
        // Records pointing outside the tables.
        h.Face(int(57u | jrx::kBSPFlipBit), {e0, e1, e2});
        h.Face(plane, {e0, 99, e2});
        // This edge has a valid index, 4, but its end point does not exist, so the fault shows
        // only when the points are looked up.
        h.tree.GetEdges().push_back({p0, 1000});
        h.Face(plane, {e0, e1, int(h.tree.GetEdges().size()) - 1});
        h.Face(-1, {e0, e1, e2});
        ContactQuery q(ContactList::kFaces);
        q.Restart({5, 5, 7}, 20.0f);
        h.tree.CollectContacts(q);
        ASSERT_EQ(q.list.Size(), 1) << stored;
        const FaceContact& f = *q.list.Face(0);
        EXPECT_EQ(f.normal, (SVec3{0, 0, 1}));
        EXPECT_EQ(f.d, -2.0f);
        // The centre is at z = 7 and the face at z = 2.
        EXPECT_EQ(q.list.Key(0), 5.0f);
        ContactQuery e(ContactList::kEdges);
        e.Restart({5, 5, 7}, 20.0f);
        h.tree.CollectContacts(e);  // nothing to walk into, nothing read out of range
        EXPECT_EQ(e.list.Size(), 0);
    }
}

TEST(BSPTreeWithEdges, ASphereOnTheSplittingPlaneSearchesTheFrontFirst)
{
    // Two solid cells mirrored about x = 0, each with a face at distance 5
    // from the origin: equal keys keep the order of arrival.
    HandTree h;
    const int split = h.Plane(1, 0, 0, 0);
    auto makeLeaf = [&h](float x, float nx) {
        auto leaf = Leaf(1);
        const int plane = h.Plane(nx, 0, 0, -5);
        const int p0 = h.Point({x, -5, -5}), p1 = h.Point({x, 5, -5}), p2 = h.Point({x, 5, 5}),
                  p3 = h.Point({x, -5, 5});
        const int e0 = h.Edge(p0, p1), e1 = h.Edge(p1, p2), e2 = h.Edge(p2, p3), e3 = h.Edge(p3, p0);
        leaf->polyhedron.push_back({int(uint32_t(plane) | jrx::kBSPFlipBit), {e0, e1, e2, e3}});
        return leaf;
    };
    auto front = makeLeaf(5, 1);
    auto back = makeLeaf(-5, -1);
    // Taken before the move; moving the pointer leaves the leaf and its face list where they are,
    // so the address still holds inside the tree.
    const void* frontFace = &front->polyhedron[0];
    // Replaces the leaf that HandTree made, so h.leaf and Face must not be used from here on.
    h.tree.SetRoot(Inner(split, std::move(front), std::move(back)));
    ContactQuery q(ContactList::kFaces);
    // The origin gives exactly 0 on the splitting plane, so neither side is nearer and only the
    // search order decides which face comes first.
    q.Restart({0, 0, 0}, 10.0f);
    h.tree.CollectContacts(q);
    ASSERT_EQ(q.list.Size(), 2);
    EXPECT_EQ(q.list.Face(0)->sourceFace, frontFace);
}

TEST(BSPTreeWithEdges, ClonesCopyTheTreeAndItsNodeClass)
{
    const auto tree = Room();
    std::unique_ptr<BSPTreeWithEdges> copy(tree->CloneTree());
    ASSERT_NE(copy->GetRoot(), tree->GetRoot());
    EXPECT_EQ(copy->GetPoints().size(), tree->GetPoints().size());
    std::unique_ptr<BSPNode> made(copy->CreateNode());
    EXPECT_NE(dynamic_cast<BSPNodeWithEdges*>(made.get()), nullptr);
    ContactQuery a(ContactList::kFaces), b(ContactList::kFaces);
    // The centre is 20 above the step's top, within the radius, so there are contacts to compare.
    // Distances are compared and not face addresses, since each tree holds its own faces.
    a.Restart({70, 0, 60}, 30.0f);
    b.Restart({70, 0, 60}, 30.0f);
    tree->CollectContacts(a);
    copy->CollectContacts(b);
    ASSERT_EQ(a.list.Size(), b.list.Size());
    for (int i = 0; i < a.list.Size(); ++i) EXPECT_EQ(a.list.Key(i), b.list.Key(i));
}

// The scene asks both tree kinds through the tree base: the BSP tree with
// edges finds the solid cell of a point, keeps the four debug settings and
// empties the face lists of a subtree; the octree has no cell types (-1),
// finds no cell.
TEST(BSPTreeWithEdges, AnswersTheTreeBaseAsTheSceneAsks)
{
    const auto room = Room();
    jrx::Tree& bsp = *room;
    const struct {
        SVec3 point;
        int cell;
    } cells[] = {{{0, 0, -10}, 1}, {{120, 0, 10}, 2}, {{-120, 0, 10}, 3}, {{70, 0, 20}, 4}, {{0, 0, 10}, 0}};
    for (const auto& c : cells) EXPECT_EQ(bsp.FindCell(c.point, nullptr), c.cell) << c.point.x << "," << c.point.z;
    EXPECT_EQ(room->GetDebugDrawMode(), 1);
    EXPECT_EQ(room->GetDebugDrawDepth(), -1);
    bsp.SetDebugDraw(3, 2, true, true);
    EXPECT_EQ(room->GetDebugDrawMode(), 3);
    EXPECT_EQ(room->GetDebugDrawDepth(), 2);
    EXPECT_TRUE(room->GetDebugDrawOnlyDepth());
    EXPECT_TRUE(room->GetDebugDrawBoxes());
    std::vector<const BSPNode*> solids;
    SolidLeaves(room->GetRoot(), solids);
    ASSERT_FALSE(solids.empty());
    // Without this the emptiness check after ClearPolyhedra would prove nothing.
    ASSERT_FALSE(solids[0]->polyhedron.empty());
    room->GetRoot()->ClearPolyhedra();
    for (const BSPNode* leaf : solids) EXPECT_TRUE(leaf->polyhedron.empty());

    OctalTree octree;
    jrx::Tree& base = octree;
    EXPECT_EQ(base.GetMaxType(), -1);
    EXPECT_EQ(base.FindCell({0, 0, 0}, nullptr), 0);
}

// Counts lines and ignores the other shapes, so a contact drawn as anything else shows up as a
// missing line.
class LineRecorder : public CPhysDebugSink {
public:
    void Line(const SVec3&, const SVec3&, const SVec3&) override { ++lines; }
    void Cylinder(const SVec3&, const SVec3&, float, const SVec3&) override {}
    void Sphere(const SVec3&, float, const SVec3&) override {}
    int lines = 0;
};

TEST(BSPTreeWithEdges, DebugViewDrawsEachContactFaceEdgeAndNormal)
{
    HandTree h;
    // The wall is marked not real and must add no lines; drawn as well, it would raise the count
    // from 16 to 24.
    Strip(h, jrx::kBSPFlipBit | jrx::kBSPNotRealBit);
    LineRecorder sink;
    h.tree.DrawContactFaces(sink);
    EXPECT_EQ(sink.lines, 2 * 4 * 2);  // two contact quads: an edge and a normal per corner
}

}  // namespace
