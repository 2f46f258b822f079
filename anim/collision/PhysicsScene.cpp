// The physics scene: terrain ownership, query routing by kind and the debug
// lines.
#include "anim/collision/PhysicsScene.h"

#include <GL/gl.h>

#include "anim/collision/BSPTreeWithEdges.h"
#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/SceneNode.h"

using jrx::SVec3;

// With this default the scene asks the node trees first and then calls a terrain Query that adds
// nothing.
bool PhysicsTerrain::CoversPoint(float, float) const { return false; }

void PhysicsTerrain::Query(ContactQuery&) const {}

bool PhysicsTerrain::Test(int, int) const { return false; }

// The size is that of this base class, so a derived terrain with data of its own has to override
// this to have it counted.
CMemoryStats& PhysicsTerrain::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "PhysicsTerrain");
    return stats;
}

// The terrain is set from the start and SetTerrain puts a default in place of null, so the queries
// use the pointer without a check.
PhysicsScene::PhysicsScene() : terrain(new PhysicsTerrain) {}

PhysicsScene::~PhysicsScene()
{
    debugLines.clear();
    ownedRecords.clear();
    // Ownership is asked of the terrain itself, so a terrain owned elsewhere must still be alive
    // when the scene is destroyed.
    if (terrain->IsSceneOwned()) delete terrain;
    terrain = nullptr;
    buckets.clear();
}

jrx::Tree* PhysicsScene::CreateCollisionTree(int kind, float value)
{
    switch (kind) {
    case jrx::Tree::kBSPTree: return new BSPTreeWithEdges;
    case jrx::Tree::kOctalTree: return new OctalTree(value);
    default: return nullptr;
    }
}

void PhysicsScene::SetTerrain(PhysicsTerrain* next)
{
    if (terrain && terrain->IsSceneOwned()) delete terrain;
    terrain = next ? next : new PhysicsTerrain;
}

// Every node of the main tree (pre-order) whose collision tree is a BSP
// tree; its cell polyhedra give the contacts.
template <typename Fn>
void PhysicsScene::ForEachTree(Fn fn) const
{
    // A scene without a root has no trees to visit. The visitor takes a plain function and a
    // context pointer, so fn travels as its address.
    jrx::SceneNode* root = GetRoot();
    if (!root) return;
    root->Visit(&fn, [](void* context, jrx::SceneNode* node) {
        jrx::Tree* tree = node->GetCollisionTree();
        // The kind check is what makes the cast valid: a node may also carry an octree, which is
        // passed over here.
        if (tree && tree->GetTreeKind() == jrx::Tree::kBSPTree)
            (*static_cast<Fn*>(context))(static_cast<const jrx::BSPTree&>(*tree));
        return true;
    });
}

void PhysicsScene::QueryTerrainAndNodes(ContactQuery& query) const
{
    if (query.list.kind != ContactList::kFaces) return;
    // Decides only the order; the terrain is queried exactly once on either path.
    const bool terrainFirst = terrain->CoversPoint(query.center.x, query.center.y);
    if (terrainFirst) terrain->Query(query);
    ForEachTree([&query](const jrx::BSPTree& tree) { BSPTreeWithEdges::CollectContacts(tree, query); });
    if (!terrainFirst) terrain->Query(query);
}

void PhysicsScene::QueryNodes(ContactQuery& query) const
{
    if (query.list.kind != ContactList::kEdges) return;
    ForEachTree([&query](const jrx::BSPTree& tree) { BSPTreeWithEdges::CollectContacts(tree, query); });
}

void PhysicsScene::DrawNodeTrees(CPhysDebugSink& sink) const
{
    ForEachTree([&sink](const jrx::BSPTree& tree) { BSPTreeWithEdges::DrawContactFaces(tree, sink); });
}

void PhysicsScene::DrawDebugLines(CPhysDebugSink& sink) const
{
    for (const std::unique_ptr<PhysicsDebugLine>& line : debugLines) {
        const float t = line->kind ? 2.5f : 5.0f;
        const SVec3 colour = line->kind ? SVec3{0.0f, 0.9f, 0.3f} : SVec3{0.7f, 0.0f, 1.0f};
        // Shifts the whole line along o. With p (0, 0, 0), d (3, 0, 0), o (0, 0, 1) and kind 0 it
        // runs from (0, 0, 5) to (3, 0, 5).
        const SVec3 from = line->p + t * line->o;
        sink.Line(from, from + line->d, colour);
    }
}

void PhysicsScene::DrawNodeTreesGL() const
{
    glDepthMask(GL_FALSE);
    {
        // The inner block destroys the sink before depth writes are turned on again, so its
        // destructor still runs with them off.
        CGLPhysDebugDraw sink;
        DrawNodeTrees(sink);
    }
    glDepthMask(GL_TRUE);
}

void PhysicsScene::DrawDebugLinesGL() const
{
    glDepthMask(GL_FALSE);
    {
        CGLPhysDebugDraw sink;
        DrawDebugLines(sink);
    }
    glDepthMask(GL_TRUE);
}

CMemoryStats& PhysicsScene::ReportMemory(CMemoryStats& stats) const
{
    UScene::ReportMemory(stats);
    int32_t bytes = 48 + int32_t(debugLines.size());
    for (size_t i = 0; i < debugLines.size(); ++i) bytes += int32_t(sizeof(PhysicsDebugLine));
    bytes += int32_t(ownedRecords.size());
    for (const std::unique_ptr<PhysicsSceneRecord>& r : ownedRecords) bytes += r->AllocationSize();
    stats.Add(bytes, "PhysicsScene");
    // The terrain adds its own row, so its bytes are not part of the row above.
    terrain->ReportMemory(stats);
    return stats;
}
