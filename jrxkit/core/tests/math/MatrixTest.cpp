/*
 * Checks the 4x4 and 3x3 matrices: storage order, builders, products, inverses and the transforms
 * of points, vectors and normals. Expected values are worked out by hand or come from a plain
 * reference such as Naive or an explicit transpose. A tolerance of zero or EXPECT_EQ marks results
 * that must match exactly; the others allow for rounding. The product order established in
 * ProductsAndTheirOrder is what the inverse checks build on.
 */
#include <cmath>
#include <limits>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

const SVec3 kZ{0.0f, 0.0f, 1.0f};

// The sixteen values are given in storage order, so 7, -2, 1 land in m[12] to m[14], the
// translation. The linear part is not symmetric and its determinant is 20.625, so it can be
// inverted, and a mixed-up order or transpose changes the results.
SMat4_4 Sample()
{
    return SMat4_4(1.0f, 2.0f, 0.5f, 0.0f, -1.0f, 3.0f, 2.0f, 0.0f, 0.25f, 0.0f, 4.0f, 0.0f, 7.0f, -2.0f, 1.0f, 1.0f);
}

// Reference product by the element formula of the column-major layout.
SMat4_4 Naive(const SMat4_4& a, const SMat4_4& b)
{
    SMat4_4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The terms are added from k = 0 upwards. Float addition depends on order, and the
            // tests compare with tolerance zero, so another summation order here could break them.
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.Get(i, k) * b.Get(k, j);
            r.At(i, j) = s;
        }
    return r;
}

TEST(SMat4_4, StorageAndBuilders)
{
    const SMat4_4 t(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.TransformPoint({0.0f, 0.0f, 0.0f}), (SVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SMat4_4(SVec3{1.0f, 2.0f, 3.0f}).EqualsWithin(t, 0.0f));

    // A single float fills the scale diagonal and leaves m[15] at 1, which makes SMat4_4(1.0f) the
    // identity used throughout the tests.
    const SMat4_4 d(2.0f);
    EXPECT_EQ(d.m[0], 2.0f);
    EXPECT_EQ(d.m[10], 2.0f);
    EXPECT_EQ(d.m[15], 1.0f);

    SMat4_4 r;
    r.SetRotationDeg(90.0f, kZ);
    test::ExpectNear(r.TransformPoint({1.0f, 0.0f, 0.0f}), {0.0f, 1.0f, 0.0f}, 1e-6f);

    // Read by rows, the 2 lands at row 0, column 1; read by columns, at row 1, column 0.
    // Transposing one result must therefore give the other.
    const double rows[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    SMat4_4 a, b;
    a.SetRotationFromDoublesRows(rows);
    b.SetRotationFromDoublesColumns(rows);
    EXPECT_EQ(a.Get(0, 1), 2.0f);
    EXPECT_EQ(b.Get(1, 0), 2.0f);
    b.Transpose();
    EXPECT_TRUE(a.EqualsWithin(b, 0.0f));
    EXPECT_EQ(a.m[15], 1.0f);
    EXPECT_EQ(a.m[12], 0.0f);
}

TEST(SMat4_4, ProductsAndTheirOrder)
{
    const SMat4_4 A = Sample();
    SMat4_4 B;
    B.SetRotationRad(0.7f, {0.6f, 0.0f, 0.8f});
    B.SetTranslation({3.0f, 1.0f, -2.0f});

    SMat4_4 out;
    A.Multiply(B, out);
    EXPECT_TRUE(out.EqualsWithin(Naive(B, A), 0.0f));  // B * this, bit for bit
    // PreMultiplyTo puts its operand on the right, so B acts first on a column vector; Multiply
    // puts it on the left.
    A.PreMultiplyTo(B, out);
    EXPECT_TRUE(out.EqualsWithin(Naive(A, B), 0.0f));

    SMat4_4 inPlace = A;
    inPlace.Multiply(B, inPlace);  // output may be the operand
    EXPECT_TRUE(inPlace.EqualsWithin(Naive(B, A), 0.0f));
    inPlace = A;
    // The operator follows Multiply, not PreMultiply.
    inPlace *= B;
    EXPECT_TRUE(inPlace.EqualsWithin(Naive(B, A), 0.0f));
    inPlace = A;
    inPlace.PreMultiply(B);
    EXPECT_TRUE(inPlace.EqualsWithin(Naive(A, B), 0.0f));

    // Translate applies first, in the matrix's own frame.
    SMat4_4 r;
    r.SetRotationDeg(90.0f, kZ);
    r.Translate(1.0f, 0.0f, 0.0f);
    test::ExpectNear(r.TransformPoint({0.0f, 0.0f, 0.0f}), {0.0f, 1.0f, 0.0f}, 1e-6f);
    r.ScaleUniform(2.0f);
    // The scale joins in front of the earlier steps: (1, 0, 0) grows to 2, moves to 3 along X, and
    // the quarter turn carries it to (0, 3, 0).
    test::ExpectNear(r.TransformPoint({1.0f, 0.0f, 0.0f}), {0.0f, 3.0f, 0.0f}, 1e-6f);
    r.RotateDeg(-90.0f, kZ);
    // The new turn acts first and takes (0, 1, 0) to (1, 0, 0); from there the path is the same as
    // above.
    test::ExpectNear(r.TransformPoint({0.0f, 1.0f, 0.0f}), {0.0f, 3.0f, 0.0f}, 1e-5f);
}

TEST(SMat4_4, InverseAndAffineThreshold)
{
    const SMat4_4 A = Sample();
    SMat4_4 inv, id;
    A.Inverse(inv);
    // Multiply puts its operand on the left, so this forms inv * A.
    A.Multiply(inv, id);
    test::ExpectNear(id, SMat4_4(1.0f), 1e-5f);

    SMat4_4 affine;
    affine.SetRotationRad(0.3f, {0.0f, 1.0f, 0.0f});
    affine.Scale({2.0f, 1.0f, 0.5f});
    affine.SetTranslation({1.0f, 2.0f, 3.0f});
    affine.InverseAffine(inv);
    affine.Multiply(inv, id);
    test::ExpectNear(id, SMat4_4(1.0f), 1e-5f);

    // The determinant is just the X scale here. At 0.00005 the matrix counts as singular and
    // InverseAffine writes the plain identity, dropping the translation too.
    SMat4_4 flat;
    flat.SetScale({0.00005f, 1.0f, 1.0f});
    flat.SetTranslation({4.0f, 5.0f, 6.0f});
    flat.InverseAffine(inv);
    EXPECT_TRUE(inv.EqualsWithin(SMat4_4(1.0f), 0.0f));

    // A scale of 0.0001 is still inverted, which gives 1 / 0.0001 = 10000.
    flat.SetScale({0.0001f, 1.0f, 1.0f});
    flat.InverseAffine(inv);
    EXPECT_NEAR(inv.m[0], 10000.0f, 0.01f);
    EXPECT_EQ(inv.m[5], 1.0f);
}

TEST(SMat4_4, ComparisonsAndCombinations)
{
    const SMat4_4 A = Sample();
    SMat4_4 B = A;
    EXPECT_TRUE(A.EqualsWithin(B, 0.0f));
    // m[7] is 0, so this is the smallest step a float can take; with tolerance zero it already
    // counts as a difference.
    B.m[7] = std::nextafter(B.m[7], 1.0f);
    EXPECT_FALSE(A.EqualsWithin(B, 0.0f));
    // Comparisons with NaN are false, so a NaN element is not seen as a difference. A true result
    // does not prove that the elements are finite.
    B.m[7] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(A.EqualsWithin(B, 0.0f));

    SMat4_4 c;
    // 2 * A minus the identity: m[0] = 2 * 1 - 1 = 1 and m[1] = 2 * 2 = 4.
    c.SetLinearCombination(A, 2.0f, SMat4_4(1.0f), -1.0f);
    EXPECT_EQ(c.m[0], 1.0f);
    EXPECT_EQ(c.m[1], 4.0f);
    c.AddScaled(SMat4_4(1.0f), 1.0f);
    EXPECT_EQ(c.m[0], 2.0f);
    EXPECT_FLOAT_EQ(A.Determinant3(),
                    1.0f * (3.0f * 4.0f - 0.0f) - (-1.0f) * (2.0f * 4.0f - 0.0f) + 0.25f * (2.0f * 2.0f - 3.0f * 0.5f));
}

TEST(SMat4_4, VectorTransformsAndOrthonormalize)
{
    SMat4_4 m;
    m.SetRotationDeg(90.0f, kZ);
    m.Scale({2.0f, 2.0f, 2.0f});
    m.SetTranslation({1.0f, 1.0f, 1.0f});
    SVec3 n;
    // The result has length 1 despite the scale of 2: normals come back normalised and without the
    // translation.
    m.TransformNormal({1.0f, 0.0f, 0.0f}, n);
    test::ExpectNear(n, {0.0f, 1.0f, 0.0f}, 1e-6f);
    SVec3 v{1.0f, 0.0f, 0.0f};
    // RotateVector keeps the scale and drops only the translation.
    m.RotateVector(v);
    test::ExpectNear(v, {0.0f, 2.0f, 0.0f}, 1e-6f);
    // With w = 1 the translation is added: (0, 2, 0) + (1, 1, 1) = (1, 3, 1).
    SVec4 h{1.0f, 0.0f, 0.0f, 1.0f};
    m.TransformVec4InPlace(h);
    test::ExpectNear(h.Xyz(), {1.0f, 3.0f, 1.0f}, 1e-6f);

    SMat4_4 skew = Sample();
    skew.Orthonormalize();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Rows are compared with one another; for a square block, orthonormal rows imply
            // orthonormal columns.
            float dot = 0.0f;
            for (int k = 0; k < 3; ++k) dot += skew.Get(i, k) * skew.Get(j, k);
            EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-6f);
        }
    EXPECT_EQ(skew.m[12], 7.0f);  // fourth column untouched
}

TEST(SMat3_3, LayoutProductsAndInverse)
{
    // Unlike the sixteen-value constructor of SMat4_4, this one takes its values row by row
    // although storage goes by columns. The determinant is 1.
    const SMat3_3 a(1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 4.0f, 5.0f, 6.0f, 0.0f);
    EXPECT_EQ(a.m[1], 0.0f);  // a10, stored column by column
    EXPECT_EQ(a.m[3], 2.0f);

    SMat3_3 inv, id;
    ASSERT_TRUE(inv.SetInverse(a));
    id.Multiply(a, inv);
    // i % 4 == 0 picks elements 0, 4 and 8, the diagonal of a 3x3.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(id.m[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-5f);

    // The second row is twice the first, so the determinant is 0. A failed SetInverse must leave
    // the target as it was.
    const SMat3_3 singular(1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 6.0f, 0.0f, 1.0f, 1.0f);
    SMat3_3 keep = a;
    EXPECT_FALSE(keep.SetInverse(singular));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(keep.m[i], a.m[i]);

    SMat3_3 at, ref, left, right;
    at.SetTransposed(a);
    ref.Multiply(at, inv);
    left.MultiplyTransposedLeft(a, inv);
    // Exact equality: the combined call must give the same floats as transposing first and
    // multiplying afterwards.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(left.m[i], ref.m[i]);
    SMat3_3 invT;
    invT.SetTransposed(inv);
    ref.Multiply(a, invT);
    right.MultiplyTransposedRight(a, inv);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(right.m[i], ref.m[i]);

    SMat3_3 cross;
    cross.SetCrossProduct({1.0f, 2.0f, 3.0f});
    SVec3 out;
    cross.Transform({-2.0f, 0.5f, 4.0f}, out);
    test::ExpectNear(out, (SVec3{1.0f, 2.0f, 3.0f}).Cross({-2.0f, 0.5f, 4.0f}));
    SMat3_3 outer;
    outer.SetOuterProduct({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f});
    // Row 1 comes from the first vector and column 2 from the second: 2 * 6 = 12.
    EXPECT_EQ(outer.Get(1, 2), 12.0f);
}

TEST(SMat3_3, SetFromDirection)
{
    SMat3_3 m;
    // Straight down -Z has a fixed answer that swaps X and Y and negates Z, with determinant +1,
    // so it is still a rotation. The length of the direction plays no part.
    m.SetFromDirection({0.0f, 0.0f, -5.0f});
    const SMat3_3 fixed(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], fixed.m[i]);

    m.SetFromDirection({0.0f, 0.0f, 3.0f});
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], i % 4 == 0 ? 1.0f : 0.0f);

    const SVec3 dir{1.0f, -2.0f, 0.5f};
    m.SetFromDirection(dir);
    SVec3 out;
    // The matrix turns the direction onto +Z and keeps its length.
    m.Transform(dir, out);
    test::ExpectNear(out, {0.0f, 0.0f, dir.Length()}, 1e-5f);
    SMat3_3 mt, id;
    mt.SetTransposed(m);
    id.Multiply(m, mt);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(id.m[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-6f);
}

}  // namespace
}  // namespace jrx
