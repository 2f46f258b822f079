/*
 * Builds, combines and inverts 3x3 matrices stored by columns and applies them to vectors. The
 * setters that think in rows go through Set, which turns written order into stored order, while
 * the loops index m directly or through At and Get. A matrix holds its nine floats and no other
 * state. The products and the plain transforms write their output while still reading their
 * inputs, whereas SetInverse and TransformInPlace copy theirs first.
 */
#include "jrxkit/core/math/Matrix3.h"

#include <cmath>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

namespace {
constexpr float kSingularDet = 1.1920929e-7f;

void SetRows(SMat3_3& mat, const SVec3& r0, const SVec3& r1, const SVec3& r2)
{
    mat.Set(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z);
}
}  // namespace

// The arguments read like the matrix on paper: a01 belongs to row 0, column 1 and lands in m[3*1 +
// 0] = m[3].
void SMat3_3::Set(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22)
{
    m[0] = a00;
    m[1] = a10;
    m[2] = a20;
    m[3] = a01;
    m[4] = a11;
    m[5] = a21;
    m[6] = a02;
    m[7] = a12;
    m[8] = a22;
}

void SMat3_3::SetZero()
{
    for (float& v : m) v = 0.0f;
}

void SMat3_3::SetFromMat4(const SMat4_4& src)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[3 * c + r] = src.m[4 * c + r];
}

void SMat3_3::SetFromMat4Transposed(const SMat4_4& src)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[3 * c + r] = src.m[4 * r + c];
}

// src must be another matrix: in place, m[1] would take m[3], and its old value would be gone when
// m[3] is filled.
void SMat3_3::SetTransposed(const SMat3_3& src)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[3 * c + r] = src.m[3 * r + c];
}

void SMat3_3::SetScale(float s) { SetDiagonal({s, s, s}); }

void SMat3_3::SetDiagonal(const SVec3& v)
{
    SetZero();
    m[0] = v.x;
    m[4] = v.y;
    m[8] = v.z;
}

void SMat3_3::SetOuterProduct(const SVec3& a, const SVec3& b)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[3 * c + r] = a.Get(r) * b.Get(c);
}

void SMat3_3::SetCrossProduct(const SVec3& v) { Set(0.0f, -v.z, v.y, v.z, 0.0f, -v.x, -v.y, v.x, 0.0f); }

// Rodrigues' formula, c*I + (1 - c)*a*a^T plus s times the cross-product matrix of a, with the
// angle in radians. For a = +Z and a quarter turn, c = 0 and s = t = 1 give the rows (0, -1, 0),
// (1, 0, 0), (0, 0, 1), which turn +X into +Y.
void SMat3_3::SetRotation(const SVec3& a, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Set(t * a.x * a.x + c, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y, t * a.x * a.y + s * a.z, t * a.y * a.y + c,
        t * a.y * a.z - s * a.x, t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, t * a.z * a.z + c);
}

void SMat3_3::FromQuat(const SQuat& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Set(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - z * w), 2.0f * (x * z + y * w), 2.0f * (x * y + z * w),
        1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - x * w), 2.0f * (x * z - y * w), 2.0f * (y * z + x * w),
        1.0f - 2.0f * (x * x + y * y));
}

void SMat3_3::Multiply(const SMat3_3& A, const SMat3_3& B)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            At(r, c) = A.Get(r, 0) * B.Get(0, c) + A.Get(r, 1) * B.Get(1, c) + A.Get(r, 2) * B.Get(2, c);
}

// Entry (r, c) is the dot product of column r of A and column c of B, so no transposed copy is
// needed.
void SMat3_3::MultiplyTransposedLeft(const SMat3_3& A, const SMat3_3& B)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            At(r, c) = A.Get(0, r) * B.Get(0, c) + A.Get(1, r) * B.Get(1, c) + A.Get(2, r) * B.Get(2, c);
}

void SMat3_3::MultiplyTransposedRight(const SMat3_3& A, const SMat3_3& B)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            At(r, c) = A.Get(r, 0) * B.Get(c, 0) + A.Get(r, 1) * B.Get(c, 1) + A.Get(r, 2) * B.Get(c, 2);
}

SMat3_3& SMat3_3::operator*=(float s)
{
    for (float& v : m) v *= s;
    return *this;
}

SMat3_3& SMat3_3::operator+=(const SMat3_3& o)
{
    for (int i = 0; i < 9; ++i) m[i] += o.m[i];
    return *this;
}

SMat3_3& SMat3_3::operator-=(const SMat3_3& o)
{
    for (int i = 0; i < 9; ++i) m[i] -= o.m[i];
    return *this;
}

void SMat3_3::Negate(SMat3_3& out) const
{
    for (int i = 0; i < 9; ++i) out.m[i] = -m[i];
}

// v and out must be different vectors, since out.x is written before v.x is read for y and z.
void SMat3_3::Transform(const SVec3& v, SVec3& out) const
{
    out.x = m[0] * v.x + m[3] * v.y + m[6] * v.z;
    out.y = m[1] * v.x + m[4] * v.y + m[7] * v.z;
    out.z = m[2] * v.x + m[5] * v.y + m[8] * v.z;
}

void SMat3_3::TransformInPlace(SVec3& v) const
{
    const SVec3 in = v;
    Transform(in, v);
}

void SMat3_3::TransformTransposed(const SVec3& v, SVec3& out) const
{
    out.x = m[0] * v.x + m[1] * v.y + m[2] * v.z;
    out.y = m[3] * v.x + m[4] * v.y + m[5] * v.z;
    out.z = m[6] * v.x + m[7] * v.y + m[8] * v.z;
}

bool SMat3_3::SetInverse(const SMat3_3& src)
{
    // Cofactors C(r, c); the inverse is the adjugate (transposed cofactors)
    // over the determinant.
    const SVec3 c0{src.Get(0, 0), src.Get(1, 0), src.Get(2, 0)};
    const SVec3 c1{src.Get(0, 1), src.Get(1, 1), src.Get(2, 1)};
    const SVec3 c2{src.Get(0, 2), src.Get(1, 2), src.Get(2, 2)};
    const SVec3 r0 = c1.Cross(c2), r1 = c2.Cross(c0), r2 = c0.Cross(c1);
    const float det = c0.Dot(r0);
    // The threshold is absolute, so it also turns away small but regular matrices: a uniform scale
    // of 0.004 has det = 6.4e-8 and fails, 0.005 has 1.25e-7 and passes.
    if (std::fabs(det) <= kSingularDet) return false;
    const float inv = 1.0f / det;
    // Row i of the inverse is (c_{i+1} x c_{i+2}) / det.
    SetRows(*this, r0 * inv, r1 * inv, r2 * inv);
    return true;
}

void SMat3_3::SetFromDirection(const SVec3& dir)
{
    SVec3 v = dir;
    NormalizeVec3(&v);
    // Near the poles the vector a built below shrinks towards zero and cannot be normalised
    // reliably, so both get a fixed matrix. The one for -Z swaps X and Y as well as negating Z,
    // which keeps the determinant at +1.
    if (std::fabs(1.0f - v.z) < 0.000001f) {
        SetIdentity();
    } else if (std::fabs(-1.0f - v.z) < 0.000001f) {
        Set(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f);
    } else {
        // a is perpendicular to v and lies in the XY plane; b completes the right-handed set a, b,
        // v. With v as the last row, M * v = (0, 0, 1). For v = (1, 0, 0), a = (0, -1, 0) and b =
        // (0, 0, -1).
        SVec3 a{v.y, -v.x, 0.0f};
        NormalizeVec3(&a);
        SVec3 b = v.Cross(a);
        NormalizeVec3(&b);
        SetRows(*this, a, b, v);
    }
}

}  // namespace jrx
