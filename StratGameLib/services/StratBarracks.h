#pragma once
// Stand-in for the strategic barracks and the people (subsystem "Strategic
// barracks, people and training, people texts and the base store"): each
// person (CStratUnit) names a campaign unit of the shared barracks, the
// building it lives or works in (`home`) and where it is (`location`). A
// person's strategic id is its index in `units`. The operations the game
// calls are noted (VyxLib/services/StandInCalls.h). Replace with the real
// barracks; the callers do not change.
#include <memory>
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
    // Its id: the index in `units`, or in `deadUnits` once it moved there.
    int id = -1;
    // The person's current training: an index into its unit's trainings, -1 for none.
    int training = -1;
};

class CStratBarracks {
public:
    void Tick() { NoteStandInCall("stratBarracks.Tick"); }
    void BuildStartingRoster() { NoteStandInCall("stratBarracks.BuildStartingRoster"); }
    void PostBattle() { NoteStandInCall("stratBarracks.PostBattle"); }
    void ReturnToBase(int location)
    {
        NoteStandInCall(location == 1 ? "stratBarracks.ReturnToBase 1" : "stratBarracks.ReturnToBase");
    }
    void UpdateSquadAvailability() { NoteStandInCall("stratBarracks.UpdateSquadAvailability"); }

    int Size() const { return static_cast<int>(units.size()); }
    // The person with strategic id `id`, null out of range or for an empty entry.
    CStratUnit* Get(int id) const;
    // Appends a person for the campaign unit `unitId`; returns its strategic id.
    int Add(int unitId);
    // Makes a campaign unit from character `characterIndex` in the shared
    // barracks (a robot gets the next robot number) and a person for it at
    // the base; returns the person, null without shared barracks.
    CStratUnit* AddNewCharacter(int characterIndex);

    // The person of `deadUnits` whose id is `id`, null when none.
    CStratUnit* FindDead(int id) const;

    std::vector<std::unique_ptr<CStratUnit>> units;
    // Dead and retired people.
    std::vector<std::unique_ptr<CStratUnit>> deadUnits;
    bool isRobotKnown = false;
    int robotCount = 0;

    // Whether the story character that a return from the main gate concerns is in the roster.
    bool HoldsMainGateStoryCharacter() const { return mainGateStoryCharacter; }
    bool mainGateStoryCharacter = false;
};
