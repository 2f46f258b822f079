// Rigid-body particles: the body and geometry made in the scene's world when
// a particle is created, and the forces handed to the body every sub-step.
#include <ode/ode.h>

#include <algorithm>
#include <cmath>

#include "jrxkit/core/math/VectorZero.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

// Kilograms per cubic metre of every particle body.
constexpr dReal kDensity = 5.0;
// ODE refuses bodies without size or mass: lengths stay between a
// millimetre and ten kilometres.
constexpr dReal kMinLength = 0.001;
constexpr dReal kMaxLength = 10000.0;
// ODE's number of the z axis, along which capsules lie.
constexpr int kCapsuleAxisZ = 3;
enum EShape { kSphere = 1, kBox = 2, kCapsule = 3 };

dReal WorldLength(float sceneLength)
{
    const dReal metres = dReal(sceneLength) * kSceneToWorld;
    return std::isnan(metres) ? kMinLength : std::clamp(metres, kMinLength, kMaxLength);
}

bool IsFinite(const SVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The geometry of `shape` in `space`, and its mass at the particles' density.
dGeomID CreateShape(dSpaceID space, int shape, const SVec3& box, float radius, float length, dMass& mass)
{
    if (shape == kBox) {
        const dReal x = WorldLength(box.x);
        const dReal y = WorldLength(box.y);
        const dReal z = WorldLength(box.z);
        dMassSetBox(&mass, kDensity, x, y, z);
        return dCreateBox(space, x, y, z);
    }
    const dReal r = WorldLength(radius);
    if (shape == kCapsule) {
        const dReal l = WorldLength(length);
        dMassSetCapsule(&mass, kDensity, kCapsuleAxisZ, r, l);
        return dCreateCapsule(space, r, l);
    }
    dMassSetSphere(&mass, kDensity, r);
    return dCreateSphere(space, r);
}

}  // namespace

void CParticleSystem::CreateBody(int i)
{
    ODEPhysics* physics = scene ? scene->GetPhysics() : nullptr;
    if (shape < kSphere || shape > kCapsule || !physics || !physics->GetWorld()) return;
    SParticle& particle = particles[size_t(i)];
    const SVec3 position = particle.Position();
    // Values the world cannot hold leave the particle without a body.
    if (!IsFinite(position) || !IsFinite(particle.velocity) || !IsFinite(particle.angularVelocity)) return;
    const dBodyID body = dBodyCreate(physics->GetWorld());
    dBodySetGravityMode(body, gravity ? 1 : 0);
    dBodySetPosition(body, position.x * kSceneToWorld, position.y * kSceneToWorld, position.z * kSceneToWorld);
    // ODE's rotation is row by row, three values and a pad per row.
    dMatrix3 rotation;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) rotation[4 * row + column] = particle.matrix.m[4 * column + row];
        rotation[4 * row + 3] = 0.0;
    }
    dBodySetRotation(body, rotation);
    const SVec3& v = particle.velocity;
    dBodySetLinearVel(body, v.x * kSceneToWorld, v.y * kSceneToWorld, v.z * kSceneToWorld);
    const SVec3& w = particle.angularVelocity;
    dBodySetAngularVel(body, w.x, w.y, w.z);
    dMass bodyMass;
    dMassSetZero(&bodyMass);
    const float size = particle.size;
    const dGeomID geom =
        CreateShape(physics->GetSpace(), shape, size * boxSize, size * radius, size * length, bodyMass);
    dGeomSetBody(geom, body);
    dBodySetMass(body, &bodyMass);
    particle.body = body;
    particle.geom = geom;
}

void CParticleSystem::PushToBody(const SParticle& particle, const SVec3& force, const SVec3& torque) const
{
    // Forces the world cannot hold are dropped rather than spoiling the body.
    if (!IsZero(force) && IsFinite(force))
        dBodyAddForce(particle.body, force.x * kSceneToWorld, force.y * kSceneToWorld, force.z * kSceneToWorld);
    if (!IsZero(torque) && IsFinite(torque)) dBodyAddTorque(particle.body, torque.x, torque.y, torque.z);
}

}  // namespace jrx
