#pragma once
// Line of sight and field-of-view geometry of the visibility rule, the
// mines, the doors and the units' exposure caches. Rays go through the
// battle scene with the ray filter {8192} (wire and grids do not block);
// with the developers' switch "debug_lines" each test leaves a line for
// 200 ms, red when blocked and white when clear. Without a battle scene
// nothing blocks. Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

// Whether nothing lies between `from` (moved 1 unit towards `to`) and `to`.
bool LineOfSight(const jrx::SVec3& from, const jrx::SVec3& to);
// The same, and a blocked ray still counts when it stops less than
// `tolerance` before `to`.
bool LineOfSightWithin(const jrx::SVec3& from, const jrx::SVec3& to, float tolerance);
// The unit vector of facing 0..7 in the ground plane (0 is +y, clockwise);
// the zero vector for any other value.
jrx::SVec3 DirectionVector(int32_t facing);
// The angle between two vectors in degrees (x 57.295826); 0 when either is zero.
float AngleBetweenDegrees(const jrx::SVec3& a, const jrx::SVec3& b);
float SquaredLength(const jrx::SVec3& v);
