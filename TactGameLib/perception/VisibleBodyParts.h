#pragma once
// Which body parts of a unit an eye point sees: the line-of-sight test
// from the eyes to each of the six body-part helpers of the unit's model.
// Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

// The 6-bit mask of `target`'s parts visible from `eyes`: bit 0 body
// ("S_BODY_0"), 1 head, 2 left hand, 3 right hand, 4 left leg, 5 right leg.
// 0 when the target is null or not placed, or its model is missing or has
// no scene node; a part whose helper is missing or has no world position
// stays 0.
int32_t VisibleBodyParts(const jrx::SVec3& eyes, const TactUnit* target);
