#pragma once
// Stand-in for the multiphase story mission of the player's fraction: the
// map table marks no multiphase maps yet, so the developers' console's
// "mission_multiphase" has nothing to set up and only notes the call.
// Replace with CFractionHuman::StartMultiphaseMission of the story
// missions' work (the rebels' consent, the last mission on the first
// multiphase map, application command 52).
#include "VyxLib/services/StandInCalls.h"

namespace stratservices {
inline void StartMultiphaseMission() { NoteStandInCall("human.StartMultiphaseMission"); }
}  // namespace stratservices
