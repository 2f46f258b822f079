/*
 * Manages the systems a group owns, from copying to release, and adds up its memory. A member
 * holds its system as a raw pointer, so destroying the record frees nothing; ReleaseSystem has to
 * be called for it. CopyFrom builds fresh systems and lists them with AddMember, while
 * GrowByMember widens the box separately, as members are read.
 */
#include "jrxkit/core/particles/ParticleGroup.h"

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

CParticleGroup::CParticleGroup(ModelManager* models, ParticleManager* particles)
    : CBasicParticle(models, kParticleGroup), particles(particles ? particles : GetParticleServices().particles)
{}

CParticleGroup::~CParticleGroup()
{
    for (SParticleGroupMember& member : members) ReleaseSystem(member.system);
}

// Clears the caller's pointer first, so a second call on it does nothing. Without a manager, or
// when its Release returns false, the system is deleted here.
void CParticleGroup::ReleaseSystem(CParticleSystem*& system)
{
    CBasicParticle* effect = system;
    system = nullptr;
    if (!effect) return;
    if (!particles || !particles->Release(effect)) delete effect;
}

void CParticleGroup::GrowByMember(const SParticleGroupMember& member)
{
    SModelBox box;
    member.system->GetBoundBox(box);
    if (member.hasTransform && member.transform) {
        SAABox3 moved;
        moved.SetTransformed(SAABox3{box.max, box.min}, *member.transform);
        box = {moved.max, moved.min};
    }
    GrowBoundBox(box);
}

void CParticleGroup::AddMember(SParticleGroupMember member)
{
    // Passes the address of the heap matrix, which stays put when the member moves into the list
    // or the list reallocates.
    if (member.hasTransform && member.transform) member.system->SetWorldMatrix(member.transform.get());
    members.push_back(std::move(member));
}

void CParticleGroup::CopyFrom(const CParticleGroup& source)
{
    for (const SParticleGroupMember& from : source.members) {
        if (!from.system) continue;
        SParticleGroupMember member;
        member.system = new CParticleSystem(manager);
        member.system->SetName(from.system->GetName());
        member.system->SetFileName(from.system->GetFileName());
        member.system->CopyFrom(*from.system);
        if (particles) particles->RegisterPrivate(member.system);
        member.hasTransform = from.hasTransform;
        member.startTime = from.startTime;
        if (from.hasTransform && from.transform) member.transform = std::make_unique<SMat4_4>(*from.transform);
        AddMember(std::move(member));
    }
    elapsed = source.elapsed;
    // AddMember leaves the box alone, so the source's box is taken over whole.
    boxMax = source.boxMax;
    boxMin = source.boxMin;
}

CMemoryStats& CParticleGroup::ReportMemory(CMemoryStats& stats) const
{
    CBasicModel::ReportMemory(stats);
    size_t matrices = groupMatrix ? sizeof(SMat4_4) : 0;
    for (const SParticleGroupMember& member : members)
        if (member.transform) matrices += sizeof(SMat4_4);
    // The base call covers the CBasicModel part only. Capacity includes spare slots: three members
    // in room for four count as four records.
    const size_t own = sizeof(*this) - sizeof(CBasicModel) + members.capacity() * sizeof(SParticleGroupMember);
    stats.Add(int32_t(own + matrices), "ParticleGrBase");
    return stats;
}

CBasicModel* CParticleGroup::Clone(bool) { return nullptr; }

}  // namespace jrx
