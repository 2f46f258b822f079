/*
 * Holds no meshes, so both walks answer 0 after a trace call.
 */
#include "jrxkit/core/services/MeshManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

MeshManager::MeshManager() { services::TraceStandIn("MeshManager created"); }

MeshManager::~MeshManager() { services::TraceStandIn("MeshManager deleted"); }

int MeshManager::Purge()
{
    services::TraceStandIn("MeshManager purge");
    return 0;
}

int MeshManager::InvalidateDeviceData()
{
    services::TraceStandIn("MeshManager device data");
    return 0;
}

CMemoryStats& MeshManager::ReportMemory(CMemoryStats& stats) const
{
    // sizeof uses the static type, so fields added by a derived class are not counted unless it
    // overrides this method.
    stats.Add(int32_t(sizeof(*this)), "MeshManager");
    return stats;
}

}  // namespace jrx
