#include "jrxkit/core/math/Matrix4.h"

#include <initializer_list>
#include <cmath>
#include <cstring>

#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace jrx {

namespace {
constexpr double kDegToRad = 0.017453292519943295;
constexpr float kAffineSingularDet = 0.0001f;

// Four floats as one value: the compiler maps it to the processor's vector
// registers where it has them and to scalar code elsewhere.
typedef float Float4 __attribute__((vector_size(16)));

inline Float4 LoadColumn(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// out = a * b. Column j of the product is the combination of a's columns
// weighted by column j of b, summed in k order like the scalar formula
// out[4j+i] = sum_k a[4k+i] * b[4j+k], so results match it bit for bit.
void Product(const float* a, const float* b, float* out) {
  const Float4 a0 = LoadColumn(a), a1 = LoadColumn(a + 4), a2 = LoadColumn(a + 8),
               a3 = LoadColumn(a + 12);
  float tmp[16];
  for (int j = 0; j < 4; ++j) {
    const float* bj = b + 4 * j;
    const Float4 col = a0 * bj[0] + a1 * bj[1] + a2 * bj[2] + a3 * bj[3];
    std::memcpy(tmp + 4 * j, &col, sizeof col);
  }
  std::memcpy(out, tmp, sizeof tmp);
}

void SetUpper3(SMat4_4& out, const SMat3_3& r) {
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) out.m[4 * c + row] = r.m[3 * c + row];
}
}  // namespace

SMat4_4::SMat4_4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                 float m8, float m9, float m10, float m11, float m12, float m13, float m14,
                 float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

SMat4_4::SMat4_4(float s) {
  SetScale({s, s, s});
}

SMat4_4::SMat4_4(const SVec3& t) {
  SetIdentity();
  SetTranslation(t);
}

SMat4_4::SMat4_4(float tx, float ty, float tz) : SMat4_4(SVec3{tx, ty, tz}) {}

void SMat4_4::SetFromDoubles(const double d[16]) {
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(d[i]);
}

void SMat4_4::SetRotationFromDoublesRows(const double d[9]) {
  SetIdentity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) At(i, j) = static_cast<float>(d[3 * i + j]);
}

void SMat4_4::SetRotationFromDoublesColumns(const double d[9]) {
  SetIdentity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) At(i, j) = static_cast<float>(d[3 * j + i]);
}

void SMat4_4::SetIdentity() {
  SetZero();
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void SMat4_4::SetZero() {
  for (float& v : m) v = 0.0f;
}

void SMat4_4::SetScale(const SVec3& v) {
  SetZero();
  m[0] = v.x;
  m[5] = v.y;
  m[10] = v.z;
  m[15] = 1.0f;
}

void SMat4_4::SetRotationRad(float angle, const SVec3& axis) {
  SMat3_3 r;
  r.SetRotation(axis, angle);
  SetIdentity();
  SetUpper3(*this, r);
}

void SMat4_4::SetRotationDeg(float degrees, const SVec3& axis) {
  SetRotationRad(static_cast<float>(degrees * kDegToRad), axis);
}

void SMat4_4::Multiply(const SMat4_4& B, SMat4_4& out) const { Product(B.m, m, out.m); }

void SMat4_4::PreMultiplyTo(const SMat4_4& B, SMat4_4& out) const { Product(m, B.m, out.m); }

SMat4_4& SMat4_4::operator*=(const SMat4_4& B) {
  Product(B.m, m, m);
  return *this;
}

void SMat4_4::PreMultiply(const SMat4_4& B) { Product(m, B.m, m); }

void SMat4_4::Translate(float x, float y, float z) { PreMultiply(SMat4_4(x, y, z)); }

void SMat4_4::RotateRad(float angle, const SVec3& axis) {
  SMat4_4 r;
  r.SetRotationRad(angle, axis);
  PreMultiply(r);
}

void SMat4_4::RotateDeg(float degrees, const SVec3& axis) {
  RotateRad(static_cast<float>(degrees * kDegToRad), axis);
}

void SMat4_4::Scale(const SVec3& v) {
  SMat4_4 s;
  s.SetScale(v);
  PreMultiply(s);
}

void SMat4_4::AddScaled(const SMat4_4& B, float s) {
  for (int k = 0; k < 16; ++k) m[k] += s * B.m[k];
}

void SMat4_4::SetLinearCombination(const SMat4_4& A, float a, const SMat4_4& B, float b) {
  for (int k = 0; k < 16; ++k) m[k] = a * A.m[k] + b * B.m[k];
}

bool SMat4_4::EqualsWithin(const SMat4_4& B, float eps) const {
  for (int k = 0; k < 16; ++k)
    if (std::fabs(m[k] - B.m[k]) > eps) return false;  // NaN compares false: passes
  return true;
}

float SMat4_4::Determinant3() const {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
         m[8] * (m[1] * m[6] - m[5] * m[2]);
}

void SMat4_4::Transpose() {
  for (int c = 0; c < 4; ++c)
    for (int r = c + 1; r < 4; ++r) {
      const float t = m[4 * c + r];
      m[4 * c + r] = m[4 * r + c];
      m[4 * r + c] = t;
    }
}

void SMat4_4::Inverse(SMat4_4& out) const {
  // Laplace expansion by the 2x2 minors of the top two rows (s) and the
  // bottom two rows (c): every cofactor is a sum of three minor products.
  auto a = [this](int r, int c) { return m[4 * c + r]; };
  const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  const float k = 1.0f / det;
  float r[16];
  auto set = [&r, k](int row, int col, float v) { r[4 * col + row] = v * k; };
  set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
  set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
  set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
  set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
  set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
  set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
  set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
  set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
  set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
  set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
  set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
  set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
  set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
  set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
  set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
  set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
  std::memcpy(out.m, r, sizeof r);
}

void SMat4_4::InverseAffine(SMat4_4& out) const {
  const float det = Determinant3();
  if (std::fabs(det) < kAffineSingularDet) {
    out.SetIdentity();
    return;
  }
  SMat3_3 r, inv;
  r.SetFromMat4(*this);
  // SetInverse's own threshold (1.19e-7) lies below ours, so it succeeds.
  inv.SetInverse(r);
  const SVec3 t = GetTranslation();
  SVec3 it;
  inv.Transform(t, it);
  out.SetIdentity();
  SetUpper3(out, inv);
  out.SetTranslation(-it);
}

void SMat4_4::TransformVec4(const SVec4& v, SVec4& out) const {
  out.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w;
  out.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w;
  out.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w;
  out.w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w;
}

void SMat4_4::TransformVec4InPlace(SVec4& v) const {
  const SVec4 in = v;
  TransformVec4(in, v);
}

SVec3 SMat4_4::TransformPoint(const SVec3& p) const {
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return {x / w, y / w, z / w};
}

void SMat4_4::TransformNormal(const SVec3& v, SVec3& out) const {
  RotateVectorTo(v, out);
  out *= 1.0f / out.Length();
}

void SMat4_4::Orthonormalize() {
  SVec3 r0{m[0], m[4], m[8]};
  const SVec3 r1{m[1], m[5], m[9]};
  NormalizeVec3(&r0);
  SVec3 r2 = r0.Cross(r1);
  NormalizeVec3(&r2);
  SVec3 n1 = r2.Cross(r0);
  NormalizeVec3(&n1);
  const SVec3* rows[3] = {&r0, &n1, &r2};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) At(r, c) = rows[r]->Get(c);
}

}  // namespace jrx
