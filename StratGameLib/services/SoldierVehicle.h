#pragma once
// Stand-in for the soldiers' craft's rescued person (replaced by the issue
// "Vehicles: motion, orders, the three vehicle kinds and route search"):
// the flag and the person's name that a won rescue leaves on the craft.
#include <string>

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
