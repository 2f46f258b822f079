#pragma once
// Compares the same joints of two full frames as turns about z: the unit
// animation planners fill a set with spine joints, take frame A from the
// current pose and frame B from each candidate animation's first frame, and
// keep the candidate with the smallest mean deviation.
#include <vector>

#include "jrxkit/core/math/Quat.h"

namespace ZYMO {

class CFrame;

class CJointTwistSet {
public:
    struct SEntry {
        int index;
        jrx::SQuat rotationA;
        jrx::SQuat rotationB;
        float twist;      // radians, unwrapped against the previous entry
        float deviation;  // 0 for a pure turn about z
    };

    // Appends joint `index` (ignored when negative), its rotations taken from
    // the frames set so far (identity without a frame). The index addresses
    // the frames' joint arrays directly, so they must be full frames.
    void AddJoint(int index);
    // Refresh every entry's rotation from `frame` (ignored when null).
    void SetFrameA(const CFrame* frame);
    void SetFrameB(const CFrame* frame);
    // Means over all entries (0 for an empty set), recomputed when stale.
    float GetMeanTwist();
    float GetMeanDeviation();

    const std::vector<SEntry>& GetEntries() const { return entries; }

private:
    void Compute();

    std::vector<SEntry> entries;
    bool meansValid = true;
    float meanTwist = 0.0f;
    float meanDeviation = 0.0f;
    const CFrame* frameA = nullptr;  // not owned
    const CFrame* frameB = nullptr;  // not owned
};

}  // namespace ZYMO
