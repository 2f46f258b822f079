/*
 * Converts plan ticks to the milliseconds that animations run on. Every battle conversion goes
 * through PlanTicksToMs, so equal ticks give equal times.
 */
#include "TactGameLib/animation/PlanTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"

int32_t PlanTicksToMs(double ticks, float msPerTick)
{
    const double ms = std::trunc(ticks * static_cast<double>(msPerTick));
    // Only not-a-number differs from itself. This and the range tests must precede the cast, which
    // is undefined for values that do not fit.
    if (!(ms == ms)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ms);
}

int32_t ClampMs(int64_t ms)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t BattleMs(double ticks)
{
    const TactGame* game = TactGame::GetTactGame();
    return game ? PlanTicksToMs(ticks, game->baseTickLength) : 0;
}

int32_t UnitAnimTime(const TactUnit* unit)
{
    const TactGame* game = TactGame::GetTactGame();
    return game && unit ? BattleMs(static_cast<double>(unit->planner->current.tick) + game->tickRatio) : 0;
}

SPlanSpan PlanSpanOf(const CAtomicPlan& plan) { return PlanSpanOf(plan.timeStart, plan.timeLength); }

SPlanSpan PlanSpanOf(TTick startTick, TTick lengthTicks)
{
    const int32_t start = BattleMs(startTick);
    // Taken as a difference of two converted times so that adjoining steps meet exactly. At 33.4
    // ms per tick, a step from tick 2 to 3 runs from 66 to 100 and lasts 34 ms, while one tick
    // converted alone gives 33.
    const int64_t length = int64_t{BattleMs(AddTime(startTick, lengthTicks))} - start;
    const int64_t room = int64_t{std::numeric_limits<int32_t>::max()} - start;
    return {start, static_cast<int32_t>(std::clamp<int64_t>(length, 0, room))};
}
