#pragma once
// Stand-in for the strategic geography (subsystem 20) as far as the game
// database reads it: the territories of the game by name with their
// displayed names. None exists unless one is installed (tests do). Replace
// with the geography's own territory list; the callers do not change.
#include <vector>

#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

class CTerritory {
public:
    CTerritory(const char* name, const tvk::CMLString& displayed) : name(name), displayed(displayed) {}
    const tvk::CString& GetStringId() const { return name; }
    // The name shown for the territory.
    const tvk::CMLString& GetName() const { return displayed; }

private:
    tvk::CString name;
    tvk::CMLString displayed;
};

class CTerritoryList {
public:
    // The first territory named exactly `name`, or null.
    CTerritory* Get(const char* name);
    std::vector<CTerritory> territories;
};

// The territories of the strategic game, or null without a game.
CTerritoryList* GTerritoryList();
// Makes `territories` (owned by the caller; null for none) the one GTerritoryList returns.
void SetTerritoryList(CTerritoryList* territories);
