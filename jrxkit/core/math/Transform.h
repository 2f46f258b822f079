#pragma once

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"

// Affine decomposition: an affine matrix taken apart into a translation, a
// rotation quaternion, a reflection sign and a symmetric stretch (the polar
// decomposition M = T F R S), interpolated in that form and put together
// again. Pure computations on caller-owned values.

namespace jrx {

// Parts of a decomposed affine matrix, M = T F R U K U^T.
struct SAffineParts {
    float t[4];   // translation; t[3] = 0
    SQuat q;      // essential rotation R
    SQuat u;      // stretch rotation U (principal axes of S)
    float k[4];   // stretch factors along the axes of u; k[3] = 1
    float f;      // 1 when det(M) >= 0, else -1
    float S[16];  // symmetric positive semi-definite factor, row by row
};

// Decomposes `A`, a 4x4 given row by row with the translation in the last
// column (the transpose of SMat4_4's storage). A singular upper 3x3 is
// completed to an orthogonal factor by Householder reflections; NaN elements
// give unspecified parts.
void DecomposeAffine(const float A[16], SAffineParts& parts);

class CTransform {
public:
    // Sets only `rotation` (to the identity); the other members are defined by
    // SetFromMatrix or Interpolate.
    CTransform();
    virtual ~CTransform();

    // Decomposes `m` (affine): position = (t, 1), rotation = q, sign = f,
    // stretch = identity with S in the upper 3x3.
    void SetFromMatrix(const SMat4_4& m);
    // out = T(position) * diag(sign, sign, sign, 1) * R(rotation) * stretch.
    void ToMatrix(SMat4_4& out) const;
    // this = blend of a (t = 0) and b (t = 1): position and stretch linearly,
    // rotation by SQuat::Slerp, sign copied from a.
    void Interpolate(const CTransform& a, const CTransform& b, float t);
    // Axis of `rotation` in x, y, z, its angle in radians in w.
    void GetAxisAngle(SVec4& out) const;

    SVec4 position;
    SQuat rotation;
    float sign;
    SMat4_4 stretch;
};

}  // namespace jrx
