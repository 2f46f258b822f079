#pragma once
// What a level-of-detail copy gathers while it merges the bones joined by
// rigid joints into one new bone: the capsule ends as spheres, the joints
// that stay with their frames, and the sums the new bone's mass and
// collision spring come from. Positions are in the frame of the bone being
// built.
#include <vector>

#include "anim/spatial/SpatialAlgebra.h"
#include "jrxkit/core/math/Vector.h"

class CRagdollJoint;

struct SMergeAccumulator {
    struct SSphere {
        jrx::SVec3 centre;
        float radius;
    };
    struct SKeptJoint {
        const CRagdollJoint* joint;
        // The joint's frame in the bone being built.
        SpatialTransform frame;
    };

    std::vector<SSphere> spheres;
    std::vector<SKeptJoint> keptJoints;
    float mass = 0.0f;
    int collisionGroup = 0;
    float rigiditySum = 0.0f;
    // Starts at 1.0: a merged bone is never softer than that.
    float rigidityMax = 1.0f;
    float dampingSum = 0.0f;
    int count = 0;

    // The merged group: the larger of two groups, or 127 (collides with
    // everything) when they differ and both are above 1.
    void CombineGroup(int group)
    {
        if (group == collisionGroup) return;
        collisionGroup = group > 1 && collisionGroup > 1 ? 127 : (group > collisionGroup ? group : collisionGroup);
    }
};
