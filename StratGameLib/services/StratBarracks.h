#pragma once
// Stand-in for the strategic barracks and the people (subsystem "Strategic
// barracks, people and training, people texts and the base store"): each
// person (CStratUnit) names a campaign unit of the shared barracks, the
// building it lives or works in (`home`) and where it is (`location`). A
// person's strategic id is its index in `units`. The operations the game
// calls are noted (VyxLib/services/StandInCalls.h). Replace with the real
// barracks; the callers do not change.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/base/BuildingId.h"
#include "VyxLib/services/StandInCalls.h"

class CVYXUnit;

// Where a person is: at the base, with the soldiers' craft, in the
// scientists' vehicle or in the technicians' vehicle.
enum EStratLocation { slBase = 0, slSoldierCraft = 1, slScientistVehicle = 2, slTechnicianVehicle = 3 };

class CStratUnit {
public:
    explicit CStratUnit(int unit) : unitId(unit) {}
    // The campaign unit in the shared barracks, null when it is gone.
    CVYXUnit* GetUnit() const;
    bool IsAtBase() const { return location == slBase; }

    int unitId;  // in the shared barracks (GBarracks)
    SBasePlatBuildingId home;
    int location = slBase;
};

class CStratBarracks {
public:
    void Tick() { NoteStandInCall("stratBarracks.Tick"); }
    void BuildStartingRoster() { NoteStandInCall("stratBarracks.BuildStartingRoster"); }
    void PostBattle() { NoteStandInCall("stratBarracks.PostBattle"); }
    // Everybody at `location` comes back to the base (location 0).
    void ReturnToBase(int location);
    void UpdateSquadAvailability() { NoteStandInCall("stratBarracks.UpdateSquadAvailability"); }
    // Every person of the race of `side` leaves the expedition (noted
    // "stratBarracks.RetireRaceOfSide <side>").
    void RetireRaceOfSide(int side)
    {
        NoteStandInCall(("stratBarracks.RetireRaceOfSide " + std::to_string(side)).c_str());
    }

    int Size() const { return static_cast<int>(units.size()); }
    // The person with strategic id `id`, null out of range or for an empty entry.
    CStratUnit* Get(int id) const;
    // Appends a person for the campaign unit `unitId`; returns its strategic id.
    int Add(int unitId);
    // The strategic id of the person of campaign unit `unitId`, -1 when none.
    int FindByUnitId(int unitId) const;
    // The number of people at `location`.
    int CountAtLocation(int location) const;
    // Noted as "stratBarracks.AddExperienceAtLocation <location> <amount>".
    void AddExperienceAtLocation(int location, unsigned amount);
    // Noted as "stratBarracks.AddNewCharacter <name>".
    void AddNewCharacter(const std::string& name);
    // Makes a campaign unit from character `characterIndex` in the shared
    // barracks (a robot gets the next robot number) and a person for it at
    // the base; returns the person, null without shared barracks.
    CStratUnit* AddNewCharacter(int characterIndex);

    std::vector<std::unique_ptr<CStratUnit>> units;
    bool isRobotKnown = false;
    int robotCount = 0;

    // Whether the story character that a return from the main gate concerns is in the roster.
    bool HoldsMainGateStoryCharacter() const { return mainGateStoryCharacter; }
    bool mainGateStoryCharacter = false;
};
