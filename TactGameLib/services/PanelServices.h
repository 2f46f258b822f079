#pragma once
// Stand-ins for what the unit command panel and the unit information panel
// ask of parts still to be built, each recorded in StandInCalls:
// - the tactical game's numbered action entry TactGame::StartAction,
//   recorded as "TactGame StartAction <code>" and run as a press of the
//   action at (0, 0) through the input controller (ignored while the battle
//   is suspended, as every press is);
// - the tactical game's tutorial counter, kept here until the tutorial
//   missions give it.
// Main thread only.
#include <cstdint>

class TactUnit;

namespace panelstandin {

// The tactical game runs the numbered action `action`.
void StartAction(int32_t action);

// The tactical game's tutorial counter (0 at start).
int32_t& TutorialCounter();
// Back to the start values.
void Reset();

}  // namespace panelstandin
