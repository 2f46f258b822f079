// Spatial algebra against 6 x 6 products built in Eigen on random inputs.
#include <Eigen/Dense>

#include "anim/spatial/SpatialAlgebra.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

constexpr int kAlgebraRuns = 300;
using Matrix6 = Eigen::Matrix<double, 6, 6>;
using Vector6 = Eigen::Matrix<double, 6, 1>;

Eigen::Matrix3d ToEigenSpatialAlgebra(const jrx::SMat3_3& m)
{
    // Widened to double, so that the reference products add almost no rounding of their own.
    return Eigen::Map<const Eigen::Matrix3f>(m.m).cast<double>();
}

Matrix6 ToEigenSpatialAlgebra(const SpatialMatrix& m)
{
    Matrix6 e;
    // The comma form fills from left to right and then downwards, so the upper two blocks must
    // come first.
    e << ToEigenSpatialAlgebra(m.M00), ToEigenSpatialAlgebra(m.M01), ToEigenSpatialAlgebra(m.M10),
        ToEigenSpatialAlgebra(m.M11);
    return e;
}

Vector6 ToEigenSpatialAlgebra(const SpatialVector& v)
{
    Vector6 e;
    // a takes rows 0 to 2 and b rows 3 to 5; MotionMatrix relies on the same split.
    e << v.a.x, v.a.y, v.a.z, v.b.x, v.b.y, v.b.z;
    return e;
}

// row and col give the block's top left corner in the 6 x 6. The values are narrowed to float
// here, so a round trip through FromEigen is exact only for numbers that a float can hold.
void SetBlock(jrx::SMat3_3& block, const Matrix6& e, int row, int col)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) block.At(r, c) = static_cast<float>(e(row + r, col + c));
}

SpatialMatrix FromEigen(const Matrix6& e)
{
    SpatialMatrix m;
    SetBlock(m.M00, e, 0, 0);
    SetBlock(m.M01, e, 0, 3);
    SetBlock(m.M10, e, 3, 0);
    SetBlock(m.M11, e, 3, 3);
    return m;
}

// A symmetric positive definite 6 x 6: A A^T plus a diagonal margin.
Matrix6 RandomSpd(anim_test::CRandom& rnd)
{
    Matrix6 a;
    for (int i = 0; i < 36; ++i) a.data()[i] = rnd.Uniform(-1.0f, 1.0f);
    // A A^T has no negative eigenvalue, and the margin lifts each to at least 0.5. The inverse
    // then has none above 2, which keeps the float error small enough to bound.
    return a * a.transpose() + 0.5 * Matrix6::Identity();
}

SpatialTransform RandomTransform(anim_test::CRandom& rnd)
{
    SpatialTransform x;
    x.R = rnd.Rotation3();
    x.t = rnd.Vec(3.0f);
    return x;
}

// The motion transform as a 6 x 6: [R 0; -R C R], C the cross-product
// matrix of t.
Matrix6 MotionMatrix(const SpatialTransform& x)
{
    const Eigen::Matrix3d R = ToEigenSpatialAlgebra(x.R);
    Eigen::Matrix3d C;
    // C times a vector v equals the cross product of t and v; with the signs reversed it would be
    // v cross t.
    C << 0, -x.t.z, x.t.y, x.t.z, 0, -x.t.x, -x.t.y, x.t.x, 0;
    Matrix6 m = Matrix6::Zero();
    m.block<3, 3>(0, 0) = R;
    // Together the blocks map (a, b) to (R a, R (b - t x a)): the first half is only rotated, and
    // the second also picks up a term from the shift.
    m.block<3, 3>(3, 0) = -R * C;
    m.block<3, 3>(3, 3) = R;
    return m;
}

TEST(SpatialAlgebra, InvertMatchesEigenOnPositiveDefiniteMatrices)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kAlgebraRuns; ++i) {
        const Matrix6 e = RandomSpd(rnd);
        SpatialMatrix inverse;
        ASSERT_TRUE(inverse.Invert(FromEigen(e)));
        const Matrix6 expected = e.inverse();
        // Loose and relative, because Invert works on values rounded to float while Eigen inverts
        // the double original.
        EXPECT_LE((ToEigenSpatialAlgebra(inverse) - expected).cwiseAbs().maxCoeff(),
                  2e-3 * expected.cwiseAbs().maxCoeff());
    }
}

TEST(SpatialAlgebra, InvertIdentityAndSingularBlocks)
{
    SpatialMatrix identity = FromEigen(Matrix6::Identity());
    SpatialMatrix inverse;
    EXPECT_TRUE(inverse.Invert(identity));
    EXPECT_EQ(ToEigenSpatialAlgebra(inverse), Matrix6::Identity());

    SpatialMatrix singular = identity;
    // With M11 zero, the inversion fails at its first step, before any Schur complement can be
    // formed.
    singular.M11.SetZero();
    EXPECT_FALSE(inverse.Invert(singular));
    // M11 invertible but the Schur complement M00 - M01 M11^-1 M10 is not.
    SpatialMatrix schurSingular = identity;
    // The complement is I - I * I * I = 0, although M00 and M11 are both invertible, so testing
    // the diagonal blocks alone would miss this case.
    schurSingular.M01.SetIdentity();
    schurSingular.M10.SetIdentity();
    EXPECT_FALSE(inverse.Invert(schurSingular));
}

TEST(SpatialAlgebra, TransformInertiaIsTheCongruenceWithTheMotionTransform)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kAlgebraRuns; ++i) {
        const SpatialTransform x = RandomTransform(rnd);
        const Matrix6 inertia = RandomSpd(rnd);
        const Matrix6 X = MotionMatrix(x);
        // X stands on both sides, so the quadratic form is kept: v . (X^T I X v) equals (X v) . (I
        // X v). TransformInertia thus takes an inertia from the far side of the transform back to
        // the near side.
        const Matrix6 expected = X.transpose() * inertia * X;
        const Matrix6 actual = ToEigenSpatialAlgebra(x.TransformInertia(FromEigen(inertia)));
        EXPECT_LE((actual - expected).cwiseAbs().maxCoeff(), 1e-4 * std::max(1.0, expected.cwiseAbs().maxCoeff()));
    }
}

TEST(SpatialAlgebra, MotionAndForceTransformsKeepThePower)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < kAlgebraRuns; ++i) {
        const SpatialTransform x = RandomTransform(rnd);
        const SpatialVector v(rnd.Vec(2.0f), rnd.Vec(2.0f));
        const SpatialVector f(rnd.Vec(2.0f), rnd.Vec(2.0f));
        // v belongs to the near side and f to the far side. TransformForceBack must act as the
        // transpose of TransformMotion, since (X v) . f = v . (X^T f).
        const double forward = ToEigenSpatialAlgebra(x.TransformMotion(v)).dot(ToEigenSpatialAlgebra(f));
        const double back = ToEigenSpatialAlgebra(v).dot(ToEigenSpatialAlgebra(x.TransformForceBack(f)));
        EXPECT_NEAR(forward, back, 1e-4 * std::max(1.0, std::fabs(forward)));
        EXPECT_LE((ToEigenSpatialAlgebra(x.TransformMotion(v)) - MotionMatrix(x) * ToEigenSpatialAlgebra(v))
                      .cwiseAbs()
                      .maxCoeff(),
                  1e-4);
    }
}

TEST(SpatialAlgebra, ComposeApplyOuterAndTheWorkedExample)
{
    SpatialTransform shift;
    shift.t.Set(1.0f, 0.0f, 0.0f);
    const SpatialVector turn({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    // With R the identity, b becomes 0 - t x a. For t = (1, 0, 0) and a = (0, 0, 1) the cross
    // product is (0, -1, 0), hence the +1 in y.
    const SpatialVector moved = shift.TransformMotion(turn);
    anim_test::ExpectNear(moved.a, {0.0f, 0.0f, 1.0f}, 0.0f);
    anim_test::ExpectNear(moved.b, {0.0f, 1.0f, 0.0f}, 0.0f);

    anim_test::CRandom rnd;
    const SpatialTransform first = RandomTransform(rnd);
    const SpatialTransform second = RandomTransform(rnd);
    SpatialTransform both;
    // The argument order is the order of application: first acts on the point, then second.
    // Swapping them generally gives another transform.
    both.Compose(first, second);
    const jrx::SVec3 p = rnd.Vec(5.0f);
    anim_test::ExpectNear(both.TransformPoint(p), second.TransformPoint(first.TransformPoint(p)), 1e-4f);

    const SpatialVector u(rnd.Vec(1.0f), rnd.Vec(1.0f));
    const SpatialVector w(rnd.Vec(1.0f), rnd.Vec(1.0f));
    SpatialMatrix outer;
    outer.Outer(u, w);
    EXPECT_LE((ToEigenSpatialAlgebra(outer) - ToEigenSpatialAlgebra(u) * ToEigenSpatialAlgebra(w).transpose())
                  .cwiseAbs()
                  .maxCoeff(),
              1e-6);
    // The reference uses the stored float matrix, so this measures the error of Apply alone and
    // not that of Outer.
    EXPECT_LE((ToEigenSpatialAlgebra(outer.Apply(w)) - ToEigenSpatialAlgebra(outer) * ToEigenSpatialAlgebra(w))
                  .cwiseAbs()
                  .maxCoeff(),
              1e-5);
    // Doubling a float and taking the same value off again loses nothing, which is why exact
    // equality can be asked for.
    SpatialMatrix sum = outer;
    sum.Add(outer);
    sum.Subtract(outer);
    EXPECT_EQ(ToEigenSpatialAlgebra(sum), ToEigenSpatialAlgebra(outer));

    SpatialSixVector axis;
    axis.Set(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    // The first three numbers pair with a and the last three with b: 1 + 2 + 3 = 6, then 4 + 0 - 6
    // = -2.
    EXPECT_FLOAT_EQ(axis.Dot(SpatialVector({1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, -1.0f})), 6.0f - 2.0f);
}

}  // namespace
