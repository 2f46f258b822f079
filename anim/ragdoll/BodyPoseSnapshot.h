#pragma once
// A pose of a ragdoll body's joints taken from animation: the argument of the
// operations that start or drive a body from a pose. The animation side fills
// it for the body's joints; the body reads the entries of the joints it
// covers.
#include <cstddef>
#include <vector>

#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

struct SBodyPoseSnapshot {
    // True when joint index `joint` lies in [firstJoint, firstJoint + count).
    bool Covers(int joint) const { return joint >= firstJoint && joint - firstJoint < count; }
    // Sizes both arrays for `n` joints from `first` (identity rotations, zero
    // positions); a negative `n` counts as 0.
    void Reset(int first, int n)
    {
        firstJoint = first;
        count = n > 0 ? n : 0;
        rotations.assign(static_cast<size_t>(count), jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f});
        positions.assign(static_cast<size_t>(count), jrx::SVec3{0.0f, 0.0f, 0.0f});
    }

    // Index of the first joint covered and the number covered.
    int firstJoint = 0;
    int count = 0;
    // Model-space rotation and world position of each covered joint's bone,
    // entry k for joint firstJoint + k; both hold `count` entries.
    std::vector<jrx::SQuat> rotations;
    std::vector<jrx::SVec3> positions;
    // Animation time of the pose in milliseconds; -1 when the snapshot is
    // empty.
    float time = -1.0f;
};
