// One particle's sub-step: ageing, death and re-creation, its own colour
// and size from the keys covering its age fraction, forces, explicit Euler
// integration, collisions with the definition's planes and spheres,
// clipping and rest. Rigid-body particles only take the forces; the scene's
// world moves them. Everything a particle does each sub-step lives in this
// one file so that the compiler can fold it into one loop body; plain
// sprites mostly move four at a time instead (ParticleMotionQuads.cpp).
#include <xmmintrin.h>

#include <algorithm>

#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/math/VectorZero.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// Keeps the attractor pull finite at the attractor itself.
constexpr float kAttractorSoftening = 0.001f;
// Scene units per second squared, along -z.
constexpr float kGravityAcceleration = 981.0f;

// Whether a particle that collided stops for good at this velocity.
bool Rests(float contactCoef, const simd::Float4& velocity)
{
    return contactCoef <= particle_math::kRestContactCoef &&
           particle_math::Dot3(velocity, velocity) < particle_math::kRestSpeedSq;
}

// Each column c of the rotation part becomes c + dt (w x c), all from the old columns.
void Turn(SMat4_4& matrix, const SVec3& w, float dt)
{
    for (int column = 0; column < 3; ++column) {
        float* c = matrix.m + 4 * column;
        const SVec3 old{c[0], c[1], c[2]};
        const SVec3 turned = old + dt * w.Cross(old);
        c[0] = turned.x;
        c[1] = turned.y;
        c[2] = turned.z;
    }
}

}  // namespace

// Every step of this file below is folded into the loop: as calls they
// cost a quarter of the work of a frame.
[[gnu::flatten]] void CParticleSystem::UpdateParticles(int milliseconds, const SSharedLooks* looks)
{
    const SWalk walk = MakeWalk(milliseconds, looks);
    switch (WalkKind()) {
    case EWalk::kModels: return WalkParticles<EWalk::kModels>(walk);
    case EWalk::kSprites: return WalkParticles<EWalk::kSprites>(walk);
    case EWalk::kPlainSprites: return WalkParticles<EWalk::kPlainSprites>(walk);
    }
}

[[gnu::flatten]] void CParticleSystem::UpdatePlainSprite(int i, const SWalk& walk)
{
    UpdateParticle<EWalk::kPlainSprites>(i, particles[size_t(i)], walk);
}

CParticleSystem::EWalk CParticleSystem::WalkKind() const
{
    if (!useTextures) return EWalk::kModels;
    // Without a SHAPE no particle has a rigid body.
    const bool plain = shape == 0 && activeAttractors.empty() && homeIntensity == 0.0f && drift == 0.0f &&
                       colSpheres.empty() && colPlanes.size() <= kPlainPlanes && !(scene && extCollide) &&
                       !ClipsAtScene();
    return plain ? EWalk::kPlainSprites : EWalk::kSprites;
}

CParticleSystem::SWalk CParticleSystem::MakeWalk(int milliseconds, const SSharedLooks* looks)
{
    if (looks && colorAnimated) {
        colorRamps.resize(colorKeys.size());
        for (size_t k = 0; k < colorKeys.size(); ++k) particle_math::MakeColorRamp(colorKeys[k], colorRamps[k]);
    }
    const bool blends = useTextures && (blendType == 1 || blendType == 2);
    SWalk walk{};
    walk.looks = looks;
    walk.milliseconds = milliseconds;
    walk.time = time;
    walk.respawning = respawn && emitting;
    walk.sameLives = lifeSigma == 0.0f;
    walk.colorAnimated = colorAnimated;
    walk.colorRandom = colorRandom;
    walk.sizeAnimated = sizeAnimated;
    walk.sizeRandom = sizeRandom;
    walk.blend = blends ? blendType : 0;
    walk.colorRamps = colorRamps;
    walk.sizeKeys = sizeKeys;
    walk.forceSum = particle_math::Lanes(forceSum);
    walk.gravity = simd::Float4{0.0f, 0.0f, gravity ? kGravityAcceleration : 0.0f, 0.0f};
    walk.attractors = activeAttractors;
    walk.homeIntensity = homeIntensity;
    walk.drift = drift;
    walk.damps = damping != 0.0f;
    walk.damping = simd::Float4{damping, damping, damping, damping};
    walk.billboardAngle = billboardAngle;
    walk.contactCoef = contactCoef;
    walk.planes = colPlanes;
    walk.spheres = colSpheres;
    walk.sceneCollisions = scene && extCollide;
    for (size_t k = 0; k < colPlanes.size() && k < kPlainPlanes; ++k) {
        walk.planeX[k] = colPlanes[k].normal.x;
        walk.planeY[k] = colPlanes[k].normal.y;
        walk.planeZ[k] = colPlanes[k].normal.z;
        walk.planeDistance[k] = colPlanes[k].distance;
    }
    return walk;
}

template <CParticleSystem::EWalk kWalk>
void CParticleSystem::WalkParticles(const SWalk& walk)
{
    int i = kWalk == EWalk::kPlainSprites ? WalkQuads(walk) : 0;
    for (; i < createdCount; ++i) UpdateParticle<kWalk>(i, particles[size_t(i)], walk);
}

template <CParticleSystem::EWalk kWalk>
void CParticleSystem::UpdateParticle(int i, SParticle& particle, const SWalk& walk)
{
    const int milliseconds = walk.milliseconds;
    int dt = milliseconds;
    if (walk.respawning) {
        particle.age = particle_math::AgedBy(particle.age, milliseconds);
        if (particle.age >= particle.life) {
            const int carry = particle.life < 1 ? 0 : (particle.age - particle.life) % particle.life;
            DestroyBody(i);
            Spawn(i);
            particle.age = carry;
            dt = carry;
        }
    } else {
        if (particle.age > particle.life) return;
        particle.age = particle_math::AgedBy(particle.age, milliseconds);
        if (particle.age > particle.life) {
            DestroyBody(i);
            HideParticle(i);
            return;
        }
    }
    if (walk.looks) UpdateLooks(particle, &colors[kColorFloats * size_t(i)], walk);
    if (dt != 0) MoveRecord<kWalk>(i, particle, dt, walk);
}

void CParticleSystem::UpdateLooks(SParticle& particle, float* corners, const SWalk& walk)
{
    // A particle born with the system's clock ages with it and takes the
    // one evaluation of this Update.
    const bool shared = particle.age == walk.time && walk.sameLives;
    const float fraction = float(particle.age) / float(particle.life);
    if (walk.colorAnimated) UpdateColor(particle, corners, walk, shared, fraction);
    if (!walk.sizeAnimated) return;
    if (!walk.sizeRandom && shared) {
        particle.size = walk.looks->size;
    } else if (const SParticleSizeKey* key = particle_math::FindKey(walk.sizeKeys, fraction)) {
        particle.size = particle_math::KeySize(*key, fraction, walk.sizeRandom, particle.sizeDif);
    }
}

void CParticleSystem::UpdateColor(const SParticle& particle, float* corners, const SWalk& walk, bool shared,
                                  float fraction)
{
    simd::Float4 rgba;
    int32_t blend = walk.blend;
    if (walk.colorRandom || !shared) {
        const SParticleColorRamp* ramp = particle_math::FindKey(walk.colorRamps, fraction);
        if (!ramp) return;
        rgba = particle_math::RampColor(*ramp, fraction, walk.colorRandom, particle.colorDif);
    } else if (walk.looks->colorKnown) {
        rgba = particle_math::Load4(walk.looks->color);
    } else {
        // The colour written before already carries the blend adjustment:
        // it stays, made opaque.
        rgba = simd::Float4{corners[0], corners[1], corners[2], 1.0f};
        blend = 0;
    }
    if (blend != 0) {
        // BLEND_TYPE 1 weighs the colour by its alpha, 2 by the rest.
        rgba *= blend == 1 ? rgba[3] : 1.0f - rgba[3];
        rgba[3] = 1.0f;
    }
    for (int k = 0; k < 4; ++k) particle_math::Store4(corners + 4 * k, rgba);
    buffersDirty = true;
}

void CParticleSystem::Step(int i, int milliseconds)
{
    const SWalk walk = MakeWalk(milliseconds, nullptr);
    switch (WalkKind()) {
    case EWalk::kModels: return MoveRecord<EWalk::kModels>(i, particles[size_t(i)], milliseconds, walk);
    case EWalk::kSprites: return MoveRecord<EWalk::kSprites>(i, particles[size_t(i)], milliseconds, walk);
    case EWalk::kPlainSprites: return MoveRecord<EWalk::kPlainSprites>(i, particles[size_t(i)], milliseconds, walk);
    }
}

template <CParticleSystem::EWalk kWalk>
void CParticleSystem::MoveRecord(int i, SParticle& particle, int milliseconds, const SWalk& walk)
{
    constexpr bool kSprites = kWalk != EWalk::kModels;
    constexpr bool kPlain = kWalk == EWalk::kPlainSprites;
    if (particle.contact) return;
    const simd::Float4 position = particle_math::PositionLanes(particle);
    simd::Float4 velocity = particle_math::Lanes(particle.velocity);
    simd::Float4 force = SumForces<kWalk>(particle, position, velocity, walk);
    SVec3 torque{0.0f, 0.0f, 0.0f};
    if (!kSprites && angularDamping != 0.0f) torque = -angularDamping * particle.angularVelocity;
    // A rigid-body SHAPE without a scene leaves the particle without a body;
    // it then moves like a plain particle.
    if (!kPlain && particle.body) {
        PushToBody(particle, particle_math::Xyz(force), torque);
        return;
    }
    // Subtracting 0 leaves every force as it was.
    force -= walk.gravity;
    const float dt = float(milliseconds) * particle_math::kMsToSeconds;
    simd::Float4 q = position + velocity * dt;
    if constexpr (kSprites) {
        particle.angle += dt * (particle.angleSpeed + walk.billboardAngle);
    } else {
        Turn(particle.matrix, particle.angularVelocity, dt);
    }
    velocity += force * (dt * particle.invMass);
    if constexpr (!kSprites) {
        // Torque acts without inertia.
        particle.angularVelocity += dt * torque;
        if (!IsZero(particle.angularVelocity)) particle.matrix.Orthonormalize();
    }
    // A plain walk tests every plane at once: unless one is hit where the
    // particle arrives, the planes one by one would not bounce it either.
    const bool collided = (!kPlain || AnyPlaneHit(walk, q)) && Collide(particle, position, velocity, q, dt, walk);
    particle.velocity = particle_math::Xyz(velocity);
    SVec3 target = particle_math::Xyz(q);
    if (!kPlain && scene) Clip(i, target);
    if (collided && Rests(walk.contactCoef, velocity)) particle.contact = true;
    particle.SetPosition(target);
}

bool CParticleSystem::AnyPlaneHit(const SWalk& walk, const simd::Float4& q)
{
    const simd::Float4 distance = walk.planeX * q[0] + walk.planeY * q[1] + walk.planeZ * q[2] + walk.planeDistance;
    return _mm_movemask_ps(_mm_cmplt_ps(distance, _mm_setzero_ps())) != 0;
}

template <CParticleSystem::EWalk kWalk>
simd::Float4 CParticleSystem::SumForces(const SParticle& particle, const simd::Float4& position,
                                        const simd::Float4& velocity, const SWalk& walk) const
{
    simd::Float4 force = walk.forceSum;
    if constexpr (kWalk != EWalk::kPlainSprites) {
        for (const SParticleActiveAttractor& attractor : walk.attractors) {
            const simd::Float4 d = particle_math::Lanes(attractor.position) - position;
            // The pull falls off as 1 / distance.
            force += d * (attractor.intensity / (particle_math::Dot3(d, d) + kAttractorSoftening));
        }
        if (walk.homeIntensity != 0.0f)
            force += (particle_math::Lanes(particle.homePosition) - position) * walk.homeIntensity;
        if (walk.drift != 0.0f) {
            // The first draw acts along z.
            const float g1 = DrawParticleUnit() - 0.5f;
            const float g2 = DrawParticleUnit() - 0.5f;
            const float g3 = DrawParticleUnit() - 0.5f;
            force += simd::Float4{g3, g2, g1, 0.0f} * walk.drift;
        }
    }
    if (walk.damps) force -= velocity * walk.damping;
    return force;
}

bool CParticleSystem::Collide(SParticle& particle, const simd::Float4& position, simd::Float4& velocity,
                              simd::Float4& q, float dt, const SWalk& walk)
{
    // Each test sees the q the ones before left; none is repeated after a bounce.
    bool collided = false;
    const auto bounce = [&](const SVec3& normal, float keep, float resilience, float cutoffSq) {
        velocity = walk.contactCoef == 0.0f
                       ? simd::Float4{0.0f, 0.0f, 0.0f, 0.0f}
                       : particle_math::Lanes(particle_math::Bounced(particle_math::Xyz(velocity), normal, keep,
                                                                     resilience, cutoffSq, walk.contactCoef));
        q = position + velocity * dt;
        collided = true;
    };
    for (const SParticleColPlane& plane : walk.planes)
        if (particle_math::Dot3(particle_math::Lanes(plane.normal), q) + plane.distance < 0.0f)
            bounce(plane.normal, plane.keep, plane.resilience, plane.cutoffSq);
    for (const SParticleColSphere& sphere : walk.spheres) {
        const simd::Float4 d = q - particle_math::Lanes(sphere.position);
        if (!(particle_math::Dot3(d, d) <= sphere.radiusSq)) continue;
        // The normal points from the centre to where the particle was.
        SVec3 normal = particle_math::Xyz(position) - sphere.position;
        NormalizeVec3(&normal);
        bounce(normal, sphere.keep, sphere.resilience, sphere.cutoffSq);
    }
    if (!walk.sceneCollisions) return collided;
    particle.velocity = particle_math::Xyz(velocity);
    SVec3 target = particle_math::Xyz(q);
    if (!CollideWithScene(particle, particle_math::Xyz(position), target, dt)) return collided;
    velocity = particle_math::Lanes(particle.velocity);
    q = particle_math::Lanes(target);
    return true;
}

}  // namespace jrx
