#pragma once
// The eighteen system types of the game's effects. Each constructor takes a
// system of the pool with its mesh, copies the request's start and end
// (transforms 0 and 1) and the values it needs from the spawn block, builds
// the system's own material, registers the system with the current emitter
// and runs its update once. Each answers the system index, or -1 when no
// system is free (that part of the effect is then missing).
//
// Particle data layouts (what the shaders receive per particle):
// - sprite, two vectors: (x, y, z, size), (rotation, frame or variation,
//   age or 0, alpha or age value);
// - line, two vectors: (head x, y, z, width or brightness), (tail x, y, z,
//   frame x 0.25);
// - point, one vector: (x, y, z, size or frame);
// - tracer, three vectors: (start, width), (end, alpha), (u0, v0, u1, v1).
// Times are pool milliseconds; dt is capped at 100 ms and damping and
// flicker use whole 40 ms steps, so effects look alike at any frame rate.
class CGameParticleSystemPool;
struct SEffectSpawnParams;

// Sprites (SpriteSystems.cpp).
int CreateMuzzleFlashSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateBlastFlashSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateSmokeSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateBlastSmokeSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateSmokePlumeSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateExhaustSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateVapourSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreatePlasmaStreamSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
// Points (PointSystems.cpp).
int CreateGlowSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateBeamSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateWarpBeamSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateWarpGlowSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
// Lines (LineSystems.cpp, LightningSystem.cpp).
int CreateSparkSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateSparkShowerSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateFragmentSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateDebrisSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateStreakSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
int CreateLightningSystem(CGameParticleSystemPool& pool, SEffectSpawnParams& spawn);
