/*
 * Computes headings, lengths, rotations, a three-vector linear solve and spherical conversions for
 * plain float vectors. Nothing is kept between calls; results depend only on the object and the
 * arguments. Two angle conventions meet here: Angle2D measures from +Y toward +X, while Azimuth,
 * shared by both spherical conversions, measures from +X toward +Y, and each wraps with its own
 * full-turn constant.
 */
#include "jrxkit/core/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "jrxkit/core/math/Matrix3.h"

namespace jrx {

namespace {
// Single-precision values of the short decimal literals the headings have
// always been computed with; stored data and callers compare against them.
constexpr float kQuarterTurn = 1.5708f;
constexpr float kHalfTurn = 3.14159f;
constexpr float kThreeQuarterTurn = 4.7124f;
constexpr float kFullTurn = 6.28319f;
constexpr float kFullTurnSpherical = 6.28318f;
constexpr float kSphericalTolerance = 0.00001f;
}  // namespace

float Angle2D(float x, float y)
{
    if (y == 0.0f) return x >= 0.0f ? kQuarterTurn : kThreeQuarterTurn;
    float a = std::atan(x / y);
    // The arctangent covers only the half plane y > 0, so y < 0 needs half a turn more: (1, -1)
    // gives -0.7854 + 3.14159 = 2.3562.
    if (y < 0.0f) a += kHalfTurn;
    if (a < 0.0f) a += kFullTurn;
    // A tiny negative angle plus the full turn can round to the full turn itself; this brings it
    // back to 0 and keeps the range half open.
    if (a >= kFullTurn) a -= kFullTurn;
    return a;
}

float Angle2DDeg(float x, float y) { return Angle2D(x, y) * 57.295826f; }

float SVec2::Length() const { return std::sqrt(x * x + y * y); }

float SVec2::Normalize()
{
    const float len = Length();
    if (len == 0.0f) return 0.0f;
    x /= len;
    y /= len;
    return len;
}

void SVec2::SetLength(float len)
{
    if (x == 0.0f && y == 0.0f) return;
    const float k = len / Length();
    x *= k;
    y *= k;
}

void SVec2::Rotate(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Held in a temporary because the y line still needs the old x.
    const float nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}

void SVec2::RotateCW(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float nx = x * c + y * s;
    y = y * c - x * s;
    x = nx;
}

float SVec2::SignedDistanceToLine(const float line[4]) const
{
    const float inv = 1.0f / std::sqrt(line[2] * line[2] + line[3] * line[3]);
    // Unit normal, the direction turned a quarter counter-clockwise: for the line (0, 0, 2, 0) it
    // is (0, 1), so the point (5, 3) lies at +3.
    const float nx = -line[3] * inv, ny = line[2] * inv;
    return nx * x + ny * y - (nx * line[0] + ny * line[1]);
}

float SVec3::Length() const
{
    // Axis-aligned vectors are common (up vectors, offsets along one axis) and
    // get their exact length without rounding through the square root.
    if (x == 0.0f && y == 0.0f) return std::fabs(z);
    if (x == 0.0f && z == 0.0f) return std::fabs(y);
    if (y == 0.0f && z == 0.0f) return std::fabs(x);
    return std::sqrt(x * x + y * y + z * z);
}

void SVec3::SetLength(float len)
{
    const float cur = Length();
    if (cur == 0.0f) return;
    *this *= len / cur;
}

float SVec3::AngleBetween(const SVec3& b) const
{
    const float denom = b.Length() * Length();
    if (denom == 0.0f) return 0.0f;
    // Rounding can push the quotient just outside [-1, 1] for (anti)parallel
    // vectors, where acos would answer NaN.
    const float c = std::clamp(Dot(b) / denom, -1.0f, 1.0f);
    return std::acos(c);
}

void SVec3::RotateX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float ny = y * c - z * s;
    z = y * s + z * c;
    y = ny;
}

void SVec3::RotateY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float nx = x * c + z * s;
    z = z * c - x * s;
    x = nx;
}

void SVec3::RotateAroundAxis(const SVec3& axis, float angle, SVec3& out) const
{
    SMat3_3 r;
    r.SetRotation(axis, angle);
    r.Transform(*this, out);
}

bool SVec3::SolveLinear(const SVec3& A, const SVec3& B, const SVec3& C, SVec3& out) const
{
    const SVec3 bc = B.Cross(C);
    const float det = A.Dot(bc);
    // The limit is absolute, so scale counts as well as direction: three perpendicular vectors of
    // length 0.001 have a determinant of 1e-9 and are rejected.
    if (std::fabs(det) <= 1.1920929e-7f) return false;
    const float inv = 1.0f / det;
    // `out` must be a different object from this vector, A, B and C, because x is stored before
    // the next two lines read the inputs again.
    out.x = Dot(bc) * inv;
    out.y = A.Dot(Cross(C)) * inv;
    out.z = A.Dot(B.Cross(*this)) * inv;
    return true;
}

void SVec3::SetFromSpherical(const SVecSf3& s)
{
    const float st = std::sin(s.theta);
    x = s.r * st * std::cos(s.phi);
    y = s.r * st * std::sin(s.phi);
    z = s.r * std::cos(s.theta);
}

namespace {
float Azimuth(const SVec3& v)
{
    if (std::fabs(v.x) > kSphericalTolerance) {
        const float phi = std::atan2(v.y, v.x);
        return phi < 0.0f ? phi + kFullTurnSpherical : phi;
    }
    // Here x counts as 0 and only the sign of y decides; a vector along Z has y = 0 and so gets
    // 4.7124.
    return v.y > 0.0f ? kQuarterTurn : kThreeQuarterTurn;
}
}  // namespace

void SVecSf3::SetFromVec3(const SVec3& v)
{
    r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Clamped: the rounded radius can fall an ulp short of abs(v.z).
    theta = r > kSphericalTolerance ? std::acos(std::clamp(v.z / r, -1.0f, 1.0f)) : 0.0f;
    phi = Azimuth(v);
}

void SVecSf3::SetFromDirection(const SVec3& v)
{
    r = 1.0f;
    theta = std::acos(std::clamp(v.z, -1.0f, 1.0f));
    phi = Azimuth(v);
}

}  // namespace jrx
