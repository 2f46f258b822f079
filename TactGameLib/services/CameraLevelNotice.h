#pragma once
// Stand-in for the camera manager's notice of a change of the shown
// building level (tactical cameras: "Tactical cameras: shared rules,
// camera manager, automatic, first-person and free cameras", which replaces
// this header with CameraMng's own call). It records the change in
// StandInCalls as "CameraMng LevelChanged <old> <new>".
#include <string>

#include "TactGameLib/services/StandInCalls.h"

inline void NotifyCameraLevelChange(int oldLevel, int newLevel)
{
    if (tactstandin::IsRecording())
        tactstandin::Record("CameraMng LevelChanged " + std::to_string(oldLevel) + " " + std::to_string(newLevel));
}
