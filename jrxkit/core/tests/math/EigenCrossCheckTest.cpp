// Products, inverses, quaternion conversions and the polar decomposition
// checked on a few hundred random inputs against Eigen as an independent
// reference.
#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <random>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Transform.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

constexpr int kRuns = 300;

// The generator starts from a fixed seed and each test makes its own, so a failing run repeats
// with the same inputs whichever tests run.
class RandomInputs {
public:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

    SMat4_4 AnyMatrix()
    {
        SMat4_4 m;
        for (float& v : m.m) v = Uniform(-2.0f, 2.0f);
        return m;
    }

    SQuat UnitQuat()
    {
        // Four independent normal values scaled to length 1 give rotations spread evenly, without
        // a preferred axis.
        std::normal_distribution<float> n;
        SQuat q{n(gen_), n(gen_), n(gen_), n(gen_)};
        const float k = 1.0f / std::sqrt(q.Dot(q));
        return {q.x * k, q.y * k, q.z * k, q.w * k};
    }

    // Rotation, scale in [0.5, 2] with a random sign, translation.
    SMat4_4 Affine(bool allowMirror)
    {
        SMat4_4 m;
        UnitQuat().ToMatrix(m);
        // Factors of at least 0.5 keep the matrix well away from singular. Negating x alone turns
        // it into a mirror with a negative determinant.
        SVec3 s{Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f)};
        if (allowMirror && Uniform(0.0f, 1.0f) < 0.5f) s.x = -s.x;
        m.Scale(s);
        m.SetTranslation({Uniform(-10.0f, 10.0f), Uniform(-10.0f, 10.0f), Uniform(-10.0f, 10.0f)});
        return m;
    }

private:
    std::mt19937 gen_{20261213};
};

// Eigen matrices are column-major by default, and so is m.m, with the translation at 12 to 14. The
// map therefore needs no transpose, and the result is a copy.
Eigen::Matrix4f ToEigen(const SMat4_4& m) { return Eigen::Map<const Eigen::Matrix4f>(m.m); }

void ExpectNearEigen(const SMat4_4& m, const Eigen::Matrix4f& e, float relEps)
{
    // The tolerance grows with the largest reference entry but never drops below relEps itself, so
    // small matrices are held to an absolute error.
    const float scale = std::max(1.0f, e.cwiseAbs().maxCoeff());
    EXPECT_LE((ToEigen(m) - e).cwiseAbs().maxCoeff(), relEps * scale);
}

// Eigen's constructor takes w first, while SQuat lists it last.
Eigen::Quaternionf ToEigen(const SQuat& q) { return Eigen::Quaternionf(q.w, q.x, q.y, q.z); }

TEST(EigenCrossCheck, ProductsAndPointTransforms)
{
    RandomInputs rnd;
    for (int i = 0; i < kRuns; ++i) {
        const SMat4_4 a = rnd.AnyMatrix(), b = rnd.AnyMatrix();
        SMat4_4 out;
        a.Multiply(b, out);
        // Multiply puts its argument on the left in column-vector terms, so a acts first.
        // PreMultiplyTo below gives the opposite order.
        ExpectNearEigen(out, ToEigen(b) * ToEigen(a), 1e-6f);
        a.PreMultiplyTo(b, out);
        ExpectNearEigen(out, ToEigen(a) * ToEigen(b), 1e-6f);

        const SMat4_4 affine = rnd.Affine(true);
        const SVec3 p{rnd.Uniform(-5, 5), rnd.Uniform(-5, 5), rnd.Uniform(-5, 5)};
        const Eigen::Vector4f ep = ToEigen(affine) * Eigen::Vector4f(p.x, p.y, p.z, 1.0f);
        test::ExpectNear(affine.TransformPoint(p), {ep.x(), ep.y(), ep.z()}, 1e-4f);
    }
}

TEST(EigenCrossCheck, Inverses)
{
    RandomInputs rnd;
    for (int i = 0; i < kRuns; ++i) {
        SMat4_4 m = rnd.Affine(true), inv;
        m.InverseAffine(inv);
        ExpectNearEigen(inv, ToEigen(m).inverse(), 1e-5f);
        // A general (projective) matrix: perturb the bottom row.
        m.m[3] = rnd.Uniform(-0.3f, 0.3f);
        // Entries 3 and 7 lie in the bottom row, which an affine inverse takes as 0, 0, 0, 1, so
        // from here on only the general Inverse applies.
        m.m[7] = rnd.Uniform(-0.3f, 0.3f);
        const Eigen::Matrix4f e = ToEigen(m);
        // Near a zero determinant, rounding errors grow past any fixed tolerance. The skip also
        // leaves out the 3 by 3 check of this run.
        if (std::fabs(e.determinant()) < 0.05f) continue;
        m.Inverse(inv);
        ExpectNearEigen(inv, e.inverse(), 2e-4f);

        SMat3_3 m3, inv3;
        m3.SetFromMat4(m);
        // SetInverse reports whether it produced an inverse; a matrix it turns down is not
        // compared.
        if (inv3.SetInverse(m3)) {
            const Eigen::Matrix3f e3 = Eigen::Map<const Eigen::Matrix3f>(m3.m).inverse();
            EXPECT_LE((Eigen::Map<const Eigen::Matrix3f>(inv3.m) - e3).cwiseAbs().maxCoeff(),
                      1e-4f * std::max(1.0f, e3.cwiseAbs().maxCoeff()));
        }
    }
}

TEST(EigenCrossCheck, QuaternionConversions)
{
    RandomInputs rnd;
    for (int i = 0; i < kRuns; ++i) {
        const SQuat q = rnd.UnitQuat();
        const Eigen::Matrix3f er = ToEigen(q).toRotationMatrix();
        SMat3_3 m3;
        m3.FromQuat(q);
        EXPECT_LE((Eigen::Map<const Eigen::Matrix3f>(m3.m) - er).cwiseAbs().maxCoeff(), 1e-6f);

        SQuat back;
        back.FromMatrix(m3);
        // q and -q are the same rotation, so the check compares rotations rather than components.
        const Eigen::Quaternionf eq(er);
        test::ExpectSameRotation(back, {eq.x(), eq.y(), eq.z(), eq.w()}, 2e-6f);

        SVec3 axis;
        float angle;
        q.ToAxisAngle(axis, angle);
        SMat4_4 fromAxis;
        fromAxis.SetRotationRad(angle, axis);
        Eigen::Matrix4f e4 = Eigen::Matrix4f::Identity();
        e4.topLeftCorner<3, 3>() = er;
        ExpectNearEigen(fromAxis, e4, 2e-5f);

        const SQuat q2 = rnd.UnitQuat();
        const float t = rnd.Uniform(0.0f, 1.0f);
        // When the two rotations nearly coincide, interpolation divides by a tiny sine, so such
        // pairs are left out. The absolute value also catches q2 close to -q.
        if (1.0f - std::fabs(q.Dot(q2)) > 0.01f) {
            SQuat s;
            s.Slerp(q, q2, t);
            const Eigen::Quaternionf es = ToEigen(q).slerp(t, ToEigen(q2));
            test::ExpectSameRotation(s, {es.x(), es.y(), es.z(), es.w()}, 5e-5f);
        }
    }
}

TEST(EigenCrossCheck, PolarDecomposition)
{
    RandomInputs rnd;
    for (int i = 0; i < kRuns; ++i) {
        SMat4_4 m = rnd.Affine(true);
        // Shear as well: S is then not diagonal in the rotation's frame.
        m.m[4] += rnd.Uniform(-0.5f, 0.5f);
        m.m[9] += rnd.Uniform(-0.5f, 0.5f);
        // DecomposeAffine reads rows, so it gets a transposed copy; m stays as it was for the
        // reference and for the translation in m.m[12].
        SMat4_4 rows = m;
        rows.Transpose();
        SAffineParts parts;
        DecomposeAffine(rows.m, parts);

        const Eigen::Matrix3f M = ToEigen(m).topLeftCorner<3, 3>();
        Eigen::JacobiSVD<Eigen::Matrix3f> svd(M, Eigen::ComputeFullU | Eigen::ComputeFullV);
        // With M = U D V^T, the orthogonal factor is Q = U V^T and the symmetric stretch S = V D
        // V^T, so that Q S = M.
        const Eigen::Matrix3f Q = svd.matrixU() * svd.matrixV().transpose();
        const Eigen::Matrix3f S = svd.matrixV() * svd.singularValues().asDiagonal() * svd.matrixV().transpose();

        // For a mirrored M, Q is a reflection, which no quaternion can express. The sign f carries
        // it, and f * R is what must equal Q.
        const float f = M.determinant() >= 0.0f ? 1.0f : -1.0f;
        EXPECT_EQ(parts.f, f);
        const Eigen::Matrix3f R = ToEigen(parts.q).toRotationMatrix();
        EXPECT_LE((f * R - Q).cwiseAbs().maxCoeff(), 1e-4f);
        // parts.S is stored in rows of four, of which only the upper 3 by 3 block is compared.
        Eigen::Matrix3f ourS;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) ourS(r, c) = parts.S[4 * r + c];
        EXPECT_LE((ourS - S).cwiseAbs().maxCoeff(), 1e-4f);

        // S = U K U^T with the snuggled stretch rotation.
        const Eigen::Matrix3f U = ToEigen(parts.u).toRotationMatrix();
        const Eigen::Vector3f k(parts.k[0], parts.k[1], parts.k[2]);
        EXPECT_LE((U * k.asDiagonal() * U.transpose() - S).cwiseAbs().maxCoeff(), 1e-4f);
        EXPECT_FLOAT_EQ(parts.t[0], m.m[12]);
    }
}

}  // namespace
}  // namespace jrx
