#pragma once
// CBase: the player's base on the strategic layer: 5 x 5 platforms
// (index row x 5 + column) with their buildings, the 3D scene that shows
// them, the selection of the base view and the queue of constructions in
// progress. Constructions advance with the work of the people in the
// construction bay ("Bay-c"); the wards fill themselves with the injured.
// One CBase is a member of the strategic game (GBase). Buildings are named
// by SBasePlatBuildingId; a missing building answers null, 0 or false.
//
// Saved record "CBase": "deployTimers" (records "STimer"), then
// "saveablePlat" (the 25 platforms); the scene and the mode are not saved.
// Main thread only.
#include <vector>

#include "StratGameLib/base/BaseMode.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/basescene/BaseScene.h"

class CStratUnit;

// A construction in progress: the building and its work in timer ticks
// (36 a game hour).
struct STimer {
    int platX = 0;
    int platY = 0;
    int buildingOffs = 0;
    int ticksRemaining = 0;
    int ticksTotal = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CBase {
public:
    static constexpr int kPlatsPerSide = 5;
    static constexpr int kPlats = kPlatsPerSide * kPlatsPerSide;

    // Platform i x 5 + j gets row i and column j and belongs to this base;
    // mode 0, empty queue.
    CBase();
    CBase(const CBase&) = delete;
    CBase& operator=(const CBase&) = delete;

    // Drops and restores the scene's 3D content around a battle; restoring
    // also resets the base mode.
    void Suspend();
    void UnSuspend();
    // The base's part of the strategic tick: every 20 ticks (phase 17) the
    // wards fill themselves when the option "autoWard" is on, then the
    // constructions advance by 20.
    void DoOneTick();

    // Whether this is the strategic game's base; one a script made is not,
    // and what happens on it stays in it.
    bool IsGameBase() const;

    CBaseScene& GetScene() { return scene; }
    CBaseMode& GetMode() { return mode; }
    // x and y below 5.
    CBasePlat& GetPlat(unsigned x, unsigned y) { return plats[x * kPlatsPerSide + y]; }
    const CBasePlat& GetPlat(unsigned x, unsigned y) const { return plats[x * kPlatsPerSide + y]; }

    // The first built building of template `id`, platforms in index order.
    CBasePlatBuilding* FindBuilding(const char* id);
    CBasePlatBuilding* FindConstructionBay() { return FindBuilding("Bay-c"); }
    // The sum of the platforms' counts (CBasePlat::GetBuildingCount).
    int GetBuildingCount(const char* id, CBasePlatBuilding::EMode mode, bool includeUpgrades,
                         bool includePredecessors) const;
    int GetBuildingCount(const CBuildingTemplate& t, CBasePlatBuilding::EMode mode, bool includeUpgrades,
                         bool includePredecessors) const
    {
        return GetBuildingCount(t.name.CStr(), mode, includeUpgrades, includePredecessors);
    }
    // Null for a platform outside the array (negative values included) or
    // an offset outside its list.
    CBasePlatBuilding* GetBuildingById(const SBasePlatBuildingId& id);
    const CBasePlatBuilding* GetBuildingById(const SBasePlatBuildingId& id) const;
    // The first building (any mode) whose slots hold person `unitId`, or null.
    // The design asks the person for this as CStratUnit::GetHomeBuilding.
    CBasePlatBuilding* FindUnitBuilding(unsigned unitId);
    // Takes person `unitId` out of the first building holding it (any mode);
    // true when one did. A person taken out of a work building goes back to
    // the living quarters, so a second call takes it out of those.
    // The design calls this RemoveUnit.
    bool RemoveUnitFromBuildings(unsigned unitId);
    // Takes the dead people of the strategic barracks out of every building.
    void ReleaseDeadPeople();
    // Empties `out`, then the ids of the built buildings of template `id`.
    void FindBuiltBuildings(const char* id, std::vector<SBasePlatBuildingId>& out) const;
    // The design calls this GetWorkingBuildings.
    void GetBuiltBuildings(std::vector<CBasePlatBuilding*>& out);
    // The design calls this GetBuildingsUnderConstruction.
    void GetBuildingsInConstruction(std::vector<CBasePlatBuilding*>& out);

    // Timer ticks of construction work per strategic tick: 0 without a
    // built "Bay-c"; else the crew's rate (StratGameLib/base/WorkCrew.h).
    // `best`, when given, receives the technician of the highest level.
    float GetConstructionRate(CStratUnit** best = nullptr);
    // Technician experience for `amount` ticks of work to everybody in the
    // bay, away or not.
    void AddConstructionExperience(float amount);
    // The bonus of a finished construction of `days`, shared by the bay's people.
    void AddConstructionBonusExperience(float days);
    // Queues the construction of a building (progress 0); a building
    // without a template gets no timer.
    void AddDeployTimer(int platX, int platY, int buildingOffs);
    void RemoveDeployTimers(int platX, int platY, int buildingOffs);
    // Works `amount` ticks on the first construction; a finished one is
    // built (a cupola turns its platform inner and leaves no building) and
    // the work left over goes on to the next in the same call.
    void ProgressDeployTimers(float amount);
    bool IsConstructionIdle() const { return deployTimers.empty(); }
    const std::vector<STimer>& GetDeployTimers() const { return deployTimers; }

    // The strategic id of the person with the most permanent damage who is
    // at the base, lives in a "Living", and is no robot and not dead; -1.
    int FindWardPatient() const;
    // Puts that person into the first free slot of the ward `wardId`.
    void FillWard(const SBasePlatBuildingId& wardId);
    // FillWard on every built "Ward".
    void AutoWard();

    // After loading, once the whole strategic record is read (the people
    // come after the base): each platform takes its place in the array,
    // relinks its buildings and corrects what the game could not use
    // (BaseLoadCheck.cpp), then timers naming no building under
    // construction are dropped. One log line per kind of correction.
    void AfterLoad();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

private:
    // Appends every building in `mode`, platforms in index order.
    void CollectBuildings(CBasePlatBuilding::EMode mode, std::vector<CBasePlatBuilding*>& out);

    CBasePlat plats[kPlats];
    CBaseScene scene{*this};
    CBaseMode mode{scene};
    std::vector<STimer> deployTimers;
};
