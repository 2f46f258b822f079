#include "jrxkit/core/services/ParticleManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

ParticleManager::ParticleManager(ModelManager* models) : models(models)
{
    services::TraceStandIn("ParticleManager created");
}

ParticleManager::~ParticleManager() { services::TraceStandIn("ParticleManager deleted"); }

CMemoryStats& ParticleManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ParticleManager");
    return stats;
}

}  // namespace jrx
