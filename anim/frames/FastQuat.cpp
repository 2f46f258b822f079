/*
 * Chooses between the fast approximation and the exact Slerp, as UsesFastInterpolation decides for
 * t.
 */
#include "anim/frames/FastQuat.h"

namespace ZYMO {

void InterpolateRotation(jrx::SQuat& result, const jrx::SQuat& a, const jrx::SQuat& b, float t)
{
    if (UsesFastInterpolation(t))
        FastSlerp(result, a, b, t);
    else
        result.Slerp(a, b, t);
}

}  // namespace ZYMO
