#pragma once
// SEffectSpawnParams: the one scratch block per particle manager that the
// effect set-ups fill and the system constructors read. It is never
// cleared: a value one set-up does not write keeps what the last one wrote,
// so two effects in a row can share values (and set-ups cannot nest).
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

struct SEffectRequest;
struct SGameParticleEmitter;

struct SEffectSpawnParams {
    // A start point or particle position.
    jrx::SVec3 origin{};
    // A direction, a second point or a velocity, by consumer.
    jrx::SVec3 direction{};
    int32_t time0 = 0, time1 = 0, time2 = 0, time3 = 0;  // ms
    // The values of "prtSmoke1Params0" and "prtSmoke1Pars1".
    float smokeParams0[4] = {};
    float smokeParams1[4] = {};
    float size0 = 0, size1 = 0, size2 = 0, size3 = 0;
    float spread0 = 0, spread1 = 0, spread2 = 0, spread3 = 0;
    float alpha = 0;
    float angle0 = 0, angle1 = 0;
    int32_t count = 0, count2 = 0;
    int32_t respawn = 0;  // ms
    int32_t row = 0, rowRange = 0;
    float rate0 = 0, rate1 = 0, rate2 = 0, rate3 = 0;
    float scale = 0;
    // Its low 16 bits are also the material variant.
    int32_t mode = 0;
    // Set by StartEffect before each set-up: the new effect's handle, its
    // emitter and its request (point count already clamped).
    int32_t handle = -1;
    SGameParticleEmitter* emitter = nullptr;
    const SEffectRequest* request = nullptr;
};
