// Placeholders for the operations of the simulation, drawing, spawning and
// motion sources, so that the definition tests link on their own: records
// are made plain and nothing moves or draws. Dropped once those sources are
// in the library.
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

void CParticleSystem::AllocParticles()
{
    FreeParticles();
    FreeColorBuffer();
    particles.assign(size_t(numParticles), SParticle{});
    colors.assign(size_t(numParticles) * kColorFloats, 1.0f);
    time = createdCount = clippedCount = 0;
    initialized = false;
}

void CParticleSystem::Advance(int) {}
int CParticleSystem::Draw(int, int, int, int) { return 0; }
int CParticleSystem::CountPrimitives() const { return 0; }
void CParticleSystem::SetEmitterMatrix(const SMat4_4*) {}
void CParticleSystem::SetWorldMatrix(const SMat4_4*) {}
void CParticleSystem::MultiplyWorldMatrix(const SMat4_4*) {}
void CParticleSystem::MultiplyEmitterMatrix(const SMat4_4*) {}
int CParticleSystem::PreRun() { return 0; }
bool CParticleSystem::IsFinished() const { return false; }
void CParticleSystem::GrowBoundBoxByDryRun() {}
void CParticleSystem::Init() { initialized = true; }
void CParticleSystem::Update(int, bool) {}
bool CParticleSystem::RefreshBoundBox() { return false; }
int CParticleSystem::ReadBackBodies() { return 0; }

}  // namespace jrx
