#pragma once
// Stand-ins for what the unit command panel and the unit information panel
// ask of parts still to be built, each recorded in StandInCalls:
// - the battle window's squad-slot selection and its actions with modifier
//   variants (CTactGameWnd::ActivateSquadSlot, CTactGameWnd::DispatchActionVariant),
//   recorded as "BattleWindow ActivateSquadSlot <slot>" and "BattleWindow
//   DispatchActionVariant <action>", replaced by "Battle window: per-frame
//   tick and sync, system menu, input routing and the unit panel row",
//   which deletes these two with their tests;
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

// The battle window selects the unit of player squad slot `slot`; the
// callers pass 0 to 6 only.
void ActivateSquadSlot(int32_t slot);
// The battle window runs `action` with the variant its modifier keys ask for.
void DispatchActionVariant(int32_t action);
// The tactical game runs the numbered action `action`.
void StartAction(int32_t action);

// The tactical game's tutorial counter (0 at start).
int32_t& TutorialCounter();
// Back to the start values.
void Reset();

}  // namespace panelstandin
