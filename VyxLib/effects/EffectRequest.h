#pragma once
// SEffectRequest: where and how a game effect happens, filled by the callers
// of CGameParticleManager::StartEffect (attacks, slow projectiles, map
// objects, the script function "play_effect").
#include <cstdint>

#include "jrxkit/core/math/Matrix4.h"

struct SEffectRequest {
    static constexpr int kMaxPoints = 7;

    // Kind 2, point count 2, power 50, lifetime, colour variant and surface
    // kind 0; every transform the identity until the caller places it.
    SEffectRequest();

    // Transform 0: translation = start point, elements 4 to 6 = direction.
    // Transforms 1 to 6: end points (impact, pellet hits) with the direction
    // there in elements 4 to 6.
    jrx::SMat4_4 transforms[kMaxPoints];
    // The effect kind code (GetEffectKindByName); 0 starts nothing.
    int32_t kind;
    // Transforms in use: 1 plus the number of end points. The manager
    // clamps it to 1..kMaxPoints.
    int32_t pointCount;
    // Only the saw (kind 250) reads it.
    int32_t power;
    // Milliseconds until the effect stops (or is killed, for kinds marked
    // so); 0 or less: until its systems end.
    int32_t lifetime;
    // 1 selects the alternative muzzle light colour and flash row.
    int32_t colourVariant;
    // The ground material under the effect; no effect reads it.
    int32_t surfaceKind;
};
