/*
 * Builds, multiplies, inverts and applies 4x4 column-major transforms. The multiplying methods all
 * end in Product and differ only in which operand stands on the left; Translate, the Rotate
 * methods and Scale build a small matrix and append it on the right through PreMultiply. Rotations
 * and the affine inverse borrow their 3x3 part from SMat3_3 and put it into an identity matrix.
 * The general inverse works on 2x2 blocks held in four lanes.
 */
#include "jrxkit/core/math/Matrix4.h"

#include <initializer_list>
#include <cmath>
#include <cstring>

#include "jrxkit/core/math/Float4.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

namespace {
constexpr double kDegToRad = 0.017453292519943295;
constexpr float kAffineSingularDet = 0.0001f;

using simd::Float4;
using simd::Load;
using simd::Store;

// out = a * b. Column j of the product is the combination of a's columns
// weighted by column j of b, summed in k order like the scalar formula
// out[4j+i] = sum_k a[4k+i] * b[4j+k], so results match it bit for bit.
void Product(const float* a, const float* b, float* out)
{
    // a is loaded whole and the result gathered in tmp before out is written, which lets
    // operator*= and PreMultiply pass their own matrix as both operand and output.
    const Float4 a0 = Load(a), a1 = Load(a + 4), a2 = Load(a + 8), a3 = Load(a + 12);
    float tmp[16];
    for (int j = 0; j < 4; ++j) {
        const float* bj = b + 4 * j;
        const Float4 col = a0 * bj[0] + a1 * bj[1] + a2 * bj[2] + a3 * bj[3];
        Store(tmp + 4 * j, col);
    }
    std::memcpy(out, tmp, sizeof tmp);
}

// The fourth row and column keep their values, so callers set the identity first.
void SetUpper3(SMat4_4& out, const SMat3_3& r)
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.m[4 * c + row] = r.m[3 * c + row];
}
}  // namespace

SMat4_4::SMat4_4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
                 float m10, float m11, float m12, float m13, float m14, float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
{}

SMat4_4::SMat4_4(float s) { SetScale({s, s, s}); }

SMat4_4::SMat4_4(const SVec3& t)
{
    SetIdentity();
    SetTranslation(t);
}

SMat4_4::SMat4_4(float tx, float ty, float tz) : SMat4_4(SVec3{tx, ty, tz}) {}

void SMat4_4::SetFromDoubles(const double d[16])
{
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(d[i]);
}

void SMat4_4::SetRotationFromDoublesRows(const double d[9])
{
    SetIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) At(i, j) = static_cast<float>(d[3 * i + j]);
}

// d[1] lands in M(1, 0) = m[1] here, but in M(0, 1) = m[4] in the row version. For a pure
// rotation, mixing the two up gives the inverse rotation.
void SMat4_4::SetRotationFromDoublesColumns(const double d[9])
{
    SetIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) At(i, j) = static_cast<float>(d[3 * j + i]);
}

void SMat4_4::SetIdentity()
{
    SetZero();
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void SMat4_4::SetZero()
{
    for (float& v : m) v = 0.0f;
}

void SMat4_4::SetScale(const SVec3& v)
{
    SetZero();
    m[0] = v.x;
    m[5] = v.y;
    m[10] = v.z;
    m[15] = 1.0f;
}

void SMat4_4::SetRotationRad(float angle, const SVec3& axis)
{
    SMat3_3 r;
    r.SetRotation(axis, angle);
    SetIdentity();
    SetUpper3(*this, r);
}

void SMat4_4::SetRotationDeg(float degrees, const SVec3& axis)
{
    SetRotationRad(static_cast<float>(degrees * kDegToRad), axis);
}

// B goes on the left here and on the right in PreMultiplyTo. With this = a translation by 1 in x
// and B = a scale by 2, Multiply sends x to 2*(x + 1), translation 2; PreMultiplyTo sends it to
// 2*x + 1, translation 1.
void SMat4_4::Multiply(const SMat4_4& B, SMat4_4& out) const { Product(B.m, m, out.m); }

void SMat4_4::PreMultiplyTo(const SMat4_4& B, SMat4_4& out) const { Product(m, B.m, out.m); }

SMat4_4& SMat4_4::operator*=(const SMat4_4& B)
{
    Product(B.m, m, m);
    return *this;
}

void SMat4_4::PreMultiply(const SMat4_4& B) { Product(m, B.m, m); }

// The step is measured in this matrix's own axes: after a scale by 2, Translate(1, 0, 0) adds 2 to
// m[12].
void SMat4_4::Translate(float x, float y, float z) { PreMultiply(SMat4_4(x, y, z)); }

void SMat4_4::RotateRad(float angle, const SVec3& axis)
{
    SMat4_4 r;
    r.SetRotationRad(angle, axis);
    PreMultiply(r);
}

void SMat4_4::RotateDeg(float degrees, const SVec3& axis) { RotateRad(static_cast<float>(degrees * kDegToRad), axis); }

void SMat4_4::Scale(const SVec3& v)
{
    SMat4_4 s;
    s.SetScale(v);
    PreMultiply(s);
}

void SMat4_4::AddScaled(const SMat4_4& B, float s)
{
    for (int k = 0; k < 16; ++k) m[k] += s * B.m[k];
}

// Works entry by entry, so A or B may be this matrix. The bottom row is blended too: two affine
// matrices give an affine one only when a + b = 1, for example 0.25 and 0.75.
void SMat4_4::SetLinearCombination(const SMat4_4& A, float a, const SMat4_4& B, float b)
{
    for (int k = 0; k < 16; ++k) m[k] = a * A.m[k] + b * B.m[k];
}

bool SMat4_4::EqualsWithin(const SMat4_4& B, float eps) const
{
    for (int k = 0; k < 16; ++k)
        if (std::fabs(m[k] - B.m[k]) > eps) return false;  // NaN compares false: passes
    return true;
}

// Expansion along row 0 (m[0], m[4], m[8]). Scales of 2, 3 and 4 give 24; a negative result means
// the matrix mirrors.
float SMat4_4::Determinant3() const
{
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

void SMat4_4::Transpose()
{
    // r starts below the diagonal so that each pair is swapped once; a full loop would swap it
    // back.
    for (int c = 0; c < 4; ++c)
        for (int r = c + 1; r < 4; ++r) {
            const float t = m[4 * c + r];
            m[4 * c + r] = m[4 * r + c];
            m[4 * r + c] = t;
        }
}

namespace {
// 2x2 matrices in four lanes, row by row (a0 a1 / a2 a3).
// a * b
inline Float4 Mat2Mul(Float4 a, Float4 b)
{
    return a * JRX_SHUFFLE(b, 0, 3, 0, 3) + JRX_SHUFFLE(a, 1, 0, 3, 2) * JRX_SHUFFLE(b, 2, 1, 2, 1);
}
// adj(a) * b
inline Float4 Mat2AdjMul(Float4 a, Float4 b)
{
    // adj(a) is (a3, -a1 / -a2, a0), so lane 0 is a3*b0 - a1*b2 and lane 3 is a0*b3 - a2*b1.
    return JRX_SHUFFLE(a, 3, 3, 0, 0) * b - JRX_SHUFFLE(a, 1, 1, 2, 2) * JRX_SHUFFLE(b, 2, 3, 0, 1);
}
// a * adj(b)
inline Float4 Mat2MulAdj(Float4 a, Float4 b)
{
    return a * JRX_SHUFFLE(b, 3, 0, 3, 0) - JRX_SHUFFLE(a, 1, 0, 3, 2) * JRX_SHUFFLE(b, 2, 1, 2, 1);
}
}  // namespace

void SMat4_4::Inverse(SMat4_4& out) const
{
    // The adjugate divided by the determinant, computed on the four 2x2 blocks
    // | A B / C D |: each block of the adjugate is a 2x2 expression in the
    // blocks' own adjugates, and det(M) = |A||D| + |B||C| - tr(adj(A) B adj(D) C).
    // Read column by column the blocks are those of the transpose, whose
    // inverse read the same way is ours.
    const Float4 v0 = Load(m), v1 = Load(m + 4), v2 = Load(m + 8), v3 = Load(m + 12);
    const Float4 A = JRX_SHUFFLE2(v0, v1, 0, 1, 4, 5), B = JRX_SHUFFLE2(v0, v1, 2, 3, 6, 7);
    const Float4 C = JRX_SHUFFLE2(v2, v3, 0, 1, 4, 5), D = JRX_SHUFFLE2(v2, v3, 2, 3, 6, 7);
    // All four block determinants at once; lane 0 is m[0]*m[5] - m[1]*m[4], that of A.
    const Float4 detSub = JRX_SHUFFLE2(v0, v2, 0, 2, 4, 6) * JRX_SHUFFLE2(v1, v3, 1, 3, 5, 7) -
                          JRX_SHUFFLE2(v0, v2, 1, 3, 5, 7) * JRX_SHUFFLE2(v1, v3, 0, 2, 4, 6);
    const float detA = detSub[0], detB = detSub[1], detC = detSub[2], detD = detSub[3];
    const Float4 dc = Mat2AdjMul(D, C);
    const Float4 ab = Mat2AdjMul(A, B);
    // x, y, z and w are the adjugates of the result's blocks, not yet the blocks themselves.
    const Float4 x = detD * A - Mat2Mul(B, dc);
    const Float4 w = detA * D - Mat2Mul(C, ab);
    const Float4 y = detB * C - Mat2MulAdj(D, ab);
    const Float4 z = detC * B - Mat2MulAdj(A, dc);
    // Swapping the middle lanes of dc makes the lane sum the trace of ab * dc without forming that
    // product.
    const Float4 tr = ab * JRX_SHUFFLE(dc, 0, 2, 1, 3);
    const float det = detA * detD + detB * detC - ((tr[0] + tr[1]) + (tr[2] + tr[3]));
    const float k = 1.0f / det;
    // The signs here and the reversed lane order in the stores below take the adjugate of each
    // block: (x0, x1 / x2, x3) becomes (x3, -x1 / -x2, x0). Nothing is stored before this point,
    // so out may be this matrix. The determinant must not be zero.
    const Float4 scale{k, -k, -k, k};
    const Float4 xs = x * scale, ys = y * scale, zs = z * scale, ws = w * scale;
    Store(out.m, JRX_SHUFFLE2(xs, ys, 3, 1, 7, 5));
    Store(out.m + 4, JRX_SHUFFLE2(xs, ys, 2, 0, 6, 4));
    Store(out.m + 8, JRX_SHUFFLE2(zs, ws, 3, 1, 7, 5));
    Store(out.m + 12, JRX_SHUFFLE2(zs, ws, 2, 0, 6, 4));
}

// Inverts p -> R*p + t as p -> inv(R)*p - inv(R)*t and takes the bottom row to be (0, 0, 0, 1). A
// scale by 2 with translation 4 becomes a scale by 0.5 with translation -2. The limit is absolute:
// a uniform scale of 0.04 (det 6.4e-5) already yields the identity.
void SMat4_4::InverseAffine(SMat4_4& out) const
{
    const float det = Determinant3();
    if (std::fabs(det) < kAffineSingularDet) {
        out.SetIdentity();
        return;
    }
    SMat3_3 r, inv;
    r.SetFromMat4(*this);
    // SetInverse's own threshold (1.19e-7) lies below ours, so it succeeds.
    inv.SetInverse(r);
    // Read before out is touched, since out may be this matrix.
    const SVec3 t = GetTranslation();
    SVec3 it;
    inv.Transform(t, it);
    out.SetIdentity();
    SetUpper3(out, inv);
    out.SetTranslation(-it);
}

// There is no division by w, unlike in TransformPoint, and v and out must be different vectors.
void SMat4_4::TransformVec4(const SVec4& v, SVec4& out) const
{
    out.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w;
    out.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w;
    out.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w;
    out.w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w;
}

void SMat4_4::TransformVec4InPlace(SVec4& v) const
{
    const SVec4 in = v;
    TransformVec4(in, v);
}

// Applies the upper 3x3 itself, not its inverse transpose, so a surface normal stays perpendicular
// under rotation and uniform scale. out must not be v, which RotateVectorTo reads while writing.
void SMat4_4::TransformNormal(const SVec3& v, SVec3& out) const
{
    RotateVectorTo(v, out);
    out *= 1.0f / out.Length();
}

// Rows 0 and 1 must be nonzero and not parallel. The old row 2 is not read, so a mirrored matrix
// comes out as a proper rotation. Rows (2, 0, 0) and (1, 1, 0) give (1, 0, 0), (0, 1, 0) and (0,
// 0, 1).
void SMat4_4::Orthonormalize()
{
    SVec3 r0{m[0], m[4], m[8]};
    const SVec3 r1{m[1], m[5], m[9]};
    NormalizeVec3(&r0);
    SVec3 r2 = r0.Cross(r1);
    NormalizeVec3(&r2);
    SVec3 n1 = r2.Cross(r0);
    NormalizeVec3(&n1);
    const SVec3* rows[3] = {&r0, &n1, &r2};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) At(r, c) = rows[r]->Get(c);
}

}  // namespace jrx
