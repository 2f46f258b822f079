#pragma once
// Where a world point of the battle shows on the battle window: projected
// through the current camera of the battle's engine scene, in pixels of
// `window` (the battle window covers the display; its 3D view spans the
// display's width, so on one wider than 4:3 x reaches below 0 and beyond
// the window's width), x from the left edge, y from the top. Main thread
// only.
#include "jrxkit/core/math/Vector.h"

class CGUIDrawable;

// False, with `x` and `y` untouched, without a battle, scene or camera, or
// when the point lies on or behind the camera's plane.
bool ProjectToWindow(const jrx::SVec3& point, const CGUIDrawable& window, int& x, int& y);
