/*
 * Puts the loaded building table into display order, then derives the two position lists from it.
 */
#include "VyxLib/database/BuildingList.h"

#include <utility>

CBuildingList::~CBuildingList()
{
    for (const SubBuilding& building : list) building.ReleaseWorkSound();
}

void CBuildingList::OnLoaded(int)
{
    // The base shows its cupola first.
    const int cupola = FindIndexBy<&SubBuilding::type>("cupola");
    // Above 0 skips both a missing cupola (-1) and one already first.
    if (cupola > 0) std::swap(list[0], list[static_cast<size_t>(cupola)]);
    const int none = FindIndex("NoneBuilding");
    if (none >= 0) {
        // The destructor releases only what is still in the list, so this sound must go before the
        // erase.
        list[static_cast<size_t>(none)].ReleaseWorkSound();
        list.erase(list.begin() + none);
    }

    // Built last, because the swap and the erase change positions.
    innerBuildings.clear();
    outerBuildings.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const SubBuilding& building = list[i];
        if (building.type == "construction" || building.type == "slot") continue;
        if (building.maxbuilds == 1 && building.startquantity == 1) continue;
        (building.isinner ? innerBuildings : outerBuildings).push_back(static_cast<int>(i));
    }
}
