#pragma once
// The material of the spark and line types: base material prtLine1 with
// the sparks texture, "prtLine1Params0" and "prtLine1Color" by effect
// `kind` (0 for the plain look) and `variant` (low 16 bits of the spawn block's
// mode); debris-like kinds draw with the default blending.
class CGameParticleSystemPool;
struct SGameParticleSystem;

int MakeLineMaterial(CGameParticleSystemPool& pool, SGameParticleSystem& system, int kind, int variant);
