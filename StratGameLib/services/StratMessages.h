#pragma once
// Stand-in for the strategic messages (subsystem "Strategic messages, the
// message list and dialog slots, meetings and globe selection"): each
// sender appends one line naming the message to the message list's
// `pushed` (StratMembers.h), so tests can read what was queued. Nothing
// happens without a strategic game. Replace with the real senders; the
// callers do not change.
#include "StratGameLib/base/BuildingId.h"

// "building <platX> <platY> <offset>": a construction finished.
void SendMsgBuilding(const SBasePlatBuildingId& id);
// "people ward <strategic id>": a person was sent to a ward.
void SendMsgPeopleToWard(int strategicUnitId);
// People message subtypes (0 is the ward message above).
enum EMsgPeopleType {
    mptWard = 0,
    mptJoined = 1,
    mptRemoved = 2,
    mptHealed = 3,
    mptTrainingFinished = 4,
    mptLevelMilitary = 5,
    mptLevelScience = 6,
    mptLevelTechnical = 7
};
// "people <subtype> <strategic id> <value>"; the level subtypes pass the new
// level as `value`. Subtype mptRemoved names the person's id in `deadUnits`.
void SendMsgPeople(int subtype, int strategicUnitId, int value = 0);
// "resource increase <type>" or "resource decrease <type>".
void SendMsgResource(int type, bool increase);
// "research <subtype> <research index>"; subtype 1 is a completion.
void SendMsgResearch(int subtype, int researchIndex);
// "manufacture <subtype> <item template index>"; subtype 1 is a completion.
void SendMsgManufacture(int subtype, int itemOffs);

// Territory message subtypes.
enum EMsgTerritoryType { mttExplored = 0, mttFlooded = 1, mttFraction = 2, mttLost = 3, mttOccupied = 4, mttOpen = 5 };

// "mission <subtype> <mission index>"; subtypes 0 attack, 1 defence, 2
// special, 3 a story mission's countdown ended.
void SendMsgMission(int subtype, int missionIndex);
// "territory <subtype> <territory>".
void SendMsgTerritory(int territory, int subtype);
// "territory <subtype> <territory> <side>": a territory message about the
// acting side (mttFraction).
void SendMsgTerritoryGS(int territory, int subtype, int side);
// "diplomacy <subtype> <side>"; subtype 0 a fraction approaches the
// player, 1 a request is possible.
void SendMsgDiplomacy(int subtype, int side);
// "water <subtype> <value>"; subtype 0 the supply stopped (value: reserve
// days), 2 the reserve warning (value: days left).
void SendMsgWater(int subtype, int value);
// "vehicle <type>": a vehicle is back (EVehicleType).
void SendMsgVehicle(int vehicleType);
// "device <subtype> <territory> <slot>"; subtype 0 a station or geo-sonde
// finished, 1 an upgrade finished.
void SendMsgDevice(int subtype, int territory, int slot);
