#pragma once
// Stand-ins for what the developers' console asks of the units, each
// recorded in StandInCalls as "Unit <order> <unit id> <values>":
// - unit effects and trainings, replaced by "Attack resolution and
//   consequences, unit effects in battle and battle statistics";
// - the physics fall of one unit, replaced by "Carrying out plans:
//   execution and prediction, task planning, plan checks, unit update and
//   falls".
// Main thread only.
#include <cstdint>
#include <string>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace selectionstandin {

// Effects by string id at a strength, trainings at a value, and the
// physics fall from a source point.
void AddEffect(const TactUnit& unit, const std::string& effect, float strength);
void RemoveEffect(const TactUnit& unit, const std::string& effect);
void SetTraining(const TactUnit& unit, const std::string& training, float value);
void Fall(const TactUnit& unit, const jrx::SVec3& source, float strength);

}  // namespace selectionstandin
