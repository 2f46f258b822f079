/*
 * Creates one message object per call and hands it to the message list through Push, the one place
 * that deals with a missing list. The senders differ in the message class they build and in the
 * fixed values they fill in for arguments the caller does not give.
 */
#include "StratGameLib/messages/StratMessages.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/messages/MsgList.h"

namespace {

constexpr int kPeopleToWard = 0;
constexpr int kResourceIncrease = 0;
constexpr int kResourceDecrease = 1;

// Takes over the message in both branches, so callers pass a fresh object and must not use it
// afterwards.
void Push(CMsg* msg)
{
    if (CMsgList* list = GMsgList())
        list->PushBack(msg);
    else
        delete msg;
}

}  // namespace

void SendMsgBuilding(const SBasePlatBuildingId& id) { Push(new CMsgBuilding(id)); }

void SendMsgPeopleToWard(int strategicUnitId) { SendMsgPeople(kPeopleToWard, strategicUnitId); }

void SendMsgResource(int type, bool increase)
{
    // The constructor takes the subtype first and the resource kind second: a fall of kind 3
    // becomes (1, 3).
    Push(new CMsgResource(increase ? kResourceIncrease : kResourceDecrease, type));
}

void SendMsgResearch(int subtype, int researchIndex) { Push(new CMsgResearch(subtype, researchIndex)); }

void SendMsgManufacture(int subtype, int itemOffs) { Push(new CMsgManufacture(subtype, itemOffs)); }

void SendMsgMission(int subtype, int missionIndex) { Push(new CMsgMission(subtype, missionIndex)); }

// gsLast means no side and -1 no second territory; 0 would not do for the latter, being a valid
// territory index.
void SendMsgTerritory(int territory, int subtype) { Push(new CMsgTerritory(territory, subtype, gsLast, -1)); }

void SendMsgTerritoryGS(int territory, int subtype, int side) { Push(new CMsgTerritory(territory, subtype, side, -1)); }

void SendMsgTerritoryT(int territory, int subtype, int secondTerritory)
{
    Push(new CMsgTerritory(territory, subtype, gsLast, secondTerritory));
}

void SendMsgWater(int subtype, int value) { Push(new CMsgWater(subtype, value)); }

void SendMsgVehicle(int vehicleType) { Push(new CMsgVehicle(vehicleType)); }

void SendMsgDevice(int subtype, int territory, int slot) { Push(new CMsgDevice(subtype, territory, slot)); }

void SendMsgPeople(int subtype, int unit, int value) { Push(new CMsgPeople(subtype, unit, value)); }

void SendMsgDiplomacy(int subtype, int side) { Push(new CMsgDiplomacy(subtype, side)); }
