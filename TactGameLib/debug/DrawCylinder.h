#pragma once
// The extruded circle of the battle's debug drawing, used by
// the tactical game, the field grid's debug display and the combat code.
// OpenGL 1.x immediate mode; main thread only.
#include "jrxkit/core/math/Vector.h"

// Draws `pointCount` points on a horizontal circle around `centre` (radius
// `radius`) extruded by `height` upwards in `colour`, with a bottom cap when
// `caps`; then the same with front faces culled at half the colour, so the
// inner faces show darker. The first pass uses the culling in effect on
// entry. Ends with back faces culled and 2D texturing on. A count below 1
// draws nothing and changes no state.
void DrawCylinder(const jrx::SVec3& centre, float radius, float height, const jrx::SVec3& colour, int pointCount,
                  bool caps);
