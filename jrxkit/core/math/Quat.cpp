/*
 * Builds, combines, interpolates and converts rotation quaternions in place. MultiplyLeft and
 * FromEuler are built on operator*=, so the product convention is set in that one operator. The
 * two matrix readers choose a branch by trace and largest diagonal element to avoid dividing by a
 * small component, while ToMatrix leaves the reverse conversion to SMat3_3. Only Normalize and
 * FromMatrixTransposed rescale to unit length, so code that chains products or Slerp results must
 * renormalise where it needs a unit quaternion.
 */
#include "jrxkit/core/math/Quat.h"

#include <cmath>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

SQuat& SQuat::operator*=(const SQuat& q)
{
    // All four results are formed before Set, because q may be this same object (a squaring) and
    // an early write to x would leak into the later sums.
    const float nx = w * q.x + x * q.w + y * q.z - z * q.y;
    const float ny = w * q.y - x * q.z + y * q.w + z * q.x;
    const float nz = w * q.z + x * q.y - y * q.x + z * q.w;
    const float nw = w * q.w - x * q.x - y * q.y - z * q.z;
    Set(nx, ny, nz, nw);
    return *this;
}

SQuat& SQuat::MultiplyLeft(const SQuat& q)
{
    // The copy leaves q untouched and also lets q be this object.
    SQuat product = q;
    product *= *this;
    *this = product;
    return *this;
}

float SQuat::Normalize()
{
    const float length = std::sqrt(Dot(*this));
    if (length == 0.0f) return 0.0f;
    const float k = 1.0f / length;
    Set(x * k, y * k, z * k, w * k);
    return length;
}

void SQuat::FromAxisAngle(const SVec3& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    Set(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

void SQuat::FromEuler(float ax, float ay, float az)
{
    Set(std::sin(ax * 0.5f), 0.0f, 0.0f, std::cos(ax * 0.5f));
    const SQuat qy{0.0f, std::sin(ay * 0.5f), 0.0f, std::cos(ay * 0.5f)};
    const SQuat qz{0.0f, 0.0f, std::sin(az * 0.5f), std::cos(az * 0.5f)};
    *this *= qy;
    *this *= qz;
}

void SQuat::FromMatrix(const SMat3_3& M)
{
    const float trace = M.Get(0, 0) + M.Get(1, 1) + M.Get(2, 2);
    // For a unit quaternion the trace is 4w^2 - 1, so a positive trace means w is above 1/2 and a
    // sound divisor. A quarter turn about Z has trace 1: w = sqrt(2)/2 = 0.7071, s = 0.3536, z =
    // (1 + 1) * s = 0.7071.
    if (trace > 0.0f) {
        w = std::sqrt(trace + 1.0f) * 0.5f;
        const float s = 1.0f / (4.0f * w);
        x = (M.Get(2, 1) - M.Get(1, 2)) * s;
        y = (M.Get(0, 2) - M.Get(2, 0)) * s;
        z = (M.Get(1, 0) - M.Get(0, 1)) * s;
    } else if (M.Get(0, 0) >= M.Get(1, 1) && M.Get(0, 0) >= M.Get(2, 2)) {
        // With trace <= 0 the largest diagonal element marks the largest vector component, at
        // least 1/2 in size for a rotation. A half turn about X, diagonal (1, -1, -1), gives x =
        // sqrt(4) / 2 = 1.
        x = std::sqrt(M.Get(0, 0) - M.Get(1, 1) - M.Get(2, 2) + 1.0f) * 0.5f;
        const float s = 1.0f / (4.0f * x);
        w = (M.Get(2, 1) - M.Get(1, 2)) * s;
        y = (M.Get(0, 1) + M.Get(1, 0)) * s;
        z = (M.Get(0, 2) + M.Get(2, 0)) * s;
    } else if (M.Get(1, 1) > M.Get(0, 0) && M.Get(1, 1) >= M.Get(2, 2)) {
        y = std::sqrt(M.Get(1, 1) - M.Get(0, 0) - M.Get(2, 2) + 1.0f) * 0.5f;
        const float s = 1.0f / (4.0f * y);
        w = (M.Get(0, 2) - M.Get(2, 0)) * s;
        x = (M.Get(0, 1) + M.Get(1, 0)) * s;
        z = (M.Get(1, 2) + M.Get(2, 1)) * s;
    } else {
        z = std::sqrt(M.Get(2, 2) - M.Get(0, 0) - M.Get(1, 1) + 1.0f) * 0.5f;
        const float s = 1.0f / (4.0f * z);
        w = (M.Get(1, 0) - M.Get(0, 1)) * s;
        x = (M.Get(0, 2) + M.Get(2, 0)) * s;
        y = (M.Get(1, 2) + M.Get(2, 1)) * s;
    }
}

void SQuat::FromMatrixTransposed(const SMat4_4& mat)
{
    const float* m = mat.m;
    const float trace = m[0] + m[5] + m[10];
    if (trace > 0.0f) {
        w = std::sqrt(trace + 1.0f) * 0.5f;
        const float s = 0.25f / w;
        x = (m[9] - m[6]) * s;
        y = (m[2] - m[8]) * s;
        z = (m[4] - m[1]) * s;
    } else if (m[0] >= m[5] && m[0] >= m[10]) {
        x = std::sqrt(m[0] - m[5] - m[10] + 1.0f) * 0.5f;
        const float s = 0.25f / x;
        w = (m[9] - m[6]) * s;
        y = (m[4] + m[1]) * s;
        z = (m[8] + m[2]) * s;
    } else if (m[5] > m[0] && m[5] >= m[10]) {
        y = std::sqrt(m[5] - m[0] - m[10] + 1.0f) * 0.5f;
        const float s = 0.25f / y;
        w = (m[2] - m[8]) * s;
        x = (m[4] + m[1]) * s;
        z = (m[9] + m[6]) * s;
    } else {
        z = std::sqrt(m[10] - m[0] - m[5] + 1.0f) * 0.5f;
        const float s = 0.25f / z;
        w = (m[4] - m[1]) * s;
        x = (m[8] + m[2]) * s;
        y = (m[9] + m[6]) * s;
    }
    // q and -q are the same rotation; folding the sign into the normalising factor yields w >= 0
    // in one step.
    const float sign = w < 0.0f ? -1.0f : 1.0f;
    const float k = sign / std::sqrt(x * x + y * y + z * z + w * w);
    Set(x * k, y * k, z * k, w * k);
}

void SQuat::ToMatrix(SMat4_4& out) const
{
    SMat3_3 r;
    r.FromQuat(*this);
    out.SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.m[4 * c + row] = r.m[3 * c + row];
}

void SQuat::ToAxisAngle4(SVec4& out) const
{
    if (w == 1.0f || w == -1.0f) {
        out.Set(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // For a unit quaternion this is sin(a/2), non-zero once the exact +-1 case has returned. It
    // requires abs(w) <= 1, as does acos below.
    const float k = std::sqrt(1.0f - w * w);
    SVec3 axis{x * k, y * k, z * k};
    axis *= 1.0f / axis.Length();
    out.Set(axis.x, axis.y, axis.z, 2.0f * std::acos(w));
}

void SQuat::ToAxisAngle(SVec3& axis, float& angle) const
{
    if (std::fabs(w) == 1.0f) {
        axis.Set(1.0f, 0.0f, 0.0f);
        angle = 0.0f;
        return;
    }
    const float h = std::acos(w);
    // The angle runs from 0 to 2 pi and is not reduced to the shorter turn: w = -0.5 gives 4.19,
    // not 2.09 about the opposite axis.
    angle = 2.0f * h;
    axis = SVec3{x, y, z} / std::sin(h);
    NormalizeVec3(&axis);
}

void SQuat::Slerp(const SQuat& q1, const SQuat& q2, float t)
{
    float d = q1.Dot(q2);
    float flip = 1.0f;
    if (d < 0.0f) {
        d = -d;
        flip = -1.0f;
    }
    float k1, k2;
    // Near d = 1 the sine weights become 0/0, so linear ones take over. The result is then
    // slightly short: at d = 0.99 and t = 0.5 its length is 0.9975.
    if (1.0f - d <= 0.01f) {
        k1 = 1.0f - t;
        k2 = t;
    } else {
        const float theta = std::acos(d);
        const float inv = 1.0f / std::sqrt(1.0f - d * d);
        k1 = std::sin((1.0f - t) * theta) * inv;
        k2 = std::sin(t * theta) * inv;
    }
    // The sign goes on q1's weight, so the path ends at q2 itself and, when flipped, starts at
    // -q1, which is the same rotation.
    k1 *= flip;
    Set(k1 * q1.x + k2 * q2.x, k1 * q1.y + k2 * q2.y, k1 * q1.z + k2 * q2.z, k1 * q1.w + k2 * q2.w);
}

void SQuat::GetTwistZ(const SQuat& other, float& angle, float& deviation) const
{
    // r = conjugate(this) * other, in double precision.
    const double ax = -x, ay = -y, az = -z, aw = w;
    const double rz = aw * other.z + ax * other.y - ay * other.x + az * other.w;
    const double rw = aw * other.w - ax * other.x - ay * other.y - az * other.z;
    if (rw != 0.0) {
        // p is minus the half angle of the Z part of r, so the reported angle has the opposite
        // sign to r's turn: rz = rw = 0.7071 gives p = -pi/4 and angle -pi/2. The bracket below
        // then equals sqrt(rw^2 + rz^2). The angle is not wrapped and can reach 2 pi in size.
        const double p = std::atan2(-rz, rw);
        angle = static_cast<float>(2.0 * p);
        deviation = static_cast<float>(1.0 - (std::cos(p) * rw - std::sin(p) * rz));
    } else if (rz == 0.0) {
        angle = 0.0f;
        // Here r is a half turn about an axis perpendicular to Z, with no twist to read. The value
        // 2 stands apart from the general formula, which stays at or below 1.
        deviation = 2.0f;
    } else {
        angle = static_cast<float>(rz > 0.0 ? -M_PI : M_PI);
        deviation = static_cast<float>(1.0 - std::fabs(rz));
    }
}

}  // namespace jrx
