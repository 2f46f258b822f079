#pragma once
// A player's acts in the strategic windows, through their drawn controls:
// the research window's offered projects found where the list draws them,
// a technician's face dragged onto a free frame of the construction bay,
// and a building of the exterior placed on the drawn face of a free
// pedestal of the base window.
#include <array>
#include <map>
#include <vector>

#include "app/tests/support/CampaignPlayer.h"

class CGameWndManager;
class CGUIControl;
class CGUIWnd;
class CMissionListItem;

namespace gametest {

// The handle of the first offered project the research window draws inside
// its list, or null.
CGUIControl* DrawnProjectHandle(const CGUIWnd* research);

// The people working in the building `building` of the base.
int PeopleIn(const char* building);

// Steps: the face of one who may work in `bay` (a technician for the
// construction bay or the technicians' vehicle bay, a scientist for the
// scientists' vehicle bay) dragged from the frame of another building onto
// a free frame of `bay`: faces are picked up by a click, follow the mouse
// in small moves and are dropped by the next click.
void ScriptAWorkerToTheBay(CPlayer& player, const char* bay = "Bay-c");

// Steps, in the base window: "ButtonNew", the exterior tab, the type `type`
// from the drawn list, and a place found as a player finds it: the mouse
// moved onto the drawn face of a free pedestal, the building's preview
// drawn there, the click, the pedestal drawn as taken and the placing
// confirmed by the window's notice.
void ScriptAnExteriorBuilding(CPlayer& player, const char* type);

// Steps, from the globe: the overview window, the row of the base's land
// clicked where its list draws it, the globe again with that land's
// territory panel, and the panel's button whose drawn caption reads
// `caption` pressed (a station the land's vehicle builds there); the
// frame is kept as "e2e_<name>_territory_panel".
void ScriptAStationOrderedOnTheBasesLand(CPlayer& player, const std::string& caption, const std::string& name);

// Whether the active squad has room for a fit soldier of the barracks who
// is not in it (keeping `freeSeats` seats of the transport free), or holds a
// member without a weapon.
bool SquadToReinforce(int freeSeats = 0);

// The seats of the transport a mission needs free: one for a person it
// brings home (a prisoner taken or a captive rescued), else none.
int FreeSeatsFor(const CMissionListItem& mission);

// Whether the active squad leaves fewer than `freeSeats` seats free.
bool SquadFillsTheSeats(int freeSeats);

// Steps, from the globe: the squads window, the member of the active squad
// in its last filled slot picked up by a click on his picture and put down
// on the squad list's empty part, out of the squad; the globe again. The
// transport refuses a mission that brings a person home while the squad
// fills every seat.
void ScriptAMemberLeftHome(CPlayer& player);

// Steps, from the globe: the squads window, each fit soldier who is not in
// the active squad picked up by a click on his drawn picture in the
// soldiers' list and put down by a click on a free slot of the squad; each
// member without a weapon then equipped in the equipment window, which a
// right click on his slot opens: a weapon of the store that he can use
// (the store's pistols come loaded) picked up from the drawn store list and
// put down on his hand; the globe again.
void ScriptTheSquadReinforced(CPlayer& player, int freeSeats = 0);

// The state the squad's kit is in: for each member of the active squad,
// the magazines he is short of and what the store holds of them. A player
// who found the store short packs again once this changes.
std::vector<int> SquadKitState();

// Whether a member of the active squad carries a weapon with fewer than two
// spare magazines for it.
bool SquadToKit();

// The magazines (pieces by item template, the first kind each weapon
// takes) the squad is short of beyond what the workshops' queues make.
std::map<int, int> MagazinesToOrder();

// Steps, from the globe: the manufacture window, its catalogue's categories
// chosen by their drawn radios, and each magazine of MagazinesToOrder whose
// picture the catalogue draws enabled (the base can make it now)
// right-clicked once for each piece; the globe again.
void ScriptTheMagazinesOrdered(CPlayer& player);

// Steps, from the globe: the squads window; for each member short of spare
// magazines, the equipment window, which a right click on his slot opens,
// and in it a magazine for his weapon right-clicked where the store's lists
// draw it (the store's categories chosen by their drawn radios until one
// shows it), which packs it into his bags, until he carries two for each
// weapon or the store has none; the globe again.
void ScriptTheSquadKitted(CPlayer& player);

}  // namespace gametest
