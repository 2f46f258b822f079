#pragma once
// The people's steps over the whole strategic barracks: coming home with a
// vehicle, the squads' availability flags and the head counts of the
// overview window. Nothing happens without the barracks.

// The people at `location` come home (location 0); everybody loses the
// temporary and stun damage; the badly hurt leave their work buildings;
// then UpdateSquadAvailability.
void ReturnToBase(int location);
// Every squad member whose unit is a person's gets "inBaseOrVyx" = the
// person is at the base or with the soldiers' craft.
// The design calls this UpdateSquadMembersInBase.
void UpdateSquadAvailability();
// People with a character record whose three role tests give exactly the
// values given: of a human race (or none), robots, or the other races.
int CountPeople(bool soldier, bool scientist, bool technician);
int CountRobots(bool soldier, bool scientist, bool technician);
int CountAliens(bool soldier, bool scientist, bool technician);
