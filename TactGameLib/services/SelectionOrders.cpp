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

void RecordSelection(const char* order, int32_t value)
{
    Record(std::string("Selection ") + order + " " + std::to_string(value));
}

std::string UnitCall(const char* order, const TactUnit& unit)
{
    return std::string("Unit ") + order + " " + std::to_string(unit.id);
}

std::string Rounded(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

void PlanStandStance(int32_t planMode) { RecordSelection("PlanStandStance", planMode); }
void PlanSwapHands(int32_t planMode) { RecordSelection("PlanSwapHands", planMode); }
void PlanReload(int32_t planMode) { RecordSelection("PlanReload", planMode); }
void DropPlans() { Record("Selection DropPlans"); }
void DropLastPlanStep() { Record("Selection DropLastPlanStep"); }
void SetMoveStanceMode(int32_t mode) { RecordSelection("SetMoveStanceMode", mode); }
void SetStandStanceMode(int32_t mode) { RecordSelection("SetStandStanceMode", mode); }
void StoreGroup(int32_t group) { RecordSelection("StoreGroup", group); }
void RestoreGroup(int32_t group) { RecordSelection("RestoreGroup", group); }

bool PlanWeaponMode(const TactUnit& unit, int32_t weaponMode, int32_t planMode)
{
    Record(UnitCall("PlanWeaponMode", unit) + " " + std::to_string(weaponMode) + " " + std::to_string(planMode));
    return !Answers().weaponModeRefused;
}

void PlayVoice(const TactUnit& unit, int32_t sound) { Record(UnitCall("Voice", unit) + " " + std::to_string(sound)); }

void StartMindControl(const TactUnit& controller, const TactUnit& target)
{
    Record(UnitCall("MindControl", controller) + " " + std::to_string(target.id));
}

void StopMindControl(const TactUnit& controller) { Record(UnitCall("StopMindControl", controller)); }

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

void Fall(const TactUnit& unit, const jrx::SVec3& source, float strength)
{
    Record(UnitCall("Fall", unit) + " " + Rounded(source.x) + " " + Rounded(source.y) + " " + Rounded(source.z) + " " +
           Rounded(strength));
}

SAnswers& Answers()
{
    static SAnswers answers;
    return answers;
}

void Reset() { Answers() = SAnswers(); }

}  // namespace selectionstandin
