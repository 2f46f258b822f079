#pragma once
// SGameParticleSystem: one batch of effect particles of the system pool,
// drawn as one static mesh with its own material under one scene node. The
// processor simulates every particle; the update routine rewrites the
// particle data array (what the material's states parameter receives) and
// keeps its private per-particle state beside it.
#include <array>
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

namespace jrx {
class SceneModelLeaf;
class SceneNode;
}  // namespace jrx

class CGameParticleSystemPool;
struct SGameParticleSystem;

// Called each frame with the pool's flags: bit 0 first call (from the
// constructor), bit 1 no emission in that call.
using GameParticleUpdate = void (*)(CGameParticleSystemPool& pool, SGameParticleSystem& system, int flags);

// What an update routine keeps per particle; each type uses the fields its
// rules name.
struct SParticleState {
    jrx::SVec3 velocity;
    int32_t timer;     // ms: respawn, flicker or delay timer
    uint32_t endTime;  // ms of pool time
    float life;        // remaining ms (or age)
    float total;       // total life, ms
    float fadeIn;      // remaining fade-in, ms
    float fadeInTotal;
    float rate;  // age, brightness or shrink rate per ms
    float growth;
    float spin;
    float spin2;
    float startSize;
    jrx::SVec3 base;  // a lightning point's base position
    float jitter;     // its jitter amplitude
    int32_t owner;    // a tracer's effect handle
    int32_t mode;     // a tracer's scroll flag; 1 marks a shell in use
};

// The values a type's constructor copies from the spawn block.
struct SSystemTypeParams {
    int32_t respawnBase = 0, respawnRange = 0, lifeRange = 0, mode = 0;
    float speed = 0, speedA = 0, speedB = 0;
    float spread = 0, jitter = 0;
    float size = 0, sizeRange = 0, endSize = 0, growth = 0;
    float rotationRange = 0;
    float frameBase = 0, frameRange = 0;
    float brightnessRate = 0;
    float emissionRate = 0.05f;  // particles per ms
    float carry = 0;
    int32_t lifetime = 0, fadeIn = 0, interval = 0;
    int32_t flickerRange = 0;
    float rise = 0, damping = 0, maxAlpha = 0;
    float height = 0;
};

struct SGameParticleSystem {
    static constexpr int kMaxVectors = 200;
    static constexpr int kMaxParticles = 200;
    enum EState { kFree = 0, kDead = 1, kLive = 2 };

    int32_t state = kFree;
    SGameParticleSystem* next = nullptr;
    jrx::SceneNode* node = nullptr;  // owned by the pool, kept with the slot
    jrx::SceneModelLeaf* leaf = nullptr;
    GameParticleUpdate update = nullptr;
    int32_t emitterHandle = -1;
    int32_t emitterSlot = -1;
    int32_t material = -1;
    int32_t effect = -1;
    int32_t statesParameter = -1;
    int32_t statesPosition = -1;
    uint32_t endTime = 0;
    uint32_t emissionStopTime = 0;
    uint32_t lastSpawnTime = 0;
    int32_t frameCounter = 1;
    int32_t vectorsPerParticle = 2;
    int32_t active = 0;
    int32_t capacity = 100;
    int32_t ringCursor = 0;
    int32_t live = 0;
    int32_t emitting = 1;
    int32_t kind = 0;  // the effect kind that built it (material choice)
    std::array<jrx::SVec4, kMaxVectors> data{};
    std::array<SParticleState, kMaxParticles> particles{};
    SSystemTypeParams params;
    jrx::SVec3 start{}, startDirection{}, end{}, endDirection{};
    jrx::SVec3 previousStart{}, previousStartDirection{};
};
