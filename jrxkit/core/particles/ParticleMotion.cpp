// Moving one particle by one sub-step: forces, explicit Euler integration,
// collisions, clipping and rest. Rigid-body particles only take the forces;
// the scene's world moves them.
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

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
    Clip(i, q);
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

}  // namespace jrx
