#pragma once
// Stand-in for the strategic game model (subsystem 19) as far as the game
// context, the jobs, the state machine and the game window manager use it:
// the strategic game with its pause, new campaign, battle outcome, event log
// and globe scene; the mission list with its entries' victory and defeat
// handling; the strategic barracks' mission results; the meetings. The game
// registers itself as the one StandInStratGame returns. Each records its
// calls (StandInCalls.h). Replaced by CStratGame, CMissionList,
// CMissionListItem, CStratBarracks and CMeetingManager with their
// singletons; the callers change only the type and accessor names.
#include <vector>

#include "app/services/SharedGameObjects.h"
#include "app/services/StandInGameScene.h"

namespace jrx {
class UScene;
}

class CStandInMissionListItem {
public:
    explicit CStandInMissionListItem(const CStandInMission& mission) : mission(mission) {}
    // Recorded. With a further battle the entry is marked and command 71
    // runs at once through the process's window manager.
    void OnVictory();
    void OnDefeat();

    CStandInMission mission;
    bool furtherBattle = false;
    bool marked = false;
};

class CStandInMissionList {
public:
    // Appends an entry copied from `mission`; recorded.
    void AddMission(const CStandInMission& mission);
    void SetActiveIndex(int index) { activeIndex = index; }
    // Null when the active index is outside the list.
    CStandInMissionListItem* GetActiveItem();
    // Removes every entry; recorded.
    void Clear();

    std::vector<CStandInMissionListItem> items;
    int activeIndex = -1;
    bool updateFlag = false;
};

class CStandInStratGame : public CStandInSaveRoot {
public:
    // Registers itself; recorded.
    CStandInStratGame();
    ~CStandInStratGame() override;

    void Pause();
    // Recorded.
    void NewGame();
    void ApplyMissionOutcome(const CStandInMissionListItem& item);
    void RefreshEventTypes();
    // Starts the meeting `name` when the game database's meeting table has
    // it (recorded); -1 when it has none.
    int StartMeeting(const char* name, int flags);
    // Recorded with the number of results.
    void AddMissionResults(const std::vector<int>& results);

    bool paused = false;
    CStandInMissionList missionList;
    CStandInGameScene globe;
};

// The strategic game, null while none exists.
CStandInStratGame* StandInStratGame();
jrx::UScene* StandInGeosphereScene();
