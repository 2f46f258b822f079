/*
 * Claims a pool system for one part of an effect and stamps it with its particle layout, the
 * emitter's kind and the request's two end points.
 */
#include "VyxLib/effects/EffectSystemSupport.h"

#include "VyxLib/effects/GameParticleManager.h"

SGameParticleSystem* TakeSystem(CGameParticleSystemPool& pool, const SEffectSpawnParams& spawn, int mesh, int vectors,
                                int capacity, int& index)
{
    index = pool.AllocSystem(mesh);
    if (index < 0) return nullptr;
    SGameParticleSystem& system = pool.GetSystem(index);
    system.vectorsPerParticle = vectors;
    system.capacity = capacity;
    system.kind = spawn.emitter ? spawn.emitter->kind : 0;
    // The request must be set even where the emitter may be null.
    const SEffectRequest& request = *spawn.request;
    system.start = StartPoint(request);
    system.startDirection = StartDirection(request);
    system.end = PointOf(request, 1);
    system.endDirection = DirectionOf(request, 1);
    return &system;
}
