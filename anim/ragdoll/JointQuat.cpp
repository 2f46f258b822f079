/*
 * Converts joint quaternions to and from the engine's matrices, and keeps a stored quaternion at
 * unit length with a matching rate.
 */
#include "anim/ragdoll/JointQuat.h"

#include <cmath>

#include "anim/spatial/QuatMatrix.h"
#include "jrxkit/core/math/Matrix4.h"

namespace joint_quat {

jrx::SMat3_3 EngineMatrix(const jrx::SQuat& q)
{
    jrx::SMat4_4 full;
    ZYMO::QuatToMatrix(q, full);
    jrx::SMat3_3 m;
    m.SetFromMat4(full);
    return m;
}

jrx::SQuat FromEngineMatrix(const jrx::SMat3_3& m)
{
    jrx::SMat4_4 full;
    full.SetIdentity();
    // Column-major copy; SetIdentity has already filled the fourth row and column.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) full.m[4 * c + r] = m.Get(r, c);
    return ZYMO::QuatFromMatrix(full);
}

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
    // Needs the normalised quaternion. Values (2, 0, 0, 0) with rate (0.5, 0.1, 0, 0) become (1,
    // 0, 0, 0) and (0, 0.1, 0, 0), and 2 is returned.
    for (int i = 0; i < 4; ++i) along += wxyz[i] * rate[i];
    for (int i = 0; i < 4; ++i) rate[i] -= wxyz[i] * along;
    return norm;
}

}  // namespace joint_quat
