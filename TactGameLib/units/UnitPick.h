#pragma once
// The pick tests of a unit along the cursor ray: a unit stands in the
// battle as an upright capsule around its position, as wide as a field
// and as tall as its present stance. The coarse test asks whether the ray
// passes the capsule's bounding sphere at all; the fine test whether it
// meets the capsule, how far along the ray (the hit distance) or, missed,
// how far the ray passes from its surface (the miss distance).
#include "jrxkit/core/math/Vector.h"

class TactUnit;

struct SUnitPick {
    bool coarseHit = false;
    float coarseDistance = 0.0f;
    bool fineHit = false;
    float hitDistance = 0.0f;
    float missDistance = -1.0f;
};

// The tests of `unit` along the ray from `start` to `end`; nothing hit for
// an unplaced unit or a ray of no length.
SUnitPick PickUnitAlongRay(const TactUnit& unit, const jrx::SVec3& start, const jrx::SVec3& end);
