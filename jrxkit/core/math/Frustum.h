#pragma once

#include <cstdint>

#include "jrxkit/core/math/Vector.h"

// Culling tests against the camera's view frustum. SFrustum is the frustum
// record of a camera: the scene graph's frustum supplier fills it from the
// current model-view and projection matrices, and the tests read it.

namespace jrx {

struct SAABox3;
struct SMat4_4;

struct SFrustumPlane {
    SVec3 normal;  // unit length, pointing into the frustum
    float d;       // p is inside when normal . p + d >= 0
};

struct SFrustum {
    SVec3 eye;        // camera position in world space
    SVec3 left;       // unit, along the near rectangle from its right edge to its left edge
    SVec3 down;       // unit, along the near rectangle from its top edge to its bottom edge
    SVec3 dir;        // unit, from the eye to the centre of the near rectangle
    float halfWidth;  // half extents of the near rectangle along left and down
    float halfHeight;
    float nearDist;       // eye to the centre of the near rectangle
    float farDist;        // eye to the centre of the far rectangle
    float farNearRatio;   // farDist / nearDist
    float farWidthTerm;   // -2 * farDist * halfWidth
    float farHeightTerm;  // -2 * farDist * halfHeight
    // Left, right, bottom, top, near, far.
    SFrustumPlane planes[6];
    SVec3 absNormals[6];  // component-wise absolute values of the plane normals
    int noCulling;        // nonzero: every volume counts as visible
    int testType;         // 1: compare only the box's bounding sphere with farDist
};

// True when the box, placed by `matrix` (may be null), may be visible: the
// no-culling switch, the sphere mode, or an exact separating-axis test of
// the oriented box against the frustum.
bool BoxInFrustum(const SMat4_4* matrix, const SAABox3& box, const SFrustum& frustum);

// 0 outside, 1 intersecting, 2 inside. Planes are examined in order; the first
// plane the sphere crosses answers 1 at once, even when a later plane would
// put it outside.
int SphereInFrustum(const SFrustum& frustum, const SVec3& centre, float radius);

}  // namespace jrx
