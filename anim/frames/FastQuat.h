#pragma once
// The quaternion interpolation every animation blend uses: a polynomial
// correction of the linear blend that follows the spherical interpolation
// closely without trigonometry, divisions or square roots of varying values.
// Inline, and free of branches on the data, so that loops over many joints
// overlap and vectorise.
#include <bit>
#include <cstdint>

#include "anim/system/AnimTuning.h"
#include "jrxkit/core/math/Quat.h"

namespace ZYMO {

namespace fastquat {

// The constants of the fit, as stored.
inline constexpr float kCorrectionScale = 0.5854922f;
inline constexpr float kCorrectionSlope = 0.8227969f;
inline constexpr float kNormalCentre = 0.9590659737586975f;
inline constexpr float kNormalGain = 1.000311017036438f;
inline constexpr float kFirstRefinement = 0.9152119755744934f;
inline constexpr float kSecondRefinement = 0.6521196961402893f;
// k0 = gain / sqrt(c) and k1 = -0.5 gain / (c sqrt(c)), fixed by c; written
// out because square roots are no constant expressions (a test checks them).
inline constexpr float kNormalK0 = 1.021435177130124f;
inline constexpr float kNormalK1 = -0.5325155959433082f;

// `x` when `condition` holds, else `y`, picked by a bit mask: blends see
// weights and lengths in no predictable order.
inline float Select(bool condition, float x, float y)
{
    const uint32_t mask = 0u - static_cast<uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(x) & mask) | (std::bit_cast<uint32_t>(y) & ~mask));
}

// The weight pulled toward the spherical path; symmetric about t = 0.5.
inline float CorrectedWeight(float t, float k)
{
    const float g = 1.0f - t;
    const float low = t * (1.0f + k * (t * (2.0f * t - 3.0f) + 1.0f));
    const float high = 1.0f - g * (1.0f + k * (g * (2.0f * g - 3.0f) + 1.0f));
    return Select(t <= 0.5f, low, high);
}

inline float NormalStep(float f, float s) { return (f * f * s - kNormalCentre) * kNormalK1 + kNormalK0; }

}  // namespace fastquat

// Scales a quaternion whose squared length lies near 1 (about 0.6 to 1.4) to
// nearly unit length: a linear first guess of 1 / sqrt, refined once below
// squared length 0.915 and twice below 0.652.
inline void FastNormalize(jrx::SQuat& q)
{
    using namespace fastquat;
    const float s = q.Dot(q);
    float f = (s - kNormalCentre) * kNormalK1 + kNormalK0;
    f = Select(s <= kFirstRefinement, f * NormalStep(f, s), f);
    f = Select(s <= kSecondRefinement, f * NormalStep(f, s), f);
    q.Set(q.x * f, q.y * f, q.z * f, q.w * f);
}

// Approximate spherical interpolation from `a` (t = 0) to `b` (t = 1) on the
// shorter arc, normalised by FastNormalize. Meant for unit quaternions and t
// in [-0.1, 1.1]; `result` may be `a` or `b`. With a . b < 0 the result is
// t' (a + b) - a, the negated blend from a toward -b: one formula with a
// sign serves both cases, bit for bit.
inline void FastSlerp(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t)
{
    using namespace fastquat;
    const float dot = a.Dot(b);
    const float sign = Select(dot < 0.0f, -1.0f, 1.0f);
    const float s = 1.0f - kCorrectionSlope * (dot * sign);
    const float w = CorrectedWeight(t, kCorrectionScale * s * s);
    result.Set(sign * (a.x + w * (sign * b.x - a.x)), sign * (a.y + w * (sign * b.y - a.y)),
               sign * (a.z + w * (sign * b.z - a.z)), sign * (a.w + w * (sign * b.w - a.w)));
    FastNormalize(result);
}

// True when InterpolateRotation uses the fast form for `t`.
inline bool UsesFastInterpolation(float t)
{
    // The system's switches (AnimTuning.h): on, with a tolerance of 0.1.
    return ::g_animFastQuatInterpolation && t >= -::g_animFastQuatTolerance && t <= 1.0f + ::g_animFastQuatTolerance;
}

// FastSlerp when the fast form is on and t lies in [-0.1, 1.1], else the
// exact jrx::SQuat::Slerp (not renormalised). `result` may be `a` or `b`.
void InterpolateRotation(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t);

}  // namespace ZYMO
