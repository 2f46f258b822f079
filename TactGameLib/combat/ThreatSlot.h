#pragma once
// What one slot of the player's squad threatens a unit with: the forecast
// of the first registered attack of that slot aimed at the unit, how many of
// the slot's attacks aim at it, and the side damage of the slot's first
// forecast attack. Chances are percent plus 0.5 (the display truncates).
// The planned part is the forecast of the slot's soldier's attack being
// planned now (the selection's attack prediction writes it).
// Every TactUnit holds one per player slot; rebuilt by the registered
// attacks every tick, never saved.
#include <cstdint>

struct SThreatSlot {
    float plannedChance = 0.0f;
    bool plannedTarget = false;  // this unit is the planned attack's target
    bool hasPlanned = false;
    float directChance = 0.0f;
    float directCriticalChance = 0.0f;
    int32_t count = 0;
    bool firstTarget = false;  // the slot's first attack aimed at a unit aims at this one
    bool hasDirect = false;
    float collateralChance = 0.0f;
    float collateralCriticalChance = 0.0f;
    bool hasCollateral = false;
};
