#pragma once
// Stand-ins of the unit control states and reactions that the attacks and
// the effect driver switch, until "Selection, player orders, unit control
// states and unit manager helpers" and "Carrying out plans: execution and
// prediction, task planning, plan checks, unit update and falls" build them
// as TactUnit::StartMindControl, TactUnit::EndMindControl,
// TactUnit::SetConfused, TactUnit::SetParalyzed, TactUnit::PlayHitFlinch and
// TactUnit::SetPendingReaction; that work deletes this file and calls the
// unit's operations instead. Each keeps the unit's plain state members in
// step and records itself as "TactUnit <operation> <unit id> [...]" in
// StandInCalls. Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace controlstandin {

// `controller` takes `victim` over (the mind-control links of both set);
// false for the unit itself, a controller that controls another unit
// already or a victim that is controlled.
bool StartMindControl(TactUnit& controller, TactUnit& victim);
// The unit `controller` controls is let go (links cleared); nothing when none.
void EndMindControl(TactUnit& controller);
void SetConfused(TactUnit& unit, bool confused);
void SetParalyzed(TactUnit& unit, bool paralyzed);
// The unit flinches towards `origin`; recorded with the strength.
void PlayHitFlinch(TactUnit& unit, float strength, const jrx::SVec3& origin);
// The unit's pending event reaction with the flags of `event`
// ("unitAttacked", "planFailed" ...); recorded.
void SetPendingReaction(TactUnit& unit, const char* event);

}  // namespace controlstandin
