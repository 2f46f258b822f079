#pragma once
// Quaternions in the state vectors of ball-and-socket and six-DOF joints:
// four floats w, x, y, z from a pointer, and their rotation matrices.
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Quat.h"

namespace joint_quat {

inline jrx::SQuat Load(const float* wxyz) { return jrx::SQuat{wxyz[1], wxyz[2], wxyz[3], wxyz[0]}; }

inline void Store(const jrx::SQuat& q, float* wxyz)
{
    wxyz[0] = q.w;
    wxyz[1] = q.x;
    wxyz[2] = q.y;
    wxyz[3] = q.z;
}

// The pure quaternion (0, v).
inline jrx::SQuat Pure(const jrx::SVec3& v) { return jrx::SQuat{v.x, v.y, v.z, 0.0f}; }

inline jrx::SVec3 Vector(const jrx::SQuat& q) { return jrx::SVec3{q.x, q.y, q.z}; }

inline jrx::SQuat Scaled(const jrx::SQuat& q, float s) { return jrx::SQuat{q.x * s, q.y * s, q.z * s, q.w * s}; }

inline jrx::SQuat Added(const jrx::SQuat& a, const jrx::SQuat& b)
{
    return jrx::SQuat{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// The engine's rotation matrix of `q` (the animation data's conversion).
jrx::SMat3_3 EngineMatrix(const jrx::SQuat& q);
// The quaternion whose engine matrix is `m` (w made non-negative).
jrx::SQuat FromEngineMatrix(const jrx::SMat3_3& m);

// Renormalises the quaternion at `wxyz` and removes the part of its rate
// along it; returns the norm before.
float NormalizeWithRate(float* wxyz, float* rate);

}  // namespace joint_quat
