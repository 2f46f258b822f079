#pragma once
// Stand-ins for the selection's orders that the input controller and the
// developers' console give, each recorded in StandInCalls as
// "Selection <order> <values>" or "Unit <order> <unit id> <values>":
// - the plan orders, stances, saved groups and the main unit's weapon mode,
//   replaced by "Selection, player orders, unit control states and unit
//   manager helpers";
// - the unit's voice answer, replaced by the speech rules of "Carrying out
//   plans: execution and prediction, task planning, plan checks, unit
//   update and falls";
// - mind control, unit effects, trainings and capture, replaced by "Attack
//   resolution and consequences, unit effects in battle and battle
//   statistics";
// - the physics fall of one unit, replaced by "Carrying out plans:
//   execution and prediction, task planning, plan checks, unit update and
//   falls".
// Main thread only.
#include <cstdint>
#include <string>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

namespace selectionstandin {

// Every selected unit that can plan plans the change to its planned stand
// stance, a swap of its hands, a reload (plan mode 0, 1, 2); drops its plan,
// drops the last step.
void PlanStandStance(int32_t planMode);
void PlanSwapHands(int32_t planMode);
void PlanReload(int32_t planMode);
void DropPlans();
void DropLastPlanStep();
// Every selected unit's planned move or stand stance mode; the other is kept.
void SetMoveStanceMode(int32_t mode);
void SetStandStanceMode(int32_t mode);
// The selection stored as saved group 0..2, and the saved group selected.
void StoreGroup(int32_t group);
void RestoreGroup(int32_t group);
// The main unit plans its weapon mode 0..3 with `planMode`; the plan's
// result (true unless WeaponModeRefused says otherwise).
bool PlanWeaponMode(const TactUnit& unit, int32_t weaponMode, int32_t planMode);
// The unit says its voice sound `sound`.
void PlayVoice(const TactUnit& unit, int32_t sound);

// Mind control between two unit ids, its end, effects by string id at a
// strength, trainings at a value, and the physics fall from a source point.
void StartMindControl(const TactUnit& controller, const TactUnit& target);
void StopMindControl(const TactUnit& controller);
void AddEffect(const TactUnit& unit, const std::string& effect, float strength);
void RemoveEffect(const TactUnit& unit, const std::string& effect);
void SetTraining(const TactUnit& unit, const std::string& training, float value);
void Fall(const TactUnit& unit, const jrx::SVec3& source, float strength);

// Test answers, cleared by Reset.
struct SAnswers {
    bool weaponModeRefused = false;
};
SAnswers& Answers();
void Reset();

}  // namespace selectionstandin
