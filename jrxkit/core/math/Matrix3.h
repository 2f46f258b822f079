#pragma once

#include "jrxkit/core/math/Vector.h"

// 3x3 float matrix, stored column by column: m[3*col + row]. Column vectors:
// M * v. The products store element by element, so their output must differ
// from both operands.

namespace jrx {

struct SMat4_4;
struct SQuat;

struct SMat3_3 {
    float m[9];

    SMat3_3() = default;
    // Values given row by row (a00, a01, a02, a10, ...), stored column by column.
    SMat3_3(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22)
    {
        Set(a00, a01, a02, a10, a11, a12, a20, a21, a22);
    }
    void Set(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22);

    float Get(int row, int col) const { return m[3 * col + row]; }
    float& At(int row, int col) { return m[3 * col + row]; }

    void SetZero();
    void SetIdentity() { SetScale(1.0f); }
    // The upper 3x3 of `src`, or its transpose.
    void SetFromMat4(const SMat4_4& src);
    void SetFromMat4Transposed(const SMat4_4& src);
    void SetTransposed(const SMat3_3& src);
    void SetScale(float s);
    void SetDiagonal(const SVec3& v);
    // M(i, j) = a[i] * b[j].
    void SetOuterProduct(const SVec3& a, const SVec3& b);
    // M * u = v x u.
    void SetCrossProduct(const SVec3& v);
    // Rotation about the unit `axis` (not normalised here) by `angle`.
    void SetRotation(const SVec3& axis, float angle);
    // Rotation matrix of a unit quaternion (no normalisation).
    void FromQuat(const SQuat& q);

    void Multiply(const SMat3_3& A, const SMat3_3& B);                 // A * B
    void MultiplyTransposedLeft(const SMat3_3& A, const SMat3_3& B);   // A^T * B
    void MultiplyTransposedRight(const SMat3_3& A, const SMat3_3& B);  // A * B^T
    SMat3_3& operator*=(float s);
    SMat3_3& operator+=(const SMat3_3& o);
    SMat3_3& operator-=(const SMat3_3& o);
    void Negate(SMat3_3& out) const;

    void Transform(const SVec3& v, SVec3& out) const;
    void TransformInPlace(SVec3& v) const;
    // transpose(M) * v: the inverse rotation for an orthonormal M.
    void TransformTransposed(const SVec3& v, SVec3& out) const;

    // this = inverse of `src` by cofactors. False, with this unchanged, when
    // abs(det) <= 1.1920929e-7.
    bool SetInverse(const SMat3_3& src);
    // Rotation that turns the direction `v` (any length but zero) onto +Z.
    void SetFromDirection(const SVec3& v);
};

}  // namespace jrx
