#pragma once
// The rules the battle's cameras share. Angles are degrees: tilt about the
// camera's x axis (0 looks straight down, -90 horizontally, below -90 up),
// rotation about the vertical axis. Positions here are world coordinates;
// the engine camera interface (get and set position, look-at requests) takes
// them with all three signs inverted.
//
// The tilt band depends on the zoom: it runs from the "Near" constants at
// MinZoomDistance to the "Far" ones at MaxZoomDistance and extrapolates
// outside that range. A constant table with equal zoom distances gives the
// "Near" band at every zoom, so no camera value becomes not-a-number.
#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"

struct STiltBand {
    float lower = 0.0f;
    float upper = 0.0f;
};

// The band at `zoom` from the game constants (MinZoomDistance ... MaxTiltFar).
STiltBand TiltBand(float zoom);
// `tilt` raised to the band's lower edge or lowered to its upper edge.
float LimitTilt(float tilt, float zoom);

// (-5000, -5000, -5000) to (5000, 5000, 5000): the limits of the automatic
// and free cameras until the mission's limits are known.
jrx::SAABox3 DefaultCameraLimits();
// `point` limited to the box on each axis (maximum checked last).
jrx::SVec3 ClampToBox(const jrx::SAABox3& box, const jrx::SVec3& point);

// The unit vector from a look-at point towards the eye: (0, 0, 1) turned
// about the x axis by minus the tilt, then about the vertical axis by minus
// the rotation.
jrx::SVec3 ViewAxis(float tilt, float rotation);
// The view matrix of an eye (world) with these angles: the rotation about x
// by the tilt and about the vertical axis by the rotation, after the
// translation by minus the eye.
jrx::SMat4_4 ViewMatrix(float tilt, float rotation, const jrx::SVec3& eye);
