/*
 * Owns the copies made by Clone and deletes each one when its last reference is released, or
 * together with the manager.
 */
#include "jrxkit/core/services/ParticleManager.h"

#include <algorithm>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

ParticleManager::ParticleManager(ModelManager* models) : models(models)
{
    services::TraceStandIn("ParticleManager created");
}

ParticleManager::~ParticleManager() { services::TraceStandIn("ParticleManager deleted"); }

bool ParticleManager::Release(CBasicParticle*& effect)
{
    if (!effect) return true;
    // Ownership is settled by comparing addresses before the effect is touched, so the count of an
    // effect from elsewhere is left alone.
    const auto held =
        std::find_if(copies.begin(), copies.end(), [&](const auto& copy) { return copy.get() == effect; });
    if (held == copies.end()) return false;
    // While references remain, the caller's pointer stays set.
    if (effect->DropRef() > 0) return true;
    // Erasing the owning entry deletes the copy, so the caller's pointer must be cleared next.
    copies.erase(held);
    effect = nullptr;
    return true;
}

CMemoryStats& ParticleManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ParticleManager");
    for (const auto& copy : copies) copy->ReportMemory(stats);
    return stats;
}

}  // namespace jrx
