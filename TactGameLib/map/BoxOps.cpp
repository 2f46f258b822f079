/*
 * Reads a scene model's bounds into the six-float form and measures a point's distance to such a
 * box. ModelWorldBox starts from ModelLocalBox and overwrites its result only when there is a
 * matrix to apply.
 */
#include "TactGameLib/map/BoxOps.h"

#include <cmath>
#include <iterator>

#include "jrxkit/core/scene/SceneNode.h"

void ModelLocalBox(const jrx::SceneNode& model, float box[6])
{
    const jrx::SAABox3& bounds = model.GetBoundBox();
    const float corners[6] = {bounds.max.x, bounds.max.y, bounds.max.z, bounds.min.x, bounds.min.y, bounds.min.z};
    std::copy(std::begin(corners), std::end(corners), box);
}

float BoxDistance(const float box[6], const jrx::SVec3& point)
{
    const float p[3] = {point.x, point.y, point.z};
    float squared = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // At most one difference is positive for a valid box; gaps of 3, 4 and 0 on the three axes
        // give a distance of 5.
        const float gap = std::max({box[axis + 3] - p[axis], p[axis] - box[axis], 0.0f});
        squared += gap * gap;
    }
    return std::sqrt(squared);
}

void ModelWorldBox(const jrx::SceneNode& model, float box[6])
{
    ModelLocalBox(model, box);
    const jrx::SMat4_4* world = model.GetWorldMatrix();
    // Returning here leaves the local box in place as the result.
    if (!world || !BoxIsValid(box)) return;
    jrx::SAABox3 local;
    local.Set({box[3], box[4], box[5]}, {box[0], box[1], box[2]});
    jrx::SAABox3 transformed;
    transformed.SetTransformed(local, *world);
    const float corners[6] = {transformed.max.x, transformed.max.y, transformed.max.z,
                              transformed.min.x, transformed.min.y, transformed.min.z};
    std::copy(std::begin(corners), std::end(corners), box);
}
