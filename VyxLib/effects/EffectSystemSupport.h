#pragma once
// What the system types share: taking and laying out a system, reaching
// its particle vectors, and turning floats of outside origin (NaN, huge
// transforms) into bounded integers.
#include <cmath>

#include "VyxLib/effects/EffectRequest.h"
#include "VyxLib/effects/EffectSpawnParams.h"
#include "VyxLib/effects/GameParticleSystemPool.h"

// The pull of gravity on falling sparks and shards, in units a millisecond
// for every millisecond of frame time.
constexpr float kEffectGravity = 0.0006f;

// A live system of `mesh` with the layout and the request's start and end
// copied, its effect kind noted; null when none is free (index -1).
SGameParticleSystem* TakeSystem(CGameParticleSystemPool& pool, const SEffectSpawnParams& spawn, int mesh, int vectors,
                                int capacity, int& index);

// Vector `k` of particle `p`.
inline jrx::SVec4& ParticleVector(SGameParticleSystem& system, int p, int k)
{
    return system.data[size_t(p * system.vectorsPerParticle + k)];
}

// A particle of a two-vector layout gone: its state and data zeroed, so it
// draws nothing and counts as unused.
inline void ClearParticle(SGameParticleSystem& system, int p)
{
    system.particles[size_t(p)] = {};
    ParticleVector(system, p, 0) = {};
    ParticleVector(system, p, 1) = {};
}

inline void SetVector(jrx::SVec4& v, const jrx::SVec3& xyz, float w) { v.Set(xyz.x, xyz.y, xyz.z, w); }

inline jrx::SVec3 Xyz(const jrx::SVec4& v) { return {v.x, v.y, v.z}; }

// `value` truncated into [low, high]; NaN gives `low`.
inline int BoundedInt(float value, int low, int high)
{
    if (!(value > float(low))) return low;
    if (value >= float(high)) return high;
    return int(value);
}

// The normalised copy (a zero vector stays zero).
inline jrx::SVec3 Normalised(jrx::SVec3 v)
{
    v.SetLength(1.0f);
    return v;
}

// The up vector (-x z, -y z, x^2 + y^2) of a direction, perpendicular to it.
inline jrx::SVec3 UpOf(const jrx::SVec3& d) { return {-d.x * d.z, -d.y * d.z, d.x * d.x + d.y * d.y}; }

inline jrx::SVec3 StartPoint(const SEffectRequest& r) { return r.transforms[0].GetTranslation(); }
inline jrx::SVec3 StartDirection(const SEffectRequest& r)
{
    return {r.transforms[0].m[4], r.transforms[0].m[5], r.transforms[0].m[6]};
}
inline jrx::SVec3 PointOf(const SEffectRequest& r, int i) { return r.transforms[i].GetTranslation(); }
inline jrx::SVec3 DirectionOf(const SEffectRequest& r, int i)
{
    return {r.transforms[i].m[4], r.transforms[i].m[5], r.transforms[i].m[6]};
}

// Elapsed ms from `from` to the pool's time, 0 when `from` lies ahead.
inline float MsSince(const CGameParticleSystemPool& pool, uint32_t from)
{
    return pool.GetTime() > from ? float(pool.GetTime() - from) : 0.0f;
}
// Ms from the pool's time to `to`, 0 when it has passed.
inline float MsUntil(const CGameParticleSystemPool& pool, uint32_t to)
{
    return to > pool.GetTime() ? float(to - pool.GetTime()) : 0.0f;
}
