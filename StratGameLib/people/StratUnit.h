#pragma once
// CStratUnit: one person of the expedition as the strategic layer sees it:
// the campaign unit of the shared barracks it is (`vyxUnitId`), whether it
// is retired, the base building it is assigned to (`home`), where it is
// (`location`) and its training. The strategic barracks own the people
// (StratBarracks.h); a person's `id` is its index in the barracks' `units`
// or `deadUnits` and changes when it moves between them. The shared unit is
// looked up by `vyxUnitId` at every use, so nothing needs relinking after a
// load. The saved record "CStratUnit" holds "id", "vyxUnitId", "retired",
// "home" (record "SBasePlatBuildingId"), "(int&)location" and
// "trainingList" (record "CStratUnitTrainingList"). Main thread only.
#include "StratGameLib/base/BuildingId.h"
#include "StratGameLib/people/StratUnitTraining.h"

class CVYXUnit;
class CUnitHealth;
class CUnitExperience;

// Where a person is: at the base, with the soldiers' craft, in the
// scientists' vehicle or in the technicians' vehicle.
enum EStratLocation { slBase = 0, slSoldierCraft = 1, slScientistVehicle = 2, slTechnicianVehicle = 3 };

// Gives experience to one career record of a person's shared unit and posts
// the level-up message (with the person's id and the new level) when the
// record's level rises.
class CExperienceWatcher {
public:
    CExperienceWatcher(CStratUnit* person, int careerType) : owner(person), career(careerType) {}
    void AddExperience(float amount);
    void AddExperience(int amount) { AddExperience(static_cast<float>(amount)); }

private:
    CStratUnit* owner;
    int career;  // CUnitExperience::EType
};

class CStratUnit {
public:
    // No shared unit (vyxUnitId -1); for loading.
    CStratUnit();
    // `home` none, at the base, not retired; then the living quarters when
    // the base has exactly one.
    CStratUnit(int id, int vyxUnitId);
    CStratUnit(const CStratUnit&) = delete;
    CStratUnit& operator=(const CStratUnit&) = delete;

    int GetId() const { return id; }
    // The shared unit, null when there is none (any more).
    CVYXUnit* GetUnit() const;
    bool IsAtBase() const { return location == slBase; }

    // `home` becomes the only built "Living" building, when there is exactly one.
    void SetHomeToLivingQuarters();
    // Into the first free slot of the `home` building, when it exists.
    void GoHome();
    bool IsInLivingQuarters() const;
    // Takes the person out of its building unless that is a "Living" one
    // (back to the living quarters).
    void LeaveWorkBuilding() const;

    // The role tests: the career's level is above 0; false without shared unit.
    bool IsSoldier() const { return HasRole(0); }
    bool IsScientist() const { return HasRole(1); }
    bool IsTechnician() const { return HasRole(2); }
    // Kind 0 soldier, 1 scientist, 2 technician; false for other kinds.
    bool HasRole(int kind) const;
    bool IsRobot() const;
    bool IsDead() const;
    // The career record of `kind` (0..2), null without shared unit.
    CUnitExperience* GetExperience(int kind) const;
    CUnitHealth* GetHealth() const;

    // Healing and the training tick for `ticks` strategic ticks (the
    // barracks run it every 10 ticks for the people at the base).
    void Heal(unsigned ticks);
    // Game seconds until the permanent damage is healed at the current
    // building's rate (without the Regeneration attribute); 0 without a
    // shared unit or a building with a template.
    // The design calls this GetHealTime.
    int GetHealingTime() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // After a load: a `home` on no platform of the base's grid (other than
    // none), a `location` outside EStratLocation and training indices outside
    // the shared unit's list take the default constructor's values; true
    // when one did.
    bool DropUnknownValues();

    CExperienceWatcher& GetWatcher(int kind) { return watchers[kind < 0 || kind > 2 ? 0 : kind]; }
    CStratUnitTrainingList& GetTrainingList() { return trainingList; }
    const CStratUnitTrainingList& GetTrainingList() const { return trainingList; }

    bool retired = false;
    int id = -1;
    int vyxUnitId = -1;
    SBasePlatBuildingId home;
    int location = slBase;

private:
    // The healing rate per day of the `home` building; false when it has none.
    bool GetHealingRate(float& rate) const;

    CStratUnitTrainingList trainingList{this};
    CExperienceWatcher watchers[3] = {{this, 0}, {this, 1}, {this, 2}};
};
