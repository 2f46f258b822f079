#include "jrxkit/core/math/Transform.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "jrxkit/core/math/VectorRoutines.h"

// The decomposition follows K. Shoemake's "Polar Matrix Decomposition"
// (Graphics Gems IV, 1994) and Shoemake and Duff, "Matrix Animation and Polar
// Decomposition" (Graphics Interface 1992): a scaled Newton iteration for the
// polar factor, Jacobi rotations for the spectral decomposition of the
// stretch, and the "snuggle" step that picks the stretch frame closest to the
// identity.

namespace jrx {

namespace {

using HMat = float[4][4];  // row by row, column vectors
enum { X = 0, Y = 1, Z = 2, W = 3 };

constexpr double kSqrtHalf = 0.7071067811865476;
constexpr float kPolarTolerance = 1.0e-6f;
// The iteration converges quadratically in a handful of steps; the cap only
// keeps values that stop it from converging (infinities) from looping forever.
constexpr int kMaxPolarSteps = 100;

void SetIdentity(HMat m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0f : 0.0f;
}

void Pad(HMat m)
{
    m[W][X] = m[X][W] = m[W][Y] = m[Y][W] = m[W][Z] = m[Z][W] = 0.0f;
    m[W][W] = 1.0f;
}

void Transpose3(const HMat a, HMat out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[j][i];
}

void Mult3(const HMat a, const HMat b, HMat out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

float RowDot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Cross3(const float* a, const float* b, float* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Transpose of the inverse of m times det(m): the rows are cross products of
// m's rows.
void AdjointTranspose(const HMat m, HMat out)
{
    Cross3(m[1], m[2], out[0]);
    Cross3(m[2], m[0], out[1]);
    Cross3(m[0], m[1], out[2]);
}

// Largest absolute column sum (transposed) or row sum of the upper 3x3.
float Norm(const HMat m, bool columns)
{
    float best = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float sum = columns ? std::fabs(m[0][i]) + std::fabs(m[1][i]) + std::fabs(m[2][i])
                                  : std::fabs(m[i][0]) + std::fabs(m[i][1]) + std::fabs(m[i][2]);
        if (best < sum) best = sum;
    }
    return best;
}
float NormOne(const HMat m) { return Norm(m, true); }
float NormInf(const HMat m) { return Norm(m, false); }

// Column holding the largest absolute element, -1 for the zero matrix.
int FindMaxColumn(const HMat m)
{
    float best = 0.0f;
    int col = -1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(m[i][j]) > best) {
                best = std::fabs(m[i][j]);
                col = j;
            }
    return col;
}

// u for the Householder reflection that zeroes all components of v but the last.
void MakeReflector(const float* v, float* u)
{
    float s = std::sqrt(RowDot(v, v));
    u[0] = v[0];
    u[1] = v[1];
    u[2] = v[2] + (v[2] < 0.0f ? -s : s);
    s = std::sqrt(2.0f / RowDot(u, u));
    u[0] *= s;
    u[1] *= s;
    u[2] *= s;
}

void ReflectColumns(HMat m, const float* u)
{
    for (int i = 0; i < 3; ++i) {
        const float s = u[0] * m[0][i] + u[1] * m[1][i] + u[2] * m[2][i];
        for (int j = 0; j < 3; ++j) m[j][i] -= u[j] * s;
    }
}

void ReflectRows(HMat m, const float* u)
{
    for (int i = 0; i < 3; ++i) {
        const float s = RowDot(u, m[i]);
        for (int j = 0; j < 3; ++j) m[i][j] -= u[j] * s;
    }
}

// Orthogonal factor q of a matrix of rank 1 or 0 (m is used as scratch).
void Rank1Factor(HMat m, HMat q)
{
    SetIdentity(q);
    const int col = FindMaxColumn(m);
    if (col < 0) return;  // rank 0: any orthogonal factor serves
    float v1[3] = {m[0][col], m[1][col], m[2][col]};
    MakeReflector(v1, v1);
    ReflectColumns(m, v1);
    float v2[3] = {m[2][0], m[2][1], m[2][2]};
    MakeReflector(v2, v2);
    ReflectRows(m, v2);
    // A negative remaining element needs a sign change on its axis to keep S
    // positive; the publication stops there, leaving q a reflection that no
    // quaternion represents. The first axis is free (M vanishes on it), so
    // turning it too keeps det(q) = +1 and q * S unchanged.
    if (m[2][2] < 0.0f) q[2][2] = q[0][0] = -1.0f;
    ReflectColumns(q, v1);
    ReflectRows(q, v2);
}

// Orthogonal factor q of a matrix of rank 2 or less, from its adjoint
// transpose (m is used as scratch).
void Rank2Factor(HMat m, const HMat madjT, HMat q)
{
    const int col = FindMaxColumn(madjT);
    if (col < 0) {
        Rank1Factor(m, q);
        return;
    }
    float v1[3] = {madjT[0][col], madjT[1][col], madjT[2][col]};
    MakeReflector(v1, v1);
    ReflectColumns(m, v1);
    float v2[3];
    Cross3(m[0], m[1], v2);
    MakeReflector(v2, v2);
    ReflectRows(m, v2);
    const float w = m[0][0], x = m[0][1], y = m[1][0], z = m[1][1];
    float c, s;
    if (w * z > x * y) {
        c = z + w;
        s = y - x;
        const float d = std::sqrt(c * c + s * s);
        c /= d;
        s /= d;
        q[0][0] = q[1][1] = c;
        q[1][0] = s;
        q[0][1] = -s;
    } else {
        c = z - w;
        s = y + x;
        const float d = std::sqrt(c * c + s * s);
        c /= d;
        s /= d;
        q[1][1] = c;
        q[0][0] = -c;
        q[0][1] = q[1][0] = s;
    }
    q[0][2] = q[2][0] = q[1][2] = q[2][1] = 0.0f;
    // The second branch's 2x2 block is a reflection; the third axis is free (M
    // vanishes on it), and turning it keeps q a rotation, which the quaternion
    // of the parts needs, without changing q * S.
    q[2][2] = w * z > x * y ? 1.0f : -1.0f;
    ReflectColumns(q, v1);
    ReflectRows(q, v2);
}

// M = Q S with Q orthogonal and S symmetric positive semi-definite. Returns
// the determinant of the last iterate; only its sign is used.
float PolarDecompose(const HMat M, HMat Q, HMat S)
{
    HMat mk, madjTk, ek;
    Transpose3(M, mk);
    float mOne = NormOne(mk), mInf = NormInf(mk);
    float det = 0.0f;
    for (int step = 0; step < kMaxPolarSteps; ++step) {
        AdjointTranspose(mk, madjTk);
        det = RowDot(mk[0], madjTk[0]);
        if (det == 0.0f) {
            // The publication completes the factor in place; a separate output keeps
            // the rank-1 branch, which first resets its output, from wiping its input.
            HMat completed;
            Rank2Factor(mk, madjTk, completed);
            std::memcpy(mk, completed, sizeof(HMat));
            break;
        }
        const float madjTOne = NormOne(madjTk), madjTInf = NormInf(madjTk);
        const float gamma = std::sqrt(std::sqrt((madjTOne * madjTInf) / (mOne * mInf)) / std::fabs(det));
        const float g1 = gamma * 0.5f;
        const float g2 = 0.5f / (gamma * det);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                ek[i][j] = mk[i][j];
                mk[i][j] = g1 * mk[i][j] + g2 * madjTk[i][j];
                ek[i][j] -= mk[i][j];
            }
        const float eOne = NormOne(ek);
        mOne = NormOne(mk);
        mInf = NormInf(mk);
        if (!(eOne > mOne * kPolarTolerance)) break;
    }
    Transpose3(mk, Q);
    Pad(Q);
    Mult3(mk, M, S);
    Pad(S);
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) S[i][j] = S[j][i] = 0.5f * (S[i][j] + S[j][i]);
    return det;
}

SQuat Mul(const SQuat& l, const SQuat& r)
{
    SQuat q = l;
    q *= r;
    return q;
}

SQuat Scaled(const SQuat& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// Quaternion of a rotation matrix (column vectors, right-handed).
SQuat QuatFromMatrix(const HMat mat)
{
    SQuat q;
    const double tr = static_cast<double>(mat[X][X]) + mat[Y][Y] + mat[Z][Z];
    if (tr > 0.0) {
        double s = std::sqrt(tr + mat[W][W]);
        q.w = static_cast<float>(s * 0.5);
        s = 0.5 / s;
        q.x = static_cast<float>((mat[Z][Y] - mat[Y][Z]) * s);
        q.y = static_cast<float>((mat[X][Z] - mat[Z][X]) * s);
        q.z = static_cast<float>((mat[Y][X] - mat[X][Y]) * s);
    } else {
        // Largest diagonal element: its quaternion component is at least 1/2.
        int h = X;
        if (mat[Y][Y] > mat[X][X]) h = Y;
        if (mat[Z][Z] > mat[h][h]) h = Z;
        const int i = h, j = (h + 1) % 3, k = (h + 2) % 3;
        float v[3];
        double s = std::sqrt((mat[i][i] - (mat[j][j] + mat[k][k])) + static_cast<double>(mat[W][W]));
        v[i] = static_cast<float>(s * 0.5);
        s = 0.5 / s;
        v[j] = static_cast<float>((mat[i][j] + mat[j][i]) * s);
        v[k] = static_cast<float>((mat[k][i] + mat[i][k]) * s);
        q.Set(v[0], v[1], v[2], static_cast<float>((mat[k][j] - mat[j][k]) * s));
    }
    if (mat[W][W] != 1.0f) q = Scaled(q, 1.0f / std::sqrt(mat[W][W]));
    return q;
}

// S = U K U^T for symmetric S by cyclic Jacobi rotations in double precision;
// returns K's diagonal in k (k[3] = 1).
void SpectralDecompose(const HMat S, HMat U, float k[4])
{
    static const int kNext[3] = {Y, Z, X};
    double diag[3] = {S[X][X], S[Y][Y], S[Z][Z]};
    double off[3] = {S[Y][Z], S[Z][X], S[X][Y]};  // off-diagonal by omitted index
    SetIdentity(U);
    for (int sweep = 20; sweep > 0; --sweep) {
        const double sum = std::fabs(off[X]) + std::fabs(off[Y]) + std::fabs(off[Z]);
        if (sum == 0.0) break;
        for (int i = Z; i >= X; --i) {
            const int p = kNext[i], q = kNext[p];
            const double absOff = std::fabs(off[i]);
            if (!(absOff > 0.0)) continue;
            const double g = 100.0 * absOff;
            const double h = diag[q] - diag[p];
            const double absH = std::fabs(h);
            double t;
            if (absH + g == absH) {
                t = off[i] / h;
            } else {
                const double theta = 0.5 * h / off[i];
                t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                if (theta < 0.0) t = -t;
            }
            const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
            const double tau = s / (c + 1.0);
            const double ta = t * off[i];
            off[i] = 0.0;
            diag[p] -= ta;
            diag[q] += ta;
            const double offQ = off[q];
            off[q] -= s * (off[p] + tau * off[q]);
            off[p] += s * (offQ - tau * off[p]);
            for (int j = Z; j >= X; --j) {
                const double a = U[j][p], b = U[j][q];
                U[j][p] = static_cast<float>(U[j][p] - s * (b + tau * a));
                U[j][q] = static_cast<float>(U[j][q] + s * (a - tau * b));
            }
        }
    }
    for (int i = 0; i < 3; ++i) k[i] = static_cast<float>(diag[i]);
    k[3] = 1.0f;
}

void Swap(float* a, int i, int j) { std::swap(a[i], a[j]); }

// Rotates the first three elements: forward moves a[1] to a[0].
void Cycle(float* a, bool forward)
{
    if (forward) {
        const float t = a[0];
        a[0] = a[1];
        a[1] = a[2];
        a[2] = t;
    } else {
        const float t = a[2];
        a[2] = a[1];
        a[1] = a[0];
        a[0] = t;
    }
}

inline float SignedIf(bool negative, double v) { return static_cast<float>(negative ? -v : v); }

// Stretch frame with equal factors: a turn in the plane of the equal factors
// (or any turn when all three are equal) brings q p closest to the identity.
SQuat SnuggleEqual(SQuat q, float ka[4], int turn)
{
    static const SQuat kXToZ{0.0f, static_cast<float>(kSqrtHalf), 0.0f, static_cast<float>(kSqrtHalf)};
    static const SQuat kYToZ{static_cast<float>(kSqrtHalf), 0.0f, 0.0f, static_cast<float>(kSqrtHalf)};
    static const SQuat kPPMM{0.5f, 0.5f, -0.5f, -0.5f};
    static const SQuat kPPPP{0.5f, 0.5f, 0.5f, 0.5f};
    static const SQuat kMPMM{-0.5f, 0.5f, -0.5f, -0.5f};
    static const SQuat kPPPM{0.5f, 0.5f, 0.5f, -0.5f};
    static const SQuat k0001{0.0f, 0.0f, 0.0f, 1.0f};
    static const SQuat k1000{1.0f, 0.0f, 0.0f, 0.0f};
    SQuat toZ = k0001;
    switch (turn) {
    case W: return q.Conjugate();
    case X:
        q = Mul(q, toZ = kXToZ);
        Swap(ka, X, Z);
        break;
    case Y:
        q = Mul(q, toZ = kYToZ);
        Swap(ka, Y, Z);
        break;
    default: break;  // Z: the free plane is already XY
    }
    q = q.Conjugate();
    double mag[3] = {static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w - 0.5,
                     static_cast<double>(q.x) * q.z - static_cast<double>(q.y) * q.w,
                     static_cast<double>(q.y) * q.z + static_cast<double>(q.x) * q.w};
    bool neg[3];
    for (int i = 0; i < 3; ++i) {
        neg[i] = mag[i] < 0.0;
        if (neg[i]) mag[i] = -mag[i];
    }
    int win;
    if (mag[0] > mag[1])
        win = mag[0] > mag[2] ? 0 : 2;
    else
        win = mag[1] > mag[2] ? 1 : 2;
    SQuat p;
    switch (win) {
    case 0: p = neg[0] ? k1000 : k0001; break;
    case 1:
        p = neg[1] ? kPPMM : kPPPP;
        Cycle(ka, false);
        break;
    default:
        p = neg[2] ? kMPMM : kPPPM;
        Cycle(ka, true);
        break;
    }
    const SQuat qp = Mul(q, p);
    const double t = std::sqrt(mag[win] + 0.5);
    p = Mul(p, SQuat{0.0f, 0.0f, static_cast<float>(-qp.z / t), static_cast<float>(qp.w / t)});
    return Mul(toZ, p.Conjugate());
}

// Distinct stretch factors: the best of the 24 axis permutations and sign
// changes, as a quaternion with components 0, +-1/2, +-sqrt(1/2) or +-1.
SQuat SnuggleDistinct(const SQuat& q, float ka[4])
{
    float qa[4] = {q.x, q.y, q.z, q.w}, pa[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool neg[4];
    bool parity = false;
    for (int i = 0; i < 4; ++i) {
        neg[i] = qa[i] < 0.0f;
        if (neg[i]) qa[i] = -qa[i];
        parity ^= neg[i];
    }
    // The two largest components, indices in hi and lo.
    int lo = qa[0] > qa[1] ? 0 : 1;
    int hi = qa[2] > qa[3] ? 2 : 3;
    if (qa[lo] > qa[hi]) {
        if (qa[lo ^ 1] > qa[hi]) {
            hi = lo;
            lo ^= 1;
        } else {
            std::swap(hi, lo);
        }
    } else if (qa[hi ^ 1] > qa[lo]) {
        lo = hi ^ 1;
    }
    const double all = (static_cast<double>(qa[0]) + qa[1] + qa[2] + qa[3]) * 0.5;
    const double two = (static_cast<double>(qa[hi]) + qa[lo]) * kSqrtHalf;
    const double big = qa[hi];
    if (all > two && all > big) {
        for (int i = 0; i < 4; ++i) pa[i] = SignedIf(neg[i], 0.5);
        Cycle(ka, parity);
    } else if (all <= two && two > big) {
        pa[hi] = SignedIf(neg[hi], kSqrtHalf);
        pa[lo] = SignedIf(neg[lo], kSqrtHalf);
        if (lo > hi) std::swap(hi, lo);
        if (hi == W) {
            static const int kOther[3] = {1, 2, 0};
            hi = kOther[lo];
            lo = 3 - hi - lo;
        }
        Swap(ka, hi, lo);
    } else {
        pa[hi] = SignedIf(neg[hi], 1.0);
    }
    return {-pa[0], -pa[1], -pa[2], pa[3]};
}

// The correcting quaternion p for the stretch rotation q and factors k: q p
// has the largest possible w, and k is permuted to go with q p.
SQuat Snuggle(const SQuat& q, float k[4])
{
    float ka[4] = {k[X], k[Y], k[Z], 0.0f};
    int turn = -1;
    if (ka[X] == ka[Y])
        turn = ka[X] == ka[Z] ? W : Z;
    else if (ka[X] == ka[Z])
        turn = Y;
    else if (ka[Y] == ka[Z])
        turn = X;
    const SQuat p = turn >= 0 ? SnuggleEqual(q, ka, turn) : SnuggleDistinct(q, ka);
    k[X] = ka[X];
    k[Y] = ka[Y];
    k[Z] = ka[Z];
    return p;
}

}  // namespace

void DecomposeAffine(const float Aflat[16], SAffineParts& parts)
{
    HMat A, Q, S, U;
    std::memcpy(A, Aflat, sizeof A);
    parts.t[0] = A[X][W];
    parts.t[1] = A[Y][W];
    parts.t[2] = A[Z][W];
    parts.t[3] = 0.0f;
    const float det = PolarDecompose(A, Q, S);
    if (det < 0.0f) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) Q[i][j] = -Q[i][j];
        parts.f = -1.0f;
    } else {
        parts.f = 1.0f;
    }
    parts.q = QuatFromMatrix(Q);
    std::memcpy(parts.S, S, sizeof parts.S);
    SpectralDecompose(S, U, parts.k);
    parts.u = QuatFromMatrix(U);
    const SQuat p = Snuggle(parts.u, parts.k);
    parts.u *= p;
}

CTransform::CTransform() { rotation.SetIdentity(); }

CTransform::~CTransform() = default;

void CTransform::SetFromMatrix(const SMat4_4& m)
{
    SMat4_4 rows = m;
    rows.Transpose();
    SAffineParts parts;
    DecomposeAffine(rows.m, parts);
    position.Set(parts.t[0], parts.t[1], parts.t[2], 1.0f);
    rotation = parts.q;
    sign = parts.f;
    stretch.SetIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) stretch.At(i, j) = parts.S[4 * j + i];
}

void CTransform::ToMatrix(SMat4_4& out) const
{
    out = stretch;
    SMat4_4 r;
    rotation.ToMatrix(r);
    out *= r;
    out *= SMat4_4(sign);
    out *= SMat4_4(position.Xyz());
}

void CTransform::Interpolate(const CTransform& a, const CTransform& b, float t)
{
    const float s = 1.0f - t;
    position.Set(s * a.position.x + t * b.position.x, s * a.position.y + t * b.position.y,
                 s * a.position.z + t * b.position.z, s * a.position.w + t * b.position.w);
    rotation.Slerp(a.rotation, b.rotation, t);
    sign = a.sign;
    stretch.SetLinearCombination(a.stretch, s, b.stretch, t);
}

void CTransform::GetAxisAngle(SVec4& out) const { rotation.ToAxisAngle4(out); }

void SMat4_4::GetRotationAxisAngle(SVec3& axis, float& angle) const
{
    SVec4 v;
    GetRotationAxisAngle4(v);
    axis = v.Xyz();
    angle = v.w;
}

void SMat4_4::GetRotationAxisAngle4(SVec4& out) const
{
    CTransform t;
    t.SetFromMatrix(*this);
    t.GetAxisAngle(out);
}

void SMat4_4::RemoveScale()
{
    SVec4 aa;
    GetRotationAxisAngle4(aa);
    const SVec3 translation = GetTranslation();
    SetRotationRad(aa.w, aa.Xyz());
    SetTranslation(translation);
}

}  // namespace jrx
