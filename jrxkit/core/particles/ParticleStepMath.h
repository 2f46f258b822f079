#pragma once
// Arithmetic shared by the per-particle sub-step and the system-wide
// evaluations of one Update: the time windows of keys, forces and
// attractors, the colour and size keys at a fraction, and bounces. Private
// to the particle sources.
#include <vector>

#include "jrxkit/core/particles/ParticleDefinition.h"

namespace jrx::particle_math {

// The window startTime < fraction <= endTime.
inline bool Covers(float startTime, float endTime, float fraction)
{
    return startTime < fraction && fraction <= endTime;
}

// The first key whose window covers `fraction`, or null.
template <typename Key>
const Key* FindKey(const std::vector<Key>& keys, float fraction)
{
    for (const Key& key : keys)
        if (Covers(key.startTime, key.endTime, fraction)) return &key;
    return nullptr;
}

// The minimum colour of `key` at `fraction`, or the blend towards its
// maximum by `dif` when `random` is set.
inline void KeyColor(const SParticleColorKey& key, float fraction, bool random, float dif, float (&rgba)[4])
{
    const float d = fraction - key.startTime;
    const SVec3 low = key.minStart + key.minRate * d;
    const float lowAlpha = key.minStartAlpha + d * key.minAlphaRate;
    SVec3 rgb = low;
    float alpha = lowAlpha;
    if (random) {
        rgb = low + (key.maxStart + key.maxRate * d - low) * dif;
        alpha = lowAlpha + (key.maxStartAlpha + d * key.maxAlphaRate - lowAlpha) * dif;
    }
    rgba[0] = rgb.x;
    rgba[1] = rgb.y;
    rgba[2] = rgb.z;
    rgba[3] = alpha;
}

inline float KeySize(const SParticleSizeKey& key, float fraction, bool random, float dif)
{
    const float d = fraction - key.startTime;
    const float low = key.minStart + d * key.minRate;
    if (!random) return low;
    return low + (key.maxStart + d * key.maxRate - low) * dif;
}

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
