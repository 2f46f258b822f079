#pragma once
// Arithmetic shared by the per-particle sub-step and the system-wide
// evaluations of one Update: the time windows of keys, forces and
// attractors, the colour and size keys at a fraction, and bounces. Private
// to the particle sources.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/particles/ParticleDefinition.h"

namespace jrx::particle_math {

// Each lane takes the same operations in the same order as a single float
// would, so results match the scalar arithmetic bit for bit while a colour
// or a vector costs one instruction, not three or four.
using simd::Float4;

// Ages and steps are counted in milliseconds, speeds in units a second.
constexpr float kMsToSeconds = 0.001f;

// A particle's age `milliseconds` later. A saved state may hold any age:
// near the largest int it wraps round, as the four-at-a-time lanes add,
// instead of overflowing.
inline int32_t AgedBy(int32_t age, int32_t milliseconds) { return int32_t(uint32_t(age) + uint32_t(milliseconds)); }

// The window startTime < fraction <= endTime.
inline bool Covers(float startTime, float endTime, float fraction)
{
    // Both compared at once: one branch per key.
    return (startTime < fraction) & (fraction <= endTime);
}

// The first key of `keys` (a vector or span) whose window covers
// `fraction`, or null.
template <typename Keys>
auto FindKey(const Keys& keys, float fraction) -> decltype(keys.data())
{
    for (const auto& key : keys)
        if (Covers(key.startTime, key.endTime, fraction)) return &key;
    return nullptr;
}

// The same lanes at any float's address. Stores through it stay float
// stores to the optimiser, so unlike a memcpy they do not make it read every
// record and member again. A typedef: one compiler drops the lowered
// alignment from an alias declaration and would then demand 16 bytes.
typedef float Float4Unaligned __attribute__((vector_size(16), aligned(alignof(float))));

inline Float4 Load4(const float (&values)[4]) { return *reinterpret_cast<const Float4Unaligned*>(values); }

inline void Store4(float* target, const Float4& lanes) { *reinterpret_cast<Float4Unaligned*>(target) = lanes; }

// x, y and z of a vector in the first three lanes; the fourth is 0. Only
// the first three lanes of a result count.
inline Float4 Lanes(const SVec3& v) { return Float4{v.x, v.y, v.z, 0.0f}; }

// The position with the matrix's last entry in the fourth lane.
inline Float4 PositionLanes(const SParticle& particle)
{
    return *reinterpret_cast<const Float4Unaligned*>(particle.matrix.m + 12);
}

inline SVec3 Xyz(const Float4& lanes) { return {lanes[0], lanes[1], lanes[2]}; }

// SVec3::Dot of the first three lanes, summed in its order.
inline float Dot3(const Float4& a, const Float4& b)
{
    const Float4 product = a * b;
    return product[0] + product[1] + product[2];
}

// A colour key with r, g, b, a side by side.
inline void MakeColorRamp(const SParticleColorKey& key, SParticleColorRamp& ramp)
{
    const auto fill = [](float(&lanes)[4], const SVec3& rgb, float alpha) {
        lanes[0] = rgb.x;
        lanes[1] = rgb.y;
        lanes[2] = rgb.z;
        lanes[3] = alpha;
    };
    fill(ramp.minStart, key.minStart, key.minStartAlpha);
    fill(ramp.minRate, key.minRate, key.minAlphaRate);
    fill(ramp.maxStart, key.maxStart, key.maxStartAlpha);
    fill(ramp.maxRate, key.maxRate, key.maxAlphaRate);
    ramp.startTime = key.startTime;
    ramp.endTime = key.endTime;
}

// The minimum colour of `ramp` at `fraction`, or the blend towards its
// maximum by `dif` when `random` is set.
inline Float4 RampColor(const SParticleColorRamp& ramp, float fraction, bool random, float dif)
{
    const float d = fraction - ramp.startTime;
    const Float4 low = Load4(ramp.minStart) + Load4(ramp.minRate) * d;
    if (!random) return low;
    return low + (Load4(ramp.maxStart) + Load4(ramp.maxRate) * d - low) * dif;
}

inline float KeySize(const SParticleSizeKey& key, float fraction, bool random, float dif)
{
    const float d = fraction - key.startTime;
    const float low = key.minStart + d * key.minRate;
    if (!random) return low;
    return low + (key.maxStart + d * key.maxRate - low) * dif;
}

// A collided particle slower than this (speed squared) comes to rest,
// unless its collisions keep more than kRestContactCoef of its speed.
constexpr float kRestSpeedSq = 1.0f;
constexpr float kRestContactCoef = 0.95f;

// The velocity after a bounce off a surface with unit normal `n`: the normal
// part reversed by `resilience`, the tangential part kept by `keep` unless
// it is no faster than the cut-off, all times the contact factor.
inline SVec3 Bounced(const SVec3& velocity, const SVec3& n, float keep, float resilience, float cutoffSq,
                     float contactCoef)
{
    const SVec3 vn = velocity.Dot(n) * n;
    const SVec3 vt = velocity - vn;
    const float tangentKeep = cutoffSq != 0.0f && vt.LengthSq() <= cutoffSq ? 1.0f : keep;
    return contactCoef * (tangentKeep * vt - resilience * vn);
}

}  // namespace jrx::particle_math
