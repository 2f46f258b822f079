// Where a particle system stands: its world and emitter matrices, its
// bounding box, the read-back of rigid-body particles from the physics
// world, and the live records and colour block made for a definition.
#include <ode/ode.h>

#include <algorithm>
#include <cfloat>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// The physics world measures in units a hundred times larger.
constexpr float kFromWorldUnits = 100.0f;

std::unique_ptr<SMat4_4> CopyOf(const SMat4_4* matrix) { return matrix ? std::make_unique<SMat4_4>(*matrix) : nullptr; }

// target := target x matrix, or a copy of matrix when there is no target.
void MultiplyInto(std::unique_ptr<SMat4_4>& target, const SMat4_4& matrix)
{
    if (target)
        target->PreMultiply(matrix);
    else
        target = std::make_unique<SMat4_4>(matrix);
}

}  // namespace

// Keeps the replaced matrix until the next call, because EmitterPlacement spreads new particles
// between the two. A null matrix drops the current one, and particles are then placed without
// either.
void CParticleSystem::SetEmitterMatrix(const SMat4_4* matrix)
{
    previousEmitterMatrix = std::move(emitterMatrix);
    emitterMatrix = CopyOf(matrix);
}

void CParticleSystem::SetWorldMatrix(const SMat4_4* matrix)
{
    worldMatrix = CopyOf(matrix);
    worldMatrixChanged = true;
}

void CParticleSystem::MultiplyWorldMatrix(const SMat4_4* matrix)
{
    // Null means no change here, whereas in SetWorldMatrix it removes the matrix.
    if (!matrix) return;
    MultiplyInto(worldMatrix, *matrix);
    worldMatrixChanged = true;
}

void CParticleSystem::MultiplyEmitterMatrix(const SMat4_4* matrix)
{
    if (matrix) MultiplyInto(emitterMatrix, *matrix);
}

void CParticleSystem::GrowBoundBox(SModelBox& box) const
{
    // With textures modelNum picks a picture, so a count of 0 keeps it from indexing partModels.
    const int models = useTextures ? 0 : int(partModels.size());
    for (int i = 0; i < createdCount; ++i) {
        const SParticle& particle = particles[size_t(i)];
        // A sprite reaches its full size to either side: size 2 at x = 10 covers 8 to 12.
        SVec3 half{particle.size, particle.size, particle.size};
        // Saved states may carry any model index.
        if (particle.modelNum >= 0 && particle.modelNum < models) {
            SModelBox part;
            partModels[size_t(particle.modelNum)]->GetBoundBox(part);
            // A model's extent is halved: 4 wide at size 0.5 gives 4 * 0.25 = 1 to either side.
            half = (part.max - part.min) * (particle.size * 0.5f);
        }
        const SVec3 position = particle.Position();
        const SVec3 low = position - half, high = position + half;
        box.min = SVec3{std::min(box.min.x, low.x), std::min(box.min.y, low.y), std::min(box.min.z, low.z)};
        box.max = SVec3{std::max(box.max.x, high.x), std::max(box.max.y, high.y), std::max(box.max.z, high.z)};
    }
}

bool CParticleSystem::RefreshBoundBox()
{
    if (!alwaysRecomputeBBox) return false;
    // Starts inside out, with max lowest and min highest, so that the first particle sets both
    // corners.
    SModelBox box{SVec3{-FLT_MAX, -FLT_MAX, -FLT_MAX}, SVec3{FLT_MAX, FLT_MAX, FLT_MAX}};
    GrowBoundBox(box);
    boxMax = box.max;
    boxMin = box.min;
    return true;
}

// Plays the effect from the stored box, so the box can only grow, and restarts before and after.
// An endTimeMs of 1000 gives at most 100 calls of Advance(10). Particles spawned on the way draw
// from the generator all systems share, so the run shifts later random values.
void CParticleSystem::GrowBoundBoxByDryRun()
{
    Restart();
    SModelBox box{boxMax, boxMin};
    const int32_t runMs = std::min(endTimeMs, kMaxRunAheadMs);
    for (int32_t t = 0; t < runMs; t += 10) {
        Advance(10);
        GrowBoundBox(box);
    }
    boxMax = box.max;
    boxMin = box.min;
    Restart();
}

int CParticleSystem::ReadBackBodies()
{
    if (shape == 0) return 0;
    for (int i = 0; i < createdCount; ++i) {
        // Writable access leaves this quad's records newest, so the body's values reach the lanes
        // when those are next asked for.
        SParticle& particle = particles[size_t(i)];
        if (!particle.body) continue;
        const dReal* position = dBodyGetPosition(particle.body);
        const dReal* rotation = dBodyGetRotation(particle.body);
        const dReal* velocity = dBodyGetLinearVel(particle.body);
        const dReal* spin = dBodyGetAngularVel(particle.body);
        float* m = particle.matrix.m;
        // The body's rotation is row-major 3 x 4: row r, column c at 4r + c.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) m[4 * c + r] = float(rotation[4 * r + c]);
        // A body at 1.5 lands at 150. Linear velocity scales the same way, but spin is an angle
        // over time and has no length to convert.
        particle.SetPosition(SVec3{float(position[0]), float(position[1]), float(position[2])} * kFromWorldUnits);
        particle.velocity = SVec3{float(velocity[0]), float(velocity[1]), float(velocity[2])} * kFromWorldUnits;
        particle.angularVelocity = SVec3{float(spin[0]), float(spin[1]), float(spin[2])};
    }
    return createdCount;
}

void CParticleSystem::AllocParticles()
{
    time = 0;
    FreeParticles();
    FreeColorBuffer();
    const size_t count = size_t(std::max(numParticles, 0));
    particles.assign(count, SParticle{});
    colors.assign(count * kColorFloats, 1.0f);
    if (vertexArrays) colorBlock = vertexArrays->AllocVertexMem(int(colors.size() * sizeof(float)), colors.data(), 3);
    pathPoints.clear();
    pathParams.clear();
    createdCount = 0;
    AllocSpriteBuffers();
    clippedCount = 0;
    // The next Update then runs Init again, which spawns the whole count at once when
    // startCreation and endCreation are both 0.
    initialized = false;
}

}  // namespace jrx
