#pragma once
// Stand-in for the squad's refresh after a story mission (shared game
// objects: items, barracks and squads: each member's own refresh step, then
// the squad's spare copy of its stored inventory taken back), noted like
// the member stand-ins. Replace with the squad's own operation once it is
// known how it meets the store's taking back and re-equipping of the squad
// around it.
#include "VyxLib/services/StandInCalls.h"

inline void RefreshActiveSquadInventory() { NoteStandInCall("squads.RefreshActiveSquadInventory"); }
