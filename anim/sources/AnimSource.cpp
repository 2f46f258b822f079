#include "anim/sources/AnimSource.h"

#include "anim/frames/Frame.h"
#include "anim/skeleton/Skeleton.h"

void CAnimSource::SetTime(uint32_t time, ZYMO::CFrame* target)
{
    // A source without length is a still pose: it goes where it was asked.
    if (length == 0)
        SetPhase(0.0f, target);
    else
        SetPhase(static_cast<float>(time) / static_cast<float>(length), target);
}

void CAnimSource::PoseSkeleton(ZYMO::CSkeleton& target, float phase, bool updatePlacement)
{
    target.rootPosition.Set(0.0f, 0.0f, 0.0f);
    target.offset.Set(0.0f, 0.0f, 0.0f);
    target.rootHeading = 0.0f;
    target.heading = 0.0f;
    SetPhase(phase, nullptr);
    if (currentFrame) currentFrame->ApplyToSkeleton(target);
    target.UpdatePose(updatePlacement, true);
}
