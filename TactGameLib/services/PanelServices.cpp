/*
 * Forwards numbered panel actions to the running game and holds the tutorial counter, which
 * callers change through the returned reference.
 */
#include "TactGameLib/services/PanelServices.h"

#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/services/StandInCalls.h"

namespace panelstandin {

namespace {

void Record(const std::string& call)
{
    if (tactstandin::IsRecording()) tactstandin::Record(call);
}

int32_t tutorialCounter = 0;

}  // namespace

void StartAction(int32_t action)
{
    Record("TactGame StartAction " + std::to_string(action));
    // Without a running game the action is still recorded, but nothing is pressed.
    if (TactGame* game = TactGame::GetTactGame()) game->OnActionPressed(action, 0, 0);
}

int32_t& TutorialCounter() { return tutorialCounter; }

void Reset() { tutorialCounter = 0; }

}  // namespace panelstandin
