// Culling into per-pass visibility bits and the sorted render queues.
#include <algorithm>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace jrx {

namespace {

// Works out which nodes a pass shows and fills the render queues from that. Cull visits the scene
// tree and the sky box tree with a visibility test; the built-in test looks again only at nodes
// whose dirty bit for the pass is set, and queues visible leaves from the stored bit otherwise.
// BuildRenderQueue then lets the collision trees mark visible ranges and adds the transparent
// merged meshes. Cull has to run first, since it sets the camera position from which the queue
// distances are measured, and EndFrame empties queues and ranges for the next frame.
bool CullVisit(void* context, SceneNode* node)
{
    auto* cull = static_cast<SCullContext*>(context);
    return UScene::SceneVisibilityTest(cull, node);
}

// Visit hands its callback a single pointer, so the context and the caller's test travel together.
struct SCullState {
    SCullContext context;
    UScene::VisibilityTest test;
};

bool CullWithTest(void* state, SceneNode* node)
{
    auto* s = static_cast<SCullState*>(state);
    return s->test(&s->context, node);
}

// Merged leaves are left out because their geometry is drawn from the optimized mesh records.
bool IsQueuedLeaf(const SceneNode& node)
{
    return (node.GetKind() & SceneNode::kMeshLeaf) && !node.IsMerged() && !(node.GetFlags() & SceneNode::kNeverDrawn);
}

// Mesh leaves with a mesh outside the transparent-select and light-map
// groups make the scene's bounds.
bool CountsForBounds(const SceneNode& node)
{
    return (node.GetKind() & SceneNode::kMeshLeaf) && static_cast<const SceneDummyModelLeaf&>(node).HasMesh() &&
           !(node.GetFlags() & (SceneNode::kTransparentSelect | SceneNode::kLightMap));
}

// An effect is culled by its own box under its own world matrix, which
// moves with it; a node without an effect shows nothing.
bool EffectInFrustum(const SceneParticleNode& node, const SFrustum& frustum)
{
    const CBasicParticle* effect = node.GetEffect();
    if (!effect) return false;
    SAABox3 box;
    box.max = effect->GetBoxMax();
    box.min = effect->GetBoxMin();
    return BoxInFrustum(effect->GetWorldMatrix(), box, frustum);
}

// Whether a node passes the frustum for the visibility test's step 4.
bool DecideVisible(const SCullContext& c, const SceneNode& node)
{
    // Comes before the flag tests, so a frustum with noCulling, as Cull uses for the sky box, lets
    // nodes through whatever their flags are.
    if (!c.frustum || c.frustum->noCulling) return true;
    if (node.GetKind() & SceneNode::kParticle)
        return EffectInFrustum(static_cast<const SceneParticleNode&>(node), *c.frustum);
    // With mainTreeOnly set, a node outside the main tree passes only under acceptOutside, while
    // kMainTreeExcluded rejects a node in either case.
    if (c.mainTreeOnly) {
        const bool inMain = (node.GetFlags() & SceneNode::kMainTree) || c.acceptOutside;
        if (!inMain || (node.GetFlags() & SceneNode::kMainTreeExcluded)) return false;
    }
    const SAABox3& box = node.GetBoundBox();
    // A box that is not valid gives nothing to test, so the node counts as visible rather than
    // vanishing.
    return !box.IsValid() || BoxInFrustum(node.GetWorldMatrix(), box, *c.frustum);
}

}  // namespace

// The cast needs a mesh leaf, which callers ensure with IsQueuedLeaf. Only the transparent layer
// gets a distance, other layers stay at 0. It is left squared because ordering needs no root: an
// eye at the origin and a centre at (3, 4, 0) give 25.
void UScene::QueueLeaf(SceneNode* node, int pass)
{
    const uint8_t layer = static_cast<SceneDummyModelLeaf*>(node)->GetRenderLayer();
    float distanceSq = 0.0f;
    if (layer == kTransparentLayer) {
        SVec3 centre;
        node->GetWorldCenter(centre);
        distanceSq = cameraPosition.DistanceSq(centre);
    }
    InsertQueueEntry({node, -1, distanceSq, SQueueEntry::kNode, layer}, pass);
}

// Clears and sets only the bit of the context's pass, so the results of other passes stay. Only a
// hidden or disabled node answers false.
bool UScene::SceneVisibilityTest(SCullContext* c, SceneNode* node)
{
    UScene* scene = c->scene;
    // Pass 3 gives mask 8.
    const uint32_t mask = 1u << c->pass;
    const bool dirty = (node->GetDirtyPassMask() & mask) != 0;
    if (node->IsHiddenInTree() || node->IsDisabledInTreeState()) {
        // Clearing the dirty bit here means the tree is reported as changed once, not again at
        // each cull while the node stays hidden.
        if (dirty) {
            node->SetDirtyPassMask(node->GetDirtyPassMask() & ~mask);
            scene->SetTreeChanged(true);
        }
        node->SetVisiblePassMask(node->GetVisiblePassMask() & ~mask);
        // With merged geometry the bits below the node are cleared as well, so none from an
        // earlier cull remain set under a hidden node.
        if (scene->HasMaterialGroups()) node->ClearVisibleRecursive(c->pass);
        return false;
    }
    // Grouping nodes are marked visible without a frustum test, because DrawNode answers false for
    // a node without its bit.
    if (!(node->GetKind() & (SceneNode::kMeshLeaf | SceneNode::kParticle))) {
        node->SetVisiblePassMask(node->GetVisiblePassMask() | mask);
        return true;
    }
    // A node of the other selection loses its visible bit but keeps its dirty bit, so it is tested
    // properly once the scene's selection switches.
    if (((node->GetFlags() & SceneNode::kTransparentSelect) != 0) != scene->GetTransparentSelect()) {
        node->SetVisiblePassMask(node->GetVisiblePassMask() & ~mask);
        return true;
    }
    if (dirty) {
        // The bit is taken off as the decision is made; the result then stands until something
        // marks the node dirty again.
        node->SetDirtyPassMask(node->GetDirtyPassMask() & ~mask);
        const bool visible = DecideVisible(*c, *node);
        c->setVisible(node, c->pass, visible);
        if (visible && IsQueuedLeaf(*node)) scene->QueueLeaf(node, c->pass);
        scene->SetTreeChanged(true);
        return true;
    }
    // The stored result is reused, but the leaf still has to be queued, because EndFrame empties
    // the queues.
    if (IsQueuedLeaf(*node) && (node->GetVisiblePassMask() & mask)) scene->QueueLeaf(node, c->pass);
    return true;
}

void UScene::Cull(int pass, VisibilityTest test, SCullContext::SetVisible setVisible)
{
    // Set before the camera test, so without a camera later distances are measured from the origin
    // and not from an old eye point.
    cameraPosition = {0.0f, 0.0f, 0.0f};
    const SceneCamera* camera = GetCurrentCamera();
    if (!camera) return;
    cameraPosition = camera->GetFrustum().eye;
    SCullState state{{&camera->GetFrustum(), pass, false, this, true, setVisible}, test};
    // The built-in test takes the context directly; a caller's test goes through CullWithTest,
    // which needs the whole state.
    if (test == SceneVisibilityTest)
        root->Visit(&state.context, CullVisit);
    else
        root->Visit(&state, CullWithTest);

    // The sky box root moves to the eye at each cull, so the viewer stays at its centre wherever
    // the camera goes.
    const SMat4_4 atCamera(cameraPosition);
    skyBoxRoot->SetTransform(&atCamera);
    // A copy, since the camera's own frustum must keep culling. It has to live until the visits
    // below are done, as the context only points to it.
    SFrustum everything = camera->GetFrustum();
    everything.noCulling = 1;
    state.context.frustum = &everything;
    if (test == SceneVisibilityTest)
        skyBoxRoot->Visit(&state.context, CullVisit);
    else
        skyBoxRoot->Visit(&state, CullWithTest);
}

bool UScene::ComputeSceneBounds()
{
    // The first walk only looks for a counted leaf that is dirty in pass 0 or 1. If there is none,
    // the method returns false and the old box stands.
    bool found = false;
    root->Visit(&found, [](void* context, SceneNode* node) {
        bool& any = *static_cast<bool*>(context);
        any = any || (CountsForBounds(*node) && (node->GetDirtyPassMask() & 0x3));
        return !any;
    });
    if (!found) return false;
    // One dirty leaf rebuilds the box from the whole tree, because a box that only grows could not
    // follow a leaf moving inwards.
    boundBox.SetEmpty();
    root->Visit(&boundBox, [](void* context, SceneNode* node) {
        if (CountsForBounds(*node) && node->GetBoundBox().IsValid())
            static_cast<SAABox3*>(context)->AddBox(node->GetBoundBox(), node->GetWorldMatrix());
        return true;
    });
    return true;
}

void UScene::BuildRenderQueue(uint32_t passMask)
{
    std::vector<int> passes;
    // Turns the mask into a list of pass numbers: a mask of 5 gives passes 0 and 2.
    for (int pass = 0; pass < kPassCount; ++pass)
        if (passMask & (1u << pass)) passes.push_back(pass);
    // Has to come before the loop, which picks records by the kHasRanges flag that collecting
    // sets.
    CollectVisibleRanges(passes);
    for (int i = 0; i < int(optimizedMeshes.size()); ++i) {
        const SOptimizedMesh& record = optimizedMeshes[size_t(i)];
        // Only transparent records join the queue, where they are ordered among the transparent
        // leaves. Records of other layers are left to DrawOptimized.
        if (!(record.flags & SOptimizedMesh::kHasRanges) || record.renderLayer != kTransparentLayer) continue;
        const float distanceSq = cameraPosition.DistanceSq(record.box.Center());
        for (const int pass : passes)
            InsertQueueEntry({nullptr, i, distanceSq, SQueueEntry::kOptimizedMesh, uint8_t(record.renderLayer)}, pass);
    }
}

// The trees of the collision nodes, nearest first, mark what is visible in
// the passes: BSP trees fill the draw lists of the plain optimized meshes,
// octrees list the visible groups of the octree mesh records.
void UScene::CollectVisibleRanges(const std::vector<int>& passes)
{
    const SceneCamera* camera = GetCurrentCamera();
    if ((!HasMaterialGroups() && octreeMeshes.empty()) || !camera || collisionNodes.empty()) return;
    std::vector<std::pair<float, SceneNode*>> byDistance;
    for (SceneNode* node : collisionNodes) {
        SVec3 centre;
        node->GetWorldCenter(centre);
        byDistance.emplace_back(cameraPosition.DistanceSq(centre), node);
    }
    // Compares the distances alone, so nodes equally far away are not ordered by their addresses.
    std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byDistance) {
        const Tree* tree = entry.second->GetCollisionTree();
        if (!tree) continue;
        if (tree->GetTreeKind() != Tree::kBSPTree) {
            tree->CollectVisibleBatches(camera->GetFrustum(), octreeMeshes);
            continue;
        }
        const auto* bsp = static_cast<const BSPTree*>(tree);
        if (bsp->GetRoot() && HasMaterialGroups())
            bsp->CollectSurfaces(*bsp->GetRoot(), camera->GetFrustum(), passes, 63, optimizedMeshes);
    }
}

// DrawQueue stops at the first entry above its last layer, so it relies on the queue being kept in
// ascending layer order.
const SQueueEntry& UScene::InsertQueueEntry(const SQueueEntry& entry, int pass)
{
    return queues[size_t(pass)].Insert(entry);
}

// Clears what was collected for drawing but not the nodes' visible bits, which SceneVisibilityTest
// reuses in the next frame.
void UScene::EndFrame()
{
    for (SOptimizedMesh& record : optimizedMeshes)
        if (record.flags & SOptimizedMesh::kHasRanges) {
            for (std::vector<SDrawRange>& ranges : record.drawLists) ranges.clear();
            record.flags &= ~SOptimizedMesh::kHasRanges;
        }
    for (SOptimizedMesh& record : octreeMeshes) {
        record.visibleGroups.clear();
        record.flags &= ~SOptimizedMesh::kHasRanges;
    }
    for (RenderQueue& queue : queues) queue.Clear();
}

}  // namespace jrx
