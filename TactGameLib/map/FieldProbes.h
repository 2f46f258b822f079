#pragma once
// The probes of the field build against the battle scene's collision: is
// the floor at a point free, how much head room it has, and can a unit
// cross from one cell to a neighbour. The full build and the updates after
// a scene change ask the same questions (FieldInfoBuilder.h, FieldMng).
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class CollisionQuery;
struct Field;

namespace fieldprobe {

// Results of PointProbe.
enum EPointResult {
    kFree = 0,      // the cell is passable
    kInVolume = 1,  // inside a volume that does not block: the cell exists but is not passable
    kBlocked = 2,   // no cell
};

// The surface classes the builder's ray casts hand to the scene, and the
// classes of the covering surfaces (moss, water) whose top is the overlay.
constexpr int32_t kBuilderRayClasses[2] = {0x4000, 0x10000};
constexpr int32_t kCoveringSurfaces = 0x4000 | 0x10000;
// The class mask of faces that block a unit outright.
constexpr int32_t kBlockingMask = 1;

// The floor at `point` with the unit normal `normal` (pointing up out of
// the floor): free, in a volume or blocked; `overlay` becomes the height of
// a covering surface just above the floor, else point.z.
int PointProbe(const CollisionQuery& scene, const jrx::SVec3& point, const jrx::SVec3& normal, float& overlay);
// The free height above `point` (rounded, at least 1) when something lies
// within 500 above it; 0 for nothing.
int HeadRoomProbe(const CollisionQuery& scene, const jrx::SVec3& point);
// The pass code from cell a (at `a`) to cell b (at `b`): 0 when they are
// more than 75 apart in height or a blocking face lies between them, 2 when
// only faces that do not block lie between them, else 1.
int LinkTest(const CollisionQuery& scene, const jrx::SVec3& a, const jrx::SVec3& b);

}  // namespace fieldprobe
