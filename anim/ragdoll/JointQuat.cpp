#include "anim/ragdoll/JointQuat.h"

#include <cmath>

namespace joint_quat {

float NormalizeWithRate(float* wxyz, float* rate)
{
    const float norm = std::sqrt(wxyz[0] * wxyz[0] + wxyz[1] * wxyz[1] + wxyz[2] * wxyz[2] + wxyz[3] * wxyz[3]);
    if (norm > 0.0f) {
        for (int i = 0; i < 4; ++i) wxyz[i] /= norm;
    } else {
        // Nothing left to normalise: the identity keeps the joint usable.
        wxyz[0] = 1.0f;
        wxyz[1] = wxyz[2] = wxyz[3] = 0.0f;
    }
    float along = 0.0f;
    for (int i = 0; i < 4; ++i) along += wxyz[i] * rate[i];
    for (int i = 0; i < 4; ++i) rate[i] -= wxyz[i] * along;
    return norm;
}

}  // namespace joint_quat
