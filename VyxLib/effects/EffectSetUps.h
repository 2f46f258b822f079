#pragma once
// The effect set-ups: what each kind code creates (systems, lights, shells,
// tracers) and with which values. Each fills the manager's spawn block and
// calls the system constructors (EffectSystems.h) in a fixed order; a value
// a set-up does not write keeps what the previous set-up left. A system
// that finds no free slot is skipped and the set-up goes on.
class CGameParticleManager;
struct SEffectRequest;
struct SEffectSpawnParams;

// The shot set-up's three passes, run in this order for kinds 100 to 599
// except 250: muzzle (flash, smoke, shell, light), lines (tracers, beams,
// streams) and impact (sparks, fragments, end light).
void SetUpShotEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
void SetUpShotEffectLines(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
void SetUpShotEffectImpact(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// Kind 250.
void SetUpSawEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// Kinds 610 and 620.
void SetUpExhaustEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// Kinds 650 and 660.
void SetUpBladeEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// Kinds 800 to 899.
void SetUpExplosionEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// Kind 910.
void SetUpVapourEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
