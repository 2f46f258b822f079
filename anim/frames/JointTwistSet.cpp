#include "anim/frames/JointTwistSet.h"

#include "anim/frames/Frame.h"
#include "jrxkit/core/math/Angles.h"

namespace ZYMO {

namespace {

constexpr float kFullTurn = 6.28319f;
const jrx::SQuat kIdentity{0.0f, 0.0f, 0.0f, 1.0f};

// The joint's rotation, or the identity for a joint the frame lacks.
jrx::SQuat RotationOf(const CFrame* frame, int index)
{
    if (!frame || index >= frame->GetCount()) return kIdentity;
    return frame->Joint(index).rotation;
}

}  // namespace

void CJointTwistSet::AddJoint(int index)
{
    if (index < 0) return;
    entries.push_back({index, RotationOf(frameA, index), RotationOf(frameB, index), 0.0f, 0.0f});
    meansValid = false;
}

void CJointTwistSet::SetFrameA(const CFrame* frame)
{
    if (!frame) return;
    frameA = frame;
    for (SEntry& entry : entries) entry.rotationA = RotationOf(frame, entry.index);
    meansValid = false;
}

void CJointTwistSet::SetFrameB(const CFrame* frame)
{
    if (!frame) return;
    frameB = frame;
    for (SEntry& entry : entries) entry.rotationB = RotationOf(frame, entry.index);
    meansValid = false;
}

float CJointTwistSet::GetMeanTwist()
{
    if (!meansValid) Compute();
    return meanTwist;
}

float CJointTwistSet::GetMeanDeviation()
{
    if (!meansValid) Compute();
    return meanDeviation;
}

// Each twist is unwrapped to lie within a half turn of the previous one, so
// a chain of joints turned past the half turn does not average to nothing.
void CJointTwistSet::Compute()
{
    float reference = 0.0f;
    float twistSum = 0.0f;
    float deviationSum = 0.0f;
    for (SEntry& entry : entries) {
        float twist = 0.0f;
        entry.rotationA.GetTwistZ(entry.rotationB, twist, entry.deviation);
        while (twist - reference > jrx::kRoundPi) twist -= kFullTurn;
        while (reference - twist > jrx::kRoundPi) twist += kFullTurn;
        entry.twist = twist;
        reference = twist;
        twistSum += twist;
        deviationSum += entry.deviation;
    }
    const float n = static_cast<float>(entries.size());
    meanTwist = entries.empty() ? 0.0f : twistSum / n;
    meanDeviation = entries.empty() ? 0.0f : deviationSum / n;
    meansValid = true;
}

}  // namespace ZYMO
