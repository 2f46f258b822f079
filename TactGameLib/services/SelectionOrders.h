#pragma once
// Stand-ins for what the developers' console asks of the units, each
// recorded in StandInCalls as "Unit <order> <unit id> <values>": unit
// effects and trainings, replaced by "Attack resolution and consequences,
// unit effects in battle and battle statistics".
// Main thread only.
#include <cstdint>
#include <string>

class TactUnit;

namespace selectionstandin {

// Effects by string id at a strength and trainings at a value.
void AddEffect(const TactUnit& unit, const std::string& effect, float strength);
void RemoveEffect(const TactUnit& unit, const std::string& effect);
void SetTraining(const TactUnit& unit, const std::string& training, float value);

}  // namespace selectionstandin
