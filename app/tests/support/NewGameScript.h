#pragma once
// The screen script's steps of a player's way from the main menu into the
// first battle: the new game window opened by its key, its start button's
// command, then the battle shown with its objectives and its opening
// tutorial pages closed.
#include "app/tests/support/GameScreen.h"

class CGameWndManager;

namespace gametest {

// Ends once the battle is the state machine's state (`manager` is set by
// the run's hook before the script starts).
void ScriptTheWayIntoTheFirstBattle(CGameScreen& screen, CGameWndManager*& manager);
// The way on from there to the globe: the first battle ended by its
// command; ends once the globe is the state machine's state.
void ScriptTheWayToTheGlobe(CGameScreen& screen, CGameWndManager*& manager);
// A tutorial page that shows holds the keyboard and covers the view: its
// ButtonOk is clicked every `retryFrames` frames until it is gone.
constexpr int kTutorialRetryFrames = 20;
void CloseTutorialPage(CGameScreen& screen, CGameWndManager*& manager, int retryFrames = kTutorialRetryFrames);
// The pages a battle raises as it opens (the unit panel explains the
// stances of a soldier who has more than one): each that shows is closed
// by its ButtonOk, until none has shown for `quietFrames` frames.
void CloseTutorialPages(CGameScreen& screen, CGameWndManager*& manager, int quietFrames = 30);

}  // namespace gametest
