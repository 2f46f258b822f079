#pragma once
// A battle won as a player wins it, through the battle window's input
// alone: a look every few frames, every living soldier selected by the keys
// of their slots, a right click on the nearest enemy the squad sees within a
// sure shot, else on the ground on the way to the nearest enemy, the camera
// turned through the minimap, and the pause that finished orders bring
// lifted by its key, until the battle's script declares its end.
#include <string>

#include "app/tests/support/CampaignPlayer.h"

namespace gametest {

// Expects the victory; the step `step` lasts at most the whole fight's frames.
void ScriptTheBattleWonByOrders(CPlayer& player, const std::string& step);

}  // namespace gametest
