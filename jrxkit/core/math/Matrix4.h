#pragma once

#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/math/Vector.h"

// 4x4 float matrix stored column by column, m[4*col + row], handed to OpenGL
// as it is. Column vectors: M * v; the translation is m[12], m[13], m[14]; an
// affine matrix has m[3] = m[7] = m[11] = 0 and m[15] = 1. "A, then B" is
// B * A. The products build into a temporary, so their output may be an
// operand.

namespace jrx {

struct SMat4_4 {
    float m[16];

    SMat4_4() = default;
    // Sixteen values in storage order (first column first).
    SMat4_4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
            float m10, float m11, float m12, float m13, float m14, float m15);
    // Diagonal (s, s, s, 1).
    explicit SMat4_4(float s);
    // Identity with the translation t.
    explicit SMat4_4(const SVec3& t);
    SMat4_4(float tx, float ty, float tz);

    float Get(int row, int col) const { return m[4 * col + row]; }
    float& At(int row, int col) { return m[4 * col + row]; }

    // Sixteen doubles in storage order.
    void SetFromDoubles(const double d[16]);
    // A 3x3 rotation given row by row (M(i, j) = d[3*i + j]) or column by column
    // (M(i, j) = d[3*j + i]); no translation, m[15] = 1.
    void SetRotationFromDoublesRows(const double d[9]);
    void SetRotationFromDoublesColumns(const double d[9]);
    void SetIdentity();
    void SetZero();
    // Diagonal (v.x, v.y, v.z, 1).
    void SetScale(const SVec3& v);
    // Writes m[12..14] only.
    void SetTranslation(const SVec3& t)
    {
        m[12] = t.x;
        m[13] = t.y;
        m[14] = t.z;
    }
    SVec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
    // Rotation about the unit `axis` (not normalised here); the rest identity.
    void SetRotationRad(float angle, const SVec3& axis);
    void SetRotationDeg(float degrees, const SVec3& axis);

    // out = B * this (this first, then B).
    void Multiply(const SMat4_4& B, SMat4_4& out) const;
    // out = this * B (B first, then this).
    void PreMultiplyTo(const SMat4_4& B, SMat4_4& out) const;
    // this = B * this.
    SMat4_4& operator*=(const SMat4_4& B);
    // this = this * B.
    void PreMultiply(const SMat4_4& B);
    // this = this * T(x, y, z): the translation applies first, in this frame.
    void Translate(float x, float y, float z);
    void TranslateVec(const SVec3& v) { Translate(v.x, v.y, v.z); }
    // this = this * R(axis, angle).
    void RotateRad(float angle, const SVec3& axis);
    void RotateDeg(float degrees, const SVec3& axis);
    // this = this * S(v); this = this * S(s, s, s).
    void Scale(const SVec3& v);
    void ScaleUniform(float s) { Scale({s, s, s}); }
    // this[k] += s * B[k].
    void AddScaled(const SMat4_4& B, float s);
    // this[k] = a * A[k] + b * B[k].
    void SetLinearCombination(const SMat4_4& A, float a, const SMat4_4& B, float b);
    // abs(this[k] - B[k]) <= eps for all k; a NaN difference does not fail it.
    bool EqualsWithin(const SMat4_4& B, float eps) const;
    // Determinant of the upper 3x3.
    float Determinant3() const;
    void Transpose();
    // out = general inverse by cofactors; no singularity test.
    void Inverse(SMat4_4& out) const;
    // Inverse of an affine matrix; the identity when abs(Determinant3()) < 0.0001.
    void InverseAffine(SMat4_4& out) const;

    void TransformVec4(const SVec4& v, SVec4& out) const;
    void TransformVec4InPlace(SVec4& v) const;
    // M * (p, 1) with x, y, z divided by the resulting w (not tested for 0).
    SVec3 TransformPoint(const SVec3& p) const
    {
        const simd::Float4 v =
            simd::Load(m) * p.x + simd::Load(m + 4) * p.y + simd::Load(m + 8) * p.z + simd::Load(m + 12);
        const simd::Float4 r = v / v[3];
        return {r[0], r[1], r[2]};
    }
    void TransformPointTo(const SVec3& p, SVec3& out) const { out = TransformPoint(p); }
    void TransformPointInPlace(SVec3& p) const { p = TransformPoint(p); }
    // Upper 3x3 * v, no translation.
    void RotateVector(SVec3& v) const { RotateVectorTo(SVec3(v), v); }
    void RotateVectorTo(const SVec3& v, SVec3& out) const
    {
        out.x = m[0] * v.x + m[4] * v.y + m[8] * v.z;
        out.y = m[1] * v.x + m[5] * v.y + m[9] * v.z;
        out.z = m[2] * v.x + m[6] * v.y + m[10] * v.z;
    }
    // Upper 3x3 * v scaled to unit length (a zero result is not tested).
    void TransformNormal(const SVec3& v, SVec3& out) const;
    // The point by TransformPointTo, the direction by TransformNormal.
    void TransformRay(const SVec3& p, const SVec3& d, SVec3& outP, SVec3& outD) const
    {
        TransformPointTo(p, outP);
        TransformNormal(d, outD);
    }
    // Re-orthonormalises the rows of the upper 3x3 (row 0 kept in direction,
    // row 2 = r0 x r1, row 1 = r2 x r0); the fourth row and column untouched.
    void Orthonormalize();

    // The rotation of the affine decomposition of this matrix (stretch and
    // reflection removed) as an axis and an angle; the identity gives (1, 0, 0)
    // and 0.
    void GetRotationAxisAngle(SVec3& axis, float& angle) const;
    void GetRotationAxisAngle4(SVec4& out) const;
    // Replaces the upper 3x3 by that rotation, keeping m[12..14].
    void RemoveScale();
};

}  // namespace jrx
