// The scene's picking and collision queries: pick rays through the current
// camera, projection to the screen, and segment and cell tests against the
// collision trees of the collision-node list.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/CollisionTree.h"

namespace jrx {

namespace {

// The parameters where the ray o + t*d enters and leaves the box, slab by
// slab; false when it misses the box or the box lies wholly behind it.
bool RayBoxSpan(const SAABox3& box, const SVec3& o, const SVec3& d, float& enter, float& leave)
{
    enter = -INFINITY;
    leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box.min.Get(axis), hi = box.max.Get(axis);
        const float origin = o.Get(axis), step = d.Get(axis);
        if (step == 0.0f) {
            if (origin < lo || origin > hi) return false;
            continue;
        }
        const float t0 = (lo - origin) / step, t1 = (hi - origin) / step;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    return enter <= leave && leave >= 0.0f;
}

}  // namespace

void UScene::PickRay(float x, float y, SVec3& origin, SVec3& direction) const
{
    const SceneCamera* camera = GetCurrentCamera();
    if (!camera) return;
    const SFrustum& f = camera->GetFrustum();
    origin = f.eye;
    direction =
        f.nearDist * f.dir + ((0.5f - x) * 2.0f * f.halfWidth) * f.left + ((y - 0.5f) * 2.0f * f.halfHeight) * f.down;
}

bool UScene::PickPoint(float x, float y, SVec3& origin, SVec3& point) const
{
    if (!GetCurrentCamera() || !boundBox.IsValid()) return false;
    SVec3 direction;
    PickRay(x, y, origin, direction);
    if (direction.LengthSq() == 0.0f) return false;
    direction.SetLength(1.0f);
    float enter = 0.0f, leave = 0.0f;
    if (!RayBoxSpan(boundBox, origin, direction, enter, leave)) return false;
    point = origin + (std::max(enter, 0.0f) + 1.0f) * direction;
    return true;
}

void UScene::ProjectToScreen(const SVec3& point, float& x, float& y, float& depth) const
{
    const SceneCamera* camera = GetCurrentCamera();
    if (!camera) return;
    SVec4 eye, clip;
    camera->GetModelView().TransformVec4({point.x, point.y, point.z, 1.0f}, eye);
    camera->GetProjection().TransformVec4(eye, clip);
    if (clip.z == 0.0f) return;
    const float w = std::fabs(clip.w);
    x = (clip.x / w + 1.0f) * 0.5f;
    y = (clip.y / w + 1.0f) * 0.5f;
    depth = (clip.z / w + 1.0f) * 0.5f;
}

bool UScene::SegmentTest(const SVec3& start, const SVec3& end, SVec3& point, SVec3& normal)
{
    // The best hit's material starts at -1 ("no hit yet") and is shared by
    // all nodes, so a later node replaces a hit only when it is nearer.
    int bestMaterial = -1;
    bool hit = false;
    for (SceneNode* node : collisionNodes) {
        int word = 0;
        hit = node->SegmentTest(start, end, point, normal, bestMaterial, word) != nullptr || hit;
    }
    return hit;
}

int UScene::FindCollisionCell(const SVec3& point) const
{
    for (const SceneNode* node : collisionNodes)
        if (const int cell = node->FindCell(point)) return cell;
    return 0;
}

void UScene::UpdateCollisionTrees()
{
    root->Visit(nullptr, [](void*, SceneNode* node) {
        if (Tree* tree = node->GetCollisionTree()) tree->UpdatePerFrame();
        return true;
    });
}

}  // namespace jrx
