/*
 * Turns the travel of a humanoid step into a multiple of 45 degrees and finds the correction for
 * certain walk steps. Measure takes the correction as a plain argument and no state is kept, so a
 * caller must run WalkCorrection first to have its result included.
 */
#include "anim/subjects/StepDirection.h"

#include <cmath>

#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"

namespace step_direction {

namespace {

constexpr float kLineCorrection = 15.0f;

// The unit vector a heading looks along (y at heading 0, turning toward -x).
jrx::SVec3 Forward(float heading) { return {-std::sin(heading), std::cos(heading), 0.0f}; }

float Dot2(const jrx::SVec3& a, const jrx::SVec3& b) { return a.x * b.x + a.y * b.y; }

}  // namespace

jrx::SVec3 Unturn(const jrx::SVec3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

float Measure(int index, const jrx::SVec3& travel, float heading, float side, float correction)
{
    // A planner index bypasses the geometry, `side` and `correction` altogether: index 3 gives
    // 135.
    if (index >= 0) return static_cast<float>(index) * 45.0f;
    const jrx::SVec3 local = Unturn(travel, heading);
    const float measured = jrx::Angle2DDeg(local.x + side, local.y) + correction;
    // Halves round up: 22.5 gives 45 and -22.5 gives 0. A measured -30 becomes -45, which the
    // loops below bring to 315.
    float angle = 45.0f * std::floor(measured / 45.0f + 0.5f);
    while (angle >= 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

float WalkCorrection(const FootStep& p, const FootStep& f, const FootStep& n)
{
    const int legP = CHumanoidSubject::GetFootstepLeg(p);
    const int legF = CHumanoidSubject::GetFootstepLeg(f);
    const int legN = CHumanoidSubject::GetFootstepLeg(n);
    float sign = 0.0f;
    if (legF == 0 && legP == 1 && legN == 1) sign = 1.0f;
    if (legF == 1 && legP == 0 && legN == 0) sign = -1.0f;
    const jrx::SVec3 line = n.plantedPosition - p.plantedPosition;
    if (sign == 0.0f || (line.x == 0.0f && line.y == 0.0f)) return 0.0f;
    const jrx::SVec3 into = f.plantedPosition - p.plantedPosition;
    const jrx::SVec3 out = n.plantedPosition - f.plantedPosition;
    // Positive left of the line (looking along it), negative right of it.
    const float leftOfLine = line.x * into.y - line.y * into.x;
    // With p at (0, 0), n at (0, 2) and f at (1, 1), leftOfLine is -2: the wrong side for sign +1.
    const bool wrongSide = sign > 0.0f ? leftOfLine < 0.0f : leftOfLine > 0.0f;
    const bool opposes = Dot2(Forward(f.heading), into) < 0.0f;
    const bool follows = Dot2(Forward(n.heading), out) > 0.0f;
    return wrongSide && opposes && follows ? sign * kLineCorrection : 0.0f;
}

}  // namespace step_direction
