#include "jrxkit/core/services/SkeletonManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

SkeletonManager::SkeletonManager() { services::TraceStandIn("SkeletonManager created"); }

SkeletonManager::~SkeletonManager() { services::TraceStandIn("SkeletonManager deleted"); }

CMemoryStats& SkeletonManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "SkeletonManager");
    return stats;
}

}  // namespace jrx
