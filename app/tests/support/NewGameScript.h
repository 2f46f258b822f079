#pragma once
// The screen script's steps of a player's way from the main menu into the
// first battle: the new game window opened by its key, its start button's
// command, then the battle shown.
#include "app/tests/support/GameScreen.h"

class CGameWndManager;

namespace gametest {

// Ends once the battle is the state machine's state (`manager` is set by
// the run's hook before the script starts).
void ScriptTheWayIntoTheFirstBattle(CGameScreen& screen, CGameWndManager*& manager);
// A tutorial page that shows holds the keyboard and covers the view: its
// ButtonOk is clicked every `retryFrames` frames until it is gone.
void CloseTutorialPage(CGameScreen& screen, CGameWndManager*& manager, int retryFrames = 20);

}  // namespace gametest
