#pragma once
// The senders of strategic messages: each makes one message and appends it
// to the message list's queue (GMsgList), which processes it after the
// tick. Without a strategic game the message is dropped.
#include "StratGameLib/base/BuildingId.h"
#include "StratGameLib/messages/MsgTypes.h"

// A vehicle (EVehicleType) came back to the base.
void SendMsgVehicle(int vehicleType);
// A construction of the base finished.
void SendMsgBuilding(const SBasePlatBuildingId& id);
// The person with strategic id `strategicUnitId` was moved into the ward (people subtype 0).
void SendMsgPeopleToWard(int strategicUnitId);
// The value of resource kind `type` (1 to 7) rose or fell.
void SendMsgResource(int type, bool increase);
// Research entry `researchIndex`: subtype 1 completed, 0 available.
void SendMsgResearch(int subtype, int researchIndex);
// Item template `itemOffs`: subtype 1 an order completed, 0 available.
void SendMsgManufacture(int subtype, int itemOffs);
// Mission `missionIndex`: subtype 0 attack, 1 defence, 2 special mission
// new, 3 a story mission's countdown ended.
void SendMsgMission(int subtype, int missionIndex);
// Territory messages (EMsgTerritoryType); the plain form has no side and
// no second territory.
void SendMsgTerritory(int territory, int subtype);
void SendMsgTerritoryGS(int territory, int subtype, int side);
void SendMsgTerritoryT(int territory, int subtype, int secondTerritory);
// The water supply: subtype 0 stopped (value: reserve days), 1 renewed,
// 2 the countdown (value: days left).
void SendMsgWater(int subtype, int value);
// A station finished (subtype 0) or upgraded (1) in the territory's slot.
void SendMsgDevice(int subtype, int territory, int slot);
// A person's event (CMsgPeople); `value` is the new level of subtypes 5 to 7.
void SendMsgPeople(int subtype, int unit, int value = 0);
// Diplomacy: 0 `side` approaches the player, 1 a request is possible.
void SendMsgDiplomacy(int subtype, int side);
