#pragma once

// Two-, three- and four-component float vectors and spherical coordinates.
// Plain structures of consecutive 32-bit floats, copied by value; nothing here
// allocates, locks or reports. Angles are radians unless a name says Deg.

namespace jrx {

struct SVecSf3;
struct SSegment3;

// Heading of the 2D direction (x, y): 0 along +Y, growing toward +X, in
// [0, 6.28319). The constants are the single-precision values of 1.5708,
// 3.14159, 4.7124 and 6.28319 (not exact multiples of pi); (0, 0) gives 1.5708.
float Angle2D(float x, float y);
// Angle2D(x, y) * 57.295826.
float Angle2DDeg(float x, float y);
// Stores Angle2D(x, y) into `target`.
inline void SetAngle2D(float& target, float x, float y) { target = Angle2D(x, y); }

struct SVec2 {
    float x, y;

    void Set(float nx, float ny)
    {
        x = nx;
        y = ny;
    }
    SVec2 operator-(const SVec2& b) const { return {x - b.x, y - b.y}; }
    SVec2 operator+(const SVec2& b) const { return {x + b.x, y + b.y}; }
    float Dot(const SVec2& b) const { return x * b.x + y * b.y; }
    float Length() const;
    // Divides by the length and returns the former length; a length of exactly 0
    // leaves the vector unchanged and returns 0.
    float Normalize();
    // Scales to length `len`; the zero vector stays unchanged.
    void SetLength(float len);
    // Counter-clockwise turn (about +Z when these are the x, y of a 3D vector).
    void Rotate(float angle);
    // Clockwise turn: the same as Rotate(-angle).
    void RotateCW(float angle);
    // Signed distance to the line given as (px, py, dx, dy): positive on the
    // side of the normal (-dy, dx). The direction must not be zero.
    float SignedDistanceToLine(const float line[4]) const;
};

struct SVec3 {
    float x, y, z;

    void Set(float nx, float ny, float nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }
    // Component by index: 0 x, 1 y, 2 z.
    float Get(int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    void SetComponent(int i, float v) { (i == 0 ? x : (i == 1 ? y : z)) = v; }

    SVec3 operator+(const SVec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    SVec3 operator-(const SVec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    SVec3 operator-() const { return {-x, -y, -z}; }
    // One reciprocal and three products; a zero divisor is not tested.
    SVec3 operator/(float s) const
    {
        const float r = 1.0f / s;
        return {x * r, y * r, z * r};
    }
    SVec3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    SVec3& operator+=(const SVec3& b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    SVec3& operator-=(const SVec3& b)
    {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    bool operator==(const SVec3& b) const { return x == b.x && y == b.y && z == b.z; }

    float Dot(const SVec3& b) const { return x * b.x + y * b.y + z * b.z; }
    // this x b.
    SVec3 Cross(const SVec3& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    float LengthSq() const { return x * x + y * y + z * z; }
    // Exact, without a square root, when two components are exactly 0.
    float Length() const;
    // Scales to length `len`; the zero vector stays unchanged.
    void SetLength(float len);
    float DistanceSq(const SVec3& b) const { return (*this - b).LengthSq(); }
    float Distance(const SVec3& b) const { return (*this - b).Length(); }
    // Angle between the two directions in [0, pi]. The cosine is clamped to
    // [-1, 1]; when either vector is zero the result is 0.
    float AngleBetween(const SVec3& b) const;
    // Turns about +X, +Y (right-handed, counter-clockwise seen from the tip).
    void RotateX(float angle);
    void RotateY(float angle);
    // out = rotation about the unit `axis` (not normalised here) applied to this.
    void RotateAroundAxis(const SVec3& axis, float angle, SVec3& out) const;
    // Solves x*A + y*B + z*C = this by Cramer's rule. False, with `out`
    // untouched, when abs(A . (B x C)) <= 1.1920929e-7.
    bool SolveLinear(const SVec3& A, const SVec3& B, const SVec3& C, SVec3& out) const;
    void SetFromDoubles(double nx, double ny, double nz)
    {
        x = static_cast<float>(nx);
        y = static_cast<float>(ny);
        z = static_cast<float>(nz);
    }
    // x = r sin(theta) cos(phi), y = r sin(theta) sin(phi), z = r cos(theta).
    void SetFromSpherical(const SVecSf3& s);
    // Distance from this point to the segment (parameters [0, 1]).
    float DistanceToSegment(const SSegment3& segment) const;
};

inline SVec3 operator*(float s, const SVec3& v) { return {s * v.x, s * v.y, s * v.z}; }
inline SVec3 operator*(const SVec3& v, float s) { return {s * v.x, s * v.y, s * v.z}; }

// Homogeneous point (w = 1), or an axis in x, y, z with an angle in w.
struct SVec4 {
    float x, y, z, w;

    void Set(float nx, float ny, float nz, float nw)
    {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }
    void SetPoint(const SVec3& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
        w = 1.0f;
    }
    SVec3 Xyz() const { return {x, y, z}; }
    // Divides x, y, z by w and sets w to 1; w = 0 is not tested.
    void Homogenize()
    {
        x /= w;
        y /= w;
        z /= w;
        w = 1.0f;
    }
};

// Spherical coordinates: radius, azimuth phi in the XY plane from +X toward
// +Y ([0, 2pi) when produced by a conversion), polar angle theta from +Z
// ([0, pi]).
struct SVecSf3 {
    float r, phi, theta;

    // r = |v|; theta = acos(v.z / r), 0 when r <= 0.00001.
    void SetFromVec3(const SVec3& v);
    // For a unit vector: r = 1, theta = acos(v.z).
    void SetFromDirection(const SVec3& v);
};

}  // namespace jrx
