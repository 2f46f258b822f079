#pragma once
// The choice among the units a cursor ray passes: a hit wins over a near
// miss, the nearest hit over the others, and a near miss counts only below
// kNearMissLimit.
#include <cstdint>
#include <span>

// One unit's answer to the ray, in unit index order.
struct SUnitPick {
    int32_t index = -1;
    bool hit = false;
    float distance = 0.0f;       // of a hit, from the ray's start
    float missDistance = -1.0f;  // of a near miss; negative: none
};

constexpr float kNearMissLimit = 900.0f;

// The index of the chosen unit, -1 when none qualifies.
int32_t ChooseUnitPick(std::span<const SUnitPick> picks);
