/*
 * Checks a physics scene from outside: who deletes a replaced terrain, which contact queries reach
 * the terrain and the node trees, what gets drawn for debugging, and how an octree survives saving
 * and loading. A counting terrain reports its queries and its destruction through plain integers,
 * and a hand-built floor tree gives a second contact at a known distance. Counters that a terrain
 * writes to are declared before the scene, because a scene-owned terrain may increment them while
 * the scene is being destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "anim/collision/BSPTreeWithEdges.h"
#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using jrx::SVec3;

// Counts its calls and lists one face at distance 1.
class CountingTerrain : public PhysicsTerrain {
public:
    CountingTerrain(bool covers, bool sceneOwned, int* deaths) : covers(covers), owned(sceneOwned), deaths(deaths) {}
    ~CountingTerrain() override { ++*deaths; }
    bool CoversPoint(float, float) const override { return covers; }
    void Query(ContactQuery& query) const override
    {
        // The counter is mutable because the query method is const.
        ++queries;
        auto* f = new FaceContact;
        f->BuildTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
        // Ownership passes to the query only when the face is accepted; a refused face has to be
        // deleted here or it would leak.
        if (!query.AddFace(f, 1.0f)) delete f;
    }
    bool IsSceneOwned() const override { return owned; }

    bool covers, owned;
    int* deaths;
    mutable int queries = 0;
};

// A node tree holding one solid cell with a face at z = 0 (distance 2 from
// the queries).
jrx::SceneNode* NodeWithFloor()
{
    auto* tree = new BSPTreeWithEdges;
    // The plane is z = 0 with its normal along +z, so a query at (0, 0, 2) lies 1 * 2 + 0 = 2 away
    // from it.
    tree->GetPlanes() = {{0, 0, 1, 0}};
    tree->GetPoints() = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    // Each edge is a pair of indices into the four points, and the last one closes the loop back
    // to point 0.
    tree->GetEdges() = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    auto leaf = std::make_unique<BSPNodeWithEdges>();
    leaf->type = 1;
    leaf->polyhedron.push_back({int(jrx::kBSPFlipBit), {0, 1, 2, 3}});
    // The move leaves the local pointer empty, so the leaf must be completely filled in before
    // this step.
    tree->SetRoot(std::move(leaf));
    auto* node = new jrx::SceneNode;
    node->SetCollisionTree(tree);
    return node;
}

TEST(PhysicsScene, TerrainsAreReplacedAndOwnedByTheirSide)
{
    int gameDeaths = 0, ownedDeaths = 0;
    // Created outside the inner block so that it outlives the scene, which ends with this terrain
    // still installed.
    auto game = std::make_unique<CountingTerrain>(false, false, &gameDeaths);
    {
        PhysicsScene scene;
        // A new scene already has a terrain, one that covers no point, so callers can use the
        // reference without setting one first.
        EXPECT_FALSE(scene.GetTerrain().CoversPoint(0, 0));
        std::unique_ptr<jrx::Tree> tree(scene.CreateCollisionTree(jrx::Tree::kBSPTree, 0.0f));
        EXPECT_EQ(tree->GetTreeKind(), jrx::Tree::kBSPTree);
        scene.SetTerrain(game.get());
        EXPECT_EQ(&scene.GetTerrain(), game.get());
        scene.SetTerrain(nullptr);  // a new default; the game's terrain lives on
        EXPECT_NE(&scene.GetTerrain(), game.get());
        EXPECT_EQ(gameDeaths, 0);
        // This terrain reports itself as scene-owned, so replacing it on the next step must delete
        // it exactly once.
        scene.SetTerrain(new CountingTerrain(false, true, &ownedDeaths));
        scene.SetTerrain(game.get());
        EXPECT_EQ(ownedDeaths, 1);
        scene.debugLines.push_back(std::make_unique<PhysicsDebugLine>());
        scene.ownedRecords.push_back(std::make_unique<PhysicsSceneRecord>());
        // Bucket 0 stays empty while bucket 1 gets a record, so the memory report has to cope with
        // both.
        scene.buckets.resize(2);
        scene.buckets[1].push_back(std::make_unique<PhysicsSceneRecord>());
        CMemoryStats stats;
        scene.ReportMemory(stats);
        ASSERT_NE(stats.Find("PhysicsScene"), nullptr);
        EXPECT_NE(stats.Find("UScene"), nullptr);
    }
    // Destroying the scene must not delete the game's terrain either, although it was the current
    // one.
    EXPECT_EQ(gameDeaths, 0);
}

TEST(PhysicsScene, QueriesReachTerrainAndTreesByKindInTheCoveredOrder)
{
    for (const bool covers : {true, false}) {
        int deaths = 0;
        PhysicsScene scene;
        // The raw pointer is kept only to read the query count; the scene owns the terrain, so it
        // stays valid until the end of this pass.
        auto* terrain = new CountingTerrain(covers, true, &deaths);
        scene.SetTerrain(terrain);
        scene.AddNode(NodeWithFloor(), nullptr);

        ContactQuery faces(ContactList::kFaces);
        // Both contacts lie within the radius of 5: the terrain's at 1 and the floor's at 2.
        faces.StartFaceQuery(scene, {0, 0, 2}, 5.0f);
        ASSERT_EQ(faces.list.Size(), 2);
        EXPECT_EQ(terrain->queries, 1);
        // Equal keys would keep arrival order; here the tree's face (2) and
        // the terrain's (1) sort by distance, so check arrival by the
        // terrain's place among equal keys instead.
        EXPECT_EQ(faces.list.Key(0), 1.0f);
        EXPECT_EQ(faces.list.Key(1), 2.0f);
        ContactQuery edges(ContactList::kEdges);
        // The count stays at 1 after this, since an edge query goes to the nodes and leaves the
        // terrain alone.
        edges.StartEdgeQuery(scene, {0, 0, 2}, 5.0f);
        EXPECT_EQ(terrain->queries, 1);

        // Crossed kinds reach nothing.
        scene.QueryTerrainAndNodes(edges);
        scene.QueryNodes(faces);
        EXPECT_EQ(terrain->queries, 1);
        // Fresh queries are used because the earlier lists already hold contacts; a size of 0 here
        // shows that nothing was added. Restart sets the point and radius without involving the
        // scene.
        ContactQuery wrong(ContactList::kEdges);
        wrong.Restart({0, 0, 2}, 5.0f);
        scene.QueryTerrainAndNodes(wrong);
        EXPECT_EQ(wrong.list.Size(), 0);
        ContactQuery wrongFaces(ContactList::kFaces);
        wrongFaces.Restart({0, 0, 2}, 5.0f);
        scene.QueryNodes(wrongFaces);
        EXPECT_EQ(wrongFaces.list.Size(), 0);
    }
}

class SceneLineRecorder : public CPhysDebugSink {
public:
    void Line(const SVec3& from, const SVec3& to, const SVec3& colour) override { lines.push_back({from, to, colour}); }
    void Cylinder(const SVec3&, const SVec3&, float, const SVec3&) override {}
    void Sphere(const SVec3&, float, const SVec3&) override {}
    struct L {
        SVec3 from, to, colour;
    };
    std::vector<L> lines;
};

TEST(PhysicsScene, DebugLinesAreOffsetByTheirKindAndTreesDrawTheirFaces)
{
    PhysicsScene scene;
    auto line = std::make_unique<PhysicsDebugLine>();
    line->p = {1, 0, 0};
    line->d = {0, 0, 10};
    line->o = {0, 1, 0};
    line->kind = 1;
    scene.debugLines.push_back(std::move(line));
    // Copied from the scene's element because the local pointer was emptied by the move above.
    auto other = std::make_unique<PhysicsDebugLine>(*scene.debugLines[0]);
    other->kind = 0;
    scene.debugLines.push_back(std::move(other));
    SceneLineRecorder r;
    scene.DrawDebugLines(r);
    ASSERT_EQ(r.lines.size(), 2u);
    // Kind 1 shifts the line by 2.5 times o and kind 0 by 5 times o. With p = (1, 0, 0) and o =
    // (0, 1, 0) that gives y = 2.5 and y = 5; the far end adds d, hence z = 10.
    EXPECT_EQ(r.lines[0].from, (SVec3{1, 2.5f, 0}));
    EXPECT_EQ(r.lines[0].to, (SVec3{1, 2.5f, 10}));
    EXPECT_EQ(r.lines[0].colour, (SVec3{0, 0.9f, 0.3f}));
    EXPECT_EQ(r.lines[1].from, (SVec3{1, 5, 0}));
    EXPECT_EQ(r.lines[1].colour, (SVec3{0.7f, 0, 1}));
    // A second recorder keeps the two debug lines out of the face count.
    SceneLineRecorder faces;
    scene.AddNode(NodeWithFloor(), nullptr);
    scene.DrawNodeTrees(faces);
    EXPECT_EQ(faces.lines.size(), 8u);
}

TEST(PhysicsScene, NodeBlocksCarryTheirOctrees)
{
    PhysicsScene scene;
    auto* node = new jrx::SceneNode;
    scene.AddNode(node, nullptr);
    node->SetOctree(new OctalTree(200.0f), true);
    EXPECT_EQ(scene.GetCollisionNodes().size(), 1u);
    jrx::CMemSaveStream out(false);
    ASSERT_EQ(node->Save(out, nullptr, nullptr, nullptr, nullptr, false), 0);
    const std::string text(out.GetBuffer(), size_t(out.GetSize()));
    EXPECT_LT(text.find("TRANSFORMED_TREE"), text.find("OCTREE"));

    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    auto* read = new jrx::SceneNode;
    scene.AddNode(read, nullptr);
    ASSERT_EQ(read->Load(*in, nullptr, nullptr, &scene), 0);
    ASSERT_NE(read->GetCollisionTree(), nullptr);
    // The kind is asserted before the cast below, because static_cast does no check of its own.
    ASSERT_EQ(read->GetCollisionTree()->GetTreeKind(), jrx::Tree::kOctalTree);
    const auto& octree = static_cast<const OctalTree&>(*read->GetCollisionTree());
    EXPECT_EQ(octree.GetMinCellSize(), 200.0f);
    // The loaded tree must point back to the scene that was passed to Load.
    EXPECT_EQ(octree.owner, &scene);
    EXPECT_TRUE(read->IsTreeInWorldSpace());
    EXPECT_EQ(scene.GetCollisionNodes().size(), 2u);
}

}  // namespace
