#pragma once
// What the set-ups add besides systems: one ejected shell for the small
// arms and the short dynamic lights of muzzles, impacts and explosions.
class CGameParticleManager;
struct SEffectRequest;
struct SEffectSpawnParams;

// A shell thrown from beside the muzzle, by kind (100 to 190; 180 and
// kinds without a row eject none).
void SetUpShellEjection(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// 20 units ahead of the muzzle for 70 ms, by kind (100 to 190).
void AddShotLightAtMuzzle(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// 50 units along end point 1's direction, 100 ms.
void AddShotLightAtEnd(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
// 50 units ahead of the start, 100 ms (explosions).
void AddShotLightAtStart(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request);
