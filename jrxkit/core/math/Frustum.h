#pragma once

#include <cstdint>

#include "jrxkit/core/math/Vector.h"

// Culling tests against the camera's view frustum. SFrustum holds the fields
// the tests read, in the camera's order; the scene graph's frustum supplier
// keeps one filled from the current model-view and projection matrices.

namespace jrx {

struct SAABox3;
struct SMat4_4;

struct SFrustum {
  SVec3 origin;
  SVec3 right;      // L, unit length
  SVec3 up;         // U, unit length
  SVec3 direction;  // D, unit length
  float lBound;     // half extents of the near rectangle along L and U
  float uBound;
  float dMin;       // near and far distances along D
  float dMax;
  float dRatio;     // dMax / dMin
  float mTwoLF;     // -2 * lBound * dMax
  float mTwoUF;     // -2 * uBound * dMax
  // Six planes (normal x, y, z, offset d); p is inside when normal . p + d >= 0.
  float planes[6][4];
  uint8_t alwaysVisible;  // set: every box counts as visible
  int testMode;           // 1: compare only the box's bounding sphere with dMax
};

// True when the box, placed by `matrix` (may be null), may be visible: the
// always-visible byte, the sphere mode, or an exact separating-axis test of
// the oriented box against the frustum.
bool BoxInFrustum(const SMat4_4* matrix, const SAABox3& box, const SFrustum& frustum);

// 0 outside, 1 intersecting, 2 inside. Planes are examined in order; the first
// plane the sphere crosses answers 1 at once, even when a later plane would
// put it outside.
int SphereInFrustum(const SFrustum& frustum, const SVec3& centre, float radius);

}  // namespace jrx
