#include "jrxkit/core/services/FontManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace {

FontManager* current = nullptr;

}  // namespace

FontManager::FontManager()
{
    jrx::services::TraceStandIn("FontManager created");
}

FontManager::~FontManager()
{
    // A deleted manager must not stay reachable as the current one.
    if (current == this)
        current = nullptr;
    jrx::services::TraceStandIn("FontManager deleted");
}

void FontManager::Register()
{
    current = this;
}

FontManager* FontManager::GetCurrent()
{
    return current;
}

CMemoryStats& FontManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "FontManager");
    return stats;
}
