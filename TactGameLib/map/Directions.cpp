/*
 * Turns direction numbers into facing angles and prices a turn from the angle difference.
 */
#include "TactGameLib/map/Directions.h"

#include <cstdlib>

namespace {

constexpr int kAngles[kDirectionCount] = {180, 135, 90, 45, 0, 315, 270, 225};

}  // namespace

float DirectionAngle(int d) { return IsDirection(d) ? static_cast<float>(kAngles[d]) : 0.0f; }

int TurnCost(int from, int to)
{
    if (from == to) return 0;
    // From 2 (90) to 5 (315) the difference 225 becomes -135 and costs 6.
    int diff = static_cast<int>(DirectionAngle(to)) - static_cast<int>(DirectionAngle(from));
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return 2 * (std::abs(diff) / 45);
}
