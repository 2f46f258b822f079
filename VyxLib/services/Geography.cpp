/*
 * Finds territories by name and slots by position, and holds a borrowed pointer to the installed
 * list.
 */
#include "VyxLib/services/Geography.h"

#include <cstring>

namespace {
CTerritoryList* gTerritoryList = nullptr;
}

CTerritorySlot* CTerritory::GetSlot(int position)
{
    // With 3 slots, positions 0 to 2 give a slot, while -1 and 3 give null.
    return position >= 0 && position < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(position)] : nullptr;
}

CTerritory* CTerritoryList::Get(const char* name)
{
    for (CTerritory& territory : territories)
        if (std::strcmp(territory.GetStringId().CStr(), name) == 0) return &territory;
    return nullptr;
}

CTerritoryList* GTerritoryList() { return gTerritoryList; }

void SetTerritoryList(CTerritoryList* territories) { gTerritoryList = territories; }
