#include "jrxkit/core/math/Frustum.h"

#include <initializer_list>
#include <cmath>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"

// The box test is the separating-axis method of D. Eberly's box-frustum
// test-intersection (Geometric Tools): the frustum is the convex hull of its
// near rectangle (nearDist*D +- halfWidth*L +- halfHeight*U from the eye) and
// that rectangle scaled by farNearRatio, so its projection on any axis is the near
// rectangle's interval with the negative end and the positive end each
// stretched by farNearRatio. The candidate axes are the frustum's face normals, the
// box's axes and the cross products of their edge directions; with none
// separating, the two intersect.

namespace jrx {

namespace {

struct SOrientedBox {
    SVec3 centre;  // relative to the eye
    SVec3 axis[3];
    float extent[3];
};

float BoxRadius(const SOrientedBox& box, const SVec3& m)
{
    return box.extent[0] * std::fabs(box.axis[0].Dot(m)) + box.extent[1] * std::fabs(box.axis[1].Dot(m)) +
           box.extent[2] * std::fabs(box.axis[2].Dot(m));
}

// Separated on `m` when the box's interval lies wholly outside [lo, hi].
bool Separates(const SOrientedBox& box, const SVec3& m, float lo, float hi)
{
    const float c = box.centre.Dot(m), r = BoxRadius(box, m);
    return c + r < lo || c - r > hi;
}

bool SeparatesGeneral(const SOrientedBox& box, const SFrustum& f, const SVec3& m)
{
    const float near = f.nearDist * f.dir.Dot(m);
    const float spread = f.halfWidth * std::fabs(f.left.Dot(m)) + f.halfHeight * std::fabs(f.down.Dot(m));
    float lo = near - spread, hi = near + spread;
    if (lo < 0.0f) lo *= f.farNearRatio;
    if (hi > 0.0f) hi *= f.farNearRatio;
    return Separates(box, m, lo, hi);
}

bool OrientedBoxInFrustum(const SOrientedBox& box, const SFrustum& f)
{
    const SVec3& L = f.left;
    const SVec3& U = f.down;
    const SVec3& D = f.dir;
    if (Separates(box, D, f.nearDist, f.farDist)) return false;
    // The four side planes: their normals project the frustum onto [mTwo*F, 0].
    const SVec3 sides[4] = {f.nearDist * L - f.halfWidth * D, -f.nearDist * L - f.halfWidth * D,
                            f.nearDist * U - f.halfHeight * D, -f.nearDist * U - f.halfHeight * D};
    for (int i = 0; i < 4; ++i)
        if (Separates(box, sides[i], i < 2 ? f.farWidthTerm : f.farHeightTerm, 0.0f)) return false;
    for (const SVec3& a : box.axis)
        if (SeparatesGeneral(box, f, a)) return false;
    for (const SVec3& a : box.axis)
        if (SeparatesGeneral(box, f, L.Cross(a))) return false;
    for (const SVec3& a : box.axis)
        if (SeparatesGeneral(box, f, U.Cross(a))) return false;
    // The four slanted edges from the origin through the near rectangle's corners.
    for (const SVec3& a : box.axis)
        for (const float sl : {1.0f, -1.0f})
            for (const float su : {1.0f, -1.0f}) {
                const SVec3 edge = f.nearDist * D + (sl * f.halfWidth) * L + (su * f.halfHeight) * U;
                if (SeparatesGeneral(box, f, edge.Cross(a))) return false;
            }
    return true;
}

}  // namespace

bool BoxInFrustum(const SMat4_4* matrix, const SAABox3& box, const SFrustum& frustum)
{
    if (frustum.noCulling) return true;
    const SVec3 half = box.HalfExtents();
    SVec3 centre = box.min + half;
    if (matrix) matrix->TransformPointInPlace(centre);
    if (frustum.testType == 1) {
        const float reach = half.Length() + frustum.farDist;
        return frustum.eye.DistanceSq(centre) <= reach * reach;
    }
    SOrientedBox ob;
    ob.centre = centre - frustum.eye;
    for (int i = 0; i < 3; ++i) {
        if (matrix) {
            const SVec3 column{matrix->m[4 * i], matrix->m[4 * i + 1], matrix->m[4 * i + 2]};
            const float len = column.Length();
            ob.axis[i] = column / len;
            ob.extent[i] = half.Get(i) * len;
        } else {
            ob.axis[i] = {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
            ob.extent[i] = half.Get(i);
        }
    }
    return OrientedBoxInFrustum(ob, frustum);
}

int SphereInFrustum(const SFrustum& frustum, const SVec3& c, float radius)
{
    for (const SFrustumPlane& p : frustum.planes) {
        const float dist = p.normal.Dot(c) + p.d;
        if (dist < -radius) return 0;
        if (std::fabs(dist) < radius) return 1;
    }
    return 2;
}

}  // namespace jrx
