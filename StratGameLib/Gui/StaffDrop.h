#pragma once
// Staffing laboratories and workshops by dragging people, shared by the
// research and manufacture windows: a team row (a laboratory or workshop,
// its row value the group index) holds a list of its people; a free list
// holds the people of the trade who work nowhere. A person's portrait
// "ControlUnit" is dragged out of its person row (row value the person id)
// onto a team's people list (into the team; onto a row of a full team it
// takes that person's place) or onto the free list (out of the team).
//
// The people sit in the slots of the team's building; the windows rebuild
// their lists from the buildings after every change. Main thread only.
#include <functional>

class CBasePlatBuilding;
class CGUIListBox;
class CGUIWnd;

// The row of `list` under the centre of `dragged`; -1 when no shown row is
// there (also for a null list or control).
int GetDropIndex(CGUIListBox* list, const CGUIWnd* dragged);

// A team takes a person when its building exists and, unless the person
// replaces somebody, has an empty slot.
// The design calls this CanAssignToLab and CanAssignToWorkshop.
bool CanAssignToTeam(const CBasePlatBuilding* building, bool replacing);

// The rows of the free people list and of the team information, alike in
// the research and the manufacture window.
constexpr const char* kFreePerson = "ControlAvailablePeople";
constexpr const char* kTeamInfoRow = "ItemTeamInfo";

// The names of one window's staffing lists and rows.
struct SStaffLists {
    const char* teamRow;     // "ControlLab", "ControlFactory"
    const char* teamPeople;  // the people list inside a team row
    const char* teamPerson;  // its rows
    const char* freeList;    // "ListboxAvailablePeople"
    const char* freePerson;  // its rows
};

enum class EStaffDrop {
    kNotMine,    // no people rule takes this drop; the drag goes on
    kUnchanged,  // a people rule took it and the portrait went back
    kChanged,    // a building changed: the window refills its lists
};

// The building of team (group) `team`, null when it has none.
using TeamBuilding = std::function<CBasePlatBuilding*(int team)>;

// The people rules of a drop reported by `target` in `window` while a
// portrait is dragged. Every rule that matches ends the drag with the
// portrait back in its row before it changes a building.
EStaffDrop DropPerson(CGUIWnd& window, CGUIWnd* target, const SStaffLists& names, const TeamBuilding& buildingOf);
