/*
 * Turns strategic events into lines of text and appends them to the message list. The senders
 * build their line from a fixed word and numbers split by single blanks, then pass it to Push, the
 * one place that touches the list. Readers depend on the order of the fields, so a change there
 * changes the format.
 */
#include "StratGameLib/services/StratMessages.h"

#include <string>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"

namespace {

// Without a message list the text is dropped, so senders need no check of their own.
void Push(const std::string& text)
{
    if (CMsgList* list = GMsgList()) list->pushed.push_back(text);
}

}  // namespace

void SendMsgBuilding(const SBasePlatBuildingId& id)
{
    Push("building " + std::to_string(id.platX) + " " + std::to_string(id.platY) + " " +
         std::to_string(id.buildingOffs));
}

// Writes the word "ward" in place of a subtype number: person 5 gives "people ward 5", while
// SendMsgPeople(0, 5) gives "people 0 5 0".
void SendMsgPeopleToWard(int strategicUnitId) { Push("people ward " + std::to_string(strategicUnitId)); }

void SendMsgPeople(int subtype, int strategicUnitId, int value)
{
    Push("people " + std::to_string(subtype) + " " + std::to_string(strategicUnitId) + " " + std::to_string(value));
}

void SendMsgResource(int type, bool increase)
{
    Push(std::string("resource ") + (increase ? "increase " : "decrease ") + std::to_string(type));
}

void SendMsgResearch(int subtype, int researchIndex)
{
    Push("research " + std::to_string(subtype) + " " + std::to_string(researchIndex));
}

void SendMsgManufacture(int subtype, int itemOffs)
{
    Push("manufacture " + std::to_string(subtype) + " " + std::to_string(itemOffs));
}

void SendMsgMission(int subtype, int missionIndex)
{
    Push("mission " + std::to_string(subtype) + " " + std::to_string(missionIndex));
}

// The parameters come territory first, but the line puts the subtype first: territory 12 with
// subtype 3 gives "territory 3 12".
void SendMsgTerritory(int territory, int subtype)
{
    Push("territory " + std::to_string(subtype) + " " + std::to_string(territory));
}

void SendMsgWater(int subtype, int value) { Push("water " + std::to_string(subtype) + " " + std::to_string(value)); }

void SendMsgVehicle(int vehicleType) { Push("vehicle " + std::to_string(vehicleType)); }

void SendMsgDevice(int subtype, int territory, int slot)
{
    Push("device " + std::to_string(subtype) + " " + std::to_string(territory) + " " + std::to_string(slot));
}

// Starts like SendMsgTerritory's line and adds the side as a third number.
void SendMsgTerritoryGS(int territory, int subtype, int side)
{
    Push("territory " + std::to_string(subtype) + " " + std::to_string(territory) + " " + std::to_string(side));
}

void SendMsgDiplomacy(int subtype, int side)
{
    Push("diplomacy " + std::to_string(subtype) + " " + std::to_string(side));
}
