// Stand-in: the scene graph's optimized meshes bring their own drawing.
#include "jrxkit/core/services/DrawServices.h"

namespace jrx {

void DrawOptimizedMesh(const SOptimizedMeshRecord& record, int row, int mask, const int32_t (&unitSets)[16],
                       intptr_t extra, AttributeBindingList& attributes)
{
    if (record.draw) record.draw(record, row, mask, unitSets, extra, attributes);
}

}  // namespace jrx
