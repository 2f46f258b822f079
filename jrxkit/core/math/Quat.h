#pragma once

#include "jrxkit/core/math/Vector.h"

// Rotation quaternion (x, y, z, w): vector part first, scalar last; identity
// (0, 0, 0, 1). Hamilton product; the unit quaternion
// (sin(a/2) * axis, cos(a/2)) turns by `a` about the unit axis.

namespace jrx {

struct SMat3_3;
struct SMat4_4;

struct SQuat {
    float x, y, z, w;

    void Set(float nx, float ny, float nz, float nw)
    {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }
    void SetIdentity() { Set(0.0f, 0.0f, 0.0f, 1.0f); }
    SQuat Conjugate() const { return {-x, -y, -z, w}; }
    float Dot(const SQuat& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    bool operator==(const SQuat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }

    // this = this * q.
    SQuat& operator*=(const SQuat& q);
    // this = q * this (the product on the left).
    SQuat& MultiplyLeft(const SQuat& q);
    // Divides by the length; a zero quaternion is left unchanged. Returns the
    // former length.
    float Normalize();
    // (sin(a/2) * axis, cos(a/2)); the axis is taken as unit length.
    void FromAxisAngle(const SVec3& axis, float angle);
    // Qx(ax) * Qy(ay) * Qz(az): on column vectors the Z turn applies first.
    void FromEuler(float ax, float ay, float az);
    // From a rotation matrix, largest-component method; no sign rule and no
    // normalisation.
    void FromMatrix(const SMat3_3& m);
    // From a 4x4 whose upper 3x3 is read row by row (A(i, j) = m[4*i + j]), as
    // matrices converted from row-major sources are. The result has w >= 0 and
    // is normalised.
    void FromMatrixTransposed(const SMat4_4& m);
    // Rotation matrix in the upper 3x3; no translation; element 15 = 1.
    void ToMatrix(SMat4_4& out) const;
    // Axis in x, y, z and angle in w; w = +-1 exactly gives (1, 0, 0) and 0.
    void ToAxisAngle4(SVec4& out) const;
    // The same into an axis and an angle.
    void ToAxisAngle(SVec3& axis, float& angle) const;
    // this = spherical interpolation from q1 (t = 0) to q2 (t = 1) along the
    // shorter arc, linear weights when 1 - abs(q1 . q2) <= 0.01; no
    // normalisation. `this` may be q1 or q2.
    void Slerp(const SQuat& q1, const SQuat& q2, float t);
    // Reads r = conjugate(this) * other as a turn about Z: `angle` its angle and
    // `deviation` = 1 - sqrt(r.w^2 + r.z^2), 0 exactly for a pure Z turn. For
    // r.w = 0 and r.z = 0 the angle is 0 and the deviation 2; for r.w = 0 and
    // r.z != 0 the angle is the limit of the general formula (-pi for r.z > 0,
    // +pi for r.z < 0).
    void GetTwistZ(const SQuat& other, float& angle, float& deviation) const;
};

}  // namespace jrx
