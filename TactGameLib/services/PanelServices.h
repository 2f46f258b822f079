#pragma once
// Stand-ins for what the unit command panel and the unit information panel
// ask of parts still to be built, each recorded in StandInCalls:
// - the tactical game's numbered action entry TactGame::StartAction,
//   recorded as "TactGame StartAction <code>" and run as a press of the
//   action at (0, 0) through the input controller (ignored while the battle
//   is suspended, as every press is);
// - the selection's common stance, movement type, attack type and tool kind
//   and its plan-step removal (CSelection::GetStance ...
//   CSelection::RemovePlanStepAt), recorded as "Selection RemoveLastPlanStep"
//   and "Selection RemovePlanStepAt <index>", replaced by "Selection, player
//   orders, unit control states and unit manager helpers";
// - the tactical game's tutorial counter, kept here until the tutorial
//   missions give it.
// Main thread only.
#include <cstdint>

class CSelection;
class TactUnit;

namespace panelstandin {

// The tactical game runs the numbered action `action`.
void StartAction(int32_t action);

// The value all selected units share, else the "mixed or none" value:
// stance (planned stand stance) 3, movement type (planned move stance) 5,
// attack type (planned attack mode) 3.
int32_t GetStance(const CSelection& selection);
int32_t GetMovementType(const CSelection& selection);
int32_t GetAttackType(const CSelection& selection);
// The tool kind of the main unit's weapon-hand item: 0 none, 1 attack, 2
// heal, 3 and 4 repair, 5 scan, 6 place (the item's shot kind).
int32_t GetToolKind(const CSelection& selection);
// Every selected unit drops its last plan step; the main unit drops step
// `index` (0 the first held step). Recorded only.
void RemoveLastPlanStep(const CSelection& selection);
void RemovePlanStepAt(const CSelection& selection, int32_t index);

// The tactical game's tutorial counter (0 at start).
int32_t& TutorialCounter();
// Back to the start values.
void Reset();

}  // namespace panelstandin
