/*
 * Supplies what the kinds of texture animation have in common: a description of their own, a
 * memory figure and the way to the texture manager, which is null when there is no animation
 * manager.
 */
#include "jrxkit/core/render/textures/TexAnimBasic.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/RenderReport.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

TexAnimBasic::TexAnimBasic(TexAnimManager* manager)
    : manager(manager), description(manager ? manager->GetTextureManager() : nullptr)
{}

TexAnimBasic::~TexAnimBasic() = default;

CMemoryStats& TexAnimBasic::ReportMemory(CMemoryStats& stats) const
{
    // Here sizeof covers the base part only; derived kinds add their own entries.
    stats.Add(int32_t(sizeof(*this)), "TexAnimBasic");
    return stats;
}

void TexAnimBasic::CopyDesc(STexDesc* target) const
{
    if (!target) {
        JRX_RENDER_REPORT("descOut");
        return;
    }
    target->CopyFrom(description);
}

CTextureManager* TexAnimBasic::TextureManager() const { return manager ? manager->GetTextureManager() : nullptr; }

}  // namespace jrx
