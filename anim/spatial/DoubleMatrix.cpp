/*
 * Does matrix work in double precision between the engine's float matrices. Values enter through
 * the converting constructors, are combined here and leave through ToFloat. Products and the
 * inverse gather their results in local arrays before writing, so a destination may also be an
 * operand. Points pass through Transform as column vectors, and TransformPoint then divides by w.
 */
#include "anim/spatial/DoubleMatrix.h"

#include <cmath>

void DVec4::Homogenize()
{
    x /= w;
    y /= w;
    z /= w;
    // Set last, because the three divisions need the old w: (2, 4, 6, 2) becomes (1, 2, 3, 1).
    w = 1.0;
}

DMat3::DMat3(const jrx::SMat3_3& src)
{
    for (int i = 0; i < 9; ++i) m[i] = src.m[i];
}

DMat3::DMat3(const jrx::SMat4_4& src)
{
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) m[3 * col + row] = src.m[4 * col + row];
}

void DMat3::SetIdentity()
{
    // With three elements to a column, the diagonal sits at indices 0, 4 and 8.
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

// Element (row, col) is the dot product of column row of A and column col of B, so a matrix with
// orthonormal columns times itself gives the identity.
void DMat3::MultiplyTransposed(const DMat3& A, const DMat3& B)
{
    double out[9];
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            out[3 * col + row] =
                A.Get(0, row) * B.Get(0, col) + A.Get(1, row) * B.Get(1, col) + A.Get(2, row) * B.Get(2, col);
    for (int i = 0; i < 9; ++i) m[i] = out[i];
}

void DMat3::Orthonormalize()
{
    jrx::SVec3 c[3];
    for (int col = 0; col < 3; ++col) c[col].SetFromDoubles(m[3 * col], m[3 * col + 1], m[3 * col + 2]);
    const float c0Sq = c[0].LengthSq();
    // The columns are not yet unit length, hence the division by the squared length. Example: c0 =
    // (2, 0, 0) and c1 = (3, 1, 0) give the factor 6 / 4 = 1.5 and leave c1 = (0, 1, 0).
    c[1] -= (c[0].Dot(c[1]) / c0Sq) * c[0];
    c[2] -= (c[0].Dot(c[2]) / c0Sq) * c[0];
    c[2] -= (c[1].Dot(c[2]) / c[1].LengthSq()) * c[1];
    for (int col = 0; col < 3; ++col) {
        const float inverseLength = 1.0f / std::sqrt(c[col].LengthSq());
        m[3 * col] = c[col].x * inverseLength;
        m[3 * col + 1] = c[col].y * inverseLength;
        m[3 * col + 2] = c[col].z * inverseLength;
    }
}

DMat4::DMat4(const jrx::SMat4_4& src)
{
    for (int i = 0; i < 16; ++i) m[i] = src.m[i];
}

DMat4::DMat4(const DMat3& r, const DVec3& t)
{
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) m[4 * col + row] = r.m[3 * col + row];
        m[4 * col + 3] = 0.0;
    }
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1.0;
}

void DMat4::SetIdentity()
{
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

jrx::SMat4_4 DMat4::ToFloat() const
{
    jrx::SMat4_4 out;
    out.SetFromDoubles(m);
    return out;
}

namespace {

// Determinant of the 3 x 3 minor of `m` without row `skipRow` and column
// `skipCol`.
double Minor(const double* m, int skipRow, int skipCol)
{
    // Collects the three indices that remain in each direction: skipRow = 1 gives rows 0, 2, 3.
    int rows[3], cols[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != skipRow) rows[r++] = i;
        if (i != skipCol) cols[c++] = i;
    }
    auto at = [&](int r, int c) { return m[4 * cols[c] + rows[r]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

}  // namespace

int DMat4::Inverse(DMat4& out) const
{
    // All sixteen cofactors are taken before out is written, so out may be this matrix.
    double cofactor[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            cofactor[4 * col + row] = (((row + col) & 1) ? -1.0 : 1.0) * Minor(m, row, col);
    double determinant = 0.0;
    // Expands along row 0, whose elements lie at indices 0, 4, 8 and 12, reusing the cofactors
    // already computed.
    for (int col = 0; col < 4; ++col) determinant += m[4 * col] * cofactor[4 * col];
    const double inverse = 1.0 / determinant;
    // The inverse is the transposed cofactor matrix over the determinant.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out.m[4 * col + row] = cofactor[4 * row + col] * inverse;
    return 0;
}

// Afterwards Transform applies the old matrix first and other second.
void DMat4::PreMultiply(const DMat4& other)
{
    double out[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += other.m[4 * k + row] * m[4 * col + k];
            out[4 * col + row] = sum;
        }
    for (int i = 0; i < 16; ++i) m[i] = out[i];
}

DVec4 DMat4::Transform(const DVec4& v) const
{
    const double in[4] = {v.x, v.y, v.z, v.w};
    double r[4];
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    return DVec4(r[0], r[1], r[2], r[3]);
}

DVec3 DMat4::TransformPoint(const DVec3& p) const
{
    DVec4 v = Transform(DVec4(p));
    v.Homogenize();
    DVec3 out;
    out.Set(v.x, v.y, v.z);
    return out;
}
