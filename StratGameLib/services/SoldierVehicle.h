#pragma once
// Stand-in for the soldiers' craft (replaced by the issue "Vehicles:
// motion, orders, the three vehicle kinds and route search"): the flag and
// the person's name that a won rescue leaves on the craft, whether it is
// parked at home and its flight to a moon mission.
#include <string>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/services/StratMembers.h"

struct SRescuedPerson {
    bool rescued = false;
    std::string name;
};

// The craft's rescued person; a new test starts from SRescuedPerson{}.
inline SRescuedPerson& SoldierVehicleRescuedPerson()
{
    static SRescuedPerson person;
    return person;
}

// The soldiers' craft is parked at home (its IsParkedAtHome); false without a game.
inline bool SoldierVehicleIsParkedAtHome()
{
    const CVehicleList* vehicles = GVehicleList();
    return vehicles && vehicles->IsSoldierVehicleParked();
}

// The soldiers' craft flies to the moon mission `missionIndex` and its
// battle starts (its TravelToMoon); noted "soldierVehicle.TravelToMoon <index>".
inline bool SoldierVehicleTravelToMoon(int missionIndex)
{
    NoteStandInCall(("soldierVehicle.TravelToMoon " + std::to_string(missionIndex)).c_str());
    return true;
}
