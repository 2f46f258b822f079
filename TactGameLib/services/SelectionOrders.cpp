/*
 * Turns console orders on effects and trainings into text records, without changing the unit. Each
 * order builds its line from UnitCall and its own values, then hands it to Record, which drops it
 * unless recording is on.
 */
#include "TactGameLib/services/SelectionOrders.h"

#include <cmath>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactUnit.h"

namespace selectionstandin {

namespace {

void Record(const std::string& call)
{
    if (tactstandin::IsRecording()) tactstandin::Record(call);
}

std::string UnitCall(const char* order, const TactUnit& unit)
{
    return std::string("Unit ") + order + " " + std::to_string(unit.id);
}

// Halves round away from zero, so a strength of 2.5 is recorded as 3.
std::string Rounded(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

void AddEffect(const TactUnit& unit, const std::string& effect, float strength)
{
    Record(UnitCall("AddEffect", unit) + " " + effect + " " + Rounded(strength));
}

void RemoveEffect(const TactUnit& unit, const std::string& effect)
{
    Record(UnitCall("RemoveEffect", unit) + " " + effect);
}

void SetTraining(const TactUnit& unit, const std::string& training, float value)
{
    Record(UnitCall("SetTraining", unit) + " " + training + " " + Rounded(value));
}

}  // namespace selectionstandin
