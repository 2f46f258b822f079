#pragma once
// The step-direction parameter of humanoid steps: the 45-degree direction in
// which a step travels, seen from the heading that frames it, and the
// correction of a walk step that lands on the wrong side of its walk line.
#include "jrxkit/core/math/Vector.h"

struct FootStep;

namespace step_direction {

// `v` turned by -angle (radians) about z: its coordinates in the frame of
// a heading `angle`, y along the heading.
jrx::SVec3 Unturn(const jrx::SVec3& v, float angle);

// The direction in degrees, a multiple of 45 in [0, 360): index * 45 when
// the planner gives one (index >= 0); else the travel vector in the frame
// of `heading`, shifted sideways by `side` units, plus `correction`
// degrees, rounded to the nearest multiple of 45.
float Measure(int index, const jrx::SVec3& travel, float heading, float side, float correction);

// The correction in degrees (+15, -15 or 0) of the measured direction of
// the walk step into `f`, taken between `p` and `n`: +15 when f is a left
// step (LEG 0) between two right steps (LEG 1) that lies right of the line
// from p's to n's planted position while f's heading looks back along the
// step from p (heading and offset at more than 90 degrees) and n's heading
// looks along the step from f to n; -15 in the mirrored case (a right step
// left of the line between left steps). 0 otherwise, and for a line of
// zero length.
float WalkCorrection(const FootStep& p, const FootStep& f, const FootStep& n);

}  // namespace step_direction
