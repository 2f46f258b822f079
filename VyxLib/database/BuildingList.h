#pragma once
// The building table ("Game/Configs/Strategic/Buildings/Building.txt"): the
// buildings in the order the base shows them and the two lists of those the
// player builds, inside the base and outside it.
#include <vector>

#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/DatabaseTable.h"

class CBuildingList : public db::CDatabaseTable<SubBuilding, "Building", CBuildingList> {
public:
    CBuildingList() = default;
    CBuildingList(const CBuildingList&) = delete;
    CBuildingList& operator=(const CBuildingList&) = delete;
    // Releases every building's work sound.
    ~CBuildingList();

    // Once the list is read: the first "cupola" changes places with the
    // building at position 0, the first "NoneBuilding" is removed, then the
    // two lists are rebuilt.
    void OnLoaded(int objectFlags);

    // Positions in `list`, in table order, of the buildings the player
    // builds (every type but "construction" and "slot", and not those with
    // maxbuilds and startquantity both 1): with isinner set, and the others.
    // Positions rather than pointers, so that a later load that fails part
    // way leaves nothing pointing into freed records.
    std::vector<int> innerBuildings;
    std::vector<int> outerBuildings;
};
