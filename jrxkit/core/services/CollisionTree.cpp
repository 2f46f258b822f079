/*
 * Supplies two defaults: a memory report counting sizeof(Tree), the base object alone, and an
 * octree range collection that adds nothing.
 */
#include "jrxkit/core/services/CollisionTree.h"

#include "jrxkit/core/memory/MemoryStats.h"

namespace jrx {

CMemoryStats& Tree::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "Tree");
    return stats;
}

void OctalTree::CollectRenderRanges(const SFrustum&, const std::vector<int>&, std::vector<SOptimizedMesh>&) const
{
}

}  // namespace jrx
