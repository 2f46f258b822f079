// Collection of the visible surfaces of a BSP tree for a render pass: the walk
// culls nodes by their boxes and visits the eye's side of every plane first,
// so the ranges of one draw list come near to far.
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

constexpr int kAllPlanes = 63;

void CollectNodeSurfaces(const BSPNode& node, const std::vector<int>& passes, std::vector<SOptimizedMesh>& meshes)
{
    for (auto it = node.surfaces.rbegin(); it != node.surfaces.rend(); ++it) {
        const SceneNode* owner = it->ownerNode;
        if (!owner || owner->GetVisiblePassMask() == 0) continue;
        if (it->optimizedMeshId < 0 || it->optimizedMeshId >= int(meshes.size()) || it->firstIndex < 0) continue;
        SOptimizedMesh& mesh = meshes[size_t(it->optimizedMeshId)];
        mesh.flags |= SOptimizedMesh::kHasRanges;
        for (const int pass : passes) {
            if (pass < 0 || pass > 31 || !(owner->GetVisiblePassMask() & (1u << pass))) continue;
            const size_t list = size_t(owner->GetRenderModeIndex()) * 32 + size_t(pass);
            if (list < mesh.drawLists.size()) mesh.drawLists[list].push_back({it->firstIndex, it->indexCount});
        }
    }
}

}  // namespace

bool BSPTree::TestNodeBox(const BSPNode& node, const SFrustum& frustum, int& planeMask)
{
    if (frustum.noCulling) {
        planeMask = kAllPlanes;
        return true;
    }
    if (frustum.testType == 1) {
        const SVec3 d = frustum.eye - node.center;
        const float reach = frustum.farDist + node.radius;
        planeMask = kAllPlanes;
        return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
    }
    for (int i = 0; i < 6; ++i) {
        if (!(planeMask & (1 << i))) continue;
        const SFrustumPlane& p = frustum.planes[i];
        const SVec3& a = frustum.absNormals[i];
        const float dist = p.normal.x * node.center.x + p.normal.y * node.center.y + p.normal.z * node.center.z + p.d;
        const float reach = a.x * node.halfDiagonal.x + a.y * node.halfDiagonal.y + a.z * node.halfDiagonal.z;
        if (dist + reach < 0.0f) return false;
        if (dist - reach >= 0.0f) planeMask &= ~(1 << i);
    }
    return true;
}

// Recurses into the eye's side and loops on the far side, so the depth of
// the recursion is the number of far-side turns only.
void BSPTree::CollectSurfaces(const BSPNode& start, const SFrustum& frustum, const std::vector<int>& passes,
                              int planeMask, std::vector<SOptimizedMesh>& meshes) const
{
    const BSPNode* node = &start;
    while (node) {
        if (node->GetClipType() == 0) return;
        if (planeMask != 0 && (node->flags & BSPNode::kClipCulled) && !TestNodeBox(*node, frustum, planeMask)) return;
        CollectNodeSurfaces(*node, passes, meshes);
        if (node->IsLeaf()) return;
        const SBSPPlane& p = planes[size_t(node->plane)];
        const bool eyeInFront =
            frustum.noCulling || p.a * frustum.eye.x + p.b * frustum.eye.y + p.c * frustum.eye.z + p.d > 0.0f;
        const int eyeSide = eyeInFront ? 0 : 1;
        CollectSurfaces(*node->Child(eyeSide), frustum, passes, planeMask, meshes);
        node = node->Child(1 - eyeSide);
    }
}

}  // namespace jrx
