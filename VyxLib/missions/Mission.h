#pragma once
// CMission: one battle the strategic layer offers or starts: where it takes
// place (territory and slot), who fights, which tactical map and objective
// it uses, how hostile the place is, and what came of it. The strategic
// mission list owns the missions and its scripts fill them (through the
// script module "Strat"); the tactical game reads the map, the
// scene configuration and the objective; the strategic windows show the
// texts built here.
//
// Indexes name records of the game database (maps, the chosen map's
// objectives, place purposes, objective types); every getter answers null
// for an index that names nothing, so indexes read from a save are never
// trusted. The item list holds one registry use per id (the battle's yield)
// until ReleaseItems gives them back; the destructor does not.
#include <cstdint>
#include <vector>

#include "tvk/strings/MLString.h"

struct SubMap;
struct SObjective;
struct SubObjectivetype;
struct SubPlacepurposestype;
namespace jrx {
class CMDSArchive;
}

// The mission types the strategic scripts use.
enum EMissionType : int {
    mtAttack = 0,
    mtDefense = 1,
    mtCleanup = 2,
    mtStory = 3,
    mtRebel = 4,
    mtStoryUrgent = 5,
    mtFeralsArrive = 6,
    mtRetExpeditionArrive = 7,
    mtVeskaranArrive = 8,
    mtAquaductAttack = 9,  // the robots' attack on the aqueduct; the scripts have no name for it
    mtExcavationsRetrieve = 10,
    mtGateDefense = 11,
    mtGateDestroy = 12,
    mtLast = 13
};

// The strength levels of one faction that the mission hands to the battle.
struct FractionInfo {
    int technology = 5;
    int population = 5;
    int resources = 5;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// One unit's results of the battle; experience, damage and treatment in
// whole points. Saved under the same tag as the debriefing that holds it.
struct SUnitDebriefingInfo {
    int unitId = -1;
    int soldierExperience = 0;
    int sciExperience = 0;
    int techExperience = 0;
    bool wasLevelUp = false;
    int hitsTaken = 0;
    int hitsDone = 0;
    int damageTaken = 0;
    int damageDone = 0;
    int helpsTaken = 0;
    int helpsDone = 0;
    int treatmentTaken = 0;
    int treatmentDone = 0;
    float usedAmmo = 0.0f;
    float effectivness = 0.0f;
    std::vector<int> killedUnits;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The battle's results per unit, in squad order.
struct CMissionDebriefingInfo {
    std::vector<SUnitDebriefingInfo> unitsInfo;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CMission {
public:
    // The "storyType" of a story mission whose hostility is its own once the first phase is over.
    static constexpr int kTwoPhaseStory = 4;

    // Every index -1, three 5s per faction of the database's faction table.
    CMission();
    virtual ~CMission() = default;
    // Copies every field, the item ids too without taking uses: only one of
    // the two may release them.
    CMission(const CMission&) = default;
    CMission& operator=(const CMission&) = default;

    void SetTerritoryOffs(int offset);
    int GetTerritoryOffs() const { return territoryOffs; }
    bool IsTerritoryOffsValid() const { return territoryOffsValid; }
    void SetSlotId(int id);
    int GetSlotId() const { return slotId; }
    void SetSquadId(int id);
    void SetMapIndex(int index) { mapIndex = index; }
    int GetMapIndex() const { return mapIndex; }
    void SetMapObjectiveIndex(int index) { mapObjectiveIndex = index; }
    int GetMapObjectiveIndex() const { return mapObjectiveIndex; }
    void SetObjectiveTypeIndex(int index) { objectiveTypeIndex = index; }
    int GetObjectiveTypeIndex() const { return objectiveTypeIndex; }
    void SetPlacePurposeTypeIndex(int index) { placePurposeTypeIndex = index; }
    // Spelled as the scripts call it.
    int GetPlacePuropseTypeIndex() const { return placePurposeTypeIndex; }
    void SetCaptureTriggerStringId(const char* id) { captureTriggerStringId.Assign(id); }
    void SetItemStringId(const char* id) { itemStringId.Assign(id); }
    const tvk::CString& GetItemStringId() const { return itemStringId; }
    void SetCharacterPerson(const char* name) { characterPerson.Assign(name); }
    const tvk::CString& GetCharacterPerson() const { return characterPerson; }
    const tvk::CString& GetEnemyPerson() const { return enemyPerson; }
    int GetFriendlySide() const { return friendlySide; }
    void SetEnemyPower(float power) { enemyPower = power; }
    // Also sets the enemy power to the days, read as an unsigned number
    // (callers that want another power set it afterwards).
    void SetVeskarDaysSinceTheBeginning(int days);

    const SubMap* GetMap() const;
    // The objective at mapObjectiveIndex of the map, null without either.
    const SObjective* GetMapObjective() const;
    const SubObjectivetype* GetObjectiveType() const;
    const SubPlacepurposestype* GetPlacePurposeType() const;

    // A map with a previous map is played in two phases, the first on the
    // previous map (never for a mission that names its scene directly).
    bool IsTwoPhaseMap() const;
    // The map of the phase being played.
    const SubMap* GetCurrentMap() const;
    // In the first phase of a two-phase map, the first "reach" objective of
    // the first-phase map; otherwise GetMapObjective.
    const SObjective* GetCurrentMapObjective() const;
    const SubObjectivetype* GetCurrentObjectiveType() const;
    // The hostility the battle uses: the mission's own during the first
    // phase of a two-phase map (and for a two-phase story mission after it),
    // else the place purpose's explicit one when it has one.
    float GetEffectiveHostility() const;
    // The scene configuration of the current map, or the mission's own path
    // when it names its scene directly. That path comes from saves, so it is
    // used only as a relative path below the game's folders: an empty or
    // absolute one, or one with a drive or "..", answers false (as does a
    // mission without map).
    bool GetSceneConfigFile(tvk::CString& path) const;

    // Texts with "<BR>" line breaks from the package "Common". A localised
    // format that does not take the values given is shown unformatted.
    // "OBJ_EH2" with the two hostility levels, the place purpose and the objective type.
    void GetHostilityText(tvk::CMLString& out, int a, int b) const;
    // The place purpose, the effective hostility (unless brief or a
    // tutorial), the danger hint, the objective type and the additional objective.
    // The design calls this Describe.
    void GetDescription(tvk::CMLString& out, bool brief, bool danger) const;

    std::vector<int>& GetItems() { return items; }
    const std::vector<int>& GetItems() const { return items; }
    // Gives back the use of every id in the item list and empties it.
    void ReleaseItems();

    // After loading: a map, objective, objective-type or place-purpose index
    // that names no record of its table becomes -1 (the objective also when
    // the map does not exist). Without a table its index stands. Returns how
    // many indexes changed.
    int CorrectLoadedIndexes();

    // The record "CMission" (the item list is not saved). A missing
    // "fractionInfo" keeps the faction defaults; a stored one replaces them.
    // "mapSeed" follows the format's fields.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int type = 0;
    int storyType = 5;
    int attacker = 1;
    int defender = 4;
    int dayTime = 1;
    int territoryOffs = -1;
    bool firstPhasePassed = false;
    bool territoryOffsValid = false;
    bool slotIdValid = false;
    int slotId = 0;
    tvk::CString additionalObjective;  // string id of a miscellaneous text
    int veskarDaysSinceTheBeginning = 0;
    float enemyPower = 0.0f;
    bool useHackForTactApp = false;
    tvk::CString tactAppPathToCfg;
    int mapIndex = -1;
    int mapObjectiveIndex = -1;
    int placePurposeTypeIndex = -1;
    int objectiveTypeIndex = -1;
    tvk::CString captureTriggerStringId;
    tvk::CString itemStringId;
    int friendlySide = 0;
    tvk::CString characterPerson;
    tvk::CString enemyPerson;
    std::vector<FractionInfo> fractionInfo;
    bool squadIdValid = false;
    int squadId = 0;
    float hostility = 0.0f;
    bool windVortexObserved = false;
    bool stoneVortexObserved = false;
    bool humanRobotControlled = false;
    CMissionDebriefingInfo debriefingInfo;
    bool victory = false;
    bool loot = false;
    bool isTutorial = false;
    // The seed the battle map was generated from, so that a saved battle
    // rebuilds the same map; 0 for none (older records).
    uint32_t mapSeed = 0;
    // The player's soldiers lost in the battle.
    int soldiersKilled = 0;

private:
    std::vector<int> items;
};
