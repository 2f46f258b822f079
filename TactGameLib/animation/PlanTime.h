#pragma once
// Plan time (ticks of the tactical clock, kTickNever for never) against
// animation time (game milliseconds). A tick lasts msPerTick ms, 1000 /
// ticks per second.
#include <cstdint>

#include "TactGameLib/map/Ticks.h"

// tick x msPerTick truncated toward zero, held within the signed 32-bit
// range (not a number gives 0): a far tick, never included, saturates at
// the latest time instead of wrapping.
int32_t PlanTicksToMs(double ticks, float msPerTick);

class TactUnit;

// `ms` held within the signed 32-bit range, so that times far out (never
// included) saturate instead of wrapping.
int32_t ClampMs(int64_t ms);

// PlanTicksToMs at the running battle's ms per tick; 0 without a battle.
int32_t BattleMs(double ticks);
// The unit's current animation time: (tick of its current predicted data
// + the battle's elapsed fraction of the tick) x ms per tick; 0 without a
// battle or unit.
int32_t UnitAnimTime(const TactUnit* unit);

class CAtomicPlan;

// Start S and length L of a plan step in ms; L is never negative and
// S + L never passes the latest time, so any share of L added to S fits.
struct SPlanSpan {
    int32_t start;
    int32_t length;
};
SPlanSpan PlanSpanOf(const CAtomicPlan& plan);
// The same for `length` ticks from `start`.
SPlanSpan PlanSpanOf(TTick start, TTick length);
