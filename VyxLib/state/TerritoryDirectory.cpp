#include "VyxLib/state/TerritoryDirectory.h"

namespace {
ITerritoryDirectory* gDirectory = nullptr;
}

ITerritoryDirectory* GTerritoryDirectory() { return gDirectory; }

void SetTerritoryDirectory(ITerritoryDirectory* directory) { gDirectory = directory; }
