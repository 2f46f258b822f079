#pragma once
// Stand-ins for the members of the strategic game that later work builds,
// each an empty class with the operations the strategic game's construction,
// tick, per-frame update, new game and suspension call; every operation is
// noted (VyxLib/services/StandInCalls.h) so their order can be checked. The
// few flags the game reads are plain members that tests set. Each class
// names the subsystem whose work replaces it; the callers do not change.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/services/StandInCalls.h"

// Globe selection (replaced by the issue "Strategic messages, the message
// list and dialog slots, meetings and globe selection"): the territories of
// the selected and the hovered object (-1 for none or another kind).
class CGeoSelection {
public:
    bool IsTerritorySelectedOrHovered(int territory) const
    {
        return territory >= 0 && (selectedTerritory == territory || hoveredTerritory == territory);
    }

    int selectedTerritory = -1;
    int hoveredTerritory = -1;
    bool mainBaseSelected = false;
    bool mainBaseHovered = false;
    // The missions of the selected and the hovered object (-1 for none or another kind).
    int selectedMission = -1;
    int hoveredMission = -1;
    // The vehicles (EVehicleType) of the selected and the hovered object (-1 for none or another kind).
    int selectedVehicle = -1;
    int hoveredVehicle = -1;
};

// Message list and dialog slots.
class CMsgList {
public:
    void ProcessQueue() { NoteStandInCall("msgList.ProcessQueue"); }
    void Update() { NoteStandInCall("msgList.Update"); }
    void Clear() { NoteStandInCall("msgList.Clear"); }
    bool IsAnyDialogSlotActive() const { return dialogSlotActive; }

    bool dialogSlotActive = false;
    // What the message senders queued, one line each (StratMessages.h).
    std::vector<std::string> pushed;
};

// Meeting manager.
class CMeetingManager {
public:
    void ResetPlayed() { NoteStandInCall("meetingManager.ResetPlayed"); }
    void Update() { NoteStandInCall("meetingManager.Update"); }
    void RegisterCoroutineEndHandler() { NoteStandInCall("meetingManager.RegisterCoroutineEndHandler"); }
    bool IsMeetingRunning() const { return meetingRunning; }
    void StopMeeting() { NoteStandInCall("meetingManager.StopMeeting"); }

    bool meetingRunning = false;
};

// Game windows (equipment window): the cached 3D unit models.
class CUnitModelCache {
public:
    void Destroy() { NoteStandInCall("unitModelCache.Destroy"); }
};
