// One particle's sub-step: ageing, death and re-creation, its own colour
// and size from the keys covering its age fraction, forces, explicit Euler
// integration, collisions with the definition's planes and spheres,
// clipping and rest. Rigid-body particles only take the forces; the scene's
// world moves them. Everything a particle does each sub-step lives in this
// one file so that the compiler can fold it into one loop body.
#include <algorithm>

#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

using namespace particle_math;

namespace {

// Keeps the attractor pull finite at the attractor itself.
constexpr float kAttractorSoftening = 0.001f;
// Scene units per second squared, along -z.
constexpr float kGravity = 981.0f;
constexpr float kMsToSeconds = 0.001f;
// A collided particle slower than this (speed squared) comes to rest,
// unless its collisions keep more than kRestContactCoef of its speed.
constexpr float kRestSpeedSq = 1.0f;
constexpr float kRestContactCoef = 0.95f;

bool IsZero(const SVec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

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
    for (int i = 0; i < createdCount; ++i) UpdateParticle(i, milliseconds, looks);
}

void CParticleSystem::UpdateParticle(int i, int milliseconds, const SSharedLooks* looks)
{
    SParticle& particle = particles[i];
    int dt = milliseconds;
    if (respawn && emitting) {
        particle.age += milliseconds;
        if (particle.age >= particle.life) {
            const int carry = particle.life < 1 ? 0 : (particle.age - particle.life) % particle.life;
            DestroyBody(i);
            Spawn(i);
            particle.age = carry;
            dt = carry;
        }
    } else {
        if (particle.age > particle.life) return;
        particle.age += milliseconds;
        if (particle.age > particle.life) {
            DestroyBody(i);
            HideParticle(i);
            return;
        }
    }
    if (looks) UpdateLooks(i, *looks);
    if (dt != 0) Step(i, dt);
}

void CParticleSystem::UpdateLooks(int i, const SSharedLooks& looks)
{
    SParticle& particle = particles[size_t(i)];
    // A particle born with the system's clock ages with it and takes the
    // one evaluation of this Update.
    const bool shared = particle.age == time && lifeSigma == 0.0f;
    const float fraction = float(particle.age) / float(particle.life);
    if (colorAnimated) UpdateColor(i, shared ? &looks : nullptr, fraction);
    if (!sizeAnimated) return;
    if (!sizeRandom && shared) {
        particle.size = looks.size;
    } else if (const SParticleSizeKey* key = FindKey(sizeKeys, fraction)) {
        particle.size = KeySize(*key, fraction, sizeRandom, particle.sizeDif);
    }
}

void CParticleSystem::UpdateColor(int i, const SSharedLooks* shared, float fraction)
{
    float rgba[4];
    if (colorRandom || !shared) {
        const SParticleColorKey* key = FindKey(colorKeys, fraction);
        if (!key) return;
        KeyColor(*key, fraction, colorRandom, particles[size_t(i)].colorDif, rgba);
    } else if (shared->colorKnown) {
        std::copy_n(shared->color, 4, rgba);
    } else {
        // The colour written before already carries the blend adjustment:
        // it stays, made opaque.
        std::copy_n(&colors[kColorFloats * size_t(i)], 3, rgba);
        rgba[3] = 1.0f;
        SetParticleColor(i, rgba);
        return;
    }
    BlendColor(rgba);
    SetParticleColor(i, rgba);
}

void CParticleSystem::Step(int i, int milliseconds)
{
    SParticle& particle = particles[size_t(i)];
    if (particle.contact) return;
    SVec3 force = SumForces(particle);
    SVec3 torque{0.0f, 0.0f, 0.0f};
    if (!useTextures && angularDamping != 0.0f) torque = -angularDamping * particle.angularVelocity;
    // A rigid-body SHAPE without a scene leaves the particle without a body;
    // it then moves like a plain particle.
    if (particle.body) {
        PushToBody(particle, force, torque);
        return;
    }
    if (gravity) force.z -= kGravity;
    const float dt = float(milliseconds) * kMsToSeconds;
    const SVec3 position = particle.Position();
    SVec3 q = position + dt * particle.velocity;
    if (useTextures) {
        particle.angle += dt * (particle.angleSpeed + billboardAngle);
    } else {
        Turn(particle.matrix, particle.angularVelocity, dt);
    }
    particle.velocity += (dt * particle.invMass) * force;
    if (!useTextures) {
        // Torque acts without inertia.
        particle.angularVelocity += dt * torque;
        if (!IsZero(particle.angularVelocity)) particle.matrix.Orthonormalize();
    }
    const bool collided = Collide(particle, position, q, dt);
    if (scene) Clip(i, q);
    if (collided && contactCoef <= kRestContactCoef && particle.velocity.LengthSq() < kRestSpeedSq)
        particle.contact = true;
    particle.SetPosition(q);
}

SVec3 CParticleSystem::SumForces(const SParticle& particle) const
{
    const SVec3 position = particle.Position();
    SVec3 force = forceSum;
    for (const SParticleActiveAttractor& attractor : activeAttractors) {
        const SVec3 d = attractor.position - position;
        // The pull falls off as 1 / distance.
        force += d * (attractor.intensity / (d.LengthSq() + kAttractorSoftening));
    }
    if (homeIntensity != 0.0f) force += homeIntensity * (particle.homePosition - position);
    if (drift != 0.0f) {
        // The first draw acts along z.
        const float g1 = DrawParticleUnit() - 0.5f;
        const float g2 = DrawParticleUnit() - 0.5f;
        const float g3 = DrawParticleUnit() - 0.5f;
        force += drift * SVec3{g3, g2, g1};
    }
    if (damping != 0.0f) force -= damping * particle.velocity;
    return force;
}

bool CParticleSystem::Collide(SParticle& particle, const SVec3& position, SVec3& q, float dt)
{
    // Each test sees the q the ones before left; none is repeated after a bounce.
    bool collided = false;
    const auto bounce = [&](const SVec3& normal, float keep, float resilience, float cutoffSq) {
        particle.velocity = contactCoef == 0.0f
                                ? SVec3{0.0f, 0.0f, 0.0f}
                                : Bounced(particle.velocity, normal, keep, resilience, cutoffSq, contactCoef);
        q = position + dt * particle.velocity;
        collided = true;
    };
    for (const SParticleColPlane& plane : colPlanes)
        if (plane.normal.Dot(q) + plane.distance < 0.0f)
            bounce(plane.normal, plane.keep, plane.resilience, plane.cutoffSq);
    for (const SParticleColSphere& sphere : colSpheres) {
        if (!(q.DistanceSq(sphere.position) <= sphere.radiusSq)) continue;
        // The normal points from the centre to where the particle was.
        SVec3 normal = position - sphere.position;
        NormalizeVec3(&normal);
        bounce(normal, sphere.keep, sphere.resilience, sphere.cutoffSq);
    }
    if (scene && extCollide && CollideWithScene(particle, position, q, dt)) collided = true;
    return collided;
}

}  // namespace jrx
