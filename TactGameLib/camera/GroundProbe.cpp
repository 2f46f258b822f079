/*
 * Finds ground heights by casting vertical segments and rays from 100000 down to -10000. One probe
 * prefers the surface under a given height, the other takes a median over five points. Both write
 * `height` only when they return true.
 */
#include "TactGameLib/camera/GroundProbe.h"

#include <array>

const int32_t kCameraRayClasses[1] = {8192};

namespace {

constexpr float kProbeTop = 100000.0f;
constexpr float kProbeBottom = -10000.0f;
constexpr int32_t kGroundMask = 24;
constexpr float kAroundStep = 150.0f;

// The first surface on from..to when a face of the ground mask lies on it.
bool GroundOnSegment(const CollisionQuery& scene, const jrx::SVec3& from, const jrx::SVec3& to, float& height)
{
    // The mask only decides whether there is ground at all. The height comes from the unmasked
    // segment test, so a nearer surface of another kind can supply it.
    if (!scene.AnyHit(from, to, kGroundMask, 0)) return false;
    SCollisionHit hit;
    if (!scene.SegmentTest(from, to, hit, 0)) return false;
    height = hit.point.z;
    return true;
}

}  // namespace

bool GroundHeightBelow(const CollisionQuery* scene, float x, float y, float z, float& height)
{
    if (!scene || !GroundOnSegment(*scene, {x, y, kProbeTop}, {x, y, kProbeBottom}, height)) return false;
    // Under a roof at 500 with a floor at 0, z = 200 first gives 500, then this segment gives 0.
    float below = 0.0f;
    if (GroundOnSegment(*scene, {x, y, z}, {x, y, kProbeBottom}, below)) height = below;
    return true;
}

bool GroundHeightAround(const CollisionQuery* scene, float x, float y, float& height)
{
    if (!scene) return false;
    const std::array<jrx::SVec3, 5> points = {jrx::SVec3{x, y, 0.0f},
                                              {x, y + kAroundStep, 0.0f},
                                              {x, y - kAroundStep, 0.0f},
                                              {x + kAroundStep, y + kAroundStep, 0.0f},
                                              {x + kAroundStep, y - kAroundStep, 0.0f}};
    // The hits kept sorted, highest first, as they come.
    std::array<float, 5> hits{};
    size_t count = 0;
    for (const jrx::SVec3& p : points) {
        SCollisionHit hit;
        if (!scene->RayCast({p.x, p.y, kProbeTop}, {p.x, p.y, kProbeBottom}, hit, kCameraRayClasses, 0)) continue;
        // Insertion sort: lower hits shift back one place.
        size_t at = count++;
        for (; at > 0 && hits[at - 1] < hit.point.z; --at) hits[at] = hits[at - 1];
        hits[at] = hit.point.z;
    }
    if (count == 0) return false;
    // Hits 300, 200, 100 give 200; with two hits, index 1 is the lower.
    height = hits[count / 2];
    return true;
}
