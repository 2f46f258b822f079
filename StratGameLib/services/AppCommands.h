#pragma once
// Stand-in for the game window manager's command dispatch (replaced by the
// issue of the game windows and the application shell): the command is
// noted (VyxLib/services/StandInCalls.h) as "app.Command <command> <a> <b>".
#include <string>

#include "VyxLib/services/StandInCalls.h"

// Command 71 resumes the battle for the second phase of a two-phase mission.
constexpr int kCommandSecondPhase = 71;
// Command 52 starts the battle of the mission list's active item, prepared
// for the tactical game.
constexpr int kCommandStartMission = 52;

inline void DispatchAppCommand(int command, int a, int b)
{
    NoteStandInCall(
        ("app.Command " + std::to_string(command) + " " + std::to_string(a) + " " + std::to_string(b)).c_str());
}
