/*
 * Supplies the fallback behaviour an effect inherits for each operation it does not replace:
 * setters drop their argument, queries answer false, null or 0. Only construction, reference
 * taking and the emission switch touch state. Callers can therefore drive an effect through these
 * operations without first asking which of them it implements.
 */
#include "jrxkit/core/particles/BasicParticle.h"

#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleManager.h"

namespace jrx {

CBasicParticle::CBasicParticle(ModelManager* manager, int32_t kind) : CBasicModel(manager, kind)
{
    // Gives a fresh effect a box 20 units wide on each axis; the default RefreshBoundBox never
    // recomputes it, so a derived class has to set tighter or larger bounds itself.
    boxMax.Set(10, 10, 10);
    boxMin.Set(-10, -10, -10);
}

CBasicParticle::~CBasicParticle() = default;

CBasicParticle* CBasicParticle::AddRef(bool clone)
{
    // This branch adds no reference to the effect itself, and its result must be tested for null;
    // the other branch always answers this object.
    if (clone) {
        ParticleManager* particles = GetParticleServices().particles;
        return particles ? particles->Clone(this, true) : nullptr;
    }
    CBasicModel::AddRef();
    return this;
}

// Flips only the flag; particles already alive are not touched here.
void CBasicParticle::StopEmission() { emitting = false; }
void CBasicParticle::StartEmission() { emitting = true; }
bool CBasicParticle::GetCycle() const { return false; }
bool CBasicParticle::GetRespawn() const { return false; }
void CBasicParticle::SetExternalSource(const SParticleExternalSource*) {}
void CBasicParticle::SetScene(UScene*) {}
void CBasicParticle::SetEmitterMatrix(const SMat4_4*) {}
void CBasicParticle::SetWorldMatrix(const SMat4_4*) {}
void CBasicParticle::MultiplyWorldMatrix(const SMat4_4*) {}
void CBasicParticle::MultiplyEmitterMatrix(const SMat4_4*) {}
const SMat4_4* CBasicParticle::GetWorldMatrix() const { return nullptr; }
const SMat4_4* CBasicParticle::GetEmitterMatrix() const { return nullptr; }
bool CBasicParticle::KeepsUpdatingWhileInvisible() const { return false; }
bool CBasicParticle::UsesRigidBodies() const { return false; }
int CBasicParticle::PreRun() { return 0; }
bool CBasicParticle::IsFinished() const { return false; }
void CBasicParticle::GrowBoundBoxByDryRun() {}
void CBasicParticle::ReservedD() {}
void CBasicParticle::Init() {}
void CBasicParticle::Update(int, bool) {}
void CBasicParticle::SetDuration(int) {}
bool CBasicParticle::RefreshBoundBox() { return false; }
int CBasicParticle::ReadBackBodies() { return 0; }
bool CBasicParticle::ReservedE() const { return false; }
int CBasicParticle::CollectTextures(std::vector<int>&) { return 0; }
int CBasicParticle::SaveState(CSaveStream&) { return 0; }
int CBasicParticle::LoadState(CLoadStream&) { return 0; }
bool CBasicParticle::AdvancesWithFullFrameTime() const { return false; }

}  // namespace jrx
