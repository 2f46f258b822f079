#pragma once
// Stand-ins for the shared game objects (subsystem 16) as far as the game
// context, the jobs and the state machine use them: the suspend operations
// of the save roots, the mission, the barracks with their squads, the item
// manager and the player's craft. Each records its calls (StandInCalls.h).
// Replaced by CMDSObject's Suspend and UnSuspend, CMission, CBarracks with
// CUnitSquadMng and CUnitSquad, CItemManager and CVyx; the callers change
// only the type names.
#include <string>
#include <vector>

// The suspended flag of a save root (the strategic and the tactical game).
class CStandInSaveRoot {
public:
    // `name` prefixes the recorded calls ("strat game", "tact game").
    explicit CStandInSaveRoot(const char* name) : name(name) {}
    virtual ~CStandInSaveRoot() = default;
    CStandInSaveRoot(const CStandInSaveRoot&) = delete;
    CStandInSaveRoot& operator=(const CStandInSaveRoot&) = delete;

    // Set / clear the flag and record "<name> Suspend" / "<name> UnSuspend".
    void Suspend();
    void UnSuspend();

    bool suspended = false;

protected:
    void RecordCall(const std::string& call) const;

private:
    const char* name;
};

// A mission: its map, map objective and objective type, its squad, the
// flags its script and the campaign set, its items and its results.
struct CStandInMission {
    // Releases every item of the list (recorded) and empties it.
    void ReleaseItems();

    bool firstMission = false;  // the campaign's first battle
    int mapIndex = -1;
    int mapObjectiveIndex = -1;
    int objectiveTypeIndex = -1;
    int squad = -1;
    bool objectiveAchieved = false;  // "set_objective_status"
    bool lootEnabled = false;        // "enable_loot"
    std::vector<int> items;
    std::vector<int> results;
};

class CStandInSquad {
public:
    explicit CStandInSquad(std::string nameId) : nameId(std::move(nameId)) {}
    // Both recorded.
    void TakeMissionItems(const CStandInMission& mission);
    void RestoreUnitInventories();

    std::string nameId;
};

// The barracks and their squad manager in one.
class CStandInBarracks {
public:
    CStandInBarracks();
    ~CStandInBarracks();
    CStandInBarracks(const CStandInBarracks&) = delete;
    CStandInBarracks& operator=(const CStandInBarracks&) = delete;

    // A new squad named by the text `nameId` of `section`; recorded.
    CStandInSquad& CreateNewSquad(const char* nameId, const char* section);
    // Recorded when it changes the index or is forced.
    void SetActiveSquad(int index, bool force);
    // Null when no squad is active.
    CStandInSquad* GetActiveSquad();
    // All squads / all units go; both recorded.
    void Clear();
    void DeleteUnits();
    // Every unit's after-load step; recorded.
    void AfterLoadUnits();

    std::vector<CStandInSquad> squads;
    int activeSquad = -1;
    int units = 0;
};

class CStandInItemManager {
public:
    CStandInItemManager();
    ~CStandInItemManager();
    CStandInItemManager(const CStandInItemManager&) = delete;
    CStandInItemManager& operator=(const CStandInItemManager&) = delete;
    // Every item's after-load step; recorded.
    void AfterLoadItems();
};

// The player's craft, its cargo an inventory of the shape "Vyx12x16".
class CStandInVyx {
public:
    CStandInVyx();
    ~CStandInVyx();
    CStandInVyx(const CStandInVyx&) = delete;
    CStandInVyx& operator=(const CStandInVyx&) = delete;
};
