#pragma once
// Stand-ins for the members of the strategic game that later work builds,
// each an empty class with the operations the strategic game's construction,
// tick, per-frame update, new game and suspension call; every operation is
// noted (VyxLib/services/StandInCalls.h) so their order can be checked. The
// few flags the game reads are plain members that tests set. Each class
// names the subsystem whose work replaces it; the callers do not change.
#include <string>
#include <utility>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"
#include "VyxLib/services/StandInCalls.h"

struct SubVehicle;

// Vehicles: the soldiers' craft (0), the technicians' (1) and the
// scientists' (2).
class CVehicleList {
public:
    // What the technicians' vehicle builds while a station step runs.
    struct SConstruction {
        bool started = false;  // constructionStarted of the vehicle
        bool targetExists = false;
        int territory = -1;
        int slot = -1;
    };

    void Tick() { NoteStandInCall("vehicleList.Tick"); }
    void UpdateMovement() { NoteStandInCall("vehicleList.UpdateMovement"); }
    void Suspend() { NoteStandInCall("vehicleList.Suspend"); }
    void UnSuspend() { NoteStandInCall("vehicleList.UnSuspend"); }
    // Calls back the vehicles that work on the territory.
    void RecallFromTerritory(int territory)
    {
        NoteStandInCall(("vehicleList.RecallFromTerritory " + std::to_string(territory)).c_str());
    }
    bool IsSoldierVehicleParked() const { return soldierVehicleParked; }
    bool IsScientistVehicleParked() const { return scientistVehicleParked; }
    bool IsTechnicianVehicleParked() const { return technicianVehicleParked; }

    bool soldierVehicleParked = true;
    bool scientistVehicleParked = true;
    bool technicianVehicleParked = true;
    SConstruction construction;

    // What the messages and the globe selection read of the three vehicles
    // (replaced by the issue "Vehicles, vehicle kinds and route search").
    struct SVehicle {
        bool available = false;  // active, waiting and not on a task
        int record = -1;         // its row of the vehicle table
        bool visible = false;    // its globe mark shows
        CGeoPoint position;
    };
    static constexpr int kVehicles = 3;

    // The vehicle of `kind` exists and passes the availability test.
    bool IsAvailable(int kind) const { return IsVehicle(kind) && vehicles[kind].available; }
    // The vehicle's row of the vehicle table, null when none.
    const SubVehicle* GetRecord(int kind) const;
    // The vehicle kind with a visible mark nearest to `point` and strictly
    // closer than `maxDistance` degrees, -1 when none; the distance (largest
    // float when none) goes to `distance` when given.
    int GetNearestVisible(const CGeoPoint& point, float* distance, float maxDistance) const;
    // The vehicle of `kind` stands parked at the base (true for no vehicle).
    bool IsParked(int kind) const;
    const CGeoPoint& GetPosition(int kind) const { return vehicles[IsVehicle(kind) ? kind : 0].position; }
    // Redraws the vehicle's globe mark.
    void UpdateGlobeMark(int kind) { NoteStandInCall(("vehicleList.UpdateGlobeMark " + std::to_string(kind)).c_str()); }

    SVehicle vehicles[kVehicles];

private:
    static bool IsVehicle(int kind) { return kind >= 0 && kind < kVehicles; }
};

// Diplomacy offers and contracts.
class CDiplomacy {
public:
    void CleanUp() { NoteStandInCall("diplomacy.CleanUp"); }
};

// Base store and story evidence.
class Store {
public:
    void NewGame() { NoteStandInCall("store.NewGame"); }
    void TakeBackSquad() { NoteStandInCall("store.TakeBackSquad"); }
    void DropEmptyComposed() { NoteStandInCall("store.DropEmptyComposed"); }
    void ReequipSquad() { NoteStandInCall("store.ReequipSquad"); }
    // Adds `count` pieces of item template `itemIndex`; kept in `added`.
    void AddItem(int itemIndex, int count) { added.emplace_back(itemIndex, count); }
    // Processes the stored items whose research entity became active.
    void UpdateResearch() { NoteStandInCall("store.UpdateResearch"); }

    std::vector<std::pair<int, int>> added;
};

// Base store and story evidence: the weapon being assembled.
class CItemComposer {
public:
    void ReleaseWeapon() { NoteStandInCall("itemComposer.ReleaseWeapon"); }
};

// Game windows (equipment window): the cached 3D unit models.
class CUnitModelCache {
public:
    void Destroy() { NoteStandInCall("unitModelCache.Destroy"); }
};
