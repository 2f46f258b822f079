#include "VyxLib/services/Geography.h"

#include <cstring>

namespace {
CTerritoryList* gTerritoryList = nullptr;
}

CTerritory* CTerritoryList::Get(const char* name)
{
    for (CTerritory& territory : territories)
        if (std::strcmp(territory.GetStringId().CStr(), name) == 0) return &territory;
    return nullptr;
}

CTerritoryList* GTerritoryList() { return gTerritoryList; }

void SetTerritoryList(CTerritoryList* territories) { gTerritoryList = territories; }
