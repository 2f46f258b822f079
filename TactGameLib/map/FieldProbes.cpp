/*
 * Answers the field build's collision questions with short segment casts and point classification,
 * keeping no state between calls. PointProbe combines ClassifyAround with BlockedSegment,
 * HeadRoomProbe measures straight up, and LinkTest tries three parallel paths between two cells.
 * The integer results do not share a scale: 0 means free, nothing overhead or no passage,
 * depending on the probe.
 */
#include "TactGameLib/map/FieldProbes.h"

#include <cmath>

#include "TactGameLib/map/CollisionQuery.h"

namespace fieldprobe {

namespace {

constexpr float kCoverProbeFrom = 100.0f;
constexpr float kProbeOffset = 5.0f;
constexpr float kBodyProbe = 30.0f;
constexpr float kClassifyNudge = 0.05f;
constexpr float kHeadRoomFrom = 5.0f;
constexpr float kHeadRoomTo = 500.0f;
constexpr float kLinkTolerance = 75.0f;
constexpr float kLinkRaise = 5.0f;
constexpr float kCrossingRaise = 25.0f;
constexpr float kSideOffset = 5.0f;
constexpr int kModeAllFaces = 1;
// ClassifyPoint answers the solid's kind + 1; kinds 0 and 1 block.
constexpr int kBlockingClassLimit = 2;

// The nudges run only after a free answer, so a point inside a volume that does not block stays
// kInVolume here even right beside a blocking solid.
int ClassifyAround(const CollisionQuery& scene, const jrx::SVec3& q)
{
    const int cls = scene.ClassifyPoint(q);
    if (cls == 1 || cls == kBlockingClassLimit) return kBlocked;
    if (cls != 0) return kInVolume;
    // A point exactly on a solid's face classifies as free: a nudge to each
    // side finds the solid.
    const jrx::SVec3 nudges[4] = {
        {kClassifyNudge, 0, 0}, {-kClassifyNudge, 0, 0}, {0, kClassifyNudge, 0}, {0, -kClassifyNudge, 0}};
    for (const jrx::SVec3& nudge : nudges)
        if (scene.ClassifyPoint(q + nudge) == 1) return kBlocked;
    return kFree;
}

bool BlockedSegment(const CollisionQuery& scene, const jrx::SVec3& from, const jrx::SVec3& to)
{
    SCollisionHit hit;
    return scene.SegmentTest(from, to, hit, kModeAllFaces) && scene.AnyHit(from, to, kBlockingMask, kModeAllFaces);
}

}  // namespace

int PointProbe(const CollisionQuery& scene, const jrx::SVec3& point, const jrx::SVec3& normal, float& overlay)
{
    overlay = point.z;
    SCollisionHit cover;
    if (scene.SegmentTest(point + kCoverProbeFrom * normal, point + kProbeOffset * normal, cover, kModeAllFaces) &&
        (cover.surface & kCoveringSurfaces) && cover.point.z > overlay)
        overlay = cover.point.z;
    const jrx::SVec3 q = point + kProbeOffset * normal;
    const int result = ClassifyAround(scene, q);
    // A blocking face between 5 and 30 along the normal overrides the class found at 5. The
    // overlay is already set by then, so it is filled in for blocked points too.
    if (BlockedSegment(scene, q, point + kBodyProbe * normal)) return kBlocked;
    return result;
}

int HeadRoomProbe(const CollisionQuery& scene, const jrx::SVec3& point)
{
    SCollisionHit hit;
    const jrx::SVec3 from{point.x, point.y, point.z + kHeadRoomFrom};
    const jrx::SVec3 to{point.x, point.y, point.z + kHeadRoomTo};
    if (!scene.RayCast(from, to, hit, kBuilderRayClasses, kModeAllFaces)) return 0;
    // Measured from the floor point, not from the ray's start 5 above it: a ceiling 180.4 up gives
    // 180. The lower limit of 1 keeps a hit distinct from 0, which means nothing was found.
    const long rounded = std::lround(std::sqrt((hit.point - point).LengthSq()));
    return rounded < 1 ? 1 : int(rounded);
}

int LinkTest(const CollisionQuery& scene, const jrx::SVec3& a, const jrx::SVec3& b)
{
    if (std::fabs(a.z - b.z) > kLinkTolerance) return 0;
    const jrx::SVec3 lift{0, 0, kLinkRaise};
    const jrx::SVec3 cross{0, 0, kCrossingRaise};
    jrx::SVec3 u{b.x - a.x, b.y - a.y, 0};
    if (u.LengthSq() > 0.0f) u.SetLength(1.0f);
    const jrx::SVec3 w{-u.y, u.x, 0};
    // The side paths get the lift twice: the middle path runs from 5 up to 30 above the cells, the
    // side ones from 10 up to 35. When a and b share x and y, u and w stay zero and both side
    // paths coincide.
    const jrx::SVec3 shifts[3] = {{0, 0, 0}, kSideOffset * w + lift, -kSideOffset * w + lift};
    bool anyHit = false;
    for (const jrx::SVec3& shift : shifts) {
        const jrx::SVec3 pa = a + lift + shift;
        const jrx::SVec3 pb = b + lift + shift;
        const jrx::SVec3 legs[3][2] = {{pa, pa + cross}, {pa + cross, pb + cross}, {pb + cross, pb}};
        bool passHit = false;
        for (const auto& leg : legs) {
            SCollisionHit hit;
            if (scene.RayCast(leg[0], leg[1], hit, kBuilderRayClasses, kModeAllFaces)) passHit = true;
        }
        // A path without a ray hit skips the mask query, while one blocked path decides the whole
        // link.
        if (!passHit) continue;
        for (const auto& leg : legs)
            if (scene.AnyHit(leg[0], leg[1], kBlockingMask, kModeAllFaces)) return 0;
        anyHit = true;
    }
    return anyHit ? 2 : 1;
}

}  // namespace fieldprobe
