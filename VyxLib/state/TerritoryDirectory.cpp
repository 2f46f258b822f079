/*
 * Keeps a plain pointer to the installed directory; replacing it deletes nothing.
 */
#include "VyxLib/state/TerritoryDirectory.h"

namespace {
ITerritoryDirectory* gTerritoryDirectory = nullptr;
}

ITerritoryDirectory* GTerritoryDirectory() { return gTerritoryDirectory; }

void SetTerritoryDirectory(ITerritoryDirectory* directory) { gTerritoryDirectory = directory; }
