#pragma once
// The rays of muzzle and explosion flashes: trails of sprites along lines,
// sized by one of three profiles. Rays are appended after the particles
// already in the system (at most its capacity); the spawn block serves as
// scratch and its count ends as the new total.
class CGameParticleSystemPool;
struct SEffectSpawnParams;
struct SGameParticleSystem;
struct SEffectRequest;

// One trail from spawn.origin to spawn.direction: size0 base size, spread0
// end jitter, spread1 particle jitter, count2 particles, row profile.
void AddTrail(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn);
// The muzzle recipe of `kind` at the request's start; kinds without one
// add nothing.
void AddFlashRays(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn,
                  const SEffectRequest& request, int kind);
// Rays from 40 units ahead of the start until 100 particles are used.
void AddBlastRays(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn,
                  const SEffectRequest& request, int kind);
