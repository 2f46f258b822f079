/*
 * Enables the squads button from two facts, the mission list's pending battle result and the
 * soldiers' craft being at home; without a game the test stops before the pointer is dereferenced.
 */
#include "StratGameLib/Gui/StrategicShow.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/controls/GUIButton.h"

bool IsSquadsAvailable(CStratGame& game)
{
    return !game.GetMissionList().battleResultPending && game.GetVehicleList().soldier.IsParkedAtHome();
}

void UpdateSquadsButton(CGUIWnd& window)
{
    CStratGame* game = GStratGame();
    EnableControl(GetButton(&window, "ButtonSquads"), game && IsSquadsAvailable(*game));
}
