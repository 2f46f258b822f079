#include "TactGameLib/map/BoxOps.h"

#include <iterator>

#include "jrxkit/core/scene/SceneNode.h"

void ModelLocalBox(const jrx::SceneNode& model, float box[6])
{
    const jrx::SAABox3& bounds = model.GetBoundBox();
    const float corners[6] = {bounds.max.x, bounds.max.y, bounds.max.z, bounds.min.x, bounds.min.y, bounds.min.z};
    std::copy(std::begin(corners), std::end(corners), box);
}
