// The collision tree of a scene node: the tree and its tree-to-node table,
// the scene's collision-node list, and the queries in world space. Trees of
// static map geometry are kept in world space, so the transforms into and
// out of tree space are skipped for them.
#include <cstdlib>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/CollisionTree.h"

namespace jrx {

namespace {

// The material of a cell type that marks a cell as "material 2" for the
// node's flag.
constexpr int kMaterial2 = 2;

// Moves values between world and tree space for one node: points by the
// inverse world matrix on the way in and by the world matrix on the way
// out, directions by the rotation parts; nothing when the tree is kept in
// world space or the node has no world matrix.
struct STreeSpace {
    const SMat4_4* toTree;
    const SMat4_4* toWorld;

    STreeSpace(const SceneNode& node)
        : toTree(node.IsTreeInWorldSpace() ? nullptr : node.GetInverseWorldMatrix()),
          toWorld(node.IsTreeInWorldSpace() ? nullptr : node.GetWorldMatrix())
    {
        if (!toTree || !toWorld) toTree = toWorld = nullptr;
    }
    SVec3 PointIn(const SVec3& p) const { return toTree ? toTree->TransformPoint(p) : p; }
    SVec3 DirectionIn(const SVec3& v) const
    {
        SVec3 out = v;
        if (toTree) toTree->RotateVector(out);
        return out;
    }
    void PointOut(SVec3& p) const
    {
        if (toWorld) toWorld->TransformPointInPlace(p);
    }
    void DirectionOut(SVec3& v) const
    {
        if (toWorld) toWorld->RotateVector(v);
    }
};

}  // namespace

void SceneNode::SetCollisionTree(Tree* tree, STreeConvEntry* table, bool inWorldSpace)
{
    if (tree != collisionTree) {
        if (scene && !collisionTree && tree) scene->AddCollisionNode(this);
        if (scene && collisionTree && !tree) scene->RemoveCollisionNode(this);
        collisionTree = tree;
    }
    treeInWorldSpace = inWorldSpace ? 1 : 0;
    treeConvTable = table;
    hasMaterial2Cell = 0;
    if (tree && table) {
        const int types = tree->GetMaxType();
        for (int i = 0; i < types; ++i)
            if (table[i].material == kMaterial2) hasMaterial2Cell = 1;
    }
}

void SceneNode::SetOctree(Tree* octree, bool inWorldSpace)
{
    if (octree == collisionTree) return;
    if (scene && !collisionTree && octree) scene->AddCollisionNode(this);
    if (scene && collisionTree && !octree) scene->RemoveCollisionNode(this);
    delete collisionTree;
    collisionTree = octree;
    treeInWorldSpace = inWorldSpace ? 1 : 0;
}

BSPTree* SceneNode::GetBSPTree() const
{
    if (!collisionTree || collisionTree->GetTreeKind() != Tree::kBSPTree) return nullptr;
    return static_cast<BSPTree*>(collisionTree);
}

int SceneNode::FindCell(const SVec3& point) const
{
    if (!collisionTree || disabled) return 0;
    const SVec3 p = STreeSpace(*this).PointIn(point);
    if (!collisionTree->GetBoundBox().Contains(p)) return 0;
    const int type = collisionTree->FindCell(p, treeConvTable);
    if (type <= 0) return 0;
    if (!treeConvTable || type > collisionTree->GetMaxType()) return 1;
    return treeConvTable[type - 1].material + 1;
}

// --- segment queries ---------------------------------------------------------------------

namespace {

// The node a hit of cell type `type` names: the table's entry, or the
// node itself without a table (or for a type the table does not cover).
SceneNode* HitNode(SceneNode* self, const Tree& tree, const STreeConvEntry* table, int type)
{
    if (!table || type > tree.GetMaxType()) return self;
    return table[type - 1].node;
}

// A hit in tree space, taken into world space, replaces the best hit so far
// when it is nearer to `start` (or there was none); answers the node it names
// then, else null.
struct SSegmentHit {
    SVec3 point, normal;
    int material = 0;
    int type = 0;
};

SceneNode* KeepNearerHit(SceneNode* self, const Tree& tree, const STreeConvEntry* table, const STreeSpace& space,
                         const SVec3& start, SSegmentHit hit, SVec3& bestPoint, SVec3& bestNormal, int& bestMaterial)
{
    space.PointOut(hit.point);
    space.DirectionOut(hit.normal);
    if (bestMaterial != -1 && start.DistanceSq(bestPoint) <= start.DistanceSq(hit.point)) return nullptr;
    bestPoint = hit.point;
    bestNormal = hit.normal;
    bestMaterial = hit.material;
    return HitNode(self, tree, table, hit.type);
}

}  // namespace

SceneNode* SceneNode::SegmentTest(const SVec3& start, const SVec3& end, SVec3& bestPoint, SVec3& bestNormal,
                                  int& bestMaterial, int& word)
{
    const bool useDisabled = (word & 0xff) != 0;
    if (!collisionTree || disabledInTree || (hiddenInTree && !useDisabled)) return nullptr;
    const STreeSpace space(*this);
    const SVec3 a = space.PointIn(start);
    const SVec3 b = space.PointIn(end);
    if (!collisionTree->GetBoundBox().IntersectsSegment(a, b)) return nullptr;
    SVec3 point, normal;
    int material = 0;
    const int type = useDisabled ? collisionTree->RayCast(a, b, point, normal, material, treeConvTable)
                                 : collisionTree->RayCastVisible(a, b, point, normal, material, treeConvTable);
    if (type <= 0) return nullptr;
    word = material;
    return KeepNearerHit(this, *collisionTree, treeConvTable, space, start, SSegmentHit{point, normal, material, type},
                         bestPoint, bestNormal, bestMaterial);
}

SceneNode* SceneNode::SegmentTestFiltered(const SVec3& start, const SVec3& end, SVec3& bestPoint, SVec3& bestNormal,
                                          int& bestMaterial, const std::vector<int>* ignored, int& word)
{
    const bool useDisabled = (word & 0xff) != 0;
    if (!collisionTree || disabledInTree || (hiddenInTree && !useDisabled)) return nullptr;
    const STreeSpace space(*this);
    const SVec3 a = space.PointIn(start);
    const SVec3 b = space.PointIn(end);
    if (!collisionTree->GetBoundBox().IntersectsSegment(a, b)) return nullptr;
    static const std::vector<int> kNone;
    SVec3 point, normal;
    int material = 0;
    const int type = collisionTree->RayCastFiltered(a, b, point, normal, material, treeConvTable,
                                                    ignored ? *ignored : kNone, useDisabled);
    if (type <= 0) return nullptr;
    word = material;
    return KeepNearerHit(this, *collisionTree, treeConvTable, space, start, SSegmentHit{point, normal, material, type},
                         bestPoint, bestNormal, bestMaterial);
}

bool SceneNode::SegmentHitsMaterial(const SVec3& start, const SVec3& end, float, int material, bool includeHidden)
{
    if (!collisionTree || disabledInTree || (hiddenInTree && !includeHidden)) return false;
    const STreeSpace space(*this);
    const SVec3 a = space.PointIn(start);
    const SVec3 b = space.PointIn(end);
    if (!collisionTree->GetBoundBox().IntersectsSegment(a, b)) return false;
    return collisionTree->SegmentHitsMaterial(a, b, material, treeConvTable, includeHidden);
}

// --- contacts ---------------------------------------------------------------------------------

namespace {

void ContactsOut(const STreeSpace& space, std::vector<SBSPContact>& contacts, size_t first)
{
    for (size_t i = first; i < contacts.size(); ++i) {
        space.PointOut(contacts[i].point);
        space.DirectionOut(contacts[i].normal);
    }
}

}  // namespace

bool SceneNode::CollideCapsule(const SVec3& a, const SVec3& b, float radius, std::vector<SBSPContact>& contacts,
                               int maxCount) const
{
    if (!collisionTree || disabled) return false;
    const STreeSpace space(*this);
    const size_t first = contacts.size();
    const bool any = collisionTree->CapsuleContacts(space.PointIn(a), space.PointIn(b), radius, contacts, maxCount);
    ContactsOut(space, contacts, first);
    return any;
}

bool SceneNode::CollideBox(const SVec3& center, const SVec3& halfExtents, const SMat4_4& axes,
                           std::vector<SBSPContact>& contacts, int maxCount) const
{
    if (!collisionTree || disabled) return false;
    const STreeSpace space(*this);
    const size_t first = contacts.size();
    const bool any =
        collisionTree->BoxContacts(space.PointIn(center), space.DirectionIn(halfExtents), axes, contacts, maxCount);
    ContactsOut(space, contacts, first);
    return any;
}

bool SceneNode::CollideSphere(const SVec3& center, float radius, std::vector<SBSPSphereContact>& contacts) const
{
    if (!collisionTree || disabled) return false;
    const STreeSpace space(*this);
    const size_t first = contacts.size();
    const bool any = collisionTree->SphereContacts(space.PointIn(center), radius, contacts);
    if (!space.toWorld) return any;
    const SVec3 t = space.toWorld->GetTranslation();
    for (size_t i = first; i < contacts.size(); ++i) {
        SBSPSphereContact& c = contacts[i];
        space.PointOut(c.point);
        space.DirectionOut(c.normal);
        // The plane n.x + d = 0 moved by the translation t.
        const SVec3 moved = t - c.planeOffset * c.normal;
        c.planeOffset = -moved.Dot(c.normal);
    }
    return any;
}

}  // namespace jrx
