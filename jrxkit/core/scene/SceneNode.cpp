/*
 * Builds, places and takes apart the tree of nodes: cloning, world matrices, child links, bound
 * boxes and user data. Transforms flow down: a change to a local matrix recomputes the node and
 * then its subtree, because children read or share the parent's world matrices. Bounds flow up: a
 * changed box alters the boxes above until one stays the same. Attaching sets parent and scene
 * before anything is derived from them, and detaching clears both. Ownership hangs on two marks,
 * `ownsWorld` for the matrix pair and `userDataSize` for the user bytes.
 */
#include "jrxkit/core/scene/SceneNode.h"

#include <cstdlib>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace jrx {

namespace {

// The comparison is with the stored matrix, which a rejected one does not replace, so slow drift
// adds up until it passes this tolerance.
constexpr float kTransformTolerance = 0.00001f;
// Rotation and scale elements this close to 0 or +-1 (2^-23) snap to it, so
// world matrices of right-angle turns stay exact.
constexpr float kSnap = 1.1920929e-07f;

// Touches the upper 3x3 only (elements 0-2, 4-6 and 8-10); the translation in 12-14 keeps its
// exact value.
void SnapRotation(SMat4_4& m)
{
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            float& e = m.m[4 * col + row];
            if (e >= -kSnap && e <= kSnap)
                e = 0.0f;
            else if (e >= 1.0f - kSnap && e <= 1.0f + kSnap)
                e = 1.0f;
            else if (e >= -1.0f - kSnap && e <= -1.0f + kSnap)
                e = -1.0f;
        }
}

}  // namespace

SceneNode::SceneNode() = default;

SceneNode::~SceneNode()
{
    DeleteChildren();
    delete localMatrix;
    FreeOwnWorld();
    delete collisionTree;
    std::free(treeConvTable);
    // A size of 0 means `userData` is a plain word that belongs to the caller, so it is not freed.
    if (userDataSize > 0) std::free(reinterpret_cast<void*>(userData));
}

SceneNode* SceneNode::Clone() const
{
    auto* copy = new SceneNode;
    CopyInto(*copy);
    return copy;
}

// Parent, scene, stream id and world matrices stay at the fresh node's defaults. Children are
// cloned through their virtual Clone, so each copy keeps its class, and are linked directly,
// without AddChild: boxes and tree states are copied rather than recomputed.
void SceneNode::CopyInto(SceneNode& copy) const
{
    copy.kind = kind;
    copy.localMatrix = localMatrix ? new SMat4_4(*localMatrix) : nullptr;
    copy.name = name;
    copy.interName = interName;
    copy.fileName = fileName;
    copy.helperIndex = helperIndex;
    copy.dirtyPassMask = dirtyPassMask;
    copy.visiblePassMask = visiblePassMask;
    copy.hiddenInTree = hiddenInTree;
    copy.disabledInTree = disabledInTree;
    copy.hidden = hidden;
    copy.disabled = disabled;
    copy.ownsMesh = ownsMesh;
    copy.merged = merged;
    // Owned bytes are duplicated; a plain word is copied as it is, so whatever it refers to is
    // shared by both nodes.
    if (userDataSize > 0)
        copy.SetUserBytes(reinterpret_cast<const void*>(userData), userDataSize);
    else
        copy.userData = userData;
    copy.treeInWorldSpace = treeInWorldSpace;
    copy.collisionTree = collisionTree ? collisionTree->Clone() : nullptr;
    if (copy.collisionTree && treeConvTable) {
        // The table stores no length of its own; the tree's largest cell type gives the entry
        // count. The block comes from malloc because the destructor releases it with free.
        const int entries = copy.collisionTree->GetMaxType();
        if (entries > 0) {
            copy.treeConvTable = static_cast<STreeConvEntry*>(std::malloc(sizeof(STreeConvEntry) * size_t(entries)));
            std::memcpy(copy.treeConvTable, treeConvTable, sizeof(STreeConvEntry) * size_t(entries));
        }
    }
    copy.hasMaterial2Cell = hasMaterial2Cell;
    copy.boundBox = boundBox;
    copy.renderModeIndex = renderModeIndex;
    for (const SceneNode* child : children) {
        SceneNode* childCopy = child->Clone();
        childCopy->parent = &copy;
        copy.children.push_back(childCopy);
    }
    copy.flags = flags;
    copy.SetFlags(kNeverDrawn, false, true);
}

// --- transforms -----------------------------------------------------------------

void SceneNode::FreeOwnWorld()
{
    // Without ownership the pointers are the parent's pair and are only dropped here.
    if (ownsWorld) {
        delete worldMatrix;
        delete inverseWorldMatrix;
    }
    worldMatrix = inverseWorldMatrix = nullptr;
    ownsWorld = false;
}

const SMat4_4* SceneNode::ParentHelperMatrix() const
{
    // Both bits of 0x14 must be set: a dummy model node (0x4) has no helpers and fails, while a
    // unit (0x114 & 0x14 = 0x14) passes.
    if (!parent || (parent->kind & kModelNode) != kModelNode) return nullptr;
    return static_cast<const SceneModelNode*>(parent)->GetHelperMatrix(helperIndex);
}

void SceneNode::ComputeOwnWorld()
{
    // W = P * H * L: local first, then the helper, then the parent's world.
    SMat4_4 w;
    w.SetIdentity();
    if (localMatrix) w = *localMatrix;
    if (const SMat4_4* helper = ParentHelperMatrix()) w.Multiply(*helper, w);
    if (parent && parent->worldMatrix) w.Multiply(*parent->worldMatrix, w);
    // Snapped before the inverse is taken, so the stored pair belongs together.
    SnapRotation(w);
    // Until the node owns its pair, the pointers may be the parent's, and writing through them
    // would move the parent.
    if (!ownsWorld) {
        worldMatrix = new SMat4_4;
        inverseWorldMatrix = new SMat4_4;
        ownsWorld = true;
    }
    *worldMatrix = w;
    w.Inverse(*inverseWorldMatrix);
}

// Works from the top down: this node's pointers must be final before the children multiply by them
// or share them. A root with neither matrix nor helper ends with null pointers, which readers take
// as identity.
void SceneNode::UpdateTransform()
{
    dirtyPassMask = 0xFFFFFFFFu;
    if (localMatrix || helperIndex != -1) {
        ComputeOwnWorld();
    } else {
        FreeOwnWorld();
        if (parent) {
            worldMatrix = parent->worldMatrix;
            inverseWorldMatrix = parent->inverseWorldMatrix;
        }
    }
    for (SceneNode* child : children) child->UpdateTransform();
}

bool SceneNode::SetTransform(const SMat4_4* matrix)
{
    if (localMatrix) {
        if (matrix && matrix->EqualsWithin(*localMatrix, kTransformTolerance)) return false;
        if (matrix) {
            *localMatrix = *matrix;
        } else {
            delete localMatrix;
            localMatrix = nullptr;
        }
    } else {
        // With a helper set, a null matrix still goes on to the recomputation, which picks up the
        // helper's current matrix, and the answer is true.
        if (!matrix && helperIndex == -1) return false;
        if (matrix) localMatrix = new SMat4_4(*matrix);
    }
    // Pointers obtained earlier from GetWorldMatrix end here, also those of descendants that share
    // them; UpdateTransform hands out the new ones.
    FreeOwnWorld();
    UpdateTransform();
    return true;
}

void SceneNode::SetHelperIndex(int index) { helperIndex = index; }

bool SceneNode::GetTransformTo(SMat4_4& matrix, const SceneNode* ancestor) const
{
    bool applied = false;
    // Per node the local matrix comes first, then the helper of its parent. That helper is applied
    // even when the parent is `ancestor`, since it belongs to the child's placement. `matrix` is
    // the caller's starting value and is not reset.
    for (const SceneNode* node = this; node && node != ancestor; node = node->parent) {
        if (node->localMatrix) {
            matrix.Multiply(*node->localMatrix, matrix);
            applied = true;
        }
        if (node->helperIndex != -1)
            if (const SMat4_4* helper = node->ParentHelperMatrix()) {
                matrix.Multiply(*helper, matrix);
                applied = true;
            }
    }
    return applied;
}

// --- tree structure ---------------------------------------------------------------

SceneNode* SceneNode::AddChild(SceneNode* child, const SMat4_4* matrix, bool updateBounds)
{
    // The child must already be detached, as nothing here takes it off a former parent's list.
    // Parent and scene come first because the steps below depend on them.
    child->parent = this;
    child->SetScene(scene);
    child->RecomputeStates();
    if (matrix)
        child->SetTransform(matrix);
    else
        child->UpdateTransform();
    if (!child->merged) ClearMergedUpward();
    if (scene) {
        scene->SetTreeChanged(true);
        child->dirtyPassMask = 0xFFFFFFFFu;
    }
    children.push_back(child);
    // Needs the child in the list already, since it is found there by index.
    if (updateBounds) GrowBoundsForChild(int(children.size()) - 1);
    return child;
}

SceneNode* SceneNode::RemoveChild(SceneNode* node, bool updateBounds)
{
    // An index equal to the child count means not a direct child; the search then goes depth first
    // through the subtrees.
    const int index = IndexOfChild(node);
    if (index < int(children.size())) {
        UnlinkChild(node);
        children.erase(children.begin() + index);
        if (updateBounds) UpdateBoundsUpward();
        return node;
    }
    for (SceneNode* child : children)
        if (SceneNode* found = child->RemoveChild(node, true)) return found;
    return nullptr;
}

void SceneNode::UnlinkChild(SceneNode* child)
{
    if (scene) {
        scene->SetTreeChanged(true);
        scene->ForgetCollisionNodes(child);
    }
    child->parent = nullptr;
    child->RecomputeStates();
    // The null scene is pushed through the whole subtree, because SetScene's early stop applies
    // only to a non-null owner.
    if (child->scene) {
        child->scene = nullptr;
        for (SceneNode* grandchild : child->children) grandchild->SetScene(nullptr);
    }
}

// UnlinkChild leaves the vector alone, which keeps this loop valid. This node's own box is not
// updated.
void SceneNode::DeleteChildren()
{
    for (SceneNode* child : children) {
        UnlinkChild(child);
        delete child;
    }
    children.clear();
}

int SceneNode::IndexOfChild(const SceneNode* child) const
{
    int index = 0;
    while (index < int(children.size()) && children[size_t(index)] != child) ++index;
    return index;
}

SceneNode* SceneNode::FindByStreamId(int id)
{
    // 0 is the id of unnumbered nodes, so a search for 0 finds the first of those.
    if (streamId == id) return this;
    for (SceneNode* child : children)
        if (SceneNode* found = child->FindByStreamId(id)) return found;
    return nullptr;
}

void SceneNode::SetScene(UScene* owner)
{
    if (scene == owner && owner) return;
    scene = owner;
    for (SceneNode* child : children) child->SetScene(owner);
}

// --- bounds -----------------------------------------------------------------------

bool SceneNode::ChildBoxInto(const SceneNode& child, SAABox3& box) const
{
    if ((child.kind & kParticle) || !child.boundBox.IsValid()) return false;
    // Brings the child's box into this node's space: an x range of 0 to 1 under a translation of 5
    // adds 5 to 6.
    if (child.localMatrix) {
        SAABox3 placed = child.boundBox;
        placed.Transform(*child.localMatrix);
        box.AddBox(placed, nullptr);
    } else {
        box.AddBox(child.boundBox, nullptr);
    }
    return true;
}

// Rebuilds each box from the children alone, so it can shrink; a node without children gets the
// empty box.
void SceneNode::UpdateBoundsUpward()
{
    for (SceneNode* node = this; node; node = node->parent) {
        SAABox3 box = SAABox3::Empty();
        for (const SceneNode* child : node->children) node->ChildBoxInto(*child, box);
        // Nodes above depend on this one only through its box, so an unchanged box ends the walk.
        if (box == node->boundBox) return;
        node->boundBox = box;
        node->dirtyPassMask = 0xFFFFFFFFu;
    }
}

// Cheaper than a rebuild, but it can only enlarge: each level adds one child's box to the existing
// one, and `index` then becomes the node's place in its own parent.
void SceneNode::GrowBoundsForChild(int index)
{
    SceneNode* node = this;
    while (node) {
        SAABox3 box = node->boundBox;
        node->ChildBoxInto(*node->children[size_t(index)], box);
        if (box == node->boundBox) return;
        node->boundBox = box;
        node->dirtyPassMask = 0xFFFFFFFFu;
        if (!node->parent) return;
        index = node->parent->IndexOfChild(node);
        node = node->parent;
    }
}

void SceneNode::SetBoundBox(const SAABox3& box)
{
    if (box == boundBox) return;
    boundBox = box;
    // Starts at the parent, because a rebuild of this node would replace the box just set.
    if (parent) parent->UpdateBoundsUpward();
}

void SceneNode::SetModelPartsBox(const SAABox3& box, bool recursive)
{
    // Whole masks are compared, so dummy leaves (0x2) and dummy model nodes (0x4) are passed over.
    // A child whose box changes has the boxes above rebuilt, so a model node may end with the
    // union of its children's boxes instead of `box`.
    if ((kind & kModelNode) == kModelNode || (kind & kFullLeaf) == kFullLeaf) SetBoundBox(box);
    if (recursive)
        for (SceneNode* child : children) child->SetModelPartsBox(box, true);
}

void SceneNode::GetWorldBox(SAABox3& out) const
{
    out = boundBox;
    if (worldMatrix) out.Transform(*worldMatrix);
}

void SceneNode::GetWorldCenter(SVec3& out) const
{
    // For min (0, 0, 0) and max (2, 4, 6) this gives (1, 2, 3), still in the node's own space.
    out = (boundBox.max + boundBox.min) * 0.5f;
    if (worldMatrix) worldMatrix->TransformPointInPlace(out);
}

// --- the remaining virtual operations ---------------------------------------------

void SceneNode::SetConstantsSpace(bool world, bool object, bool recursive)
{
    // Setting one bit clears the other, so the two are not left on together; `world` wins when
    // both are asked for. The flags reach the whole subtree even without `recursive`, which
    // governs only the virtual calls on the children.
    if (world) {
        SetFlags(kWorldConstants, true, true);
        SetFlags(kObjectConstants, false, true);
    } else if (object) {
        SetFlags(kObjectConstants, true, true);
        SetFlags(kWorldConstants, false, true);
    } else {
        SetFlags(kWorldConstants | kObjectConstants, false, true);
    }
    if (recursive)
        for (SceneNode* child : children) child->SetConstantsSpace(world, object, true);
}

int SceneNode::SetModelFile(const char*, bool, bool) { return 0; }

void SceneNode::SetModel(CBasicModel*, bool, bool) {}

int SceneNode::Reserved1(int) { return 0; }

int SceneNode::Reserved2(int) { return 0; }

int SceneNode::PostLoad()
{
    int result = 0;
    // Every child runs, even after one has failed; a single -1 makes the whole result -1.
    for (SceneNode* child : children) result |= child->PostLoad();
    return result;
}

void SceneNode::Visit(void* context, VisitCallback callback)
{
    // The callback runs before the node's children are iterated, so it may change that node's
    // child list, but not the lists of the ancestors, which are being walked.
    if (!callback(context, this)) return;
    for (SceneNode* child : children) child->Visit(context, callback);
}

CMemoryStats& SceneNode::ReportMemory(CMemoryStats& stats) const
{
    auto textBytes = [](const tvk::CString& s) {
        // Counts the terminator, so a name of 5 characters takes 6 bytes, and an empty one
        // nothing.
        const size_t n = s.GetLength();
        return n == 0 ? 0 : int32_t(n) + 1;
    };
    // The size of the base class, also when the node is of a derived one.
    int32_t bytes = int32_t(sizeof(*this));
    if (localMatrix) bytes += int32_t(sizeof(SMat4_4));
    // A shared pair is counted at the node that owns it.
    if (ownsWorld) bytes += int32_t(2 * sizeof(SMat4_4));
    if (userDataSize > 0) bytes += userDataSize;
    if (treeConvTable && collisionTree) bytes += int32_t(sizeof(STreeConvEntry)) * collisionTree->GetMaxType();
    bytes += textBytes(name) + textBytes(interName) + textBytes(fileName);
    bytes += int32_t(4 * children.capacity());
    stats.Add(bytes, "SceneNode");
    if (collisionTree) collisionTree->ReportMemory(stats);
    for (const SceneNode* child : children) child->ReportMemory(stats);
    return stats;
}

void SceneNode::SetUserData(intptr_t word)
{
    if (userDataSize > 0) std::free(reinterpret_cast<void*>(userData));
    userDataSize = 0;
    userData = word;
}

void SceneNode::SetUserBytes(const void* bytes, int size)
{
    // Releases the old copy first, so `bytes` must not point into this node's current user data.
    // It also leaves the slot empty for the early returns below.
    SetUserData(0);
    if (size <= 0) return;
    void* copy = std::malloc(size_t(size));
    if (!copy) return;
    std::memcpy(copy, bytes, size_t(size));
    userData = reinterpret_cast<intptr_t>(copy);
    userDataSize = size;
}

}  // namespace jrx
