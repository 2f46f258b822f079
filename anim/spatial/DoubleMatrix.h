#pragma once
// Double-precision matrices and vectors for the skeleton conversion and the
// bones' frame conversions, where float precision is not enough. Storage is
// column by column (element = column * size + row), column vectors, the 4 x 4
// translation in elements 12 to 14.
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Matrix4.h"

struct DVec3 {
    double x = 0.0, y = 0.0, z = 0.0;

    void Clear() { x = y = z = 0.0; }
    void Set(double nx, double ny, double nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }
};

struct DVec4 {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    DVec4() = default;
    DVec4(double nx, double ny, double nz, double nw) : x(nx), y(ny), z(nz), w(nw) {}
    // (v, 1).
    explicit DVec4(const DVec3& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}
    void SetOrigin() { *this = DVec4(0.0, 0.0, 0.0, 1.0); }
    // x, y, z divided by w, then w = 1; w = 0 is not tested.
    void Homogenize();
};

struct DMat3 {
    double m[9];

    DMat3() { SetIdentity(); }
    explicit DMat3(const jrx::SMat3_3& src);
    // The upper 3 x 3 (rotation part) of a 4 x 4 float matrix.
    explicit DMat3(const jrx::SMat4_4& src);

    double Get(int row, int col) const { return m[3 * col + row]; }
    void SetIdentity();
    // this = A^T B; A and B may be this.
    void MultiplyTransposed(const DMat3& A, const DMat3& B);
    // Gram-Schmidt over the columns in order (c1 against c0, c2 against c0
    // and the new c1), then each column normalised; computed in float and
    // stored back as doubles. A zero column gives non-finite values.
    void Orthonormalize();
};

struct DMat4 {
    double m[16];

    DMat4() { SetIdentity(); }
    explicit DMat4(const jrx::SMat4_4& src);
    // Rotation `r` with translation `t`, last row (0, 0, 0, 1).
    DMat4(const DMat3& r, const DVec3& t);

    void SetIdentity();
    // The sixteen values converted to float.
    jrx::SMat4_4 ToFloat() const;
    // out = inverse by cofactors over the determinant; always 0. The
    // determinant is not tested: callers pass rigid transforms.
    int Inverse(DMat4& out) const;
    // this = other * this.
    void PreMultiply(const DMat4& other);
    DVec4 Transform(const DVec4& v) const;
    // (p, 1) through this matrix, divided by the resulting w.
    DVec3 TransformPoint(const DVec3& p) const;
};
