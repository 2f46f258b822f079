#pragma once
// Stand-in for the strategic geography (subsystem 20) as far as the game
// database and the strategic game read it: the territories of the game by
// name with their displayed names and their slots' build states, and the
// list's operations the strategic game calls (noted, StandInCalls.h). None
// exists unless one is installed (the strategic game and tests do). Replace
// with the geography's own territory list; the callers do not change.
#include <vector>

#include "VyxLib/services/StandInCalls.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A slot of a territory: whether a station can be built there, and its
// build state (2 built).
struct CTerritorySlot {
    bool buildable = false;
    int state = 0;
};

class CTerritory {
public:
    CTerritory(const char* name, const tvk::CMLString& displayed) : name(name), displayed(displayed) {}
    const tvk::CString& GetStringId() const { return name; }
    // The name shown for the territory.
    const tvk::CMLString& GetName() const { return displayed; }
    // The slot at `position`, null when the territory has none there.
    CTerritorySlot* GetSlot(int position);

    std::vector<CTerritorySlot> slots;

private:
    tvk::CString name;
    tvk::CMLString displayed;
};

class CTerritoryList {
public:
    // The first territory named exactly `name`, or null.
    CTerritory* Get(const char* name);
    // Built from the territory templates with the borders and static tables.
    void Setup() { NoteStandInCall("territoryList.Setup"); }
    void UpdateDaily() { NoteStandInCall("territoryList.UpdateDaily"); }
    void Suspend() { NoteStandInCall("territoryList.Suspend"); }
    void UnSuspend() { NoteStandInCall("territoryList.UnSuspend"); }

    std::vector<CTerritory> territories;
};

// The territories of the strategic game, or null without a game.
CTerritoryList* GTerritoryList();
// Makes `territories` (owned by the caller; null for none) the one GTerritoryList returns.
void SetTerritoryList(CTerritoryList* territories);
