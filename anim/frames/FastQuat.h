#pragma once
// The quaternion interpolation every animation blend uses: a polynomial
// correction of the linear blend that follows the spherical interpolation
// closely without trigonometry, divisions or square roots of varying values.
#include "jrxkit/core/math/Quat.h"

namespace ZYMO {

// The subsystem switches: the fast form is used (on) for weights within
// [-tolerance, 1 + tolerance] (0.1). Fixed for the program's life.
inline constexpr bool g_animFastQuatInterpolation = true;
inline constexpr float g_animFastQuatTolerance = 0.1f;

// Approximate spherical interpolation from `a` (t = 0) to `b` (t = 1) on the
// shorter arc, normalised by FastNormalize. Meant for unit quaternions and t
// in [-0.1, 1.1]; `result` may be `a` or `b`.
void FastSlerp(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t);
// Scales a quaternion whose squared length lies near 1 (about 0.6 to 1.4) to
// nearly unit length: one to three steps of a fixed Newton-like iteration.
void FastNormalize(jrx::SQuat& q);
// FastSlerp when the fast form is on and t lies in [-0.1, 1.1], else the
// exact jrx::SQuat::Slerp (not renormalised). `result` may be `a` or `b`.
void InterpolateRotation(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t);
// True when InterpolateRotation uses the fast form for `t`.
bool UsesFastInterpolation(float t);

}  // namespace ZYMO
