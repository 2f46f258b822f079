/*
 * Moves motions, forces and inertias between two body frames and does the block arithmetic of 6 x
 * 6 matrices. Motions go one way through a transform and forces come back the other way;
 * TransformInertia combines both, giving the matrix that equals sending a motion forward, applying
 * the inertia and bringing the force back. The local helpers return their results by value so that
 * the block formulas can be nested.
 */
#include "anim/spatial/SpatialAlgebra.h"

namespace {

jrx::SMat3_3 Product(const jrx::SMat3_3& A, const jrx::SMat3_3& B)
{
    jrx::SMat3_3 out;
    out.Multiply(A, B);
    return out;
}

jrx::SVec3 Apply(const jrx::SMat3_3& M, const jrx::SVec3& v)
{
    jrx::SVec3 out;
    M.Transform(v, out);
    return out;
}

jrx::SVec3 ApplyTransposed(const jrx::SMat3_3& M, const jrx::SVec3& v)
{
    jrx::SVec3 out;
    M.TransformTransposed(v, out);
    return out;
}

// R^T X R.
jrx::SMat3_3 RotateBlock(const jrx::SMat3_3& R, const jrx::SMat3_3& X)
{
    jrx::SMat3_3 left;
    left.MultiplyTransposedLeft(R, X);
    return Product(left, R);
}

jrx::SMat3_3 Negated(const jrx::SMat3_3& M)
{
    jrx::SMat3_3 out;
    M.Negate(out);
    return out;
}

}  // namespace

void SpatialTransform::SetIdentity()
{
    R.SetIdentity();
    t.Set(0.0f, 0.0f, 0.0f);
}

// For points the result applies first and then second: R2^T (R1^T p + t1) + t2. Both parts are
// computed before either is stored, since an operand may be this object.
void SpatialTransform::Compose(const SpatialTransform& first, const SpatialTransform& second)
{
    const jrx::SMat3_3 rotation = Product(first.R, second.R);
    const jrx::SVec3 translation = ApplyTransposed(second.R, first.t) + second.t;
    R = rotation;
    t = translation;
}

jrx::SVec3 SpatialTransform::TransformPoint(const jrx::SVec3& p) const { return ApplyTransposed(R, p) + t; }

SpatialVector SpatialTransform::TransformMotion(const SpatialVector& v) const
{
    // Example with R the identity: a = (0, 0, 1) and t = (1, 0, 0) add (0, 1, 0) to the linear
    // part.
    return SpatialVector(Apply(R, v.a), Apply(R, v.b + v.a.Cross(t)));
}

SpatialVector SpatialTransform::TransformForceBack(const SpatialVector& f) const
{
    // The linear part is rotated first because its moment about t is taken in the target frame.
    const jrx::SVec3 linear = ApplyTransposed(R, f.b);
    return SpatialVector(ApplyTransposed(R, f.a) + t.Cross(linear), linear);
}

SpatialMatrix SpatialTransform::TransformInertia(const SpatialMatrix& I) const
{
    jrx::SMat3_3 C;
    C.SetCrossProduct(t);
    SpatialMatrix out;
    out.M11 = RotateBlock(R, I.M11);
    out.M10 = RotateBlock(R, I.M10);
    out.M00 = RotateBlock(R, I.M00);
    out.M00 += Product(C, out.M10);
    out.M10 -= Product(out.M11, C);
    out.M01.SetTransposed(out.M10);
    out.M00 -= Product(out.M01, C);
    return out;
}

void SpatialMatrix::SetZero()
{
    M00.SetZero();
    M01.SetZero();
    M10.SetZero();
    M11.SetZero();
}

// Applying the result to a vector w gives u scaled by the six-term dot product of v and w.
void SpatialMatrix::Outer(const SpatialVector& u, const SpatialVector& v)
{
    M00.SetOuterProduct(u.a, v.a);
    M01.SetOuterProduct(u.a, v.b);
    M10.SetOuterProduct(u.b, v.a);
    M11.SetOuterProduct(u.b, v.b);
}

SpatialVector SpatialMatrix::Apply(const SpatialVector& v) const
{
    // The leading :: picks the 3 x 3 helper, which the member of the same name would otherwise
    // hide.
    return SpatialVector(::Apply(M00, v.a) + ::Apply(M01, v.b), ::Apply(M10, v.a) + ::Apply(M11, v.b));
}

void SpatialMatrix::Add(const SpatialMatrix& other)
{
    M00 += other.M00;
    M01 += other.M01;
    M10 += other.M10;
    M11 += other.M11;
}

void SpatialMatrix::Subtract(const SpatialMatrix& other)
{
    M00 -= other.M00;
    M01 -= other.M01;
    M10 -= other.M10;
    M11 -= other.M11;
}

// N is the inverse of M11 and S = M00 - M01 N M10 is the complement. With plain numbers, [2 1; 1
// 1] gives N = 1, P = 1, Q = -1, S = 1 and the inverse [1 -1; -1 2].
bool SpatialMatrix::Invert(const SpatialMatrix& M)
{
    jrx::SMat3_3 N;
    if (!N.SetInverse(M.M11)) return false;
    const jrx::SMat3_3 P = Product(N, M.M10);
    const jrx::SMat3_3 Q = Product(Negated(M.M01), N);
    jrx::SMat3_3 S = M.M00;
    S += Product(Q, M.M10);
    if (!M00.SetInverse(S)) return false;
    M01 = Product(M00, Q);
    const jrx::SMat3_3 minusP = Negated(P);
    M10 = Product(minusP, M00);
    M11 = Product(minusP, M01);
    M11 += N;
    return true;
}
