#include "anim/subjects/UnitAnimRecords.h"

#include <cmath>

#include "anim/skeleton/Skeleton.h"
#include "anim/types/AnimType.h"

bool FootStep::HasKind(EKindFlag flag) const
{
    const uint8_t* flags = animType ? animType->GetFlags() : nullptr;
    return flags && flags[flag] != 0;
}

void SetSkeletonHeading(ZYMO::CSkeleton& skeleton, float angle)
{
    skeleton.heading = angle;
    skeleton.orientation.Set(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}
