#include "anim/frames/FastQuat.h"

#include <cmath>

namespace ZYMO {

namespace {

// The constants of the fit, as stored.
constexpr float kCorrectionScale = 0.5854922f;
constexpr float kCorrectionSlope = 0.8227969f;
constexpr float kNormalCentre = 0.9590659737586975f;
constexpr float kNormalGain = 1.000311017036438f;
constexpr float kFirstRefinement = 0.9152119755744934f;
constexpr float kSecondRefinement = 0.6521196961402893f;
// k0 = gain / sqrt(c), k1 = -0.5 gain / (c sqrt(c)): fixed, so the step needs
// no square root at run time.
const float kNormalK0 = kNormalGain / std::sqrt(kNormalCentre);
const float kNormalK1 = -0.5f * kNormalGain / (kNormalCentre * std::sqrt(kNormalCentre));

// The weight pulled toward the spherical path; symmetric about t = 0.5.
float CorrectedWeight(float t, float k)
{
    if (t <= 0.5f) return t * (1.0f + k * (t * (2.0f * t - 3.0f) + 1.0f));
    const float g = 1.0f - t;
    return 1.0f - g * (1.0f + k * (g * (2.0f * g - 3.0f) + 1.0f));
}

}  // namespace

void FastSlerp(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t)
{
    float d = a.Dot(b);
    const bool flip = d < 0.0f;
    if (flip) d = -d;
    const float s = 1.0f - kCorrectionSlope * d;
    const float w = CorrectedWeight(t, kCorrectionScale * s * s);
    if (flip)
        result.Set(w * (a.x + b.x) - a.x, w * (a.y + b.y) - a.y, w * (a.z + b.z) - a.z, w * (a.w + b.w) - a.w);
    else
        result.Set(a.x + w * (b.x - a.x), a.y + w * (b.y - a.y), a.z + w * (b.z - a.z), a.w + w * (b.w - a.w));
    FastNormalize(result);
}

void FastNormalize(jrx::SQuat& q)
{
    const float s = q.Dot(q);
    float f = (s - kNormalCentre) * kNormalK1 + kNormalK0;
    if (s <= kFirstRefinement) {
        f *= (f * f * s - kNormalCentre) * kNormalK1 + kNormalK0;
        if (s <= kSecondRefinement) f *= (f * f * s - kNormalCentre) * kNormalK1 + kNormalK0;
    }
    q.Set(q.x * f, q.y * f, q.z * f, q.w * f);
}

bool UsesFastInterpolation(float t)
{
    return g_animFastQuatInterpolation && t >= -g_animFastQuatTolerance && t <= 1.0f + g_animFastQuatTolerance;
}

void InterpolateRotation(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t)
{
    if (UsesFastInterpolation(t))
        FastSlerp(result, a, b, t);
    else
        result.Slerp(a, b, t);
}

}  // namespace ZYMO
