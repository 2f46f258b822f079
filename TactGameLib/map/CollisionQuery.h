#pragma once
// The narrow view of the battle scene's collision objects that the map code
// asks: segment and ray tests, point classification and the cursor's pick
// ray. The tactical scene answers them over its collision trees; tests use
// a world of boxes and triangles.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "jrxkit/core/math/Vector.h"

// What a segment or ray test hit.
struct SCollisionHit {
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    int32_t nodeId = 0;   // stream id of the scene node hit, 0 for none
    int32_t surface = 0;  // collision class of the face hit
};

// The battle's standard ray filter for the scene's collision objects: the
// class of wire and grids (8192), which sight and ground probes see through.
inline constexpr std::array<int32_t, 1> kWireClasses{8192};

class CollisionQuery {
public:
    virtual ~CollisionQuery() = default;

    // The first hit along from..to, nearest to `from`; false when none. Mode 1
    // also counts faces seen from behind.
    virtual bool SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit, int mode) const = 0;
    // As SegmentTest, passing through the faces of the collision classes in
    // `classes` (what is seen through: wire for the cursor, moss and water
    // for the field builder's head room and links).
    virtual bool RayCast(const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit,
                         std::span<const int32_t> classes, int mode) const = 0;
    // True when a face whose class shares a bit with `mask` lies on from..to.
    virtual bool AnyHit(const jrx::SVec3& from, const jrx::SVec3& to, int32_t mask, int mode) const = 0;
    // 0 when the point lies in no solid, else 1 + the kind of the solid holding it.
    virtual int ClassifyPoint(const jrx::SVec3& point) const = 0;
    // The ray of the current camera through a normalised screen point (y from
    // the top): its start and end; false when no ray can be built.
    virtual bool PickRay(float screenX, float screenY, jrx::SVec3& start, jrx::SVec3& end) const = 0;
};

// Whether a cast passes the point it met (and where it goes on then).
using SeeThrough = std::function<bool(const jrx::SVec3& point, jrx::SVec3& beyond)>;

// Casts `cast(start, point)` (true on a hit, with its point) from `from`
// on to the cast's end, passing the hits `seeThrough` answers true for (none when
// it is empty) and going on from where it says, a few times at most:
// whether a hit is kept, in `point`.
template <typename Cast>
bool CastPast(const jrx::SVec3& from, jrx::SVec3& point, const Cast& cast, const SeeThrough& seeThrough)
{
    constexpr int kMostPassed = 4;
    jrx::SVec3 start = from;
    for (int passed = 0; passed <= kMostPassed; ++passed) {
        if (!cast(start, point)) return false;
        if (!seeThrough || !seeThrough(point, start)) return true;
    }
    return false;
}

// RayCast through CastPast.
inline bool RayCastPast(const CollisionQuery& scene, const jrx::SVec3& from, const jrx::SVec3& to, SCollisionHit& hit,
                        std::span<const int32_t> classes, const SeeThrough& seeThrough)
{
    jrx::SVec3 point;
    return CastPast(
        from, point,
        [&](const jrx::SVec3& start, jrx::SVec3& at) {
            const bool met = scene.RayCast(start, to, hit, classes, 0);
            at = hit.point;
            return met;
        },
        seeThrough);
}
