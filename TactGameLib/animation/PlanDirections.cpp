/*
 * Converts between direction indices, degrees and body yaw. Indices run against the degrees, 45
 * less per step from 180, and both ways of conversion build on that order, so the table and the
 * arithmetic must change together.
 */
#include "TactGameLib/animation/PlanDirections.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees[8] = {180.0f, 135.0f, 90.0f, 45.0f, 0.0f, 315.0f, 270.0f, 225.0f};
constexpr float kRadiansPerDegree = 0.0174533f;
constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28319f;

bool IsIndex(int index) { return index >= 0 && index < 8; }

// Both 180 and -180 are left as they are, so a half turn keeps its sign.
float Wrap180(float degrees)
{
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

float DirectionDegrees(int index) { return IsIndex(index) ? kDegrees[index] : 0.0f; }

float DirectionYaw(int index)
{
    // Index 2 is 90 degrees: -1.5708 - 3.14159 = -4.7124, wrapped to 1.5708. The table stays
    // within 0 to 315 degrees, so one wrap is enough.
    float yaw = -(DirectionDegrees(index) * kRadiansPerDegree) - kPi;
    if (yaw < -kPi)
        yaw += kTwoPi;
    else if (yaw > kPi)
        yaw -= kTwoPi;
    return yaw;
}

int DirectionFromDegrees(float degrees)
{
    if (!std::isfinite(degrees)) return 0;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // For 90 degrees, 202.5 - 90 = 112.5, and 112.5 / 45 = 2.5 is cut to index 2.
    float b = 202.5f - a;
    if (b < 0.0f) b += 360.0f;
    // The minimum keeps a b just under 360 from being rounded up to index 8.
    return std::min(7, static_cast<int>(b * 0.022222223f));
}

int DirectionFromYaw(float radians) { return DirectionFromDegrees((radians + kPi) * -57.295826f); }

float DirectionDifference(int a, int b)
{
    if (!IsIndex(a) || !IsIndex(b)) return 0.0f;
    return Wrap180(kDegrees[b] - kDegrees[a]);
}

float MoveStyleOffset(int moveStyle)
{
    switch (moveStyle) {
    case 2: return 90.0f;
    case 4: return 180.0f;
    case 6: return -90.0f;
    default: return 0.0f;
    }
}
