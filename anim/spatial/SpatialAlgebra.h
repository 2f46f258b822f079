#pragma once
// Spatial algebra of the articulated-body computation: six-component motion
// and force vectors, the rigid transform between two body frames and 6 x 6
// matrices kept as four 3 x 3 blocks. Single precision, on the engine's
// column-major 3 x 3 matrix. A spatial vector is (a, b): angular part a
// first, linear part b second.
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Vector.h"

class SpatialVector {
public:
    SpatialVector() : a{0.0f, 0.0f, 0.0f}, b{0.0f, 0.0f, 0.0f} {}
    SpatialVector(const jrx::SVec3& angular, const jrx::SVec3& linear) : a(angular), b(linear) {}
    virtual ~SpatialVector() = default;
    SpatialVector(const SpatialVector&) = default;
    SpatialVector& operator=(const SpatialVector&) = default;

    void Set(const jrx::SVec3& angular, const jrx::SVec3& linear)
    {
        a = angular;
        b = linear;
    }

    jrx::SVec3 a;
    jrx::SVec3 b;
};

// A joint axis: the same six floats as a spatial vector, in a type of its
// own so that axes and velocities are not mixed up.
class SpatialSixVector {
public:
    void Set(float a0, float a1, float a2, float b0, float b1, float b2)
    {
        a.Set(a0, a1, a2);
        b.Set(b0, b1, b2);
    }
    // Sum of the six products with `v`.
    float Dot(const SpatialVector& v) const { return a.Dot(v.a) + b.Dot(v.b); }

    jrx::SVec3 a{0.0f, 0.0f, 0.0f};
    jrx::SVec3 b{0.0f, 0.0f, 0.0f};
};

class SpatialMatrix;

// Rigid transform (R, t) from one body frame to another; identity when new.
class SpatialTransform {
public:
    SpatialTransform() { SetIdentity(); }
    virtual ~SpatialTransform() = default;
    SpatialTransform(const SpatialTransform&) = default;
    SpatialTransform& operator=(const SpatialTransform&) = default;

    void SetIdentity();
    // R = R1 R2; t = R2^T t1 + t2. `first` and `second` may be this.
    void Compose(const SpatialTransform& first, const SpatialTransform& second);
    // R^T p + t.
    jrx::SVec3 TransformPoint(const jrx::SVec3& p) const;
    // a' = R a; b' = R (b + a x t).
    SpatialVector TransformMotion(const SpatialVector& v) const;
    // b' = R^T b; a' = R^T a + t x b'. Keeps the power: the force sent back
    // against a motion sent forward gives the same dot product.
    SpatialVector TransformForceBack(const SpatialVector& f) const;
    // The inertia `I` moved through the transform (blocks rotated by R, then
    // shifted by the cross-product matrix of t).
    SpatialMatrix TransformInertia(const SpatialMatrix& I) const;

    jrx::SMat3_3 R;
    jrx::SVec3 t;
};

// The 6 x 6 matrix [M00 M01; M10 M11] acting on (a, b).
class SpatialMatrix {
public:
    SpatialMatrix() { SetZero(); }
    virtual ~SpatialMatrix() = default;
    SpatialMatrix(const SpatialMatrix&) = default;
    SpatialMatrix& operator=(const SpatialMatrix&) = default;

    void SetZero();
    // Blocks u.x v.y^T for the four pairs of parts.
    void Outer(const SpatialVector& u, const SpatialVector& v);
    SpatialVector Apply(const SpatialVector& v) const;
    void Add(const SpatialMatrix& other);
    void Subtract(const SpatialMatrix& other);
    // this = inverse of `M` by the Schur complement of M11. False when M11 or
    // the complement cannot be inverted; this is then unspecified. `M` must
    // not be this.
    bool Invert(const SpatialMatrix& M);

    jrx::SMat3_3 M00;
    jrx::SMat3_3 M01;
    jrx::SMat3_3 M10;
    jrx::SMat3_3 M11;
};
