#pragma once
// Stand-ins of the unit reactions that the attacks and the effect driver
// ask for, until "Carrying out plans: execution and prediction, task
// planning, plan checks, unit update and falls" builds them as
// TactUnit::PlayHitFlinch and TactUnit::SetPendingReaction; that work
// deletes this file and calls the unit's operations instead. Each records
// itself as "TactUnit <operation> <unit id> [...]" in StandInCalls. Main
// thread only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace controlstandin {

// The unit flinches towards `origin`; recorded with the strength.
void PlayHitFlinch(TactUnit& unit, float strength, const jrx::SVec3& origin);
// The unit's pending event reaction with the flags of `event`
// ("unitAttacked", "planFailed" ...); recorded.
void SetPendingReaction(TactUnit& unit, const char* event);

}  // namespace controlstandin
