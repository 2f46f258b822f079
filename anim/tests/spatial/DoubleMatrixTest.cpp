// Double-precision matrices against Eigen on random inputs.
#include <Eigen/Dense>

#include "anim/spatial/DoubleMatrix.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

constexpr int kMatrixRuns = 300;

Eigen::Matrix4d ToEigenDoubleMatrix(const DMat4& m) { return Eigen::Map<const Eigen::Matrix4d>(m.m); }

Eigen::Matrix3d ToEigenDoubleMatrix(const DMat3& m) { return Eigen::Map<const Eigen::Matrix3d>(m.m); }

// A rigid transform with a random rotation and translation, as the skeleton
// conversion passes.
DMat4 RandomRigid(anim_test::CRandom& rnd)
{
    DVec3 t;
    const jrx::SVec3 v = rnd.Vec(50.0f);
    t.Set(v.x, v.y, v.z);
    return DMat4(DMat3(rnd.Rotation3()), t);
}

TEST(DoubleMatrix, InverseMatchesEigen)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kMatrixRuns; ++i) {
        DMat4 m = RandomRigid(rnd);
        // Some general (non-rigid) matrices too: the cofactor formula is
        // not limited to rigid ones.
        if (i % 2)
            for (double& v : m.m) v += rnd.Uniform(-0.5f, 0.5f);
        DMat4 inverse;
        EXPECT_EQ(m.Inverse(inverse), 0);
        const Eigen::Matrix4d expected = ToEigenDoubleMatrix(m).inverse();
        // The bound grows with the largest entry of the inverse, since a nearly singular matrix
        // has a large one: at 200 it allows 2e-7.
        EXPECT_LE((ToEigenDoubleMatrix(inverse) - expected).cwiseAbs().maxCoeff(),
                  1e-9 * std::max(1.0, expected.cwiseAbs().maxCoeff()));
    }
}

TEST(DoubleMatrix, OrthonormalizeIsGramSchmidtOverTheColumns)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kMatrixRuns; ++i) {
        DMat3 m(rnd.Any3(2.0f));
        const Eigen::Matrix3d before = ToEigenDoubleMatrix(m);
        // Nearly dependent columns leave a tiny remainder to normalize, which magnifies rounding
        // beyond the bounds below.
        if (std::fabs(before.determinant()) < 0.05) continue;
        m.Orthonormalize();
        const Eigen::Matrix3d after = ToEigenDoubleMatrix(m);
        EXPECT_LE((after.transpose() * after - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-5);
        // Gram-Schmidt keeps the span of the leading columns: Q^T A is upper
        // triangular with a positive diagonal.
        const Eigen::Matrix3d r = after.transpose() * before;
        EXPECT_NEAR(r(1, 0), 0.0, 1e-4);
        EXPECT_NEAR(r(2, 0), 0.0, 1e-4);
        EXPECT_NEAR(r(2, 1), 0.0, 1e-4);
        // A negative entry would mean that a column had been flipped.
        for (int k = 0; k < 3; ++k) EXPECT_GT(r(k, k), 0.0);
    }
}

TEST(DoubleMatrix, ProductsAndPointTransforms)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kMatrixRuns; ++i) {
        const DMat3 a(rnd.Any3(2.0f));
        const DMat3 b(rnd.Any3(2.0f));
        DMat3 product;
        product.MultiplyTransposed(a, b);
        EXPECT_LE((ToEigenDoubleMatrix(product) - ToEigenDoubleMatrix(a).transpose() * ToEigenDoubleMatrix(b))
                      .cwiseAbs()
                      .maxCoeff(),
                  1e-12);

        const DMat4 x = RandomRigid(rnd);
        DMat4 y = RandomRigid(rnd);
        const Eigen::Matrix4d expected = ToEigenDoubleMatrix(x) * ToEigenDoubleMatrix(y);
        // Puts x on the left and overwrites y, so the expected product has to be taken first.
        y.PreMultiply(x);
        EXPECT_LE((ToEigenDoubleMatrix(y) - expected).cwiseAbs().maxCoeff(), 1e-9);
    }

    DMat4 halving;
    // A bottom-right entry of 2 makes w = 2, and TransformPoint divides by it: (2, -4, 6) becomes
    // (1, -2, 3).
    halving.m[15] = 2.0;
    DVec3 p;
    p.Set(2.0, -4.0, 6.0);
    const DVec3 half = halving.TransformPoint(p);
    EXPECT_EQ(half.x, 1.0);
    EXPECT_EQ(half.y, -2.0);
    EXPECT_EQ(half.z, 3.0);

    DVec4 v(2.0, 4.0, 6.0, 2.0);
    v.Homogenize();
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.w, 1.0);
    v.SetOrigin();
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.w, 1.0);
}

TEST(DoubleMatrix, ConversionsFromFloatMatrices)
{
    jrx::SMat4_4 f;
    // Numbering the entries exposes a swapped layout: by columns, row 2 of column 1 is 1 * 4 + 2 +
    // 1 = 7 and row 1 of column 2 is 10. Reading by rows would exchange the two.
    for (int k = 0; k < 16; ++k) f.m[k] = static_cast<float>(k + 1);
    const DMat4 d(f);
    const DMat3 r(f);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(d.m[k], k + 1);
    EXPECT_EQ(r.Get(0, 0), 1.0);
    EXPECT_EQ(r.Get(2, 1), 7.0);
    EXPECT_EQ(r.Get(1, 2), 10.0);
    const jrx::SMat4_4 back = d.ToFloat();
    // No tolerance is needed, as a float holds these small integers exactly.
    anim_test::ExpectNear(back, f, 0.0f);
}

}  // namespace
