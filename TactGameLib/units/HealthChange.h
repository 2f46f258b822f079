#pragma once
// A damage (or, negative, healing) amount made safe for
// CUnitHealth::AddFractionalDamage: beyond twice the maximum health an
// amount changes nothing more (it kills, or heals every point), so it is
// bounded there, which keeps the health's integers from overflowing under
// a mod's huge strengths; a value that is not finite changes nothing.
#include <algorithm>
#include <cmath>

#include "VyxLib/units/UnitHealth.h"

inline float BoundedHealthChange(float amount, const CUnitHealth& health)
{
    if (!std::isfinite(amount)) return 0.0f;
    const float limit = 2.0f * static_cast<float>(std::max(health.GetMaximum(), 0)) + 1.0f;
    return std::clamp(amount, -limit, limit);
}
